#pragma once

#include "platform/FolderItem.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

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

// Writes the file, creating the folders above it; false when it could not be written.
inline bool put(const FolderItem &file, const QByteArray &bytes)
{
    file.parent().createAsFolder();
    QFile out(file.absolutePath());
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace FolderFiles
