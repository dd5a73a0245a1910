#pragma once

#include "project/PoolBrowser.h"

#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStringList>
#include <QTreeWidget>

#include <functional>
#include <memory>

class classDemo;

// The pool file browser of a main window: the project's pool folder as a tree of rows whose
// check boxes say which items the engine gets a copy of. It lists, draws and reports what the
// user did; the file work is its PoolBrowser's and the commands are the main window's.
class CFileList : public QTreeWidget
{
    Q_OBJECT
public:
    // Only the name shows; the others are hidden.
    enum Column { NameColumn, PoolPathColumn, DataPathColumn, IdColumn, ParentColumn };
    enum class Action { Toggled, Renamed };
    // What the owner does with the local files and folders of a drop, in the drag's order:
    // true when any of them reached the pool, which the drag's source is then told was copied.
    using DropHandler = std::function<bool(const QList<FolderItem> &items)>;

    explicit CFileList(QWidget *parent = nullptr);

    // Keeps the project and lists its pool folder.
    void init(std::shared_ptr<classDemo> demo);
    // Rebuilds every row from the folder, then reopens the folders left open; a null folder
    // changes nothing.
    void Explore(const FolderItem &folder);
    // Deletes the pool item and its data copy, then rebuilds.
    void Delete(const FolderItem &poolItem);
    // Copies the pool item beside itself as "Copy of " and its name, then rebuilds.
    void Duplicate(const FolderItem &poolItem);

    FolderItem GetPoolItem(const QTreeWidgetItem *row) const;
    // Null for a row without a data place.
    FolderItem GetDataItem(const QTreeWidgetItem *row) const;
    // The selected row, or null.
    QTreeWidgetItem *GetSelection() const;
    bool isTicked(const QTreeWidgetItem *row) const;
    // Opens the row's name for editing in place; a changed name commits as CellAction.
    void EditName(QTreeWidgetItem *row);

    void AddType(const QString &typeName);
    // There is no visible flag here apart from a leading "."; such items are never listed.
    void SetShowInvisibles(bool value);
    void SetDefaultFolderPic(const QPixmap &picture);
    void SetDefaultFilePic(const QPixmap &picture);
    void SetDefaultAppPic(const QPixmap &picture);
    // An icon of its own for every item of that name, or of that type (a MIME type name).
    void AddFileIconByName(const QString &name, const QPixmap &picture);
    void AddFileIconByType(const QString &typeName, const QPixmap &picture);

    PoolBrowser &files() { return m_files; }
    void setDropHandler(DropHandler handler);

signals:
    // A file row was double-clicked; a folder row opens or closes instead.
    void FileDoubleClicked(const FolderItem &item);
    // A check box the user toggled or a name the user changed, raised once the view is done
    // with the change, so that its handler may rebuild the list.
    void CellAction(QTreeWidgetItem *row, int column, CFileList::Action action);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void Event_DoubleClick();
    void Event_ExpandRow(QTreeWidgetItem *row);
    void Event_CollapseRow(QTreeWidgetItem *row);
    void Event_CellAction(const QString &poolPath, int column, Action action);
    void modelDataChanged(const QModelIndex &topLeft,
                          const QModelIndex &bottomRight,
                          const QList<int> &roles);
    void editorClosed();

    QIcon GetFileIcon(const PoolBrowser::Entry &entry) const;
    QString getUniqueItemID();
    // The rows of the folder's items below the parent row, or at the top for null; children
    // get check boxes only below a ticked row. Folders left open are opened again.
    void addRows(QTreeWidgetItem *parent, const FolderItem &folder);
    // Makes the row's children anew and shows them.
    void openRow(QTreeWidgetItem *row);
    void removeChildren(QTreeWidgetItem *row);
    void showDataCopy(QTreeWidgetItem *row);
    QTreeWidgetItem *rowOf(const QString &poolPath) const;
    static bool isFolderRow(const QTreeWidgetItem *row);

    PoolBrowser m_files;
    DropHandler m_dropHandler;
    FolderItem baseFolder;
    QStringList FileTypes;
    QIcon folderPic;
    QIcon filePic;
    QIcon appPic;
    bool showInvisibles = false;
    QStringList CustomIconNames;
    QList<QIcon> CustomIconsForName;
    QStringList CustomIconTypes;
    QList<QIcon> CustomIconsForType;
    int lastUsedItemID = 0;
    // Set while the list changes its own rows: those changes are not the user's.
    bool m_building = false;
    // The row whose name is open for editing.
    QPersistentModelIndex m_renaming;
};
