#pragma once

#include "platform/FolderItem.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <string>

#include <fcntl.h>
#include <unistd.h>

// Small file fixtures for tests that lay out folders and check what a program left in them.
namespace FolderFiles {

// Every path below the folder, folders ending in "/", in name order.
inline QStringList tree(const FolderItem &folder)
{
    QStringList result;
    for (const FolderItem &item : folder.items()) {
        if (item.isDirectory()) {
            result.append(item.name() + u'/');
            for (const QString &below : tree(item))
                result.append(item.name() + u'/' + below);
        } else {
            result.append(item.name());
        }
    }
    return result;
}

// The file's bytes, or a text that no test expects when it cannot be read.
inline QByteArray read(const FolderItem &file)
{
    QFile in(file.absolutePath());
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}

// What the folder holds, one line for each path of its tree, a file's followed by "=" and its
// bytes: one text to compare, which a failure shows as text.
inline std::string treeAndBytes(const FolderItem &folder)
{
    QString result;
    for (const QString &path : tree(folder)) {
        result += path;
        if (!path.endsWith(u'/')) {
            const FolderItem file(folder.absolutePath() + u'/' + path);
            result += u'=' + QString::fromUtf8(read(file));
        }
        result += u'\n';
    }
    return result.toStdString();
}

// Writes the file, creating the folders above it; false when it could not be written.
inline bool put(const FolderItem &file, const QByteArray &bytes)
{
    file.parent().createAsFolder();
    QFile out(file.absolutePath());
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// Folders of up to 200 characters nested below the top, made down to where the path is the
// room short of the longest the system allows (PATH_MAX); the deepest, or null when they could
// not be made. A file of a long name there (NamedFile) has a path longer than the system allows.
inline FolderItem deepFolder(const FolderItem &top, qsizetype room)
{
    FolderItem deepest = top;
    for (qsizetype left = PATH_MAX - room - top.absolutePath().size(); left > 1;) {
        const qsizetype name = std::min<qsizetype>(200, left - 1);
        deepest = deepest.child(QString(name, u'd'));
        left -= name + 1;
    }
    return deepest.createAsFolder() ? deepest : FolderItem();
}

// An empty file in a folder under a name given as bytes, which need not be UTF-8 and so may be
// one that no path text names; made and removed inside the folder, so that its path may also
// be longer than the system allows. Nothing of Qt's can delete it, a temporary folder's
// clean-up included: it goes with this object.
class NamedFile
{
public:
    NamedFile(const FolderItem &folder, const QByteArray &name)
        : m_folder(QFile::encodeName(folder.absolutePath()))
        , m_name(name)
    {
        const int inside = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int file = inside < 0
            ? -1
            : ::openat(inside, m_name.constData(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
        m_made = file >= 0 && ::close(file) == 0;
        if (inside >= 0)
            ::close(inside);
    }
    ~NamedFile()
    {
        const int inside = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (inside >= 0) {
            ::unlinkat(inside, m_name.constData(), 0);
            ::close(inside);
        }
    }
    NamedFile(const NamedFile &) = delete;
    NamedFile &operator=(const NamedFile &) = delete;

    bool made() const { return m_made; }

private:
    QByteArray m_folder;
    QByteArray m_name;
    bool m_made = false;
};

} // namespace FolderFiles
