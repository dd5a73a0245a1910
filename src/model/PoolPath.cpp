/*
 * Checks paths below a pool folder. names splits a slash path, refusing empty, ".", ".." or NUL
 * parts; staysInside resolves links on disk to see whether an item really lies under its folder.
 * itemBelow joins both and warns in the trace log on refusal.
 */
#include "PoolPath.h"

#include "trace/DebugTrace.h"

#include <QFileInfo>

namespace PoolPath {

bool isName(QStringView name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(QChar(0));
}

bool isSingleName(QStringView name)
{
    return isName(name) && !name.contains(u'/');
}

std::optional<QStringList> names(const QString &path)
{
    QStringView rest(path);
    // One leading slash is dropped, so "/a/b" and "a/b" give the same names; a doubled or trailing
    // slash leaves an empty part and refuses the whole path.
    if (rest.startsWith(u'/'))
        rest = rest.mid(1);
    QStringList result;
    for (const QStringView name : rest.split(u'/')) {
        if (!isName(name))
            return std::nullopt;
        result.append(name.toString());
    }
    return result;
}

bool leavesPool(const QString &path)
{
    // Backslashes count as separators here too, so "a\..\b" is caught; only a whole ".." part
    // counts, not "a..b".
    return QString(path).replace(u'\\', u'/').split(u'/').contains(u"..");
}

bool staysInside(const FolderItem &folder, const FolderItem &item)
{
    if (folder.isNull() || item.isNull())
        return false;
    // Only what exists on disk can lead elsewhere: resolve the deepest existing item.
    FolderItem existing = item;
    while (!existing.isNull() && !existing.exists())
        existing = existing.parent();
    const QString top = QFileInfo(folder.absolutePath()).canonicalFilePath();
    if (top.isEmpty())
        return true; // the folder itself is not there, so nothing below it is either
    const QString resolved = QFileInfo(existing.absolutePath()).canonicalFilePath();
    if (resolved.isEmpty())
        return false; // a dangling link
    if (resolved == top)
        return true;
    // The folder must be followed by a slash, so "/p/pool2" is not taken as inside "/p/pool"; the
    // root "/" already ends in one.
    return resolved.startsWith(top == u"/" ? top : top + u'/');
}

QString relativePath(const FolderItem &folder, const FolderItem &item)
{
    if (folder.isNull() || item.isNull())
        return {};
    QString top = folder.absolutePath();
    if (!top.endsWith(u'/'))
        top += u'/';
    const QString path = item.absolutePath();
    // Works on the paths as written, links unresolved: an item not under the folder's path gives
    // an empty string.
    return path.startsWith(top) ? path.mid(top.size()) : QString();
}

void warnRefused(const QString &caller, const QString &path)
{
    DebugTrace::trace(caller + QStringLiteral(": skipped the path '") + path
                          + QStringLiteral("', which could lead outside its folder"),
                      DebugTrace::Warning);
}

FolderItem itemBelow(const FolderItem &folder, const QString &path, const QString &caller)
{
    if (folder.isNull())
        return {};
    const std::optional<QStringList> parts = names(path);
    FolderItem item = folder;
    if (parts) {
        for (const QString &name : *parts)
            item = item.child(name);
    }
    if (!parts || !staysInside(folder, item)) {
        warnRefused(caller, path);
        return {};
    }
    return item;
}

} // namespace PoolPath
