#pragma once

#include <QComboBox>
#include <QStringList>

class classDemo;
class FolderItem;

// A drop-down list of the project's asset files of some kinds, each row the file's path below
// its nearest folder named "pool" with "/" separators: the text that sections and the loading
// screen store. A section editor lists the files below the project's data folder, so a popup
// offers exactly the files the engine can find, and a file appears once it is ticked in the pool
// browser; the asset editors list the folder whose files they edit. The owner fills the popup
// from its own init, then selects the stored text.
class AssetPopup : public QComboBox
{
    Q_OBJECT
public:
    // Lists the files of the project's data folder (see list).
    virtual void init(const classDemo &demo);
    // Lists the files below the folder afresh, kind by kind, each kind in the order of the
    // folder walk. A row that was selected stays selected while its text is still listed;
    // otherwise the popup falls back to its starting selection. The popup is enabled exactly
    // when it has rows. The selection signals fire once, and only when the selected text
    // changed.
    void list(const FolderItem &folder);

    // Selects the first row whose text is exactly the given one (paths on this system differ
    // by case) and returns true; with no such row the selection stays and it returns false.
    bool selectText(const QString &text);

protected:
    enum class Start { NoRow, FirstRow };
    // Each entry of `walks` is one kind: a comma-separated list of extensions ("cam,camera");
    // the kinds follow one another in the given order, all found in one walk.
    AssetPopup(const QStringList &walks, Start start, QWidget *parent);

private:
    QStringList m_walks;
    Start m_start;
};
