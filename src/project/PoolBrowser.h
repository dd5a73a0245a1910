#pragma once

#include "platform/FolderItem.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class classDemo;

// The pool browser's file work, without widgets: what a pool folder lists, where an item's data
// copy lies, the copies that ticks make and unticks remove, the commands that delete, duplicate,
// rename and receive pool items, and which folders are open. The main window's file list is its
// view. Every place is worked out from the folders the project names at that moment, since
// running or activating projects renames their data folders under the list's feet.
class PoolBrowser
{
public:
    enum class Kind { Folder, File, Application };
    struct Entry
    {
        FolderItem item;
        QString name;
        // A linked folder is a File: it is never entered, so nothing below it is reached.
        Kind kind;
        // Where the data copy lies, as the list shows it, and whether one is there. The place is
        // checked for links only up to the folder; dataPlace checks the item's own.
        FolderItem dataPlace;
        bool hasDataCopy;
    };

    void setProject(std::shared_ptr<classDemo> demo);
    const std::shared_ptr<classDemo> &project() const { return m_demo; }

    // The items of a pool folder that the browser shows, in the folder's name order: all but
    // those whose names begin with ".". The folder's data copy is listed once for all its items,
    // since every activation of a window lists the open folders again. Items whose names are
    // not UTF-8 cannot be shown, ticked or written into engine files: a warning in the trace log
    // names the folder and them, once.
    QList<Entry> list(const FolderItem &folder) const;

    // The item's path below the project's pool folder, "/" between names; empty for an item
    // that does not lie below it.
    QString relativePath(const FolderItem &poolItem) const;
    // The place of the item's data copy: the same path below the "pool" of the project's data
    // folder. Null without a data folder, for an item outside the pool, or where a link in the
    // data folder would lead elsewhere.
    FolderItem dataPlace(const FolderItem &poolItem) const;
    bool hasDataCopy(const FolderItem &poolItem) const;

    // Copies the item to its data place, a folder with everything in it; true when the copy is
    // there afterwards. Files that could not be copied are said in a message box; a copy that
    // was there before them stays as it was, and a failed one leaves nothing of its own. Items
    // left out of a copy that is made (pipes, links to folders, names that are not UTF-8) are
    // said in a box titled for a copy made without them.
    bool tick(const FolderItem &poolItem) const;
    // Deletes the item's data copy; true when a copy is still there afterwards.
    bool untick(const FolderItem &poolItem) const;
    // Deletes the pool item and its data copy; a link goes as the link, its target untouched.
    // What could not be deleted is said in a message box.
    void remove(const FolderItem &poolItem) const;
    // Copies the item beside itself as "Copy of " and its name. A name already taken is said in
    // a message box and nothing is copied; files that could not be copied are said in one too.
    void duplicate(const FolderItem &poolItem) const;
    // Renames the pool item, and its data copy with it when asked. A new name that is not one
    // name, that the list would not show (one beginning with ".") or that is taken, and a data
    // copy that could not follow, are said in a message box; nothing is renamed for the first
    // three.
    void rename(const FolderItem &poolItem, const QString &newName, bool withDataCopy) const;
    // Copies a dropped file or folder to the top of the pool under its own name; the pool folder
    // or a folder that holds it, and a name already there, are said in a message box and nothing
    // is copied, and so are files that could not be copied. True when the item is in the pool
    // afterwards, whole or without the items a copy leaves out; false when nothing was copied.
    bool receive(const FolderItem &dropped) const;

    // The folders the user left open, known by their paths below the pool, so that a rebuild
    // reopens the same folders whatever rows it makes.
    void setOpen(const FolderItem &folder, bool open);
    bool isOpen(const FolderItem &folder) const;

private:
    // The place below the data folder's "pool" at the path below the pool folder, the pool
    // folder itself included; null as dataPlace says.
    FolderItem placeOf(const FolderItem &poolItem) const;

    std::shared_ptr<classDemo> m_demo;
    QSet<QString> m_openFolders;
    // The warnings given of names that cannot be listed, so that listing a folder again does
    // not repeat them.
    mutable QSet<QString> m_unlistedWarnings;
};
