#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class FolderItem;

// A data folder that the engine reads while the editor writes into it. Each file is replaced
// as a whole: the engine sees either the old file or the new one, never a part. The folder is
// opened once, so writing one file per section does not look the path up again each time, and
// several threads may write different files into it at once.
class EngineFolder
{
public:
    // What the writer knows of a file before writing it.
    enum class Known { Nothing, Absent };

    explicit EngineFolder(const FolderItem &folder);
    ~EngineFolder();
    EngineFolder(const EngineFolder &) = delete;
    EngineFolder &operator=(const EngineFolder &) = delete;

    // The names the folder holds now, as the file system keeps them, in no order: for a writer
    // of many files to learn in one pass which of them are new. Empty when the folder cannot
    // be read.
    QList<QByteArray> entries() const;

    // Makes the file hold the bytes. A file that holds them already is left as it is; a new
    // file appears under its name only once it is whole; an old file is replaced at once by a
    // whole new one, while whoever still reads it keeps reading the old one. False, with the
    // path that stood in the way and the reason in *error, when it could not be written; the
    // old file then stays.
    bool write(const QString &name,
               const QByteArray &bytes,
               QString *error,
               Known known = Known::Nothing) const;

private:
    // Each gives 0 once the file holds the bytes, else the system's error code; blocked is set
    // to the temporary name when an item there could not be removed.
    // As the file is now: left alone when it holds the bytes, made when there is none,
    // replaced otherwise.
    int update(const QByteArray &target, const QByteArray &bytes, QByteArray &blocked) const;
    // A file made without a name and named once whole; EEXIST when the name is taken, -1 when
    // the file system cannot make or name such a file.
    int writeNew(const QByteArray &target, const QByteArray &bytes) const;
    // Written under a temporary name, then put in the place of whatever has the name.
    int replace(const QByteArray &target,
                const QByteArray &bytes,
                bool regularFile,
                QByteArray &blocked) const;
    // Whether an open file holds exactly the bytes; a file that cannot be read does not.
    static bool holds(int fd, const QByteArray &bytes);

    QString m_path;
    int m_fd = -1;
    int m_openError = 0;
};
