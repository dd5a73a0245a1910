#pragma once

#include "platform/FolderItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ProcessHandle;

// File and folder operations that the whole editor shares. Walks go through the items of a
// folder in name order and never enter a linked folder; names that come from outside are
// checked before they become paths.
namespace Files {

// The program's one rule for its name tests (extensions, the project file's ending): letters
// compare without regard to case. The names the editor gives its own data folders are exact.
// Folders are not found by such a test: a pool is the folder that its project names, and a
// pool-relative path is the path below it (PoolPath::relativePath).
inline constexpr Qt::CaseSensitivity NameCase = Qt::CaseInsensitive;

// Copies a file, or a folder with everything below it, into the destination folder, under the
// new name unless it is empty. A missing source is reported to the user; a folder whose name
// begins with "." is not copied, and neither is a folder into itself or below itself, a link to
// a folder, anything but a regular file or a folder (a pipe, a socket, a device), or an item
// whose name is not UTF-8. Each file is copied whole or leaves what was in its place, and a copy
// in which a file could not be read or written, or a folder could not be made, takes back every
// file and folder it made, leaving only what was there before; written then says false. The
// result names every file or folder that could not be read, written or made with the system's
// reason (nothing below a folder that could not be made), and every item left out with why, one
// "<path>: <reason>" each, as the trace log does.
QStringList CopyFileOrFolder(const FolderItem &source,
                             const FolderItem &destination,
                             const QString &newName,
                             bool *written = nullptr);
// Makes the folder and those above it; where one could not be made, adds "<path>: <reason>" to
// the failures and returns false.
bool makeFolder(const FolderItem &folder, QStringList &failures);
// Says in one message box, under the title, each file that could not be written with why
// ("<path>: <reason>" lines, each once), and that what was there before is unchanged. Shows
// nothing for an empty list; true then.
bool reportUnwritten(const QString &title, const QStringList &failures);
// Deletes the folder and everything below it; a linked folder inside goes as a link, its
// target untouched. A null folder is ignored.
void deleteFolder(const FolderItem &folder);
// Deletes one file; a folder is refused with a warning in the trace log.
void deleteFile(const FolderItem &file);
// Appends every file below the folder whose extension is in the comma-separated list.
void GetFileList(const QString &extensions, QList<FolderItem> &list, const FolderItem &folder);
// The same for several comma-separated lists in one walk: the files of the first list, then
// those of the next, each list's files in walk order, as one call per list would append them.
QList<FolderItem> GetFileList(const QStringList &kinds, const FolderItem &folder);
// Appends the prefix followed by the path below the folder of every file under it.
void getUsedFileSystem(QStringList &list, const FolderItem &folder, const QString &prefix);
bool fileExists(const QString &path);
// The folder that is to hold the last name of a shell path, every missing folder above that
// name created ("\ " stands for a blank). Null, with a warning, for an empty, "." or ".." name.
FolderItem GetForcedFolderItem(const QString &shellPath);
// The same walk for a pool-relative path below a folder it must not leave. Null too where a
// folder on the way could not be made: error then says which and why ("<path>: <reason>").
FolderItem GetForcedFolderItem(const FolderItem &top,
                               const QString &relativePath,
                               QString *error = nullptr);
// "Engines/Marovin" in the application folder, as named: each user resolves the item it uses,
// so that one missing below a link keeps the path it is looked for under.
FolderItem engineFolder();
// "data", or "data_" followed by a number: the names of the folders that the editor makes in
// the engine folder for the engine to read, and deletes again. Letter case counts: "Data" or
// "database" beside them is the user's.
bool isDataFolderName(const QString &name);
// The data folder that is the item or holds it, however either is reached, or null: a folder of
// a data folder's name in an engine folder (this editor's, known by what it is, or any other
// "Engines/Marovin"), or one of this editor's data folders under another name, such as a bind
// mount. The editor empties and deletes such folders, so nothing of the user's may live there.
FolderItem dataFolderAround(const FolderItem &item);
// The data folder that a file to be read or written lies in, reached by its own name (a link to
// a file in one lies in one) or by the folder it is named in; null when neither lies in one.
FolderItem dataFolderHolding(const FolderItem &file);
// What a box says of a data folder that would hold something of the user's: its path, and that
// the editor empties and deletes it, so what is put there ("a project", say) would be lost.
// Ends with a line end, for the advice that follows.
QString inDataFolder(const FolderItem &data, const QString &what);
// The first "data_<number>" in the engine folder, the numbers drawn from nextNumber, at which
// nothing at all lies: no folder, file or link, not even a link that leads nowhere. A name that
// is taken is never the editor's to write through or to delete.
FolderItem freeDataFolder(const FolderItem &engineFolder,
                          const std::function<QString()> &nextNumber);
// Whether another editor may be working in the engine folder: start-up says so when it cannot
// take its lock on the folder, and then no data folder is deleted for the rest of the run (the
// one that seems to be left over may be another's). False until start-up says otherwise.
bool othersMayUseEngineFolder();
void setOthersMayUseEngineFolder(bool mayUse);
// Deletes a data folder that the editor made, with everything in it: a real folder only. A
// link or a file at its name stays, and so does what a link leads to; nothing is deleted while
// others may use the engine folder.
void deleteDataFolder(const FolderItem &folder);
// Deletes the data folders that earlier runs left in the engine folder: the real folders with
// the editor's data folder names, and nothing else; nothing while others may use the folder.
void cleanDataFolders();
// The project file that the user chooses, or null when the user cancels.
FolderItem ChooseProject();
// The place the user chooses in the save chooser, offered the suggested name, for a file of the
// user's; empty when the user cancels. A place in a data folder (dataFolderHolding) is refused
// in one box that says why, and the chooser opens again.
QString chooseFileToSave(const QString &suggestedName);
// Starts a program with its arguments in a working folder (the current one when empty), no
// shell in between, and returns at once: "" when it started, otherwise why it did not. Its
// error output goes to the log, emptied first (see ProgramStart). A program that ends during
// its start-up did not start after all: endedEarly is then called later, on this thread, with
// what it printed on its error output. Once a program that started has ended early or run
// through its start-up, watchEnded is called, on this thread. The program started is handed to
// started, when given.
QString ExecuteShell(const QString &program,
                     const QStringList &arguments,
                     const QString &workingFolder = QString(),
                     const QString &errorLog = QString(),
                     const std::function<void(const QString &)> &endedEarly = {},
                     const std::function<void()> &watchEnded = {},
                     ProcessHandle *started = nullptr);
// The editing code marks its undo points here; nothing is recorded.
void AddUndoAction();

} // namespace Files
