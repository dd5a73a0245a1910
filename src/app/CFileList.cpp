#include "CFileList.h"

#include "model/classDemo.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMimeDatabase>
#include <QScopedValueRollback>

namespace {

// Local files and folders that a drag carries, in its order; none when the drag cannot be a
// copy. The list copies what it is given into the pool and never deletes the original, so it
// takes a drag only as a copy, whatever the source proposes: a source told that its files were
// moved would delete them.
QList<FolderItem> droppedItems(const QDropEvent *event)
{
    QList<FolderItem> items;
    const QMimeData *data = event->mimeData();
    if (!(event->possibleActions() & Qt::CopyAction) || !data || !data->hasUrls())
        return items;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            items.append(FolderItem(url.toLocalFile()));
    }
    return items;
}

// Takes the event as a copy, or refuses it.
void answer(QDropEvent *event, bool taken)
{
    if (!taken) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace

CFileList::CFileList(QWidget *parent)
    : QTreeWidget(parent)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(10);
    setFont(arial);
    setColumnCount(5);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setIndentation(12);
    setUniformRowHeights(true);
    // Every other visible row light grey, whatever rows are open.
    setAlternatingRowColors(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    colours.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
    setPalette(colours);
    // A double click opens files; folders are toggled by the list itself, once.
    setExpandsOnDoubleClick(false);
    // A name is edited only when the Rename command asks for it.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::DropOnly);
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The name fills the width; the paths and IDs are the rows' own data, never shown.
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header()->setStretchLastSection(false);
    for (const int column : { PoolPathColumn, DataPathColumn, IdColumn, ParentColumn })
        setColumnHidden(column, true);

    connect(this, &QTreeWidget::itemDoubleClicked, this, &CFileList::Event_DoubleClick);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *row) {
        if (!m_building)
            Event_ExpandRow(row);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *row) {
        if (!m_building)
            Event_CollapseRow(row);
    });
    connect(model(), &QAbstractItemModel::dataChanged, this, &CFileList::modelDataChanged);
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &CFileList::editorClosed);
}

void CFileList::init(std::shared_ptr<classDemo> demo)
{
    m_files.setProject(std::move(demo));
    Explore(m_files.project()->GetPoolFolder());
}

void CFileList::Explore(const FolderItem &folder)
{
    if (folder.isNull())
        return;
    QScopedValueRollback building(m_building, true);
    lastUsedItemID = 0;
    // Deleting the rows closes no folder: the open ones are remembered by path.
    clear();
    baseFolder = folder;
    addRows(nullptr, folder);
}

void CFileList::addRows(QTreeWidgetItem *parent, const FolderItem &folder)
{
    QScopedValueRollback building(m_building, true);
    const bool withCheckBoxes = !parent || isTicked(parent);
    const QString parentID = parent ? parent->text(IdColumn) : QStringLiteral("0");
    QList<QTreeWidgetItem *> rows;
    QList<QTreeWidgetItem *> reopen;
    for (const PoolBrowser::Entry &entry : m_files.list(folder)) {
        auto *row = new QTreeWidgetItem;
        row->setText(NameColumn, entry.name);
        row->setIcon(NameColumn, GetFileIcon(entry));
        row->setText(PoolPathColumn, entry.item.absolutePath());
        row->setText(DataPathColumn, entry.dataPlace.absolutePath());
        row->setText(ParentColumn, parentID);
        row->setText(IdColumn, getUniqueItemID());
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (entry.kind == PoolBrowser::Kind::Folder) {
            row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            if (m_files.isOpen(entry.item))
                reopen.append(row);
        } else {
            flags |= Qt::ItemNeverHasChildren;
        }
        // A row without a box has no check state at all, so none is drawn.
        if (withCheckBoxes) {
            flags |= Qt::ItemIsUserCheckable;
            row->setCheckState(NameColumn, entry.hasDataCopy ? Qt::Checked : Qt::Unchecked);
        }
        row->setFlags(flags);
        rows.append(row);
    }
    ++lastUsedItemID;
    if (parent)
        parent->addChildren(rows);
    else
        addTopLevelItems(rows);
    for (QTreeWidgetItem *row : std::as_const(reopen))
        openRow(row);
}

void CFileList::openRow(QTreeWidgetItem *row)
{
    QScopedValueRollback building(m_building, true);
    removeChildren(row);
    const FolderItem folder = GetPoolItem(row);
    m_files.setOpen(folder, true);
    addRows(row, folder);
    row->setExpanded(true);
}

void CFileList::removeChildren(QTreeWidgetItem *row)
{
    const QList<QTreeWidgetItem *> children = row->takeChildren();
    qDeleteAll(children);
}

void CFileList::Event_ExpandRow(QTreeWidgetItem *row)
{
    openRow(row);
}

void CFileList::Event_CollapseRow(QTreeWidgetItem *row)
{
    // Folders open inside stay remembered: they open again with this one.
    m_files.setOpen(GetPoolItem(row), false);
    QScopedValueRollback building(m_building, true);
    removeChildren(row);
}

void CFileList::Delete(const FolderItem &poolItem)
{
    if (!poolItem.exists())
        return;
    m_files.remove(poolItem);
    Explore(m_files.project()->GetPoolFolder());
}

void CFileList::Duplicate(const FolderItem &poolItem)
{
    if (!poolItem.exists())
        return;
    m_files.duplicate(poolItem);
    Explore(m_files.project()->GetPoolFolder());
}

FolderItem CFileList::GetPoolItem(const QTreeWidgetItem *row) const
{
    return row ? FolderItem(row->text(PoolPathColumn)) : FolderItem();
}

FolderItem CFileList::GetDataItem(const QTreeWidgetItem *row) const
{
    return row ? m_files.dataPlace(GetPoolItem(row)) : FolderItem();
}

QTreeWidgetItem *CFileList::GetSelection() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

bool CFileList::isTicked(const QTreeWidgetItem *row) const
{
    return row && row->checkState(NameColumn) == Qt::Checked;
}

void CFileList::EditName(QTreeWidgetItem *row)
{
    if (!row)
        return;
    {
        QScopedValueRollback building(m_building, true);
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    }
    m_renaming = indexFromItem(row, NameColumn);
    editItem(row, NameColumn);
}

// Escape, an unchanged name or a committed one: the name is no longer editable.
void CFileList::editorClosed()
{
    QTreeWidgetItem *row = itemFromIndex(m_renaming);
    m_renaming = QPersistentModelIndex();
    if (!row)
        return;
    QScopedValueRollback building(m_building, true);
    row->setFlags(row->flags() & ~Qt::ItemIsEditable);
}

void CFileList::AddType(const QString &typeName)
{
    FileTypes.append(typeName);
}

void CFileList::SetShowInvisibles(bool value)
{
    if (value == showInvisibles)
        return;
    showInvisibles = value;
    Explore(baseFolder);
}

void CFileList::SetDefaultFolderPic(const QPixmap &picture)
{
    folderPic = QIcon(picture);
}

void CFileList::SetDefaultFilePic(const QPixmap &picture)
{
    filePic = QIcon(picture);
}

void CFileList::SetDefaultAppPic(const QPixmap &picture)
{
    appPic = QIcon(picture);
}

void CFileList::AddFileIconByName(const QString &name, const QPixmap &picture)
{
    CustomIconNames.append(name);
    CustomIconsForName.append(QIcon(picture));
}

void CFileList::AddFileIconByType(const QString &typeName, const QPixmap &picture)
{
    CustomIconTypes.append(typeName);
    CustomIconsForType.append(QIcon(picture));
}

QIcon CFileList::GetFileIcon(const PoolBrowser::Entry &entry) const
{
    if (const qsizetype named = CustomIconNames.indexOf(entry.name); named >= 0)
        return CustomIconsForName.at(named);
    if (entry.kind == PoolBrowser::Kind::Folder)
        return folderPic;
    // The type is looked up only when some type has an icon: it costs a look at the file.
    if (!CustomIconTypes.isEmpty()) {
        const QString type = QMimeDatabase().mimeTypeForFile(entry.item.absolutePath()).name();
        if (const qsizetype typed = CustomIconTypes.indexOf(type); typed >= 0)
            return CustomIconsForType.at(typed);
    }
    return entry.kind == PoolBrowser::Kind::Application ? appPic : filePic;
}

QString CFileList::getUniqueItemID()
{
    return QString::number(++lastUsedItemID);
}

bool CFileList::isFolderRow(const QTreeWidgetItem *row)
{
    return row->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

QTreeWidgetItem *CFileList::rowOf(const QString &poolPath) const
{
    const QList<QTreeWidgetItem *> rows
        = findItems(poolPath, Qt::MatchExactly | Qt::MatchRecursive, PoolPathColumn);
    return rows.isEmpty() ? nullptr : rows.first();
}

void CFileList::showDataCopy(QTreeWidgetItem *row)
{
    if (!row->data(NameColumn, Qt::CheckStateRole).isValid())
        return;
    QScopedValueRollback building(m_building, true);
    row->setCheckState(NameColumn,
                       m_files.hasDataCopy(GetPoolItem(row)) ? Qt::Checked : Qt::Unchecked);
}

void CFileList::Event_DoubleClick()
{
    QTreeWidgetItem *row = GetSelection();
    if (!row)
        return;
    if (isFolderRow(row)) {
        row->setExpanded(!row->isExpanded());
        return;
    }
    const FolderItem item = GetPoolItem(row);
    if (item.exists())
        emit FileDoubleClicked(item);
}

// The user's toggles and commits arrive here while the view is still inside its own handling
// of them: the work, which may rebuild the rows, waits until the view is done.
void CFileList::modelDataChanged(const QModelIndex &topLeft,
                                 const QModelIndex &bottomRight,
                                 const QList<int> &roles)
{
    if (m_building || topLeft != bottomRight || topLeft.column() != NameColumn)
        return;
    Action action;
    if (roles.contains(Qt::CheckStateRole))
        action = Action::Toggled;
    else if (roles.contains(Qt::EditRole) && (itemFromIndex(topLeft)->flags() & Qt::ItemIsEditable))
        action = Action::Renamed;
    else
        return;
    const QString poolPath = itemFromIndex(topLeft)->text(PoolPathColumn);
    QMetaObject::invokeMethod(
        this,
        [this, poolPath, action] { Event_CellAction(poolPath, NameColumn, action); },
        Qt::QueuedConnection);
}

void CFileList::Event_CellAction(const QString &poolPath, int column, Action action)
{
    QTreeWidgetItem *row = rowOf(poolPath);
    if (!row)
        return;
    emit CellAction(row, column, action);
    if (action != Action::Toggled)
        return;
    // The handler may have shown a message, and the list may have been rebuilt meanwhile.
    row = rowOf(poolPath);
    if (!row)
        return;
    // The box says whether the copy is there, whatever the copy or delete managed to do.
    showDataCopy(row);
    if (row->isExpanded())
        openRow(row);
}

void CFileList::setDropHandler(DropHandler handler)
{
    m_dropHandler = std::move(handler);
}

void CFileList::dragEnterEvent(QDragEnterEvent *event)
{
    answer(event, !droppedItems(event).isEmpty());
}

void CFileList::dragMoveEvent(QDragMoveEvent *event)
{
    answer(event, !droppedItems(event).isEmpty());
}

// A drop that put nothing into the pool (a name already there, a copy that failed) is refused,
// so that the source does not count it as done.
void CFileList::dropEvent(QDropEvent *event)
{
    const QList<FolderItem> items = droppedItems(event);
    answer(event, !items.isEmpty() && m_dropHandler && m_dropHandler(items));
}
