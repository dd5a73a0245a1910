/*
 * Fills the combo box from one folder walk. list gathers every row before touching the widget,
 * swaps the rows in with signals blocked, restores the earlier selection by its text, and then
 * fires the selection signals itself only if the outcome differs.
 */
#include "AssetPopup.h"

#include "model/Files.h"
#include "model/PoolPath.h"
#include "model/classDemo.h"

#include <QSignalBlocker>

AssetPopup::AssetPopup(const QStringList &walks, Start start, QWidget *parent)
    : QComboBox(parent)
    , m_walks(walks)
    , m_start(start)
{
}

void AssetPopup::init(const classDemo &demo)
{
    list(demo.GetDataFolder().child(QStringLiteral("pool")));
}

void AssetPopup::list(const FolderItem &folder)
{
    QStringList rows;
    // A null folder gives no rows, and so a disabled popup.
    if (!folder.isNull()) {
        for (const FolderItem &file : Files::GetFileList(m_walks, folder))
            rows.append(PoolPath::relativePath(folder, file));
    }

    const int rowBefore = currentIndex();
    const QString textBefore = currentText();
    {
        // The rows come and go in one step: the owner hears of the outcome, not of each row.
        const QSignalBlocker quiet(this);
        clear();
        addItems(rows);
        // The earlier selection is found again by text, because rows can shift: "a.jpg" at row 1
        // before and row 3 now is reselected at row 3.
        const int kept = rowBefore >= 0 ? findText(textBefore) : -1;
        setCurrentIndex(kept >= 0 ? kept : m_start == Start::FirstRow ? 0 : -1);
    }
    setEnabled(count() > 0);
    // This comparison runs after the blocker has gone, so the two emits below reach the owner.
    if (currentIndex() != rowBefore || currentText() != textBefore) {
        emit currentIndexChanged(currentIndex());
        emit currentTextChanged(currentText());
    }
}

bool AssetPopup::selectText(const QString &text)
{
    // An empty text leaves the listing's selection as it was.
    if (text.isEmpty())
        return false;
    const int row = findText(text);
    setCurrentIndex(row);
    return row >= 0;
}
