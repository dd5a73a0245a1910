/*
 * Tests DataFolder's building of an engine's data folder from a classDemo project. The fixture
 * lays out an engine folder holding Repository/font.tga and a project pool under Show, and sets
 * the data folder path inside the engine folder; section() adds rows to the project's section
 * table. CreateConfiguration writes settings files and copies the font and loader graphics.
 * CompileDataFolder rebuilds the folder from the rows, GenerateScripts writes per-row scripts, and
 * FileInScope decides which pool files given rows use. ScriptedDialogs captures message boxes so
 * each test can check what was said.
 */
#include "project/DataFolder.h"
#include "model/classDemo.h"
#include "scripts/SectionBlocks.h"
#include "support/FolderFiles.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An engine folder with its repository, a project with its pool, and the project's data
// folder beside the repository, as the program lays them out.
class DataFolderTest : public ::testing::Test
{
protected:
    QTemporaryDir temp;
    // The data folder is a child of the engine folder, beside Repository, and is not created by
    // the fixture itself.
    FolderItem engine { temp.filePath(QStringLiteral("Engines/Marovin")) };
    FolderItem pool { temp.filePath(QStringLiteral("Show/pool")) };
    FolderItem data = engine.child(QStringLiteral("data"));
    classDemo demo;

    // Only the font and an empty pool exist at first. Each test adds pool files and builds the
    // data folder through the calls under test.
    void SetUp() override
    {
        put(QStringLiteral("Engines/Marovin/Repository/font.tga"), "font");
        pool.createAsFolder();
        demo.SetPoolFolder(pool);
        demo.SetDataFolder(data);
        demo.engineType = QStringLiteral("VQK");
    }

    void put(const QString &relative, const QByteArray &bytes = "x")
    {
        ASSERT_TRUE(FolderFiles::put(FolderItem(temp.filePath(relative)), bytes));
    }
    void inPool(const QString &relative, const QByteArray &bytes = "x")
    {
        put(QStringLiteral("Show/pool/") + relative, bytes);
    }
    static QByteArray read(const FolderItem &item) { return FolderFiles::read(item); }
    static QStringList tree(const FolderItem &folder) { return FolderFiles::tree(folder); }
    // Strings fill columns 1 upward, one per entry. The returned row index is what the FileInScope
    // cases list as rows.
    int section(int type, const QStringList &strings)
    {
        const int row = demo.sections->Create(type, 0, 0.0f, 1.0f);
        for (int k = 0; k < strings.size(); ++k)
            demo.sections->SetString(row, k + 1, strings.at(k));
        return row;
    }
    QList<int> everyRow()
    {
        QList<int> rows;
        for (int row = 0; row < demo.sections->Count(); ++row)
            rows.append(row);
        return rows;
    }
};

TEST_F(DataFolderTest, ConfigurationCanRunAgainAndReplacesWhatItWrote)
{
    ScriptedDialogs dialogs;
    inPool(QStringLiteral("front.jpg"), "front 1");
    inPool(QStringLiteral("screens/back.jpg"), "back 1");
    demo.SetLoaderInitialGraphic(QStringLiteral("front.jpg"));
    demo.SetLoaderFinalGraphic(QStringLiteral("screens/back.jpg"));
    demo.SetDemoName(QStringLiteral("First"));
    ASSERT_TRUE(DataFolder::CreateConfiguration(demo));

    // Every source changes between the runs, so the second run's output can match only if it
    // overwrote what the first run copied and wrote.
    put(QStringLiteral("Engines/Marovin/Repository/font.tga"), "font 2");
    inPool(QStringLiteral("front.jpg"), "front 2");
    inPool(QStringLiteral("screens/back.jpg"), "back 2");
    demo.SetDemoName(QStringLiteral("Second"));
    ASSERT_TRUE(DataFolder::CreateConfiguration(demo));

    EXPECT_EQ(tree(data),
              QStringList({ "control.vqk",
                            "fonts/",
                            "fonts/font.tga",
                            "graphics.vqk",
                            "loader.vqk",
                            "pool/",
                            "pool/front.jpg",
                            "pool/screens/",
                            "pool/screens/back.jpg" }));
    EXPECT_EQ(read(data.child("fonts").child("font.tga")), "font 2");
    EXPECT_EQ(read(data.child("pool").child("front.jpg")), "front 2");
    EXPECT_EQ(read(data.child("pool").child("screens").child("back.jpg")), "back 2");
    // The settings files use CRLF line ends. The loader names the final graphic by its path below
    // the engine folder, data/pool/screens/back.jpg.
    EXPECT_TRUE(read(data.child("control.vqk")).startsWith("demo_name Second\r\n"));
    EXPECT_TRUE(read(data.child("loader.vqk")).contains("string data/pool/screens/back.jpg\r\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DataFolderTest, AMissingFontIsReportedAndTheSettingsFilesStillComeOut)
{
    ScriptedDialogs dialogs;
    QFile::remove(temp.filePath(QStringLiteral("Engines/Marovin/Repository/font.tga")));
    // One graphic is missing and the other points out of the pool with "..". Neither is copied,
    // yet the one message expected below is only about the font.
    demo.SetLoaderInitialGraphic(QStringLiteral("absent.jpg"));
    demo.SetLoaderFinalGraphic(QStringLiteral("../../escape.jpg"));

    EXPECT_TRUE(DataFolder::CreateConfiguration(demo));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().contains(QStringLiteral("font.tga")));
    // The fonts and pool folders are still made, but they stay empty.
    EXPECT_EQ(tree(data),
              QStringList({ "control.vqk", "fonts/", "graphics.vqk", "loader.vqk", "pool/" }));
}

TEST_F(DataFolderTest, WithoutADataFolderNothingIsWrittenOrCopied)
{
    ScriptedDialogs dialogs;
    const classDemo project;
    // A default project has no data folder, so both calls refuse and raise no box.
    EXPECT_FALSE(DataFolder::CreateConfiguration(project));
    EXPECT_FALSE(DataFolder::CompileDataFolder(project));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DataFolderTest, SectionScriptsFollowTheEngineType)
{
    section(1, { "music/theme.ogg" });
    struct Case
    {
        const char *engineType;
        bool writes;
    };
    // The engine type matches "VQK" without regard to case. Any other value, even an empty one,
    // skips the script, while GenerateScripts still returns true.
    const Case cases[] = { { "VQK", true }, { "vqk", true }, { "OTHER", false }, { "", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.engineType);
        // The script is removed first so each case sees only what its own run wrote.
        QFile::remove(data.child("0.vqk").absolutePath());
        demo.engineType = QString::fromLatin1(c.engineType);
        EXPECT_TRUE(DataFolder::GenerateScripts(demo));
        EXPECT_EQ(data.child("0.vqk").exists(), c.writes);
    }
}

TEST_F(DataFolderTest, ScopeOfAFile)
{
    section(0, {});
    section(2, { "textures/wall.jpg" });
    section(4, { "ship.3ds", "paths/orbit.pth" });
    section(5, { "fx", "load fx/noise.tga here", "" });
    // This is the row of the type-5 section, whose only pool path is embedded in free text rather
    // than given alone.
    const int customOnly = 3;
    struct Case
    {
        const char *file;
        QList<int> rows;
        bool inScope;
    };
    // A file counts when its name matches a string of a listed row, whatever its folder or case,
    // as wall.jpg at the pool top and TEXTURES/WALL.JPG show. Embedded paths count for row 3. Dot
    // names, names no listed row holds, and an empty row list never count.
    const Case cases[] = {
        { "textures/wall.jpg", { 1 }, true },   { "wall.jpg", { 1 }, true },
        { "TEXTURES/WALL.JPG", { 1 }, true },   { "textures/old.jpg", { 0, 1, 2, 3 }, false },
        { "textures/.DS_Store", { 1 }, false }, { "models/ship/ship.3ds", { 2 }, true },
        { "elsewhere/ship.3ds", { 2 }, true },  { "models/boat/boat.lwo", { 0, 1, 2, 3 }, false },
        { "paths/orbit.pth", { 2 }, true },     { "fx/noise.tga", { customOnly }, true },
        { "textures/wall.jpg", { 0 }, false },  { "textures/wall.jpg", {}, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(DataFolder::FileInScope(demo, pool.child(QString::fromLatin1(c.file)), c.rows),
                  c.inScope);
    }
}

TEST_F(DataFolderTest, RebuildCopiesOnlyWhatTheSectionsUse)
{
    ScriptedDialogs dialogs;
    inPool(QStringLiteral("textures/wall.jpg"));
    inPool(QStringLiteral("textures/old.jpg"));
    inPool(QStringLiteral("models/ship/ship.3ds"));
    inPool(QStringLiteral("models/ship/hull.tga"));
    inPool(QStringLiteral("models/deep/parts/probe.lwo"));
    inPool(QStringLiteral("models/deep/parts/skin.tga"));
    inPool(QStringLiteral("models/deep/unused.tga"));
    inPool(QStringLiteral("lone.3ds"));
    inPool(QStringLiteral(".svn/entries"));
    inPool(QStringLiteral("front.jpg"));
    inPool(QStringLiteral("back.jpg"));
    pool.child(QStringLiteral("empty")).createAsFolder();
    demo.SetLoaderInitialGraphic(QStringLiteral("front.jpg"));
    demo.SetLoaderFinalGraphic(QStringLiteral("back.jpg"));
    // Row 0 names a texture and row 1 a model, whose folder comes along with hull.tga. Row 2 names
    // probe.lwo, whose parts folder comes whole but not the unused.tga above it, and lone.3ds at
    // the pool top, which comes alone.
    section(2, { "textures/wall.jpg" });
    section(4, { "ship.3ds", "" });
    section(6, { "probe.lwo", "", "lone.3ds" });
    // What the rebuild must drop: a copy ticked by hand, an old script.
    put(QStringLiteral("Engines/Marovin/data/pool/textures/old.jpg"));
    // A script from a row that does not exist must not survive the rebuild.
    put(QStringLiteral("Engines/Marovin/data/9.vqk"));

    ASSERT_TRUE(DataFolder::CompileDataFolder(demo));

    // Three rows give exactly 0.vqk to 2.vqk. .svn and the stale copy are gone, while the empty
    // pool folder is recreated empty.
    EXPECT_EQ(tree(data),
              QStringList({ "0.vqk",
                            "1.vqk",
                            "2.vqk",
                            "control.vqk",
                            "fonts/",
                            "fonts/font.tga",
                            "graphics.vqk",
                            "loader.vqk",
                            "pool/",
                            "pool/back.jpg",
                            "pool/empty/",
                            "pool/front.jpg",
                            "pool/lone.3ds",
                            "pool/models/",
                            "pool/models/deep/",
                            "pool/models/deep/parts/",
                            "pool/models/deep/parts/probe.lwo",
                            "pool/models/deep/parts/skin.tga",
                            "pool/models/ship/",
                            "pool/models/ship/hull.tga",
                            "pool/models/ship/ship.3ds",
                            "pool/textures/",
                            "pool/textures/wall.jpg" }));
    // Each script is the UTF-8 text SectionBlocks produces for that row.
    EXPECT_EQ(read(data.child("0.vqk")), SectionBlocks::GetScript(*demo.sections, 0).toUtf8());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DataFolderTest, RebuildingAnEmptyTableKeepsTheFolderTreeAndThePictures)
{
    inPool(QStringLiteral("textures/wall.jpg"));
    inPool(QStringLiteral("front.jpg"));
    demo.SetLoaderInitialGraphic(QStringLiteral("front.jpg"));
    // With no rows at all, this leftover script must be removed.
    put(QStringLiteral("Engines/Marovin/data/0.vqk"));

    ASSERT_TRUE(DataFolder::CompileDataFolder(demo));
    // With no rows, wall.jpg is not copied but its folder textures/ is, empty. The loader's
    // initial graphic and the font still come along.
    EXPECT_EQ(tree(data),
              QStringList({ "control.vqk",
                            "fonts/",
                            "fonts/font.tga",
                            "graphics.vqk",
                            "loader.vqk",
                            "pool/",
                            "pool/front.jpg",
                            "pool/textures/" }));
}

} // namespace
