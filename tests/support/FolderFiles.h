#pragma once

#include "platform/FolderItem.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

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

// An empty file in a folder under a name given as bytes, which need not be UTF-8 and so may be
// one that no path text names. Nothing of Qt's can delete it, a temporary folder's clean-up
// included: it goes with this object.
class NamedFile
{
public:
    NamedFile(const FolderItem &folder, const QByteArray &name)
        : m_path(QFile::encodeName(folder.absolutePath()) + '/' + name)
    {
        const int file = ::open(m_path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        m_made = file >= 0 && ::close(file) == 0;
    }
    ~NamedFile() { ::unlink(m_path.constData()); }
    NamedFile(const NamedFile &) = delete;
    NamedFile &operator=(const NamedFile &) = delete;

    bool made() const { return m_made; }

private:
    QByteArray m_path;
    bool m_made = false;
};

} // namespace FolderFiles
