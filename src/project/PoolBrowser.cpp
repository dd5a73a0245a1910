#include "PoolBrowser.h"

#include "model/ErrorHandler.h"
#include "model/Files.h"
#include "model/PoolPath.h"
#include "model/classDemo.h"
#include "trace/DebugTrace.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString CopyPrefix = QStringLiteral("Copy of ");

// A taken name is never replaced: the user removes the item that holds it first.
void reportTaken()
{
    ErrorHandler::RaiseError(QStringLiteral("Item already exists"),
                             QStringLiteral("Please remove the previous item first"));
}

// A folder with everything below it; a file, or a link as the link.
void deleteItem(const FolderItem &item)
{
    if (item.isDirectory())
        Files::deleteFolder(item);
    else if (item.exists())
        item.remove();
}

// Any execute bit of a regular file, read from the listing; the user's own access is not
// asked for, which would cost a call per file.
bool isExecutable(const QFileInfo &info)
{
    return info.permission(QFile::ExeOwner) || info.permission(QFile::ExeGroup)
        || info.permission(QFile::ExeOther);
}

// Copies the item to the target's place, making the folders above it, and says what the copy
// could not do, titled for what happened: "'<name>' could not be <done>", or "'<name>' was
// <done> without these items" when the copy is there but left items out.
void copyAndReport(const FolderItem &item, const FolderItem &target, const QString &done)
{
    QStringList failures;
    bool written = false;
    if (Files::makeFolder(target.parent(), failures))
        failures = Files::CopyFileOrFolder(item, target.parent(), target.name(), &written);
    if (failures.isEmpty())
        return;
    const QString name = u'\'' + item.name() + u'\'';
    if (written && target.exists())
        ErrorHandler::RaiseError(name + QStringLiteral(" was ") + done
                                     + QStringLiteral(" without these items"),
                                 failures.join(u'\n'));
    else
        Files::reportUnwritten(name + QStringLiteral(" could not be ") + done, failures);
}

bool renameItem(const FolderItem &item, const FolderItem &target)
{
    return !target.exists() && QDir().rename(item.absolutePath(), target.absolutePath());
}

} // namespace

void PoolBrowser::setProject(std::shared_ptr<classDemo> demo)
{
    m_demo = std::move(demo);
}

QList<PoolBrowser::Entry> PoolBrowser::list(const FolderItem &folder) const
{
    QList<Entry> entries;
    if (folder.isNull())
        return entries;
    const QDir::Filters every
        = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // The kinds come with the listing, and the copies from one listing of the data copy,
    // instead of a look at the disk per item and question.
    const QFileInfoList infos = QDir(folder.absolutePath()).entryInfoList(every, QDir::Name);
    const FolderItem places = placeOf(folder);
    QSet<QString> copies;
    if (!places.isNull()) {
        const QStringList names = QDir(places.absolutePath()).entryList(every);
        copies = QSet<QString>(names.cbegin(), names.cend());
    }
    QStringList unlisted = folder.undecodableNames();
    unlisted.removeIf([](const QString &name) { return name.startsWith(u'.'); });
    if (!unlisted.isEmpty()) {
        const QString warning = QStringLiteral("PoolBrowser: the folder ") + folder.absolutePath()
            + QStringLiteral(" holds items whose names are not UTF-8, which cannot be listed, "
                             "ticked or named to the engine: ")
            + unlisted.join(QStringLiteral(", "));
        if (!m_unlistedWarnings.contains(warning)) {
            m_unlistedWarnings.insert(warning);
            DebugTrace::trace(warning, DebugTrace::Warning);
        }
    }
    entries.reserve(infos.size());
    for (const QFileInfo &info : infos) {
        QString name = info.fileName();
        if (name.startsWith(u'.'))
            continue;
        Kind kind = Kind::File;
        if (info.isDir() && !info.isSymLink())
            kind = Kind::Folder;
        else if (info.isFile() && isExecutable(info))
            kind = Kind::Application;
        const FolderItem place = places.isNull() ? FolderItem() : places.child(name);
        const bool copied = copies.contains(name);
        entries.append({ folder.child(name), std::move(name), kind, place, copied });
    }
    return entries;
}

QString PoolBrowser::relativePath(const FolderItem &poolItem) const
{
    return m_demo ? PoolPath::relativePath(m_demo->GetPoolFolder(), poolItem) : QString();
}

FolderItem PoolBrowser::dataPlace(const FolderItem &poolItem) const
{
    return relativePath(poolItem).isEmpty() ? FolderItem() : placeOf(poolItem);
}

FolderItem PoolBrowser::placeOf(const FolderItem &poolItem) const
{
    if (!m_demo || m_demo->GetDataFolder().isNull())
        return {};
    const FolderItem dataPool = m_demo->GetDataFolder().child(QStringLiteral("pool"));
    if (poolItem == m_demo->GetPoolFolder())
        return dataPool;
    const QString relative = relativePath(poolItem);
    if (relative.isEmpty())
        return {};
    return PoolPath::itemBelow(dataPool, relative, QStringLiteral("PoolBrowser"));
}

bool PoolBrowser::hasDataCopy(const FolderItem &poolItem) const
{
    return dataPlace(poolItem).exists();
}

bool PoolBrowser::tick(const FolderItem &poolItem) const
{
    const FolderItem place = dataPlace(poolItem);
    if (place.isNull())
        return false;
    // The data folder, its "pool" and the folders on the way may be missing.
    copyAndReport(poolItem, place, QStringLiteral("copied into the data folder"));
    return place.exists();
}

bool PoolBrowser::untick(const FolderItem &poolItem) const
{
    const FolderItem place = dataPlace(poolItem);
    deleteItem(place);
    return place.exists();
}

void PoolBrowser::remove(const FolderItem &poolItem) const
{
    if (!poolItem.exists())
        return;
    const FolderItem copy = dataPlace(poolItem);
    deleteItem(poolItem);
    deleteItem(copy);
    if (poolItem.exists() || copy.exists())
        ErrorHandler::RaiseError(QStringLiteral("'") + poolItem.name()
                                     + QStringLiteral("' could not be deleted whole"),
                                 QStringLiteral("Some of what it holds is still there: items the "
                                                "system refused to delete, or whose names are "
                                                "not UTF-8."));
}

void PoolBrowser::duplicate(const FolderItem &poolItem) const
{
    if (!poolItem.exists())
        return;
    const QString name = CopyPrefix + poolItem.name();
    if (poolItem.parent().child(name).exists()) {
        reportTaken();
        return;
    }
    copyAndReport(poolItem, poolItem.parent().child(name), QStringLiteral("duplicated"));
}

void PoolBrowser::rename(const FolderItem &poolItem,
                         const QString &newName,
                         bool withDataCopy) const
{
    if (!poolItem.exists() || newName == poolItem.name())
        return;
    if (!PoolPath::isSingleName(newName)) {
        ErrorHandler::RaiseError(QStringLiteral("'") + poolItem.name()
                                     + QStringLiteral("' cannot be renamed to '") + newName
                                     + QStringLiteral("'"),
                                 QStringLiteral("A name is not empty, \".\" or \"..\", and holds "
                                                "no \"/\"."));
        return;
    }
    // The list shows no such name: the item would be out of the user's reach, ticked or not.
    if (newName.startsWith(u'.')) {
        ErrorHandler::RaiseError(QStringLiteral("'") + poolItem.name()
                                     + QStringLiteral("' cannot be renamed to '") + newName
                                     + QStringLiteral("'"),
                                 QStringLiteral("The pool browser does not show names that begin "
                                                "with \".\": the item could no longer be "
                                                "unticked, renamed or deleted here."));
        return;
    }
    const FolderItem target = poolItem.parent().child(newName);
    if (target.exists()) {
        reportTaken();
        return;
    }
    const FolderItem copy = withDataCopy ? dataPlace(poolItem) : FolderItem();
    if (!renameItem(poolItem, target)) {
        ErrorHandler::RaiseError(
            QStringLiteral("'") + poolItem.name() + QStringLiteral("' could not be renamed"),
            QStringLiteral("The file system refused the name '") + newName + QStringLiteral("'."));
        return;
    }
    if (copy.exists() && !renameItem(copy, copy.parent().child(newName)))
        ErrorHandler::RaiseError(QStringLiteral("The data copy of '") + poolItem.name()
                                     + QStringLiteral("' could not be renamed"),
                                 QStringLiteral("The engine reads it under its old name until '")
                                     + newName + QStringLiteral("' is ticked."));
}

bool PoolBrowser::receive(const FolderItem &dropped) const
{
    if (!m_demo || m_demo->GetPoolFolder().isNull() || !PoolPath::isName(dropped.name()))
        return false;
    const FolderItem pool = m_demo->GetPoolFolder();
    // The copy would never end; a link to such a folder is not followed, and its copy says so.
    if (dropped.isDirectory() && pool.liesWithin(dropped)) {
        ErrorHandler::RaiseError(QStringLiteral("'") + dropped.name()
                                     + QStringLiteral("' cannot be copied into the pool"),
                                 QStringLiteral("The folder '") + dropped.absolutePath()
                                     + QStringLiteral("' holds the pool, and a folder cannot be "
                                                      "copied into itself."));
        return false;
    }
    if (pool.child(dropped.name()).exists()) {
        reportTaken();
        return false;
    }
    copyAndReport(dropped, pool.child(dropped.name()), QStringLiteral("copied into the pool"));
    // A copy that could not be finished takes back all it made.
    return pool.child(dropped.name()).exists();
}

void PoolBrowser::setOpen(const FolderItem &folder, bool open)
{
    const QString relative = relativePath(folder);
    if (relative.isEmpty())
        return;
    if (open)
        m_openFolders.insert(relative);
    else
        m_openFolders.remove(relative);
}

bool PoolBrowser::isOpen(const FolderItem &folder) const
{
    return m_openFolders.contains(relativePath(folder));
}
