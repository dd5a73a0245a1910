/*
 * Tests classDemo with GoogleTest. The tests cover the defaults of a new object, the setter and
 * getter pairs, how bar coordinates are rounded and bar colours packed from fractions, what
 * CleanProject replaces, and how data and pool folders are created and walked. Each test builds
 * its own classDemo. The folder tests run inside a temporary directory owned by a fixture. They
 * expect every path walk that could leave its folder to return a null item and log one warning.
 */
#include "model/classDemo.h"
#include "trace/DebugTrace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(classDemo, NewObjectHasTheDeclaredDefaults)
{
    const classDemo demo;
    EXPECT_EQ(demo.projectFileName, "Project");
    EXPECT_EQ(demo.GetProjectFileName(), "Project");
    EXPECT_TRUE(demo.GetDemoName().isEmpty());
    EXPECT_TRUE(demo.engineType.isEmpty());
    EXPECT_TRUE(demo.GetLoaderInitialGraphic().isEmpty());
    EXPECT_TRUE(demo.GetLoaderFinalGraphic().isEmpty());
    EXPECT_EQ(demo.demoStartTime, 0.0f);
    EXPECT_EQ(demo.demoEndTime, 0.0f);
    EXPECT_EQ(demo.GetMusicBPM(), 0.0f);
    EXPECT_EQ(demo.GetLoaderBarAlpha(), 0.0f);
    EXPECT_EQ(demo.GetVideoScreenWidth(), 0);
    EXPECT_EQ(demo.GetVideoScreenHeight(), 0);
    EXPECT_EQ(demo.GetVideoRTTWidth(), 0);
    EXPECT_EQ(demo.GetVideoRTTHeight(), 0);
    EXPECT_EQ(demo.GetVideoTextureDetail(), 0);
    EXPECT_FALSE(demo.GetVideoFullScreen());
    EXPECT_FALSE(demo.GetVideoPanoramic());
    EXPECT_FALSE(demo.GetDemoLoopMode());
    EXPECT_FALSE(demo.GetEditorUseOldRenderer());
    EXPECT_EQ(demo.GetLoaderBarColor(), 0u);
    EXPECT_EQ(demo.GetLoaderBarBorderColor(), 0u);
    EXPECT_EQ(demo.GetLoaderBarCoords(), classDemo::Coords({ 0, 0, 0, 0 }));
    EXPECT_EQ(demo.GetLoaderBarBorderCoords(), classDemo::Coords({ 0, 0, 0, 0 }));
    EXPECT_TRUE(demo.GetProjectFolder().isNull());
    EXPECT_TRUE(demo.GetPoolFolder().isNull());
    EXPECT_TRUE(demo.GetEnginesFolder().isNull());
    EXPECT_TRUE(demo.GetDataFolder().isNull());

    // ASSERT rather than EXPECT, so a null table stops the test before the dereference on the next
    // line.
    ASSERT_NE(demo.sections, nullptr);
    EXPECT_EQ(*demo.sections, classSections());

    // Ten buffer entries, with sizes held as strings; the comparison is by value and in order, so
    // reordering the defaults fails here.
    const QList<classFBO> defaults = {
        { "64", "64", "RGB" },    { "64", "64", "RGB" },   { "64", "64", "RGB" },
        { "64", "64", "RGB" },    { "512", "256", "RGB" }, { "512", "256", "RGB" },
        { "512", "256", "RGB" },  { "512", "256", "RGB" }, { "1024", "512", "RGB" },
        { "1024", "512", "RGB" },
    };
    EXPECT_EQ(demo.FBOs, defaults);
}

// Distinct values for every setter show that none of them writes another's field.
TEST(classDemo, EverySetterReachesItsOwnGetter)
{
    // Every setter gets a value unlike the others and unlike the defaults, so a setter that wrote
    // the wrong field would show up as a mismatch.
    classDemo demo;
    demo.SetVideoTextureDetail(3);
    demo.SetVideoScreenWidth(1280);
    demo.SetVideoScreenHeight(720);
    demo.SetVideoRTTWidth(10);
    demo.SetVideoRTTHeight(9);
    demo.SetVideoFullScreen(true);
    demo.SetVideoPanoramic(true);
    demo.SetDemoName("Intro");
    demo.SetDemoLoopMode(true);
    demo.SetMusicBPM(128.5f);
    demo.SetLoaderInitialGraphic("loadingback.jpg");
    demo.SetLoaderFinalGraphic("loadingfront.jpg");
    demo.SetLoaderBarAlpha(0.75f);
    demo.SetEditorUseOldRenderer(true);
    demo.SetLoaderBarBorderAlpha(0.5f);

    EXPECT_EQ(demo.GetVideoTextureDetail(), 3);
    EXPECT_EQ(demo.GetVideoScreenWidth(), 1280);
    EXPECT_EQ(demo.GetVideoScreenHeight(), 720);
    EXPECT_EQ(demo.GetVideoRTTWidth(), 10);
    EXPECT_EQ(demo.GetVideoRTTHeight(), 9);
    EXPECT_TRUE(demo.GetVideoFullScreen());
    EXPECT_TRUE(demo.GetVideoPanoramic());
    EXPECT_EQ(demo.GetDemoName(), "Intro");
    EXPECT_TRUE(demo.GetDemoLoopMode());
    EXPECT_EQ(demo.GetMusicBPM(), 128.5f);
    EXPECT_EQ(demo.GetLoaderInitialGraphic(), "loadingback.jpg");
    EXPECT_EQ(demo.GetLoaderFinalGraphic(), "loadingfront.jpg");
    EXPECT_EQ(demo.GetLoaderBarAlpha(), 0.75f);
    EXPECT_TRUE(demo.GetEditorUseOldRenderer());
    // The border keeps what nothing in the program changes.
    EXPECT_EQ(demo.GetLoaderBarBorderColor(), 0u);
    EXPECT_EQ(demo.GetLoaderBarBorderCoords(), classDemo::Coords({ 0, 0, 0, 0 }));
}

TEST(classDemo, BarCoordinatesKeepThreeDecimals)
{
    // Each case pairs an input with the value it must come back as once rounded to three decimals.
    const struct Case
    {
        float in;
        float stored;
    } cases[] = {
        { 0.4204f, 0.42f },    { 0.29f, 0.29f },
        { 0.6149f, 0.615f },   { 0.3305f, 0.331f },
        { -0.1234f, -0.123f }, { 1.23456f, 1.235f },
        { 0.0f, 0.0f },        { 0.0625f, 0.063f },
        { -0.0625f, -0.063f }, { 12345.6789f, 12345.679f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        classDemo demo;
        // Only slots 0, 1 and 3 are checked. Slot 1 gets the negated input, which shows rounding
        // is symmetric about zero. Slot 3 gets 0.5, which has no more decimals, so it must come
        // back untouched.
        demo.SetLoaderBarCoords(c.in, -c.in, 2 * c.in, 0.5f);
        EXPECT_EQ(demo.GetLoaderBarCoords()[0], c.stored);
        EXPECT_EQ(demo.GetLoaderBarCoords()[1], -c.stored);
        EXPECT_EQ(demo.GetLoaderBarCoords()[3], 0.5f);
    }
    classDemo demo;
    demo.SetLoaderBarCoords(0.4204f, 0.29f, 0.6149f, 0.3305f);
    // The four slots are stored independently: 0.4204, 0.29, 0.6149 and 0.3305 become 0.42, 0.29,
    // 0.615 and 0.331.
    EXPECT_EQ(demo.GetLoaderBarCoords(), classDemo::Coords({ 0.42f, 0.29f, 0.615f, 0.331f }));
}

// The colour packs red into the high byte and blue into the low byte. For example, 0.2, 0.4 and
// 128/255 scale to 51, 102 and 128, which gives 0x336680.
TEST(classDemo, BarColourFromFractions)
{
    const struct Case
    {
        float red, green, blue;
        Color stored;
    } cases[] = {
        { 1.0f, 0.0f, 0.2f, 0xFF0033 },
        { 0.2f, 0.4f, 128.0f / 255.0f, 0x336680 },
        { 0.0f, 0.0f, 0.5f, 0x00007F }, // 127.5 truncates
        { 1.0f, 1.0f, 1.0f, 0xFFFFFF },
        { 1.5f, -0.5f, 2.0f, 0xFF00FF }, // out of range clamps, never spills into a neighbour
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.red << ", " << c.green << ", " << c.blue);
        classDemo demo;
        demo.SetLoaderBarColor(c.red, c.green, c.blue);
        EXPECT_EQ(demo.GetLoaderBarColor(), c.stored);
        // The border setter is fed the same cases and must pack identically.
        demo.SetLoaderBarBorderColor(c.red, c.green, c.blue);
        EXPECT_EQ(demo.GetLoaderBarBorderColor(), c.stored);
    }
}

TEST(classDemo, EveryChannelValueSurvivesTheFraction)
{
    classDemo demo;
    // All 256 channel values must come back exactly from their fraction, so a conversion that
    // landed just below c and truncated would fail here.
    for (int c = 0; c <= 255; ++c) {
        const float fraction = float(double(c) / 255.0);
        demo.SetLoaderBarColor(fraction, fraction, fraction);
        // ASSERT stops at the first bad channel instead of reporting up to 256 failures.
        ASSERT_EQ(demo.GetLoaderBarColor(), RGB(c, c, c)) << c;
        // Also through the double the project file stores.
        demo.SetLoaderBarColor(float(double(255 - c) / 255.0), 0.0f, fraction);
        ASSERT_EQ(demo.GetLoaderBarColor(), RGB(255 - c, 0, c)) << c;
    }
}

TEST(classDemo, CleanProjectReplacesOnlyTheTable)
{
    classDemo demo;
    demo.SetDemoName("kept");
    // One section is created so that the old table is not empty and its survival can be checked.
    demo.sections->Create(1, 0, 0.0f, 1.0f);
    const std::shared_ptr<classSections> old = demo.sections;
    demo.CleanProject();
    // CleanProject leaves a new empty table whose last section ID is -1.
    EXPECT_EQ(demo.sections->Count(), 0);
    EXPECT_EQ(demo.sections->lastsectionID, -1);
    EXPECT_EQ(old->Count(), 1); // a holder of the old table still has it
    EXPECT_EQ(demo.GetDemoName(), "kept");
    EXPECT_EQ(demo.FBOs.size(), 10);
}

class classDemoFolders : public ::testing::Test
{
protected:
    // temp is declared before root, and members are initialised in declaration order, so
    // temp.path() already exists when root is built from it.
    QTemporaryDir temp;
    FolderItem root { temp.path() };
    classDemo demo;
};

TEST_F(classDemoFolders, SetDataFolderCreatesWhatIsMissingAndDeletesNothing)
{
    // The folder does not exist yet, so SetDataFolder must create both it and the pool folder
    // inside it.
    const FolderItem missing = root.child("data_1");
    demo.SetDataFolder(missing);
    EXPECT_TRUE(missing.isDirectory());
    EXPECT_TRUE(missing.child("pool").isDirectory());
    EXPECT_EQ(demo.GetDataFolder(), missing);

    const FolderItem withoutPool = root.child("data");
    ASSERT_TRUE(withoutPool.createAsFolder());
    // An existing file put into the folder beforehand proves that the folder's contents are left
    // alone.
    QFile keep(withoutPool.child("control.vqk").absolutePath());
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    demo.SetDataFolder(withoutPool);
    EXPECT_TRUE(withoutPool.child("pool").isDirectory());
    EXPECT_TRUE(withoutPool.child("control.vqk").exists());
    // The count is two: the kept file plus the newly created pool.
    EXPECT_EQ(withoutPool.count(), 2);

    // A second call on a folder that is already set up adds nothing.
    demo.SetDataFolder(withoutPool);
    EXPECT_EQ(withoutPool.count(), 2);
}

TEST_F(classDemoFolders, PathWalkBelowPoolAndDataPool)
{
    // The pool folder is set without ever being created; the walk only builds paths.
    demo.SetPoolFolder(root.child("show").child("pool"));
    demo.SetDataFolder(root.child("data"));
    const FolderItem poolItem = demo.GetPoolFolderItem("cameras/default.cam");
    EXPECT_EQ(poolItem.absolutePath(), temp.path() + "/show/pool/cameras/default.cam");
    EXPECT_FALSE(poolItem.exists());
    // A single leading slash is dropped, giving the same item.
    EXPECT_EQ(demo.GetPoolFolderItem("/cameras/default.cam"), poolItem);
    // Data items resolve under the pool subfolder of the data folder, not directly under the data
    // folder.
    EXPECT_EQ(demo.GetDataFolderItem("cameras/default.cam").absolutePath(),
              temp.path() + "/data/pool/cameras/default.cam");
}

TEST_F(classDemoFolders, PathsThatCouldLeaveTheFolderAreRefused)
{
    const FolderItem pool = root.child("pool");
    ASSERT_TRUE(pool.createAsFolder());
    ASSERT_TRUE(root.child("outside").createAsFolder());
    // escape is a link from inside the pool to a sibling folder, and dangling is a link to a path
    // that is never created.
    ASSERT_TRUE(QFile::link(temp.path() + "/outside", pool.child("escape").absolutePath()));
    ASSERT_TRUE(QFile::link(temp.path() + "/nowhere", pool.child("dangling").absolutePath()));
    demo.SetPoolFolder(pool);
    demo.SetDataFolder(root.child("data"));

    const auto expectRefused = [](auto walk, const char *path) {
        SCOPED_TRACE(path);
        // The log size is taken beforehand so the check can require exactly one new entry, a
        // Warning that quotes the path.
        const qsizetype before = DebugTrace::traceLog().size();
        EXPECT_TRUE(walk(path).isNull());
        ASSERT_EQ(DebugTrace::traceLog().size(), before + 1);
        EXPECT_EQ(DebugTrace::traceLog().last().level, "Warning");
        EXPECT_TRUE(DebugTrace::traceLog().last().message.contains(QString("'") + path + "'"));
    };
    const auto inPool = [&](const char *path) { return demo.GetPoolFolderItem(path); };
    const auto inData = [&](const char *path) { return demo.GetDataFolderItem(path); };
    for (const char *path :
         { "../x", "a/../../x", "./a", "a/./b", "a//b", "", "/", "a/", "//a", ".." }) {
        expectRefused(inPool, path);
        expectRefused(inData, path);
    }
    // Links inside the pool that lead out of it, or nowhere.
    for (const char *path : { "escape", "escape/file.jpg", "dangling" })
        expectRefused(inPool, path);
    // Only whole ".." segments are refused. The item is non-null even though nothing exists at
    // that path.
    EXPECT_FALSE(demo.GetPoolFolderItem("a..b/..c").isNull()); // dots inside a name are fine
}

} // namespace
