#pragma once

#include "platform/FolderItem.h"

#include <QString>
#include <QStringList>

#include <optional>

// Pool-relative paths come from project files and typed fields, so they are checked before
// they become paths: every name must be a real name, and the item must stay inside the folder
// it belongs to once links on disk are resolved. A leading "/" means the top of that folder.
namespace PoolPath {

// True for a name that stays where it is put: not empty, ".", ".." and without a NUL.
bool isName(QStringView name);
// True for a name that is one item in its folder: a name without a "/".
bool isSingleName(QStringView name);

// The names of the path, or nothing when one of them is no name.
std::optional<QStringList> names(const QString &path);

// The one rule for a pool-relative name that the project keeps and an engine file carries
// after "data/pool/": true when one of its names is "..", which climbs out of the pool. A
// leading "/" is the pool's top, and a backslash separates names too, as it does for an engine
// on a system that uses it.
bool leavesPool(const QString &path);

// True when the item, with every link on the way resolved, lies in the folder or below it.
bool staysInside(const FolderItem &folder, const FolderItem &item);

// The item at the path below the folder, whether it exists or not; a null item, with a warning
// in the trace log naming the caller, when the path is refused.
FolderItem itemBelow(const FolderItem &folder, const QString &path, const QString &caller);

// The item's path below the folder, "/" between names, as the folder's own paths are written;
// empty for an item that does not lie below it.
QString relativePath(const FolderItem &folder, const FolderItem &item);

// The warning written for a refused path.
void warnRefused(const QString &caller, const QString &path);

} // namespace PoolPath
