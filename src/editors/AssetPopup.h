#pragma once

#include <QComboBox>
#include <QStringList>

class classDemo;
class FolderItem;

// A drop-down list of the project's asset files of some kinds, each row the file's path below
// the listed folder with "/" separators: the text that sections and the loading screen store. A
// section editor lists the "pool" folder of the project's data folder, so a popup offers exactly
// the files the engine finds as "data/pool/" and the row, and a file appears once it is ticked in
// the pool browser; the asset editors list the folder whose files they edit. The owner fills the
// popup from its own init, then shows the stored text with selectText.
class AssetPopup : public QComboBox
{
    Q_OBJECT
public:
    // Lists the files of the "pool" folder of the project's data folder (see list).
    virtual void init(const classDemo &demo);
    // Lists the files below the folder afresh, kind by kind, each kind in the order of the
    // folder walk. A row that was selected stays selected while its text is still listed;
    // otherwise the popup falls back to its starting selection. The popup is enabled exactly
    // when it has rows. The selection signals fire once, and only when the selected text
    // changed.
    void list(const FolderItem &folder);

    // Shows a stored text: selects the row that is exactly that text (paths on this system
    // differ by case) and returns true. A text that no row holds selects no row, so that an
    // owner, which writes only a selected row, keeps the stored text; an empty one, which a
    // fresh section holds, leaves the selection that the listing made. Both return false.
    bool selectText(const QString &text);

protected:
    enum class Start { NoRow, FirstRow };
    // Each entry of `walks` is one kind: a comma-separated list of extensions ("cam,camera");
    // the kinds follow one another in the given order, all found in one walk. The start is the
    // selection of a listing with no row kept, and so what a fresh section is offered.
    AssetPopup(const QStringList &walks, Start start, QWidget *parent);

private:
    QStringList m_walks;
    Start m_start;
};
