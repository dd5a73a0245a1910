/*
 * Wraps an absolute, cleaned path and asks the file system about the item there on every call,
 * storing nothing but the path. Listings go through QDir, while checks that must follow links or
 * report the system's reason call stat, mkdir and readdir directly. Identities pair the device and
 * inode numbers from stat, so realPlace, isSameItem and liesWithin compare items by what they are
 * rather than by name.
 */
#include "FolderItem.h"

#include "SystemError.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>

FolderItem::FolderItem(const QString &path)
    : m_path(path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath()))
{
}

QString FolderItem::name() const
{
    return QFileInfo(m_path).fileName();
}

bool FolderItem::exists() const
{
    // A dangling link is still an item on disk.
    const QFileInfo info(m_path);
    return !isNull() && (info.exists() || info.isSymLink());
}

bool FolderItem::isDirectory() const
{
    const QFileInfo info(m_path);
    // isDir follows links, so the link test keeps a link to a folder out.
    return !isNull() && info.isDir() && !info.isSymLink();
}

bool FolderItem::isSymLink() const
{
    return !isNull() && QFileInfo(m_path).isSymLink();
}

bool FolderItem::isPlainFile(QString *error) const
{
    struct stat status
    {
    };
    // stat follows links; a null item has no path to ask about and is reported as missing.
    if (isNull() || ::stat(QFile::encodeName(m_path).constData(), &status) != 0) {
        if (error)
            *error = systemError(isNull() ? ENOENT : errno);
        return false;
    }
    return S_ISREG(status.st_mode);
}

FolderItem FolderItem::child(const QString &name) const
{
    if (isNull())
        return {};
    // At the root this avoids a doubled slash: "/" with "etc" gives "/etc".
    return FolderItem(m_path == u"/" ? u'/' + name : m_path + u'/' + name);
}

FolderItem FolderItem::parent() const
{
    if (isNull() || m_path == u"/")
        return {};
    return FolderItem(QFileInfo(m_path).absolutePath());
}

FolderItem FolderItem::resolved() const
{
    const QString real = QFileInfo(m_path).canonicalFilePath();
    return real.isEmpty() ? *this : FolderItem(real);
}

FolderItem FolderItem::realPlace() const
{
    QStringList missing;
    FolderItem there = *this;
    // Climbs until a name exists, keeping the missing names: for /a/link/new/file with new
    // missing, /a/link is resolved and new/file appended again. QFileInfo::exists follows links,
    // so a dangling link is kept by name.
    while (!there.isNull() && !QFileInfo::exists(there.m_path)) {
        missing.prepend(there.name());
        there = there.parent();
    }
    FolderItem real = there.resolved();
    for (const QString &name : std::as_const(missing))
        real = real.child(name);
    return real;
}

FolderItem::Identity FolderItem::identity() const
{
    struct stat status
    {
    };
    Identity identity;
    // A failed stat leaves the identity unknown, which isItem treats as matching nothing.
    if (isNull() || ::stat(QFile::encodeName(m_path).constData(), &status) != 0)
        return identity;
    identity.m_known = true;
    identity.m_device = status.st_dev;
    identity.m_number = status.st_ino;
    return identity;
}

bool FolderItem::isItem(const Identity &identity) const
{
    return !identity.isNull() && this->identity() == identity;
}

bool FolderItem::isSameItem(const FolderItem &other) const
{
    if (isNull() || other.isNull())
        return false;
    // Equal paths decide without touching the disk, so a missing item is the same as itself.
    return m_path == other.m_path || isItem(other.identity());
}

bool FolderItem::liesWithin(const FolderItem &folder) const
{
    const Identity wanted = folder.identity();
    if (wanted.isNull() || isNull())
        return false;
    // The real place has no link on its path, so each folder above it by name is the one that
    // holds it; a folder mounted elsewhere as well is known by what it is.
    for (FolderItem at = realPlace(); !at.isNull(); at = at.parent()) {
        // The walk starts at the item itself, so a folder lies within itself.
        if (at.isItem(wanted))
            return true;
    }
    return false;
}

QList<FolderItem> FolderItem::items() const
{
    QList<FolderItem> result;
    if (!isDirectory())
        return result;
    const QStringList names = QDir(m_path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    result.reserve(names.size());
    for (const QString &name : names)
        result.append(child(name));
    return result;
}

QStringList FolderItem::undecodableNames() const
{
    QList<QByteArray> names;
    if (DIR *folder = isDirectory() ? ::opendir(QFile::encodeName(m_path).constData()) : nullptr) {
        while (const dirent *entry = ::readdir(folder)) {
            const QByteArray name(entry->d_name);
            // A name that does not come back unchanged from decoding and encoding again cannot be
            // reached through a QString path.
            if (name != "." && name != ".." && QFile::encodeName(QFile::decodeName(name)) != name)
                names.append(name);
        }
        ::closedir(folder);
    }
    std::sort(names.begin(), names.end());
    QStringList shown;
    for (const QByteArray &name : std::as_const(names)) {
        QString text;
        for (const char c : name) {
            const auto byte = uchar(c);
            // Byte 0x05 is padded to \x05 and 0xE9 shows as \xE9; bytes 0x20 to 0x7E are kept as
            // they are.
            text += byte >= 0x20 && byte < 0x7F ? QString(QLatin1Char(c))
                                                : QStringLiteral("\\x")
                    + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
        }
        shown.append(text);
    }
    return shown;
}

int FolderItem::count() const
{
    return int(items().size());
}

FolderItem FolderItem::item(int number) const
{
    // Each call lists the whole folder again; number 1 is the first name in order.
    const QList<FolderItem> all = items();
    return number >= 1 && number <= all.size() ? all.at(number - 1) : FolderItem();
}

bool FolderItem::createAsFolder(QString *error) const
{
    // isDir follows links, so a link to a folder already counts as made; a null item gives false
    // with no error.
    if (isNull() || QFileInfo(m_path).isDir())
        return !isNull();
    const FolderItem above = parent();
    // Folders above are made first; the recursion stops at the root, whose parent is null.
    if (!above.isNull() && !above.createAsFolder(error))
        return false;
    if (::mkdir(QFile::encodeName(m_path).constData(), 0777) == 0)
        return true;
    int reason = errno;
    if (reason == EEXIST) {
        // Made meanwhile by another, or an item of another kind in the way, which the system
        // would refuse as a folder in a path.
        if (QFileInfo(m_path).isDir())
            return true;
        reason = ENOTDIR;
    }
    if (error)
        *error = m_path + QStringLiteral(": ") + systemError(reason);
    return false;
}

bool FolderItem::copyFileTo(const FolderItem &destination, QString *error) const
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (isNull() || destination.isNull())
        return fail(QStringLiteral("No file is named."));
    if (isDirectory())
        return fail(QStringLiteral("It is a folder, not a file."));
    const FolderItem target = destination.isDirectory() ? destination.child(name()) : destination;
    // Only the paths are compared, so copying a file onto its own path succeeds without opening
    // it.
    if (target == *this)
        return true;
    QFile source(m_path);
    if (!source.open(QIODevice::ReadOnly))
        return fail(source.errorString());
    // A link in the copy's place is replaced, never written through to wherever it leads.
    if (target.isSymLink() && !QFile::remove(target.m_path))
        return fail(QStringLiteral("The link in its place could not be removed."));
    QString why;
    if (!WholeFile::write(target.m_path, source, why))
        return fail(why);
    QFile::setPermissions(target.m_path, source.permissions());
    return true;
}

bool FolderItem::remove() const
{
    if (isNull())
        return false;
    // isDirectory is false for a link to a folder, so such a link is removed as a file and its
    // folder stays; rmdir removes only an empty folder.
    if (isDirectory())
        return QDir().rmdir(m_path);
    return QFile::remove(m_path);
}
