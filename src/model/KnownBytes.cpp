/*
 * Decides whether a save may write over a file. changedAt compares what is on disk with the
 * remembered bytes, and askToReplace puts the Replace/Cancel question. mayWriteOver asks only when
 * changedAt finds a difference.
 */
#include "KnownBytes.h"

#include "platform/Dialogs.h"
#include "platform/WholeFile.h"

KnownBytes::KnownBytes(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

bool KnownBytes::changedAt(const FolderItem &file, qint64 maxBytes) const
{
    if (!file.exists() || file.isDirectory())
        return false;
    QString unread;
    // With no known bytes, any file there counts as changed; otherwise what read returns for the
    // file, up to maxBytes, is compared with them.
    return !m_bytes || WholeFile::read(file.absolutePath(), maxBytes, unread) != m_bytes;
}

bool KnownBytes::askToReplace(const FolderItem &file, const Window &window) const
{
    // Known bytes mean the window read or wrote this file, so the question says it changed;
    // without them the file appeared where the window knew of none.
    const QString since = m_bytes ? QStringLiteral("changed after ") + window.changedAfter
                                  : QStringLiteral("written after ") + window.writtenAfter;
    const QString question
        = QStringLiteral("'%1' in '%2' was %3, by another window or program.\n"
                         "Do you want to replace it with %4?")
              .arg(file.name(), file.parent().absolutePath(), since, window.replacement);
    return Dialogs::current().ask(question, Dialogs::Buttons::ReplaceCancel)
        == Dialogs::Answer::Replace;
}

bool KnownBytes::mayWriteOver(const FolderItem &file, qint64 maxBytes, const Window &window) const
{
    return !changedAt(file, maxBytes) || askToReplace(file, window);
}
