#pragma once

#include "AssetEditorWindow.h"
#include "platform/FolderItem.h"
#include "platform/TextEncoding.h"

#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>

class GridCellDelegate;
class QKeyEvent;
class QLineEdit;
namespace PathFile {
struct Table;
}
namespace Ui {
class wndPathsEditor;
}

// The Path Editor: one path file of a project's pool, chosen in a popup, edited in a grid from
// the keyboard like a small spreadsheet and written back by Save. Every use of its menu item
// makes a new one, so several may be open, each on its own file.
class wndPathsEditor : public AssetEditorWindow
{
    Q_OBJECT
public:
    // Hidden, with the designer's six columns, no rows and no project.
    wndPathsEditor();
    ~wndPathsEditor() override;

    // Keeps the project, shows the window and lists the pool's path files; the first one is
    // loaded at once.
    void init(std::shared_ptr<classDemo> demo);
    // Loads the path file at the pool-relative path into the grid, and Save writes to it from
    // then on. A file that cannot be read is said, and the grid and Save's file stay as they
    // were.
    void loadPathFile(const QString &name);

    QString unsavedWorkName() const override;
    // Save, with the open cell's edit ended first; nothing is saved when its value is refused.
    bool saveUnsavedWork() override;

    // The loaded file, which Save writes; null until a file is loaded.
    FolderItem pathFIle;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool differsFromFile() const override;
    QString editorName() const override;

private:
    void lbxPathEditor_CellClick(const QModelIndex &index);
    void lbxPathEditor_CellGotFocus();
    // The keys typed into an open cell; true when the key was taken.
    bool lbxPathEditor_CellKeyDown(const QKeyEvent *event);
    void lbxPathEditor_CellLostFocus();
    void lbxPathEditor_KeyDown(const QKeyEvent *event);
    void popImageParams_Change();
    void btnOK_Action();
    void btnCancel_Action();

    void showTable(const PathFile::Table &table);
    PathFile::Table table() const;
    // The file's text as Save would write it, with what the open cell holds.
    QString shownText() const;
    QStringList cellsOf(int row) const;
    void appendRow(const QString &number, const QStringList &cells);
    // The first selected row from the top, -1 when none is.
    int selectedRow() const;
    void removeRow(int row);
    // Opens the cell for editing, after ending the edit of any other.
    void openCell(int row, int column);
    // Ends the open cell's edit, if there is one, as leaving the cell would; false when the cell
    // refused its value, which a box has said.
    bool endEdit();
    QLineEdit *cellEditor() const;
    // Save is there to press while a file is loaded and no cell is open.
    void updateSave();

    std::unique_ptr<Ui::wndPathsEditor> ui;
    GridCellDelegate *m_cells;
    // The popup's text of the loaded file.
    QString m_loadedName;
    // The text of the loaded file as the grid showed it when read.
    QString m_fileText;
    // How the loaded file held its text, so that Save writes it back so.
    FileEncoding m_encoding;
    QPersistentModelIndex m_openCell;
};
