#pragma once

#include <QByteArray>
#include <QString>

class FolderItem;

// A data folder that the engine reads while the editor writes into it. Each file is replaced
// as a whole: the engine sees either the old file or the new one, never a part. The folder is
// opened once, so writing one file per section does not look the path up again each time, and
// several threads may write different files into it at once.
class EngineFolder
{
public:
    explicit EngineFolder(const FolderItem &folder);
    ~EngineFolder();
    EngineFolder(const EngineFolder &) = delete;
    EngineFolder &operator=(const EngineFolder &) = delete;

    // Writes the bytes to a temporary file in the folder and renames it over the file of that
    // name. False, with the reason in *error, when it could not be written; the old file stays.
    bool write(const QString &name, const QByteArray &bytes, QString *error) const;

private:
    QString m_path;
    int m_fd = -1;
    int m_openError = 0;
};
