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

void copyFile(const FolderItem &source, const FolderItem &target, QStringList &failures)
{
    if (isLinkedFolder(source)) {
        warn(QStringLiteral("CopyFileOrFolder: did not follow the linked folder ")
             + source.absolutePath());
        return;
    }
    // Reading a pipe, a socket or a device would wait for a writer or never end.
    if (!QFileInfo(source.absolutePath()).isFile()) {
        warn(QStringLiteral("CopyFileOrFolder: skipped ") + source.absolutePath()
             + QStringLiteral(", which is not a regular file"));
        return;
    }
    QString error;
    if (source.copyFileTo(target, &error))
        return;
    warn(QStringLiteral("CopyFileOrFolder: could not copy ") + source.absolutePath()
         + QStringLiteral(" to ") + target.absolutePath() + QStringLiteral(": ") + error);
    failures.append(target.absolutePath() + QStringLiteral(": ") + error);
}

FolderItem walkCreating(const FolderItem &top, const QStringList &names, const QString &shownPath)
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
        if (!next.exists())
            next.createAsFolder();
        current = next;
    }
    return current;
}

} // namespace

QStringList
CopyFileOrFolder(const FolderItem &source, const FolderItem &destination, const QString &newName)
{
    QStringList failures;
    if (!source.exists()) {
        ErrorHandler::RaiseError(QStringLiteral("The file '") + source.name()
                                     + QStringLiteral("' could not be located"),
                                 QStringLiteral("Your project may be corrupt"));
        return failures;
    }
    const QString name = newName.isEmpty() ? source.name() : newName;
    if (!source.isDirectory()) {
        copyFile(source, destination.child(name), failures);
        return failures;
    }
    if (source.name().startsWith(u'.'))
        return failures;
    if (PoolPath::staysInside(source, destination)) {
        warn(QStringLiteral("CopyFileOrFolder: will not copy ") + source.absolutePath()
             + QStringLiteral(" into itself"));
        return failures;
    }
    const FolderItem target = destination.child(name);
    target.createAsFolder();
    for (const FolderItem &item : source.items()) {
        if (item.isDirectory())
            failures += CopyFileOrFolder(item, target, QString());
        else
            copyFile(item, target.child(item.name()), failures);
    }
    const QStringList unnamed = source.undecodableNames();
    if (!unnamed.isEmpty())
        warn(QStringLiteral("CopyFileOrFolder: did not copy the items of ") + source.absolutePath()
             + QStringLiteral(" whose names are not UTF-8: ") + unnamed.join(QStringLiteral(", ")));
    return failures;
}

bool reportUnwritten(const QString &title, const QStringList &failures)
{
    if (failures.isEmpty())
        return true;
    ErrorHandler::RaiseError(
        title,
        failures.join(u'\n') + QStringLiteral("\n\nA file that was there before is unchanged."));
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
    return walkCreating(start, fields.mid(1, fields.size() - 2), shellPath);
}

FolderItem GetForcedFolderItem(const FolderItem &top, const QString &relativePath)
{
    QStringList fields = relativePath.split(u'/');
    if (relativePath.startsWith(u'/'))
        fields.removeFirst();
    fields.removeLast();
    return walkCreating(top, fields, relativePath);
}

FolderItem engineFolder()
{
    return FolderItem(AppFolders::applicationFolder())
        .child(QStringLiteral("Engines"))
        .child(QStringLiteral("Marovin"));
}

void cleanDataFolders()
{
    const FolderItem engine = engineFolder().resolved();
    const QList<FolderItem> items = engine.items();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (it->isDirectory() && it->name().startsWith(QStringLiteral("data"), NameCase))
            deleteFolder(*it);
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

QString ExecuteShell(const QString &program,
                     const QStringList &arguments,
                     const QString &workingFolder,
                     const QString &errorLog,
                     const std::function<void(const QString &)> &endedEarly)
{
    // Goes with the application object if it still watches then.
    auto *start = new ProgramStart(QCoreApplication::instance());
    if (endedEarly)
        QObject::connect(start, &ProgramStart::endedEarly, start, endedEarly);
    QObject::connect(start, &ProgramStart::watchEnded, start, &QObject::deleteLater);
    const QString failure = start->start(program, arguments, workingFolder, errorLog);
    if (!failure.isEmpty())
        delete start;
    return failure;
}

void AddUndoAction() { }

} // namespace Files
