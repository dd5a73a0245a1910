/*
 * Builds a project's data folder for the engine. CreateConfiguration makes the folders the engine
 * needs, copies the font and the loading-screen pictures, and then has ScriptWriter write the
 * settings files, gathering every failure into one list. CompileDataFolder starts from an emptied
 * data folder and copies only the pool files and folders that some section's string slots name.
 * FileInScope decides what is named, and CopyUsedFileOrFolder walks the pool to copy it.
 * CompileDataFolder then writes the configuration and the scripts.
 */
#include "DataFolder.h"

#include "model/Files.h"
#include "model/classDemo.h"
#include "scripts/ScriptWriter.h"
#include "trace/DebugTrace.h"

#include <algorithm>
#include <numeric>

namespace DataFolder {

namespace {

bool isModel(const QString &name)
{
    // Model extensions are compared with Files::NameCase; FileInScope matches a model by its file
    // name alone.
    return name.endsWith(QStringLiteral(".3ds"), Files::NameCase)
        || name.endsWith(QStringLiteral(".lwo"), Files::NameCase);
}

bool isHidden(const FolderItem &item)
{
    // Any name that starts with a dot counts, for files and folders alike.
    return item.name().startsWith(u'.');
}

// A loading-screen picture may lie in a pool subfolder; its copy goes to the same place below
// the data folder's "pool", which is where "loader.vqk" sends the engine.
void copyLoaderPicture(const classDemo &demo, const QString &picture, QStringList &failures)
{
    // A project with no picture set has nothing to copy and no failure to record.
    if (picture.isEmpty())
        return;
    const FolderItem source = demo.GetPoolFolderItem(picture);
    // A picture missing from the pool is only traced, not added to failures, so it does not make
    // CreateConfiguration return false.
    if (source.isNull() || !source.exists() || source.isDirectory()) {
        DebugTrace::trace(QStringLiteral("DataFolder: CreateConfiguration: the loading-screen "
                                         "picture ")
                              + picture + QStringLiteral(" is not in the pool"),
                          DebugTrace::Warning);
        return;
    }
    QString why;
    const FolderItem folder = Files::GetForcedFolderItem(
        demo.GetDataFolder().child(QStringLiteral("pool")), picture, &why);
    // When no folder comes back, its reason is recorded as the failure; a null result with an
    // empty reason adds nothing.
    if (!folder.isNull())
        failures += Files::CopyFileOrFolder(source, folder, QString());
    else if (!why.isEmpty())
        failures.append(why);
}

// True when one of the folder's own items is a model in scope.
bool holdsModelInScope(const classDemo &demo, const FolderItem &folder, const QList<int> &rows)
{
    // Only the folder's own items are checked, so a model two levels down does not make this
    // folder count.
    const QList<FolderItem> items = folder.items();
    return std::any_of(items.cbegin(), items.cend(), [&](const FolderItem &item) {
        return isModel(item.name()) && FileInScope(demo, item, rows);
    });
}

} // namespace

bool CreateConfiguration(const classDemo &demo, QStringList *failures)
{
    const FolderItem data = demo.GetDataFolder();
    if (data.isNull()) {
        DebugTrace::trace(QStringLiteral("DataFolder: CreateConfiguration: the project has no "
                                         "data folder"),
                          DebugTrace::Error);
        if (failures)
            failures->append(QStringLiteral("The project has no data folder."));
        return false;
    }
    // What lies in a folder that could not be made is not tried: that folder's reason is the one
    // to say, once.
    QStringList failed;
    // The local list decides the result, so failures the caller already held do not make this call
    // return false.
    if (Files::makeFolder(data, failed)) {
        const FolderItem fonts = data.child(QStringLiteral("fonts"));
        if (Files::makeFolder(fonts, failed)) {
            // The font comes from the "Repository" folder that sits in the data folder's parent.
            failed += Files::CopyFileOrFolder(
                data.parent().child(QStringLiteral("Repository")).child(QStringLiteral("font.tga")),
                fonts,
                QString());
        }
        if (Files::makeFolder(data.child(QStringLiteral("pool")), failed)) {
            copyLoaderPicture(demo, demo.GetLoaderInitialGraphic(), failed);
            copyLoaderPicture(demo, demo.GetLoaderFinalGraphic(), failed);
        }
        // All three are attempted, so one that fails does not keep the others stale.
        ScriptWriter::WriteControlVQK(demo, &failed);
        ScriptWriter::WriteGraphicsVQK(demo, &failed);
        ScriptWriter::WriteLoaderVQK(demo, &failed);
    }
    if (failures)
        *failures += failed;
    return failed.isEmpty();
}

bool GenerateScripts(const classDemo &demo, QStringList *failures)
{
    // Any other engine type has no section scripts to write, so it counts as success.
    if (demo.engineType.compare(QStringLiteral("VQK"), Files::NameCase) != 0)
        return true;
    return ScriptWriter::WriteScriptsVQK(demo, failures);
}

bool reportUnwritten(const QStringList &failures)
{
    return Files::reportUnwritten(QStringLiteral("The engine files could not be written"),
                                  failures);
}

bool CompileDataFolder(const classDemo &demo)
{
    const FolderItem data = demo.GetDataFolder();
    if (data.isNull())
        return false;
    // Deleted and made again, so nothing from an earlier build stays behind.
    Files::deleteDataFolder(data);
    data.createAsFolder();
    // Every section is in scope: with 3 sections the rows are 0, 1 and 2.
    QList<int> rows(demo.sections->Count());
    std::iota(rows.begin(), rows.end(), 0);
    data.child(QStringLiteral("pool")).createAsFolder();
    // The copies land in a child of the data folder named like the pool folder, because
    // CopyUsedFileOrFolder makes destination/<source name>.
    if (demo.GetPoolFolder().isDirectory())
        CopyUsedFileOrFolder(demo, demo.GetPoolFolder(), data, rows);
    // Configuration runs first into its own variable, so the scripts are still written when it
    // fails; both results decide the return.
    const bool configured = CreateConfiguration(demo);
    return ScriptWriter::WriteScriptsVQK(demo) && configured;
}

bool FileInScope(const classDemo &demo, const FolderItem &file, const QList<int> &rows)
{
    if (isHidden(file))
        return false;
    // The trailing slash keeps a sibling folder whose name begins like the pool's from being
    // stripped; with the pool at /p/pool, /p/pool/tex/a.tga becomes tex/a.tga.
    const QString pool = demo.GetPoolFolder().absolutePath() + u'/';
    QString search = file.absolutePath();
    if (search.startsWith(pool))
        search.remove(0, pool.size());
    // A model is searched by its name alone, so /p/pool/m/ship.3ds is found through a slot that
    // holds ship.3ds.
    if (isModel(search))
        search = file.name();
    // An empty search would be contained in every slot and would put the file in scope.
    if (search.isEmpty())
        return false;

    const classSections &sections = *demo.sections;
    for (const int row : rows) {
        const int strings = sections.GetStringsCount(sections.GetType(row));
        // Slots are numbered from 1 up to the count for the row's section type, and the search may
        // appear anywhere inside a slot's text.
        for (int slot = 1; slot <= strings; ++slot) {
            if (sections.GetString(row, slot).contains(search, Files::NameCase))
                return true;
        }
    }
    return false;
}

void CopyUsedFileOrFolder(const classDemo &demo,
                          const FolderItem &source,
                          const FolderItem &destination,
                          const QList<int> &rows)
{
    // A file given directly goes straight into the destination, not into a subfolder.
    if (!source.isDirectory()) {
        if (FileInScope(demo, source, rows))
            Files::CopyFileOrFolder(source, destination, QString());
        return;
    }
    // Only folders are tested here; FileInScope already refuses hidden files.
    if (isHidden(source))
        return;
    const FolderItem target = destination.child(source.name());
    // The folder is made before its items are looked at, so it exists even when nothing below it
    // is in scope.
    target.createAsFolder();
    for (const FolderItem &item : source.items()) {
        if (!item.isDirectory()) {
            if (FileInScope(demo, item, rows))
                Files::CopyFileOrFolder(item, target, QString());
        } else if (holdsModelInScope(demo, item, rows)) {
            Files::CopyFileOrFolder(item, target, QString());
        } else {
            CopyUsedFileOrFolder(demo, item, target, rows);
        }
    }
}

} // namespace DataFolder
