#pragma once

#include <QByteArray>
#include <QString>

class FolderItem;

// Replaces one engine file as a whole: the engine, reading the data folder while the editor
// writes it, sees either the old file or the new one, never a part.
namespace EngineFile {

// Writes the bytes to a temporary file beside the target and renames it over the target.
// False, with the reason in *error, when the file could not be written; the old file stays.
bool write(const FolderItem &folder, const QString &name, const QByteArray &bytes, QString *error);

} // namespace EngineFile
