#pragma once

#include <QList>
#include <QStringList>

class classDemo;
class FolderItem;

// Fills a project's data folder with what the engine reads besides the data copies: the font,
// the loading-screen pictures, the settings files and the section scripts; and rebuilds the
// data folder from only the pool files that the sections name: the project's operations of these
// names, which need the engine scripts that the project object itself knows nothing of.
namespace DataFolder {

// The data folder's "fonts" with the repository's font, the two loading-screen pictures in the
// data folder's "pool" at their pool-relative places, and the three settings files. False when
// a file or a folder could not be written; the trace log says which, and so do the failures when
// the caller collects them ("<path>: <reason>"; nothing below a folder that could not be made).
bool CreateConfiguration(const classDemo &demo, QStringList *failures = nullptr);
// The numbered section scripts, for the engine type "VQK" only; true when there was nothing to do.
bool GenerateScripts(const classDemo &demo, QStringList *failures = nullptr);
// Says the engine files that could not be written, each with why, in one message box; true, and
// nothing shown, when there are none.
bool reportUnwritten(const QStringList &failures);
// Deletes the data folder, copies in what the sections use, then writes every engine file.
bool CompileDataFolder(const classDemo &demo);
// Whether a string slot of one of the rows names the file: its path below the pool folder,
// or for a 3D model its name alone. Hidden files never are.
bool FileInScope(const classDemo &demo, const FolderItem &file, const QList<int> &rows);
// Copies what is in scope at or below the source into the destination; a folder that directly
// holds a model in scope is copied whole, with the textures beside the model.
void CopyUsedFileOrFolder(const classDemo &demo,
                          const FolderItem &source,
                          const FolderItem &destination,
                          const QList<int> &rows);

} // namespace DataFolder
