#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A file or folder named by an absolute POSIX path, present on disk or not. Items inside a
// folder are numbered from 1 in name order. Symbolic links are reported as what they are and
// never followed into: a linked folder counts as a file when walking, copying or deleting.
class FolderItem
{
public:
    // What the file system knows an item by at one moment, links followed: its device and its
    // number there. Taken when a file is read, it tells that file from then on under whatever
    // name reaches it: after a rename or a move on its device, through a link or a hard link.
    // Another file put at its old name is another item. Nothing there has a null identity.
    class Identity
    {
    public:
        Identity() = default;
        bool isNull() const { return !m_known; }
        bool operator==(const Identity &other) const = default;

    private:
        friend class FolderItem;
        bool m_known = false;
        quint64 m_device = 0;
        quint64 m_number = 0;
    };

    FolderItem() = default;
    explicit FolderItem(const QString &path);

    bool isNull() const { return m_path.isEmpty(); }
    QString absolutePath() const { return m_path; }
    QString shellPath() const { return m_path; }
    QString name() const;

    bool exists() const;
    // True for a real folder; a symbolic link to a folder is not one.
    bool isDirectory() const;
    bool isSymLink() const;
    // True for a regular file, or a link to one. Where the system cannot look at the item or at
    // what a link leads to (a path longer than it allows, a folder on the way that cannot be
    // searched, nothing there), false with the system's words in error.
    bool isPlainFile(QString *error = nullptr) const;

    // The item of this name inside the folder, whether it exists or not. The name is one
    // path segment; callers check names that come from outside before they get here.
    FolderItem child(const QString &name) const;
    // The enclosing folder; a null item above the root.
    FolderItem parent() const;
    // The item that the path names once every link on it is resolved: a folder chosen through a
    // link is that folder itself, and a real folder to walk. An item that is not there stays.
    FolderItem resolved() const;
    // The same for an item that may not be there yet: the part of its path that is there is
    // resolved, and the names that follow it are kept.
    FolderItem realPlace() const;
    // The identity of the item the path names now; null where nothing is.
    Identity identity() const;
    // Whether the path names now the item whose identity was taken; a null identity is none.
    bool isItem(const Identity &identity) const;
    // Whether both name one file or folder: the same path, or, for items that are there, the
    // same file of the same device once links are followed. A link, a hard link, a bind mount
    // or any other name of an item is that item; a null item is none.
    bool isSameItem(const FolderItem &other) const;
    // Whether the item is the folder, or lies below it, whatever names reach either: each folder
    // above the item's real place is asked whether it is that folder. Nothing lies within a
    // folder that is not there.
    bool liesWithin(const FolderItem &folder) const;

    // Items directly inside a folder, hidden ones included, in name order.
    QList<FolderItem> items() const;
    // The names inside a folder that are not UTF-8, which no item of this class can name: the
    // listing above leaves them out, and so does every walk, copy and delete built on it. Each
    // is shown as text, every byte outside printable ASCII as \xNN, in name order.
    QStringList undecodableNames() const;
    int count() const;
    // The item with the given number, counted from 1; a null item outside 1..count().
    FolderItem item(int number) const;

    // Makes the folder and every missing one above it; true when a folder (or a link to one) is
    // there afterwards. Otherwise error gets the first folder that could not be made and the
    // system's reason, "<path>: <reason>": what lies below it could not be made for that reason.
    bool createAsFolder(QString *error = nullptr) const;
    // Copies this file into a folder under its own name, or to a new item that does not exist
    // yet under that item's name, with this file's permissions. The copy is written beside its
    // place and replaces a file of the same name only once it is whole: a copy that fails leaves
    // that file as it was, and says why in error.
    bool copyFileTo(const FolderItem &destination, QString *error = nullptr) const;
    // Removes a file, a symbolic link, or a folder that is empty; a folder that still holds
    // items stays.
    bool remove() const;

    bool operator==(const FolderItem &other) const = default;

private:
    QString m_path;
};
