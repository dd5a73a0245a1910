#pragma once

#include "platform/FolderItem.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The bytes of a file as one window last read them from it or wrote them to it, so that the
// window's Save replaces unasked only a file that still holds them: one that another window or
// program changed since, or wrote where the window knew of none, is replaced only when the user
// answers Replace. The project window's Save and the asset editors' Saves ask so.
class KnownBytes
{
public:
    // What the question says of the window whose Save it is.
    struct Window
    {
        // After what the file was changed: "this project was opened or saved".
        QString changedAfter;
        // After what a file was written where the window knew of none: "this project was made".
        QString writtenAfter;
        // What the file would be replaced with: "this project".
        QString replacement;
    };

    // None: the window has not read or written the file yet, or found none there.
    KnownBytes() = default;
    explicit KnownBytes(QByteArray bytes);

    // Whether what is at the file now is not what the window knows of it: a file other than
    // the known bytes, or any file where none is known. Nothing there is no change, and neither
    // is a folder, which a save never replaces (it fails on it and says so). A file larger than
    // maxBytes is not read and counts as changed.
    bool changedAt(const FolderItem &file, qint64 maxBytes) const;
    // "'<name>' in '<folder>' was changed after ..., by another window or program. Do you want
    // to replace it with ...?", Replace or Cancel, Cancel the default; true on Replace.
    bool askToReplace(const FolderItem &file, const Window &window) const;
    // True when the file is unchanged (see changedAt) or the user lets the save replace it.
    bool mayWriteOver(const FolderItem &file, qint64 maxBytes, const Window &window) const;

private:
    std::optional<QByteArray> m_bytes;
};
