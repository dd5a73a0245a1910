#include "Files.h"

#include "ErrorHandler.h"
#include "FileTypes.h"
#include "PoolPath.h"
#include "platform/AppFolders.h"
#include "platform/Dialogs.h"
#include "platform/ProgramStart.h"
#include "trace/DebugTrace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace Files {

namespace {

// A link to a folder is never entered, and cannot be copied or listed as a file either.
bool isLinkedFolder(const FolderItem &item)
{
    return item.isSymLink() && QFileInfo(item.absolutePath()).isDir();
}

void warn(const QString &message)
{
    DebugTrace::trace(QStringLiteral("Files: ") + message, DebugTrace::Warning);
}

// What one copy could not do, and what it made, so that a copy that fails can take back what
// is its own and nothing else.
struct Copy
{
    // Each file not written or not copied: "<path>: <reason>".
    QStringList failures;
    // A file or a folder that was to be written is not: the copy is incomplete and is taken
    // back.
    bool unwritten = false;
    // The items the copy made where nothing was, outside the folders it made itself: a folder
    // stands for everything in it.
    QList<FolderItem> made;
};

// Notes the target when nothing is there yet, so the copy makes it; inside a folder that the
// copy made (fresh), it goes with that folder.
void noteMade(const FolderItem &target, bool fresh, Copy &copy)
{
    if (!fresh && !target.exists())
        copy.made.append(target);
}

void copyFile(const FolderItem &source, const FolderItem &target, bool fresh, Copy &copy)
{
    if (isLinkedFolder(source)) {
        warn(QStringLiteral("CopyFileOrFolder: did not follow the linked folder ")
             + source.absolutePath());
        // What it leads to lies outside, and the engine would not find it: the user hears of
        // it as of a pipe, and the rest is copied.
        copy.failures.append(source.absolutePath()
                             + QStringLiteral(": It is a link to a folder, which is never "
                                              "followed, so it is not copied."));
        return;
    }
    QString unreadable;
    if (!source.isPlainFile(&unreadable)) {
        // A file that the system cannot even look at, as one whose path is longer than it
        // allows, is a file that the copy misses.
        if (!unreadable.isEmpty()) {
            warn(QStringLiteral("CopyFileOrFolder: could not read ") + source.absolutePath()
                 + QStringLiteral(": ") + unreadable);
            copy.failures.append(source.absolutePath() + QStringLiteral(": ") + unreadable);
            copy.unwritten = true;
            return;
        }
        // Reading a pipe, a socket or a device would wait for a writer or never end. It is never
        // copied, and the engine would not find it: the user hears of it, and the rest is copied.
        warn(QStringLiteral("CopyFileOrFolder: skipped ") + source.absolutePath()
             + QStringLiteral(", which is not a regular file"));
        copy.failures.append(source.absolutePath()
                             + QStringLiteral(": It is not a plain file but a pipe, a device or "
                                              "a socket, which is never copied."));
        return;
    }
    noteMade(target, fresh, copy);
    QString error;
    if (source.copyFileTo(target, &error))
        return;
    warn(QStringLiteral("CopyFileOrFolder: could not copy ") + source.absolutePath()
         + QStringLiteral(" to ") + target.absolutePath() + QStringLiteral(": ") + error);
    copy.failures.append(target.absolutePath() + QStringLiteral(": ") + error);
    copy.unwritten = true;
}

// Copies the file, or the folder with everything below it, to the target.
void copyItem(const FolderItem &source, const FolderItem &target, bool fresh, Copy &copy)
{
    if (!source.isDirectory()) {
        copyFile(source, target, fresh, copy);
        return;
    }
    if (source.name().startsWith(u'.'))
        return;
    if (target.parent().liesWithin(source)) {
        warn(QStringLiteral("CopyFileOrFolder: will not copy ") + source.absolutePath()
             + QStringLiteral(" into itself"));
        return;
    }
    const bool makesIt = !target.exists();
    noteMade(target, fresh, copy);
    // Nothing below a folder that could not be made is tried: its reason is the one to say.
    QString why;
    if (!target.createAsFolder(&why)) {
        warn(QStringLiteral("CopyFileOrFolder: could not make ") + why);
        copy.failures.append(why);
        copy.unwritten = true;
        return;
    }
    for (const FolderItem &item : source.items())
        copyItem(item, target.child(item.name()), fresh || makesIt, copy);
    // No path text names such an item, so the engine could not be sent to it either: it is
    // left out as a pipe is.
    const QStringList unnamed = source.undecodableNames();
    if (!unnamed.isEmpty())
        warn(QStringLiteral("CopyFileOrFolder: did not copy the items of ") + source.absolutePath()
             + QStringLiteral(" whose names are not UTF-8: ") + unnamed.join(QStringLiteral(", ")));
    for (const QString &name : unnamed) {
        copy.failures.append(source.absolutePath() + u'/' + name
                             + QStringLiteral(": Its name is not UTF-8, so it is never copied."));
    }
}

FolderItem walkCreating(const FolderItem &top,
                        const QStringList &names,
                        const QString &shownPath,
                        QString *error)
{
    const auto refuse = [&] {
        PoolPath::warnRefused(QStringLiteral("Files: GetForcedFolderItem"), shownPath);
        return FolderItem();
    };
    if (!std::all_of(names.cbegin(), names.cend(), PoolPath::isName))
        return refuse();
    FolderItem current = top;
    for (const QString &name : names) {
        const FolderItem next = current.child(name);
        // A link on the way could lead the folders that follow anywhere.
        if (!PoolPath::staysInside(top, next))
            return refuse();
        if (!next.createAsFolder(error))
            return FolderItem();
        current = next;
    }
    return current;
}

} // namespace

QStringList CopyFileOrFolder(const FolderItem &source,
                             const FolderItem &destination,
                             const QString &newName,
                             bool *written)
{
    if (written)
        *written = false;
    if (!source.exists()) {
        ErrorHandler::RaiseError(QStringLiteral("The file '") + source.name()
                                     + QStringLiteral("' could not be located"),
                                 QStringLiteral("Your project may be corrupt"));
        return {};
    }
    Copy copy;
    copyItem(source, destination.child(newName.isEmpty() ? source.name() : newName), false, copy);
    // Half a folder would pass for the whole of it: its name would be taken for the next try,
    // and a data copy would look ticked with files missing.
    if (copy.unwritten) {
        for (const FolderItem &made : std::as_const(copy.made)) {
            if (made.isDirectory())
                deleteFolder(made);
            else
                made.remove();
        }
    }
    if (written)
        *written = !copy.unwritten;
    return copy.failures;
}

bool makeFolder(const FolderItem &folder, QStringList &failures)
{
    QString why;
    if (folder.createAsFolder(&why))
        return true;
    failures.append(why);
    return false;
}

bool reportUnwritten(const QString &title, const QStringList &failures)
{
    if (failures.isEmpty())
        return true;
    // Work that met one folder that could not be made says so once.
    QStringList lines = failures;
    lines.removeDuplicates();
    ErrorHandler::RaiseError(
        title,
        lines.join(u'\n') + QStringLiteral("\n\nA file that was there before is unchanged."));
    return false;
}

void deleteFolder(const FolderItem &folder)
{
    if (folder.isNull())
        return;
    // One pass over the items, so that an item the system refuses to delete ends the work
    // instead of being tried forever.
    for (const FolderItem &item : folder.items()) {
        if (item.isDirectory())
            deleteFolder(item);
        else
            item.remove();
    }
    folder.remove();
}

void deleteFile(const FolderItem &file)
{
    if (file.isDirectory()) {
        DebugTrace::trace(QStringLiteral("Files: deleteFile: Passed folderitem (")
                              + file.absolutePath() + QStringLiteral(") is not a file"),
                          DebugTrace::Warning);
        return;
    }
    file.remove();
}

namespace {

// A file goes into the list of every kind that names its extension.
void collectFiles(const QList<QStringList> &kinds,
                  QList<QList<FolderItem>> &lists,
                  const FolderItem &folder)
{
    for (const FolderItem &item : folder.items()) {
        if (item.isDirectory()) {
            collectFiles(kinds, lists, item);
            continue;
        }
        if (isLinkedFolder(item))
            continue;
        const QString extension = item.name().section(u'.', -1).toLower();
        for (qsizetype kind = 0; kind < kinds.size(); ++kind) {
            if (kinds.at(kind).contains(extension, NameCase))
                lists[kind].append(item);
        }
    }
}

} // namespace

void GetFileList(const QString &extensions, QList<FolderItem> &list, const FolderItem &folder)
{
    list += GetFileList(QStringList { extensions }, folder);
}

QList<FolderItem> GetFileList(const QStringList &kinds, const FolderItem &folder)
{
    QList<QStringList> wanted;
    for (const QString &extensions : kinds)
        wanted.append(extensions.split(u','));
    QList<QList<FolderItem>> lists(kinds.size());
    collectFiles(wanted, lists, folder);
    QList<FolderItem> files;
    for (const QList<FolderItem> &list : std::as_const(lists))
        files += list;
    return files;
}

void getUsedFileSystem(QStringList &list, const FolderItem &folder, const QString &prefix)
{
    for (const FolderItem &item : folder.items()) {
        if (item.isDirectory())
            getUsedFileSystem(list, item, prefix + item.name() + u'/');
        else if (!isLinkedFolder(item))
            list.append(prefix + item.name());
    }
}

bool fileExists(const QString &path)
{
    return !path.isEmpty() && FolderItem(path).exists();
}

FolderItem GetForcedFolderItem(const QString &shellPath)
{
    QString path = shellPath;
    path.replace(QStringLiteral("\\ "), QStringLiteral(" "));
    const QStringList fields = path.split(u'/');
    const FolderItem start(u'/' + fields.first());
    return walkCreating(start, fields.mid(1, fields.size() - 2), shellPath, nullptr);
}

FolderItem GetForcedFolderItem(const FolderItem &top, const QString &relativePath, QString *error)
{
    QStringList fields = relativePath.split(u'/');
    if (relativePath.startsWith(u'/'))
        fields.removeFirst();
    fields.removeLast();
    return walkCreating(top, fields, relativePath, error);
}

FolderItem engineFolder()
{
    return FolderItem(AppFolders::applicationFolder())
        .child(QStringLiteral("Engines"))
        .child(QStringLiteral("Marovin"));
}

bool isDataFolderName(const QString &name)
{
    static const QRegularExpression made(QStringLiteral("\\Adata(_[0-9]+)?\\z"));
    return made.match(name).hasMatch();
}

FolderItem dataFolderAround(const FolderItem &item)
{
    const FolderItem engine = engineFolder();
    QList<FolderItem> own;
    for (const FolderItem &folder : engine.resolved().items()) {
        if (isDataFolderName(folder.name()) && folder.isDirectory())
            own.append(folder);
    }
    const auto isEngineFolder = [&](const FolderItem &folder) {
        return folder.isSameItem(engine)
            || (folder.name() == u"Marovin" && folder.parent().name() == u"Engines");
    };
    // Along the real place, so that a link on the way leads to the folders that hold the item;
    // a name not made yet counts by the folder that is to hold it.
    for (FolderItem at = item.realPlace(); !at.parent().isNull(); at = at.parent()) {
        if (isDataFolderName(at.name()) && isEngineFolder(at.parent()))
            return at;
        for (const FolderItem &folder : std::as_const(own)) {
            if (at.isSameItem(folder))
                return folder;
        }
    }
    return {};
}

FolderItem dataFolderHolding(const FolderItem &file)
{
    for (const FolderItem &place : { file, file.parent() }) {
        if (const FolderItem data = dataFolderAround(place); !data.isNull())
            return data;
    }
    return {};
}

QString inDataFolder(const FolderItem &data, const QString &what)
{
    return u'\'' + data.absolutePath()
        + QStringLiteral("' is a data folder of the engine, which Lumivox empties and deletes: ")
        + what + QStringLiteral(" in it would be lost.\n");
}

FolderItem freeDataFolder(const FolderItem &engineFolder,
                          const std::function<QString()> &nextNumber)
{
    FolderItem folder;
    do
        folder = engineFolder.child(QStringLiteral("data_") + nextNumber());
    while (folder.exists());
    return folder;
}

namespace {

bool &othersMayUse()
{
    static bool mayUse = false;
    return mayUse;
}

} // namespace

bool othersMayUseEngineFolder()
{
    return othersMayUse();
}

void setOthersMayUseEngineFolder(bool mayUse)
{
    othersMayUse() = mayUse;
}

void deleteDataFolder(const FolderItem &folder)
{
    if (!othersMayUseEngineFolder() && folder.isDirectory())
        deleteFolder(folder);
}

void cleanDataFolders()
{
    const FolderItem engine = engineFolder().resolved();
    const QList<FolderItem> items = engine.items();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (isDataFolderName(it->name()))
            deleteDataFolder(*it);
    }
}

FolderItem ChooseProject()
{
    const QString chosen
        = Dialogs::current().chooseFileToOpen(QStringLiteral("Select a project to open"),
                                              QString::fromLatin1(FileTypes::ProjectTypeName),
                                              { QString::fromLatin1(FileTypes::ProjectPattern) });
    return chosen.isEmpty() ? FolderItem() : FolderItem(chosen);
}

QString chooseFileToSave(const QString &suggestedName)
{
    QString name = suggestedName;
    for (;;) {
        const QString chosen = Dialogs::current().chooseFileToSave(name);
        if (chosen.isEmpty())
            return chosen;
        const FolderItem file(chosen);
        const FolderItem data = dataFolderHolding(file);
        if (data.isNull())
            return chosen;
        // Offered again under the name the user gave it.
        name = file.name();
        ErrorHandler::RaiseError(u'\'' + name + QStringLiteral("' cannot be saved there"),
                                 inDataFolder(data, QStringLiteral("a file saved"))
                                     + QStringLiteral("Please choose a place outside it."));
    }
}

QString ExecuteShell(const QString &program,
                     const QStringList &arguments,
                     const QString &workingFolder,
                     const QString &errorLog,
                     const std::function<void(const QString &)> &endedEarly,
                     const std::function<void()> &watchEnded,
                     ProcessHandle *started)
{
    // Goes with the application object if it still watches then.
    auto *start = new ProgramStart(QCoreApplication::instance());
    if (endedEarly)
        QObject::connect(start, &ProgramStart::endedEarly, start, endedEarly);
    if (watchEnded)
        QObject::connect(start, &ProgramStart::watchEnded, start, watchEnded);
    QObject::connect(start, &ProgramStart::watchEnded, start, &QObject::deleteLater);
    const QString failure = start->start(program, arguments, workingFolder, errorLog);
    if (!failure.isEmpty())
        delete start;
    else if (started)
        *started = start->process();
    return failure;
}

void AddUndoAction() { }

} // namespace Files
