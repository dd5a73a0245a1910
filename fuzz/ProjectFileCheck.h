#pragma once

#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "project/DataFolder.h"
#include "scripts/EngineSettings.h"
#include "scripts/SectionBlocks.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <numeric>

// The rest of loading that needs no window and writes nothing: every section's block, the
// three engine settings texts, and for each listed pool file its place in the pool and whether
// a section names it. Returns what went wrong, or "".
inline QString checkLoadedProject(classDemo &demo, const QStringList &usedPoolFiles)
{
    // A pool that is not on disk: its paths are formed and matched, and nothing is read.
    demo.SetPoolFolder(FolderItem(QDir::tempPath() + QStringLiteral("/lumivox-fuzz-no-pool")));
    const classSections &sections = *demo.sections;
    for (int row = 0; row < sections.Count(); ++row) {
        const int type = sections.GetType(row);
        const QString block = SectionBlocks::GetScript(sections, row);
        const bool known = type >= classSections::ColorFader && type <= classSections::Image2D;
        if (known ? !block.startsWith(u'[') : block != u";No script")
            return QStringLiteral("the section of type %1 in row %2 has the block: %3")
                .arg(type)
                .arg(row)
                .arg(block.left(80));
    }
    if (EngineSettings::control(demo).isEmpty() || EngineSettings::graphics(demo).isEmpty()
        || EngineSettings::loader(demo).isEmpty())
        return QStringLiteral("an engine settings text is empty");
    QList<int> rows(sections.Count());
    std::iota(rows.begin(), rows.end(), 0);
    for (const QString &entry : usedPoolFiles) {
        const FolderItem item = demo.GetPoolFolderItem(entry);
        if (item.isNull())
            return QStringLiteral("a listed pool file that the reader kept has no place in the "
                                  "pool: ")
                + entry;
        DataFolder::FileInScope(demo, item, rows);
    }
    return {};
}

// What must hold for any bytes given to the project file reader: a refused file leaves the
// project exactly as it was; an accepted one goes through the rest of loading, and written
// again, reads back. Shared by the fuzz target and the test that replays its corpus. Returns
// what went wrong, or "".
inline QString checkProjectFileInput(QByteArrayView bytes)
{
    classDemo demo;
    demo.SetDemoName(QStringLiteral("before"));
    demo.sections->Create(4, 1, 0.5f, 2.0f);
    const QByteArray before = ProjectFile::write(demo, {});
    const int lastId = demo.sections->lastsectionID;

    const ProjectFile::ReadResult result = ProjectFile::read(bytes, demo);
    if (!result.ok) {
        if (result.error.isEmpty())
            return QStringLiteral("refused without a reason");
        if (ProjectFile::write(demo, {}) != before || demo.sections->lastsectionID != lastId)
            return QStringLiteral("a refused file changed the project: ") + result.error;
        return {};
    }
    const QString loading = checkLoadedProject(demo, result.usedPoolFiles);
    if (!loading.isEmpty())
        return loading;
    // Reading may settle values (IDs renumbered, coordinates rounded, tables widened, texts
    // read one byte per character): after one more writing and reading, the bytes must stay
    // the same.
    QByteArray written = ProjectFile::write(demo, result.usedPoolFiles);
    for (int round = 0; round < 2; ++round) {
        classDemo copy;
        const ProjectFile::ReadResult reread = ProjectFile::read(written, copy);
        if (!reread.ok)
            return QStringLiteral("an accepted file did not read back once written: ")
                + reread.error;
        const QByteArray again = ProjectFile::write(copy, reread.usedPoolFiles);
        if (round == 1 && again != written)
            return QStringLiteral("a written file changed when read and written again");
        written = again;
    }
    return {};
}
