/*
 * Tests ScriptWriter, which writes a project's engine scripts into its data folder. control.vqk,
 * graphics.vqk and loader.vqk come from the demo's settings, and each section row gets a
 * "<row>.vqk" holding SectionBlocks::GetScript for that row. The settings files are compared byte
 * for byte with golden files under the test data folder, and the numbered files with GetScript's
 * UTF-8 text. Other tests check that stale numbered files are deleted and traced at Debug level.
 * Failures return false, are traced at Error level and are appended in row order to an optional
 * list.
 */
#include "scripts/ScriptWriter.h"
#include "model/classDemo.h"
#include "project/ProjectSession.h"
#include "scripts/SectionBlocks.h"
#include "support/FolderFiles.h"
#include "trace/DebugTrace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

QByteArray readFile(const QString &path)
{
    QFile in(path);
    // A missing file reads as a "<missing path>" marker, so a failed comparison names the file
    // that was not there.
    return in.open(QIODevice::ReadOnly) ? in.readAll()
                                        : QByteArray("<missing " + path.toUtf8() + ">");
}

QByteArray golden(const QString &relative)
{
    // LUMIVOX_TEST_DATA is a string literal, joined to "/data/" by literal concatenation.
    return readFile(QStringLiteral(LUMIVOX_TEST_DATA "/data/") + relative);
}

// The settings a new project has once it is created in a folder.
void newProject(classDemo &demo)
{
    ProjectSession::setDefaultSettings(demo);
    ProjectSession::setDefaultLoadingScreen(demo);
}

// Every setting away from the new project's, with a line break in the name that must not
// reach the file as one.
void changedProject(classDemo &demo)
{
    newProject(demo);
    // The CRLF in the name checks how a line break in a setting is written, against the golden
    // control file.
    demo.SetDemoName(QStringLiteral("Finale\r\nShow"));
    demo.SetDemoLoopMode(false);
    demo.SetMusicBPM(128.5f);
    demo.demoStartTime = 2.25f;
    demo.demoEndTime = 95.5f;
    demo.SetVideoFullScreen(true);
    demo.SetVideoPanoramic(false);
    demo.SetVideoScreenWidth(1920);
    demo.SetVideoScreenHeight(1080);
    demo.SetVideoRTTWidth(0);
    demo.SetVideoRTTHeight(11);
    demo.SetVideoTextureDetail(3);
    demo.SetLoaderInitialGraphic(QStringLiteral("screens/front.png"));
    demo.SetLoaderFinalGraphic(QStringLiteral("back.jpg"));
    // The bar colour is given as 8-bit channel values scaled to the 0 to 1 range.
    demo.SetLoaderBarColor(255 / 255.0f, 128 / 255.0f, 51 / 255.0f);
    demo.SetLoaderBarAlpha(0.75f);
    demo.SetLoaderBarCoords(0.1234f, 0.5f, 0.8765f, 0.9f);
    // Nothing of the border reaches the loader file.
    demo.SetLoaderBarBorderColor(1.0f, 1.0f, 1.0f);
    demo.SetLoaderBarBorderAlpha(0.5f);
}

class ScriptWriterTest : public ::testing::Test
{
protected:
    QTemporaryDir temp;
    // Declared after temp, so temp exists when this path is taken from it.
    FolderItem data { temp.filePath(QStringLiteral("data")) };
    classDemo demo;

    // Every test writes into data unless it builds its own project.
    void SetUp() override { demo.SetDataFolder(data); }

    QByteArray written(const QString &name) { return readFile(data.child(name).absolutePath()); }
    void put(const QString &name, const QByteArray &bytes = "old")
    {
        QFile out(data.child(name).absolutePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QStringList names()
    {
        return QDir(data.absolutePath())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    void addSections(int count)
    {
        for (int i = 0; i < count; ++i) {
            const int row = demo.sections->Create(classSections::Sound, i, float(i), float(i + 2));
            // Slot 1 of row i names "music/part<i>.ogg", which the deletion test looks for in the
            // rewritten files.
            demo.sections->SetString(row, 1, QStringLiteral("music/part%1.ogg").arg(i));
        }
    }
};

TEST_F(ScriptWriterTest, SettingsFilesMatchTheirGoldenBytes)
{
    struct Case
    {
        const char *name;
        std::function<void(classDemo &)> setup;
        // The list pointer takes messages for failed files; the cases pass none.
        bool (*write)(const classDemo &, QStringList *);
        const char *file;
        const char *golden;
    };
    const auto twoTargets = [](classDemo &d) {
        changedProject(d);
        // Each render target is three strings, as the golden graphics file with two targets
        // expects.
        d.FBOs = { { "256", "128", "RGBA" }, { "2048", "1024", "RGB" } };
    };
    const auto noTargets = [](classDemo &d) {
        changedProject(d);
        d.FBOs.clear();
    };
    const Case cases[] = {
        { "new control",
          newProject,
          ScriptWriter::WriteControlVQK,
          "control.vqk",
          "new-project/control.vqk" },
        { "new graphics",
          newProject,
          ScriptWriter::WriteGraphicsVQK,
          "graphics.vqk",
          "new-project/graphics.vqk" },
        { "new loader",
          newProject,
          ScriptWriter::WriteLoaderVQK,
          "loader.vqk",
          "new-project/loader.vqk" },
        { "changed control",
          changedProject,
          ScriptWriter::WriteControlVQK,
          "control.vqk",
          "changed-project/control.vqk" },
        { "no render targets",
          noTargets,
          ScriptWriter::WriteGraphicsVQK,
          "graphics.vqk",
          "changed-project/graphics-no-targets.vqk" },
        { "two render targets",
          twoTargets,
          ScriptWriter::WriteGraphicsVQK,
          "graphics.vqk",
          "changed-project/graphics-two-targets.vqk" },
        { "changed loader",
          changedProject,
          ScriptWriter::WriteLoaderVQK,
          "loader.vqk",
          "changed-project/loader.vqk" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh project per case keeps settings from leaking between cases. All cases share one
        // data folder, so each write replaces the last case's file.
        classDemo project;
        project.SetDataFolder(data);
        c.setup(project);
        EXPECT_TRUE(c.write(project, nullptr));
        EXPECT_EQ(written(QString::fromLatin1(c.file)), golden(QString::fromLatin1(c.golden)));
    }
}

// A graphic whose name climbs out of the pool reaches the engine as no graphic; a leading "/"
// is the pool's top and stays.
TEST_F(ScriptWriterTest, LoaderGraphicsThatClimbOutOfThePoolAreLeftOut)
{
    struct Case
    {
        const char *graphic;
        const char *line;
    };
    // "../" or "..\" segments that climb out of the pool leave an empty graphic, "data/pool/" with
    // nothing after it. A leading "/" stays, giving a double slash.
    const Case cases[] = {
        { "../../../../etc/passwd", "string data/pool/\r\n" },
        { "screens/..\\..\\..\\x.png", "string data/pool/\r\n" },
        { "/etc/hostname", "string data/pool//etc/hostname\r\n" },
        { "screens/front.png", "string data/pool/screens/front.png\r\n" },
    };
    newProject(demo);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.graphic);
        demo.SetLoaderInitialGraphic(QString::fromUtf8(c.graphic));
        demo.SetLoaderFinalGraphic(QString::fromUtf8(c.graphic));
        ASSERT_TRUE(ScriptWriter::WriteLoaderVQK(demo));
        // Both the initial and the final graphic are set, so the same line is expected twice right
        // after the header.
        EXPECT_TRUE(written(QStringLiteral("loader.vqk"))
                        .startsWith(QByteArray("[loading]\r\n") + c.line + c.line))
            << written(QStringLiteral("loader.vqk")).toStdString();
        // Only the written line changes; the project keeps the graphic as it was set.
        EXPECT_EQ(demo.GetLoaderInitialGraphic(), QString::fromUtf8(c.graphic));
    }
}

TEST_F(ScriptWriterTest, ALaterWriteReplacesTheWholeFile)
{
    newProject(demo);
    ASSERT_TRUE(ScriptWriter::WriteGraphicsVQK(demo));
    const QByteArray first = written(QStringLiteral("graphics.vqk"));
    ASSERT_TRUE(ScriptWriter::WriteGraphicsVQK(demo));
    // Writing again gives the same bytes.
    EXPECT_EQ(written(QStringLiteral("graphics.vqk")), first);

    demo.FBOs.clear();
    ASSERT_TRUE(ScriptWriter::WriteGraphicsVQK(demo));
    const QByteArray shorter = written(QStringLiteral("graphics.vqk"));
    EXPECT_LT(shorter.size(), first.size());
    // With no render targets the file is shorter. It must end at its own last line, with nothing
    // of the longer file left behind.
    EXPECT_TRUE(shorter.endsWith("texture_detail 5\r\n"));
    // Besides the pool folder, only graphics.vqk is left, since names() does not list hidden
    // entries.
    EXPECT_EQ(names(), QStringList({ "graphics.vqk", "pool" })) << "no temporary file is left";
}

TEST_F(ScriptWriterTest, AFileThatCannotBeWrittenIsLoggedAndReported)
{
    // A data folder that is a plain file cannot hold anything.
    QFile blocker(temp.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    classDemo broken;
    // A data folder path that is a plain file, so every write into it fails.
    broken.SetDataFolder(FolderItem(blocker.fileName()));
    const qsizetype before = DebugTrace::traceLog().size();

    EXPECT_FALSE(ScriptWriter::WriteControlVQK(broken));
    // A project with no data folder fails as well.
    EXPECT_FALSE(ScriptWriter::WriteLoaderVQK(classDemo()));
    // Without a data folder, nothing in the working folder is taken for a stale script.
    const QString working = QDir::currentPath();
    // The working folder is moved to temp to show a stray "0.vqk" there is not deleted. It is
    // moved back before the next ASSERT, so a failure cannot leave it changed.
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    ASSERT_TRUE(FolderFiles::put(FolderItem(temp.filePath(QStringLiteral("0.vqk"))), "x"));
    EXPECT_FALSE(ScriptWriter::WriteScriptsVQK(classDemo()));
    EXPECT_TRUE(QFile::exists(temp.filePath(QStringLiteral("0.vqk"))));
    QDir::setCurrent(working);
    // Three traces: control, loader, then the one from WriteScriptsVQK. Only the first two are
    // checked for the file they name.
    ASSERT_EQ(DebugTrace::traceLog().size(), before + 3);
    EXPECT_EQ(DebugTrace::traceLog().at(before).level, QStringLiteral("Error"));
    EXPECT_TRUE(DebugTrace::traceLog().at(before).message.contains(QStringLiteral("control.vqk")));
    EXPECT_TRUE(
        DebugTrace::traceLog().at(before + 1).message.contains(QStringLiteral("loader.vqk")));
}

TEST_F(ScriptWriterTest, EveryRowGetsItsNumberedFileAndStaleOnesGo)
{
    addSections(3);
    // Row 1's file exists with stale text and must be overwritten with the row's script.
    put(QStringLiteral("1.vqk"), "stale contents of row one");
    for (const char *name : { "3.vqk",
                              "7.vqk",
                              "3.old.vqk",
                              "2.vqk.bak",
                              "control.vqk",
                              "graphics.vqk",
                              "loader.vqk",
                              "notes.vqk",
                              ".vqk",
                              "0012.VQK" })
        put(QString::fromLatin1(name));
    // A folder named like a numbered file is neither replaced nor deleted.
    ASSERT_TRUE(data.child(QStringLiteral("9.vqk")).createAsFolder());
    const qsizetype before = DebugTrace::traceLog().size();

    ASSERT_TRUE(ScriptWriter::WriteScriptsVQK(demo));

    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(written(QString::number(row) + ".vqk"),
                  SectionBlocks::GetScript(*demo.sections, row).toUtf8());
    }
    // Rows 0 to 2 are written. "3.vqk", "7.vqk", "3.old.vqk" and "0012.VQK" are gone, while other
    // names such as "2.vqk.bak", "notes.vqk" and the settings files stay.
    EXPECT_EQ(names(),
              QStringList({ "0.vqk",
                            "1.vqk",
                            "2.vqk",
                            "2.vqk.bak",
                            "9.vqk",
                            "control.vqk",
                            "graphics.vqk",
                            "loader.vqk",
                            "notes.vqk",
                            "pool" }));
    QStringList traced;
    for (qsizetype i = before; i < DebugTrace::traceLog().size(); ++i) {
        EXPECT_EQ(DebugTrace::traceLog().at(i).level, QStringLiteral("Debug"));
        traced.append(DebugTrace::traceLog().at(i).message);
    }
    // One Debug trace per deleted file, compared in this exact order.
    EXPECT_EQ(
        traced,
        QStringList(
            { "ScriptWriter: WriteScriptsVQK: 7.vqk has been deleted from the data folder",
              "ScriptWriter: WriteScriptsVQK: 3.vqk has been deleted from the data folder",
              "ScriptWriter: WriteScriptsVQK: 3.old.vqk has been deleted from the data folder",
              "ScriptWriter: WriteScriptsVQK: 0012.VQK has been deleted from the data folder" }));

    const qsizetype afterFirst = DebugTrace::traceLog().size();
    ASSERT_TRUE(ScriptWriter::WriteScriptsVQK(demo));
    // A second run over an unchanged table traces nothing, because no stale files are left.
    EXPECT_EQ(DebugTrace::traceLog().size(), afterFirst) << "a second run deletes nothing";
}

// The files are written on several threads; what they hold must be what one writer going
// through the rows in order gives, and every file that could not be written is said, in row
// order, since the engine would play the old one.
TEST_F(ScriptWriterTest, ManyRowsGiveTheFilesOfOneWriterAndEveryFailureIsNamed)
{
    constexpr int Rows = 1000;
    for (int i = 0; i < Rows; ++i) {
        const int type = i % 7;
        // Types cycle through 0 to 6, and every string slot of a row holds a line break and
        // numbers unique to that row and slot.
        const int row = demo.sections->Create(type, i % 9, float(i), float(i) + 1.5f);
        for (int slot = 1; slot <= demo.sections->GetStringsCount(type); ++slot)
            demo.sections->SetString(row, slot, QStringLiteral("a/b%1\nc%2").arg(i).arg(slot));
    }
    ASSERT_TRUE(ScriptWriter::WriteScriptsVQK(demo));
    const QStringList all = names();
    // 1000 numbered files plus the pool folder.
    EXPECT_EQ(all.size(), Rows + 1) << "one file per row beside the pool, no temporary file";
    for (int row = 0; row < Rows; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(written(QString::number(row) + ".vqk"),
                  SectionBlocks::GetScript(*demo.sections, row).toUtf8());
    }

    // A folder where a row's file should go cannot be replaced by it.
    for (const char *taken : { "700.vqk", "300.vqk" })
        ASSERT_TRUE(QFile::remove(data.child(QLatin1String(taken)).absolutePath())
                    && data.child(QLatin1String(taken)).createAsFolder());
    // A stale file beyond the last row. It is still there after this failing run.
    put(QStringLiteral("5000.vqk"), "stale");
    const qsizetype before = DebugTrace::traceLog().size();
    // The list is appended to; what it already held stays first.
    QStringList failures { QStringLiteral("said before") };
    EXPECT_FALSE(ScriptWriter::WriteScriptsVQK(demo, &failures));
    const QString isAFolder = QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EISDIR));
    // The failures come in row order, 300 before 700, each as "<path>: <reason>".
    EXPECT_EQ(failures,
              QStringList({ "said before",
                            data.child(QStringLiteral("300.vqk")).absolutePath() + isAFolder,
                            data.child(QStringLiteral("700.vqk")).absolutePath() + isAFolder }));
    QStringList traced;
    for (qsizetype i = before; i < DebugTrace::traceLog().size(); ++i) {
        EXPECT_EQ(DebugTrace::traceLog().at(i).level, QStringLiteral("Error"));
        // Keeps the text up to the third ": ", which drops the system reason from each message.
        traced.append(DebugTrace::traceLog().at(i).message.section(QStringLiteral(": "), 0, 2));
    }
    EXPECT_EQ(traced,
              QStringList({ "ScriptWriter: WriteScriptsVQK: could not write 300.vqk",
                            "ScriptWriter: WriteScriptsVQK: could not write 700.vqk" }));
    EXPECT_TRUE(data.child(QStringLiteral("5000.vqk")).exists()) << "no stale file goes";
    // No temporary file is left, even after failed rows.
    EXPECT_FALSE(names().join(u' ').contains(QStringLiteral(".tmp")));
}

// Into a new folder, over the same texts, and over changed ones: the folder holds, file by
// file, what one writer going through the rows in order writes.
TEST_F(ScriptWriterTest, TheFolderIsTheOneASingleWriterMakesNewUnchangedOrChanged)
{
    constexpr int Rows = 1000;
    for (int i = 0; i < Rows; ++i) {
        const int type = i % 7;
        const int row = demo.sections->Create(type, i % 9, float(i), float(i) + 1.5f);
        for (int slot = 1; slot <= demo.sections->GetStringsCount(type); ++slot)
            demo.sections->SetString(row, slot, QStringLiteral("a/b%1-%2").arg(i).arg(slot));
    }
    struct Case
    {
        const char *name;
        std::function<void()> change;
    };
    // The changes build on one another: the second case writes unchanged texts over the first, and
    // the third changes the layers of two rows in every three.
    const Case cases[] = {
        { "a new folder", [] {} },
        { "the same texts again", [] {} },
        { "every third text longer, every third shorter",
          [this] {
              for (int row = 0; row < Rows; row += 3) {
                  demo.sections->SetLayer(row, 12345);
                  if (row + 1 < Rows)
                      demo.sections->SetLayer(row + 1, 1);
              }
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        ASSERT_TRUE(ScriptWriter::WriteScriptsVQK(demo));
        // The reference folder holds each row's GetScript, written one by one in row order.
        QTemporaryDir single;
        for (int row = 0; row < Rows; ++row) {
            QFile file(single.filePath(QString::number(row) + ".vqk"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(SectionBlocks::GetScript(*demo.sections, row).toUtf8());
        }
        const QStringList expected
            = QDir(single.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // Hidden files are listed on both sides, so a leftover temporary item would make the lists
        // differ.
        QStringList all
            = QDir(data.absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        ASSERT_EQ(all, expected);
        for (const QString &name : expected)
            ASSERT_EQ(written(name), readFile(single.filePath(name))) << name.toStdString();
    }
}

TEST_F(ScriptWriterTest, RowsWrittenAfterADeletionFollowTheTable)
{
    addSections(3);
    ASSERT_TRUE(ScriptWriter::WriteScriptsVQK(demo));
    // Removes row 2 by hand: row 2's contents go into row 1, then the last ID and the last row of
    // every table are dropped.
    demo.sections->CopyContents(2, 1);
    demo.sections->IDs.removeLast();
    demo.sections->script.removeRow(2);
    demo.sections->parameters.removeRow(2);
    demo.sections->blendings.removeRow(2);
    demo.sections->strings.removeRow(2);
    ASSERT_EQ(demo.sections->Count(), 2);

    ASSERT_TRUE(ScriptWriter::WriteScriptsVQK(demo));
    EXPECT_EQ(written(QStringLiteral("1.vqk")),
              SectionBlocks::GetScript(*demo.sections, 1).toUtf8());
    // 1.vqk now holds what row 2 held.
    EXPECT_TRUE(written(QStringLiteral("1.vqk")).contains("music/part2.ogg"));
    // The file of the removed row goes, as a stale numbered file.
    EXPECT_FALSE(data.child(QStringLiteral("2.vqk")).exists());
}

TEST_F(ScriptWriterTest, AnEmptyTableWritesNoScriptAndClearsTheNumberedFiles)
{
    for (const char *name : { "0.vqk", "1.vqk", "control.vqk", "graphics.vqk", "loader.vqk" })
        put(QString::fromLatin1(name));
    const qsizetype before = DebugTrace::traceLog().size();
    ASSERT_TRUE(ScriptWriter::WriteScriptsVQK(demo));
    // Only the numbered files are deleted; the settings files and the pool folder stay.
    EXPECT_EQ(names(), QStringList({ "control.vqk", "graphics.vqk", "loader.vqk", "pool" }));
    // Two traces, one for each deleted numbered file.
    EXPECT_EQ(DebugTrace::traceLog().size(), before + 2);
}

} // namespace
