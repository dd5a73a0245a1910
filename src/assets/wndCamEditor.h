#pragma once

#include "AssetEditorWindow.h"
#include "model/AssetFile.h"

#include <QString>
#include <QStringList>

class GridCellDelegate;
class QLineEdit;
class QModelIndex;
class QTreeWidgetItem;
namespace Ui {
class wndCamEditor;
}

// The Camera Editor: the key points of one camera file of a project's pool as rows of a grid,
// added, inserted, removed and renumbered with four buttons and edited cell by cell; Save writes
// the file under the typed name. One window is shared; it reads its file once, when it is first
// shown, and a closed one is made anew.
class wndCamEditor : public AssetEditorWindow
{
    Q_OBJECT
public:
    // The shared editor, made hidden with an empty grid on first use.
    static wndCamEditor *instance();
    // Opens the shared editor in front, as "Edit..." of the camera section editor does: one
    // that has not read a file yet takes the file's name and the project and reads it; one that
    // has stays as it is.
    static void open(std::shared_ptr<classDemo> demo, const QString &cameraName);
    ~wndCamEditor() override;

    // Keeps the project and shows the window; the first time, the file named by cameraName is
    // read into the grid.
    void init(std::shared_ptr<classDemo> demo);

    QString unsavedWorkName() const override;
    // Save, with an open cell's edit ended first; nothing is saved when its value is refused.
    bool saveUnsavedWork() override;

    // The camera file to read: its path below the pool folder.
    QString cameraName;

protected:
    bool differsFromFile() const override;
    QString editorName() const override;
    // Disables the four key-point buttons.
    void deselectAllbuttons();

    int lastClickedRow = 0;
    int lastClickedColumn = 0;

private:
    wndCamEditor();

    void lbxCamera_CellClick(const QModelIndex &index);
    void lbxCamera_DoubleClick();
    void lbxCamera_Change();
    void btnAddKeyPoint_Action();
    void btnInsertKeypoint_Action();
    void btnRemoveKeyPoint_Action();
    void btnRenumberKeypoint_Action();
    void btnOK_Action();
    void btnCancel_Action();
    void txtCameraName_TextChange();
    // Reads the camera file the first time it is called.
    void Event_Activate();
    // Whether Save may write the grid to the file saved under the name: one that another window
    // or program changed since the editor read it, or one read only in part, is replaced only
    // when the user answers Replace.
    bool mayReplace(const FolderItem &file, const QString &name) const;

    QTreeWidgetItem *newRow(int key, const QStringList &values) const;
    QStringList valuesOf(int row) const;
    // The grid's rows, without their keys.
    QList<QStringList> keyPoints() const;
    // The file's text as Save would write the grid.
    QString gridText() const;
    // The selected row, -1 when none is.
    int selectedRow() const;
    // The editor of the cell whose edit is open; null when none is.
    QLineEdit *cellEditor() const;

    std::unique_ptr<Ui::wndCamEditor> ui;
    bool Activated = false;
    // The grid's text as the file was read, or as the editor opened without one.
    QString m_fileText;
    GridCellDelegate *m_cells = nullptr;
    // The file read, so that Save writes it back in the encoding it came in.
    AssetFile::Origin m_read;
    // The file that was refused or read only in part: Save asks before it replaces it, under
    // any name.
    FolderItem::Identity m_unread;
};
