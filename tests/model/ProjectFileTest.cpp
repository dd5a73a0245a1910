/*
 * Tests the project file writer and reader against exact bytes, golden files and forged or damaged
 * files. ProjectFileBuilder lays out the expected bytes field by field, apart from
 * ProjectFile::write, and marks where fields begin so that single fields can be overwritten. Round
 * trips through both byte orders compare every setting and table, after the reader has renumbered
 * the sections and widened the tables that have no columns. Older layouts, narrow tables, one-byte
 * encodings and unsafe or overlong paths check what the reader converts and which warnings reach
 * the trace log. Every refused read must leave the target project's fingerprint unchanged.
 */
#include "model/ProjectFile.h"
#include "ProjectFileBuilder.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "trace/DebugTrace.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <optional>

namespace {

const QString dataFolder = QStringLiteral(LUMIVOX_TEST_DATA "/data");

// A file that cannot be opened gives an empty array, so a missing golden file fails the comparison
// instead of stopping the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares with the golden file; LUMIVOX_UPDATE_GOLDEN=1 rewrites it instead.
void expectGoldenAt(const QByteArray &bytes, const QString &path)
{
    // With the variable set to a nonzero integer the file is written first, so the comparison
    // below reads back the same bytes and passes. A failed open returns from this helper only, and
    // the comparison is then skipped.
    if (qEnvironmentVariableIntValue("LUMIVOX_UPDATE_GOLDEN")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    EXPECT_EQ(bytes, readFile(path)) << path.toStdString();
}

void expectGolden(const QByteArray &bytes, const QString &name)
{
    expectGoldenAt(bytes, dataFolder + u'/' + name);
}

// Everything the project file stores of a project, as bytes, plus what only the reader sets.
QByteArray fingerprint(const classDemo &demo)
{
    // An empty pool list is passed because the pool entries come back in the read result, not in
    // the project, so they cannot show whether a refused read changed the project.
    return ProjectFile::write(demo, {}) + QByteArray::number(demo.sections->lastsectionID);
}

QString repeated(const QString &piece, int times)
{
    return piece.repeated(times);
}

// A project with a section of every type, long and non-ASCII texts, and every setting changed.
std::shared_ptr<classDemo> everyTypeProject()
{
    // Section types 0 to 6 are each created once. The text lengths sit around the 255-byte limit
    // of one length byte, in one-, two-, three- and four-byte characters.
    auto demo = std::make_shared<classDemo>();
    demo->engineType = "VQK";
    demo->demoStartTime = 1.25f;
    demo->demoEndTime = 95.5f;
    demo->SetVideoFullScreen(true);
    demo->SetVideoPanoramic(true);
    demo->SetVideoRTTWidth(10);
    demo->SetVideoRTTHeight(9);
    demo->SetVideoScreenWidth(1280);
    demo->SetVideoScreenHeight(720);
    demo->SetVideoTextureDetail(4);
    demo->FBOs = { { "256", "128", "RGBA" }, { "2048", "1024", "RGB32F" } };
    demo->SetMusicBPM(128.5f);
    demo->SetLoaderInitialGraphic("loadingback.jpg");
    demo->SetLoaderFinalGraphic("Ärger/loadingfront.jpg");
    demo->SetLoaderBarAlpha(0.8f);
    demo->SetLoaderBarColor(0.2f, 0.4f, float(128.0 / 255.0));
    demo->SetLoaderBarCoords(0.42f, 0.12f, 0.61f, 0.15f);
    demo->SetDemoName("Démo «Intro»");
    demo->SetDemoLoopMode(true);

    classSections &s = *demo->sections;
    // Create takes the type, the layer, the start time and the end time, and returns the new row.
    // SetParameter then fills slots 1 to 8 with 0.125 to 1.0.
    const int fader = s.Create(0, 0, 0.0f, 4.0f);
    for (int slot = 1; slot <= 8; ++slot)
        s.SetParameter(fader, slot, slot / 8.0f);
    s.SetBlending(fader, 1, 6);
    s.SetBlending(fader, 2, 7);
    const int sound = s.Create(1, 1, 0.0f, 60.0f);
    s.SetString(sound, 1, ""); // 0 characters
    const int background = s.Create(2, 2, 4.0f, 8.5f);
    // 255 and 256 one-byte characters sit on either side of one full piece, giving pieces of 255
    // and 0 bytes, then of 255 and 1 byte.
    s.SetString(background, 1, repeated("b", 255));
    const int camera = s.Create(3, 3, 4.0f, 12.0f);
    s.SetString(camera, 1, repeated("c", 256));
    s.SetParameter(camera, 1, 1.0f);
    const int image3d = s.Create(4, 4, 5.0f, 9.0f);
    s.SetString(image3d, 1, "modèles/日本/🎬 ship.png");
    s.SetString(image3d, 2, "paths/default.pth");
    s.SetParameter(image3d, 1, -1.0f);
    s.SetParameter(image3d, 2, 0.0f);
    s.SetParameter(image3d, 3, 100.0f);
    const int custom = s.Create(5, 5, 6.0f, 7.0f);
    s.SetString(custom, 1, "fxGlow");
    // The 601 bytes need three pieces: 255, 255 and 91 bytes.
    s.SetString(custom, 2, repeated("x = 1;\n", 85) + "end"); // 598 + 3 = 601 characters
    s.SetString(custom, 3, repeated("é", 200));
    s.SetBlending(custom, 1, -1);
    const int image2d = s.Create(6, 6, 7.0f, 10.0f);
    // 85 × 3 = 255 bytes fill one piece exactly, so an empty second piece follows, as in the
    // "three-byte full" case below.
    s.SetString(image2d, 1, repeated("日", 85)); // exactly 255 bytes
    // 63 characters take 252 bytes, and the next one would make 256, so the last character goes
    // into a second piece.
    s.SetString(image2d, 3, repeated("🎬", 64)); // 256 bytes in four-byte characters
    s.SetParameter(image2d, 4, 1.0f);
    s.SetVisibility(image2d, false);
    return demo;
}

// The pool entries include a non-ASCII folder. WriteReadEqualInBothByteOrders expects them back
// unchanged.
const QStringList usedPool = { "/loadingback.jpg", "/cameras/default.cam", "/日本/ship.3ds" };

TEST(ProjectFile, NewProjectBytes)
{
    const classDemo demo;
    const QByteArray bytes = ProjectFile::write(demo, {});

    ProjectFileBuilder expected;
    // The version text "8" comes first, then the engine type, which is empty in a new project.
    expected.pstring("8").pstring("");
    // These are the demo's end time and start time, then the full-screen flag and the panoramic
    // flag.
    expected.single(0).single(0).boolean(false).boolean(false);
    // These five singles are the render target height and width, the screen height and width, and
    // the texture detail, in the order that OlderVersions reads back.
    expected.single(0).single(0).single(0).single(0).single(0);
    // Counts are stored as the last index, so 9 announces ten render targets.
    expected.single(9);
    // The default targets are four of 64 by 64, four of 512 by 256 and two of 1024 by 512, all
    // stored as width, height and format texts.
    for (int i = 0; i < 10; ++i) {
        const QByteArray w = i < 4 ? "64" : i < 8 ? "512" : "1024";
        const QByteArray h = i < 4 ? "64" : i < 8 ? "256" : "512";
        expected.pstring(w).pstring(h).pstring("RGB");
    }
    // Then come the BPM, the initial and final loader graphics and the bar alpha. The bar colour
    // follows as three doubles, and after it the four bar coordinates as singles.
    expected.single(0).pstring("").pstring("").single(0);
    expected.real(0).real(0).real(0);
    expected.single(0).single(0).single(0).single(0);
    // An empty script has -1 rows and -1 columns: the last index of nothing.
    expected.single(-1).single(-1); // numeric rows
    expected.single(-1); // IDs
    // Each of the three slot tables (parameters, blendings, strings) stores its rows and its
    // columns as -1.
    expected.single(-1).single(-1).single(-1).single(-1).single(-1).single(-1);
    // The demo name and the loop flag come last, then the count of pool entries as a 64-bit
    // integer.
    expected.pstring("").boolean(false).int64(0);
    EXPECT_EQ(bytes, expected.bytes);
    expectGolden(bytes, "new-project.vqp");
}

TEST(ProjectFile, EveryTypeProjectBytes)
{
    const auto demo = everyTypeProject();
    expectGolden(ProjectFile::write(*demo, usedPool), "every-type.vqp");
}

// The pieces of a table text, checked at the end of a file whose last string cell it is.
TEST(ProjectFile, TableTextsArePiecesOfAtMost255Bytes)
{
    // Each piece is stored as one length byte and its bytes. When the last piece would be a full
    // 255 bytes, an empty piece follows, and a piece never splits a UTF-8 character.
    const QByteArray a255(255, 'a');
    const struct Case
    {
        const char *name;
        QString text;
        std::initializer_list<QByteArray> pieces;
    } cases[] = {
        { "empty", "", { "" } },
        { "three", "abc", { "abc" } },
        { "255", repeated("a", 255), { a255, "" } },
        { "256", repeated("a", 256), { a255, "a" } },
        { "600", repeated("a", 600), { a255, a255, QByteArray(90, 'a') } },
        { "two-byte",
          repeated("é", 200),
          { repeated("é", 127).toUtf8(), repeated("é", 73).toUtf8() } },
        { "three-byte full", repeated("日", 85), { repeated("日", 85).toUtf8(), "" } },
        { "four-byte", repeated("🎬", 64), { repeated("🎬", 63).toUtf8(), QString("🎬").toUtf8() } },
        { "mixed",
          "a" + repeated("日", 85),
          { ("a" + repeated("日", 84)).toUtf8(), QString("日").toUtf8() } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        classDemo demo;
        // A type 1 row has one string slot. Its text is the file's last string cell, so only the
        // tail of the bytes depends on the case.
        const int row = demo.sections->Create(1, 0, 0, 1);
        demo.sections->SetString(row, 1, c.text);
        ProjectFileBuilder tail;
        // A sound row's table has two columns: its one slot and the spare one.
        tail.single(0).single(1).chunks(c.pieces).chunks({ "" });
        tail.pstring("").boolean(false).int64(0);
        const QByteArray bytes = ProjectFile::write(demo, {});
        // The tail holds the string table's rows (0) and columns (1), then both cells' pieces,
        // then the empty demo name, a false loop flag and a pool count of 0.
        EXPECT_TRUE(bytes.endsWith(tail.bytes));

        classDemo back;
        ASSERT_TRUE(ProjectFile::read(bytes, back).ok);
        // The read must join the pieces back into the original text, including texts whose
        // characters cross a 255-byte boundary.
        EXPECT_EQ(back.sections->GetString(0, 1), c.text);
    }
}

void expectSameContents(const classDemo &read, const classDemo &written)
{
    EXPECT_EQ(read.engineType, written.engineType);
    EXPECT_EQ(read.demoStartTime, written.demoStartTime);
    EXPECT_EQ(read.demoEndTime, written.demoEndTime);
    EXPECT_EQ(read.GetVideoFullScreen(), written.GetVideoFullScreen());
    EXPECT_EQ(read.GetVideoPanoramic(), written.GetVideoPanoramic());
    EXPECT_EQ(read.GetVideoRTTWidth(), written.GetVideoRTTWidth());
    EXPECT_EQ(read.GetVideoRTTHeight(), written.GetVideoRTTHeight());
    EXPECT_EQ(read.GetVideoScreenWidth(), written.GetVideoScreenWidth());
    EXPECT_EQ(read.GetVideoScreenHeight(), written.GetVideoScreenHeight());
    EXPECT_EQ(read.GetVideoTextureDetail(), written.GetVideoTextureDetail());
    EXPECT_EQ(read.FBOs, written.FBOs);
    EXPECT_EQ(read.GetMusicBPM(), written.GetMusicBPM());
    EXPECT_EQ(read.GetLoaderInitialGraphic(), written.GetLoaderInitialGraphic());
    EXPECT_EQ(read.GetLoaderFinalGraphic(), written.GetLoaderFinalGraphic());
    EXPECT_EQ(read.GetLoaderBarAlpha(), written.GetLoaderBarAlpha());
    EXPECT_EQ(read.GetLoaderBarColor(), written.GetLoaderBarColor());
    EXPECT_EQ(read.GetLoaderBarCoords(), written.GetLoaderBarCoords());
    EXPECT_EQ(read.GetDemoName(), written.GetDemoName());
    EXPECT_EQ(read.GetDemoLoopMode(), written.GetDemoLoopMode());
    const classSections &r = *read.sections;
    const classSections &w = *written.sections;
    // The reader gives every table at least one column, as an empty one had none to store.
    const auto atLeastOneColumn = [](auto table) {
        // The rows are kept, and a column bound of -1 (no columns) becomes 0, one column. The
        // written table is changed only as this copy.
        table.redim(table.ubound1(), std::max(table.ubound2(), 0));
        return table;
    };
    EXPECT_EQ(r.script, atLeastOneColumn(w.script));
    EXPECT_EQ(r.parameters, atLeastOneColumn(w.parameters));
    EXPECT_EQ(r.blendings, atLeastOneColumn(w.blendings));
    EXPECT_EQ(r.strings, atLeastOneColumn(w.strings));
    // Loaded sections are numbered 1 to n, whatever IDs they had.
    QList<int> ids;
    for (int i = 1; i <= w.Count(); ++i)
        ids.append(i);
    EXPECT_EQ(r.IDs, ids);
    // A project without sections keeps -1. Otherwise the next ID is one above n, so seven sections
    // give 8.
    EXPECT_EQ(r.lastsectionID, w.Count() == 0 ? -1 : w.Count() + 1);
}

TEST(ProjectFile, WriteReadEqualInBothByteOrders)
{
    const std::shared_ptr<classDemo> projects[]
        = { std::make_shared<classDemo>(), everyTypeProject() };
    for (const auto &written : projects) {
        // write takes the byte order and read detects it. The order must come back in the result,
        // and the contents must be the same either way.
        for (const ByteOrder order : { ByteOrder::BigEndian, ByteOrder::LittleEndian }) {
            SCOPED_TRACE(order == ByteOrder::BigEndian ? "big-endian" : "little-endian");
            classDemo read;
            const ProjectFile::ReadResult result
                = ProjectFile::read(ProjectFile::write(*written, usedPool, order), read);
            ASSERT_TRUE(result.ok) << result.error.toStdString();
            EXPECT_EQ(result.order, order);
            // The writer always stores version 8, whatever the project was read from.
            EXPECT_EQ(result.version, 8.0f);
            EXPECT_EQ(result.usedPoolFiles, usedPool);
            expectSameContents(read, *written);
        }
    }
}

TEST(ProjectFile, ReadingTwiceReplacesTheCells)
{
    const auto written = everyTypeProject();
    const QByteArray bytes = ProjectFile::write(*written, {});
    classDemo demo;
    ASSERT_TRUE(ProjectFile::read(bytes, demo).ok);
    // The cell is changed between the reads, so the second read must overwrite it and not leave
    // the earlier cell.
    demo.sections->SetString(5, 2, "changed");
    const std::shared_ptr<classSections> table = demo.sections;
    ASSERT_TRUE(ProjectFile::read(bytes, demo).ok);
    // The pointer is compared, not the contents: other holders of the shared table must see the
    // loaded cells.
    EXPECT_EQ(demo.sections, table); // filled in place: holders of the table see the file
    EXPECT_EQ(demo.sections->strings, written->sections->strings);
    // Version-8 files always come back numbered from 1; the next new ID stays above them.
    EXPECT_EQ(demo.sections->IDs, QList<int>({ 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(demo.sections->lastsectionID, 8);
}

// ----- older versions -----

struct Fixture
{
    // The first record's text; none for a version-1 file, which has no such record.
    std::optional<QByteArray> versionText;
    // This is the version that the reader must report and whose layout oldFile writes.
    float v;
    // The first four bytes of a version-1 file, which the reader also takes as a text.
    QByteArray leadingBytes = {};
};

// The four bytes are assembled in the file's byte order into the float that a version-1 file's
// first record holds as the end time.
float floatFromBytes(const QByteArray &four, bool bigEndian)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(quint8(four.at(i))) << (bigEndian ? 8 * (3 - i) : 8 * i);
    return std::bit_cast<float>(u);
}

// The same project of three sections in the layout of one version.
ProjectFileBuilder oldFile(const Fixture &f, bool bigEndian, float endTime)
{
    const float v = f.v;
    ProjectFileBuilder b(bigEndian);
    // A version-1 file starts directly with the end time. Every later one starts with its version
    // as a text.
    if (f.versionText)
        b.pstring(*f.versionText);
    if (v >= 5)
        b.pstring("VQK");
    // These are the end time, a start time of 1.5, full screen on and panoramic off. OlderVersions
    // expects all four back.
    b.single(endTime).single(1.5f).boolean(true).boolean(false);
    b.single(9).single(10).single(600).single(800).single(3);
    // The count 1 is a last index, so two render targets follow, each as width, height and format
    // texts.
    if (v >= 8)
        b.mark("fbos")
            .single(1)
            .pstring("256")
            .pstring("128")
            .pstring("RGBA")
            .pstring("32")
            .pstring("32")
            .pstring("RGB16F");
    // Version 1 has no BPM. OlderVersions presets 77 to show that the reader then leaves the BPM
    // alone.
    if (v > 1)
        b.single(125);
    b.pstring("loadingback.jpg").pstring("loadingfront.jpg").single(0.8f);
    // The doubles are the bar colour as fractions of 255, which the test expects back as RGB(51,
    // 102, 128).
    b.real(51 / 255.0).real(102 / 255.0).real(128 / 255.0);
    // Files of version 3 and below have no bar coordinates, and the test then expects 0.42, 0.12,
    // 0.61 and 0.15.
    if (v > 3)
        b.single(0.1f).single(0.2f).single(0.3f).single(0.4f);
    // The counts are last indexes: 3 rows of 8 columns.
    b.mark("script").single(2).single(7);
    const int types[] = { 1, 5, 0 };
    for (int r = 0; r < 3; ++r)
        b.single(types[r]).single(r).single(r + 1).single(r).single(0).single(0).single(0).single(
            0);
    if (v > 5)
        b.mark("ids").single(2).single(5).single(9).single(12);
    // This is one parameter column of three rows, so row 2's first parameter is 2.5.
    b.mark("parameters").single(2).single(0).single(0.5f).single(1.5f).single(2.5f);
    // Two blending columns hold codes 1 to 6 row by row, so row 2, column 1 holds 6.
    b.mark("blendings").single(2).single(1);
    for (int code = 1; code <= 6; ++code)
        b.single(code);
    b.mark("strings").single(2).single(2);
    for (int r = 0; r < 3; ++r) {
        for (const char *slot : { "A", "B", "C" }) {
            const QByteArray text = slot + QByteArray::number(r);
            // From version 2 each cell is a piece list. Version 1 stores plain texts, and for
            // those the test expects each row's B and C texts joined in column 1, with column 2
            // empty.
            if (v >= 2)
                b.chunks({ text });
            else
                b.pstring(text);
        }
    }
    b.mark("name").pstring("Intro").boolean(true);
    if (v > 6)
        b.mark("pool").int64(2).pstring("/a.jpg").pstring("\\models\\ship.3ds");
    return b;
}

TEST(ProjectFile, OlderVersions)
{
    // Versions 12 and 8.5 are laid out like version 8 and must be reported as they stand. The last
    // two fixtures start with a length byte and three characters.
    const Fixture fixtures[] = {
        { std::nullopt, 1, {} },
        { "2", 2 },
        { "3", 3 },
        { "4", 4 },
        { "5", 5 },
        { "6", 6 },
        { "7", 7 },
        { "8", 8 },
        { "12", 12 },
        { "8.5", 8.5f },
        { std::nullopt, 1, QByteArray("\3abc") }, // a first text that is no number
        { std::nullopt, 1, QByteArray("\0030.5") },
    };
    // The byte order is never stored, so every layout is tried in both orders to show that the
    // reader detects it.
    for (const bool bigEndian : { true, false }) {
        for (const Fixture &f : fixtures) {
            SCOPED_TRACE(testing::Message() << (bigEndian ? "big-endian " : "little-endian ")
                                            << f.versionText.value_or("none").constData() << " "
                                            << f.leadingBytes.toHex().constData());
            const float endTime
                = f.leadingBytes.isEmpty() ? 20.0f : floatFromBytes(f.leadingBytes, bigEndian);
            const QByteArray bytes = oldFile(f, bigEndian, endTime).bytes;
            // The fixtures seed the reader's fuzz corpus.
            expectGoldenAt(bytes,
                           QStringLiteral(LUMIVOX_FUZZ_CORPUS "/project_file/version-%1%2-%3.vqp")
                               .arg(QString::fromLatin1(f.versionText.value_or("none")),
                                    QString::fromLatin1(f.leadingBytes.mid(1)),
                                    bigEndian ? "be" : "le"));
            // This confirms that the forged file really begins with the fixture's leading bytes.
            if (!f.leadingBytes.isEmpty()) {
                ASSERT_TRUE(bytes.startsWith(f.leadingBytes));
            }

            classDemo demo;
            // These values are set before the read so that fields absent from older layouts show
            // as left alone: the engine type before version 5, the BPM in version 1.
            demo.engineType = "old";
            demo.SetMusicBPM(77);
            const ProjectFile::ReadResult result = ProjectFile::read(bytes, demo);
            ASSERT_TRUE(result.ok) << result.error.toStdString();
            EXPECT_EQ(result.order, bigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian);
            EXPECT_EQ(result.version, f.v);

            const float v = f.v;
            EXPECT_EQ(demo.engineType, v >= 5 ? "VQK" : "old");
            EXPECT_EQ(demo.demoEndTime, endTime);
            EXPECT_EQ(demo.demoStartTime, 1.5f);
            EXPECT_TRUE(demo.GetVideoFullScreen());
            EXPECT_FALSE(demo.GetVideoPanoramic());
            EXPECT_EQ(demo.GetVideoRTTHeight(), 9);
            EXPECT_EQ(demo.GetVideoRTTWidth(), 10);
            EXPECT_EQ(demo.GetVideoScreenHeight(), 600);
            EXPECT_EQ(demo.GetVideoScreenWidth(), 800);
            EXPECT_EQ(demo.GetVideoTextureDetail(), 3);
            // Files before version 8 carry no render targets, so a new project's defaults must
            // remain.
            if (v >= 8)
                EXPECT_EQ(demo.FBOs,
                          QList<classFBO>({ { "256", "128", "RGBA" }, { "32", "32", "RGB16F" } }));
            else
                EXPECT_EQ(demo.FBOs, classDemo().FBOs);
            EXPECT_EQ(demo.GetMusicBPM(), v > 1 ? 125.0f : 77.0f);
            EXPECT_EQ(demo.GetLoaderInitialGraphic(), "loadingback.jpg");
            EXPECT_EQ(demo.GetLoaderFinalGraphic(), "loadingfront.jpg");
            EXPECT_EQ(demo.GetLoaderBarAlpha(), 0.8f);
            EXPECT_EQ(demo.GetLoaderBarColor(), RGB(51, 102, 128));
            EXPECT_EQ(demo.GetLoaderBarCoords(),
                      v > 3 ? classDemo::Coords({ 0.1f, 0.2f, 0.3f, 0.4f })
                            : classDemo::Coords({ 0.42f, 0.12f, 0.61f, 0.15f }));
            const classSections &s = *demo.sections;
            // From version 6 the sections are numbered 1 to n. Before that they are numbered on
            // from -1 as 0, 3 and 7, leaving 8 as the next ID.
            EXPECT_EQ(s.IDs, v > 5 ? QList<int>({ 1, 2, 3 }) : QList<int>({ 0, 3, 7 }));
            EXPECT_EQ(s.lastsectionID, v > 5 ? 4 : 8);
            EXPECT_EQ(s.GetType(1), 5);
            EXPECT_EQ(s.GetEndTime(2), 3.0f);
            EXPECT_EQ(s.parameters.at(2, 0), 2.5f);
            EXPECT_EQ(s.blendings.at(2, 1), 6);
            for (int r = 0; r < 3; ++r) {
                const QString n = QString::number(r);
                const QStringList cells
                    = { s.strings.at(r, 0), s.strings.at(r, 1), s.strings.at(r, 2) };
                EXPECT_EQ(cells,
                          v < 2 ? QStringList({ "A" + n, "B" + n + "C" + n, "" })
                                : QStringList({ "A" + n, "B" + n, "C" + n }));
            }
            EXPECT_EQ(demo.GetDemoName(), "Intro");
            EXPECT_TRUE(demo.GetDemoLoopMode());
            EXPECT_EQ(result.usedPoolFiles,
                      v > 6 ? QStringList({ "/a.jpg", "/models/ship.3ds" }) : QStringList());
        }
    }
}

QList<int> oneTo(int n)
{
    // This gives 1 to n, the numbering the reader falls back to.
    QList<int> ids(n);
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

// Counts the warning entries whose message contains the text, from index "entries" on. That index
// must not exceed the log's size.
qsizetype warningsSince(qsizetype entries, const char *containing)
{
    const QList<DebugTrace::TraceEntry> &log = DebugTrace::traceLog();
    return std::count_if(log.cbegin() + entries, log.cend(), [&](const auto &entry) {
        return entry.level == "Warning" && entry.message.contains(QLatin1String(containing));
    });
}

// Files before version 6 number their sections on from the table's last ID, with IDs that grow
// with the square of the row; where those would pass the largest Int32, 1 to n instead.
TEST(ProjectFile, OldIdsNumberOnFromTheTableWhileTheyFit)
{
    // Row 0 gets the last ID + 1 and row k > 0 gets the previous ID + k + 2. From 10 this gives
    // 11, 14 and 18, and the next ID is one above the last.
    constexpr int max = std::numeric_limits<int>::max();
    const struct Case
    {
        const char *name;
        int lastBefore;
        int sections;
        QList<int> ids;
        int lastAfter;
    } cases[] = {
        { "fresh", -1, 5, { 0, 3, 7, 12, 18 }, 19 },
        { "numbered on", 10, 3, { 11, 14, 18 }, 19 },
        { "just fits", max - 10, 3, { max - 9, max - 6, max - 2 }, max - 1 },
        { "would pass the limit", max - 5, 3, oneTo(3), max - 5 },
        { "the most that fit", -1, 65534, {}, 0 }, // see below
        { "70,000 sections", -1, 70000, oneTo(70000), 70001 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ForgedTables f;
        f.version = 5;
        // Every row is type 1 with start 0 and end 1. The version-5 layout stores no IDs, so the
        // reader must make them.
        f.script.fill({ 1, 0, 1, 0, 0, 0, 1, 0 }, c.sections);
        classDemo demo;
        demo.sections->lastsectionID = c.lastBefore;
        const qsizetype entries = DebugTrace::traceLog().size();
        ASSERT_TRUE(ProjectFile::read(forgedProjectFile(f), demo).ok);
        const classSections &s = *demo.sections;
        // Only the renumbered cases start their IDs at 1, and each of them must log exactly one
        // warning.
        const bool renumbered = !c.ids.isEmpty() && c.ids.first() == 1;
        EXPECT_EQ(warningsSince(entries, "numbered from 1"), renumbered ? 1 : 0);
        if (c.ids.isEmpty()) {
            // From -1 the old rule gives row i the ID (i + 1)(i + 2) / 2 + i - 1.
            const qint64 i = c.sections - 1;
            // The "most that fit" case checks the formula's value rather than listing 65534 IDs.
            EXPECT_EQ(s.IDs.last(), (i + 1) * (i + 2) / 2 + i - 1);
            EXPECT_EQ(s.lastsectionID, s.IDs.last() + 1);
        } else {
            EXPECT_EQ(s.IDs, c.ids);
            EXPECT_EQ(s.lastsectionID, c.lastAfter);
        }
        // The next section gets an ID that no loaded section holds.
        demo.sections->Create(1, 0, 0.0f, 1.0f);
        EXPECT_FALSE(s.IDs.first(s.Count() - 1).contains(s.IDs.last()));
    }
}

// A file whose tables are narrower than its sections' types need loads with the missing cells
// as a new section of the type holds them; cells that the file has are kept. A type outside
// 0 to 6 has no slots and no script.
TEST(ProjectFile, NarrowTablesLoadWithTheCellsOfANewSection)
{
    const struct Layout
    {
        const char *name;
        int scriptColumns, parameterColumns, blendingColumns, stringColumns;
    } layouts[] = {
        { "one-column-slots", 8, 1, 1, 1 }, { "no-slot-cells", 8, 0, 0, 0 },
        { "seven-columns", 7, 1, 1, 1 },    { "four-columns", 4, 1, 1, 1 },
        { "type-alone", 1, 0, 0, 0 },
    };
    // The types include ones outside 0 to 6: negative, too large for an int, and NaN. toInt32
    // makes the same int from each for the reference section.
    const float types[]
        = { 0, 1, 2, 3, 4, 5, 6, 7, -1, 1e9f, std::numeric_limits<float>::quiet_NaN() };
    const QList<float> numericRow = { 0, 1.5f, 4.0f, 2, 0, 0, 0, 0 };
    for (const Layout &layout : layouts) {
        for (const float type : types) {
            SCOPED_TRACE(testing::Message() << layout.name << ", type " << type);
            ForgedTables f;
            // The row is cut to the layout's width, and column 0 holds the type even when it is
            // the only column.
            f.script = { numericRow.first(layout.scriptColumns) };
            f.script[0][0] = type;
            f.parameterColumns = layout.parameterColumns;
            f.blendingColumns = layout.blendingColumns;
            f.stringColumns = layout.stringColumns;
            f.firstParameter = 0.25f;
            f.firstBlending = 6;
            f.firstString = { "s.png" };
            f.usedPoolFiles = { "/s.png" }; // the corpus replay looks for its users
            const QByteArray bytes = forgedProjectFile(f);
            // The files seed the reader's fuzz corpus.
            expectGoldenAt(bytes,
                           QStringLiteral(LUMIVOX_FUZZ_CORPUS "/project_file/narrow-%1-type-%2.vqp")
                               .arg(QLatin1String(layout.name), QString::number(type)));
            classDemo demo;
            const ProjectFile::ReadResult result = ProjectFile::read(bytes, demo);
            ASSERT_TRUE(result.ok) << result.error.toStdString();

            // The same section made new, with the cells the file has.
            const auto cell = [&](int column) {
                // A column that the file lacks counts as 0, so that the reference section sees
                // what the reader has.
                return column < layout.scriptColumns ? numericRow[column] : 0.0f;
            };
            classSections made;
            const int t = toInt32(type);
            made.Create(t, int(cell(3)), cell(1), cell(2));
            // The reader numbers version-8 sections from 1, so the reference is given the same ID.
            made.IDs[0] = 1;
            // Slot 1 is filled only where the file has that column and the type has at least one
            // such slot. Otherwise the new section's own value must appear.
            if (layout.parameterColumns > 0 && made.GetParametersCount(t) > 0)
                made.SetParameter(0, 1, 0.25f);
            if (layout.blendingColumns > 0 && made.GetBlendingsCount(t) > 0)
                made.SetBlending(0, 1, 6);
            if (layout.stringColumns > 0 && made.GetStringsCount(t) > 0)
                made.SetString(0, 1, "s.png");
            // Every cell that the section's block and editors read by its type is there, and
            // holds what a new section of that type holds (the corpus replay writes the blocks).
            const classSections &loaded = *demo.sections;
            ASSERT_EQ(loaded.GetType(0), made.GetType(0));
            for (int slot = 1; slot <= made.GetParametersCount(t); ++slot)
                EXPECT_EQ(loaded.GetParameter(0, slot), made.GetParameter(0, slot)) << slot;
            for (int slot = 1; slot <= made.GetBlendingsCount(t); ++slot)
                EXPECT_EQ(loaded.GetBlending(0, slot), made.GetBlending(0, slot)) << slot;
            for (int slot = 1; slot <= made.GetStringsCount(t); ++slot)
                EXPECT_EQ(loaded.GetString(0, slot), made.GetString(0, slot)) << slot;
            // Only the script columns from ColStart to ColLayer are compared. The type was
            // compared above.
            for (int column = classSections::ColStart; column <= classSections::ColLayer; ++column)
                EXPECT_EQ(loaded.script.at(0, column), made.script.at(0, column)) << column;
        }
    }
}

// Files from older programs may hold texts in a one-byte encoding: they are read one byte per
// character, said once in the trace log, and written back as UTF-8 of the same characters.
TEST(ProjectFile, TextsThatAreNoUtf8AreReadAsLatin1AndSavedAsTheyRead)
{
    ForgedTables f;
    f.script = { { 1, 0, 1, 0, 0, 0, 1, 0 }, { 1, 0, 1, 1, 0, 0, 1, 0 } };
    f.demoName = "D\xe9mo";
    // The two pieces are only valid UTF-8 once joined, so the reader must join the pieces before
    // decoding. Both rows start with this cell.
    f.firstString = { "caf\xc3", "\xa9.wav" }; // UTF-8 split inside a character
    f.usedPoolFiles = { "/caf\xe9.wav" };
    QByteArray bytes = forgedProjectFile(f);
    // The second row's sound file in one byte per character.
    const QByteArray utf8Cell = ProjectFileBuilder().chunks({ "caf\xc3", "\xa9.wav" }).bytes;
    // The string table holds one column, so the second row's cell is the last occurrence before
    // the name and the pool entry, which are plain texts.
    const qsizetype second = bytes.lastIndexOf(utf8Cell);
    // Three texts are now not UTF-8: the demo name, the second row's sound file and the pool
    // entry.
    bytes.replace(second, utf8Cell.size(), ProjectFileBuilder().chunks({ "caf\xe9.wav" }).bytes);

    classDemo demo;
    const qsizetype entries = DebugTrace::traceLog().size();
    const ProjectFile::ReadResult result = ProjectFile::read(bytes, demo);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(demo.GetDemoName(), QStringLiteral("Démo"));
    EXPECT_EQ(demo.sections->GetString(0, 1), QStringLiteral("café.wav"));
    EXPECT_EQ(demo.sections->GetString(1, 1), QStringLiteral("café.wav"));
    EXPECT_EQ(result.usedPoolFiles, QStringList({ QStringLiteral("/café.wav") }));
    // The three texts give one warning, naming the first of them.
    ASSERT_EQ(warningsSince(entries, "not UTF-8"), 1);
    EXPECT_TRUE(DebugTrace::traceLog().last().message.contains(
        QStringLiteral("3 texts are not UTF-8 and were read one byte per character (Latin-1), "
                       "the first in the string slots: café.wav")))
        << DebugTrace::traceLog().last().message.toStdString();

    const QByteArray saved = ProjectFile::write(demo, result.usedPoolFiles);
    // The name's length byte is 5 because é takes two bytes in UTF-8.
    EXPECT_TRUE(saved.contains("\x05"
                               "D\xc3\xa9mo"));
    classDemo back;
    const qsizetype before = DebugTrace::traceLog().size();
    ASSERT_TRUE(ProjectFile::read(saved, back).ok);
    // Everything is UTF-8 after the save, so the second read must log nothing.
    EXPECT_EQ(DebugTrace::traceLog().size(), before);
    EXPECT_EQ(back.GetDemoName(), demo.GetDemoName());
    EXPECT_EQ(back.sections->strings, demo.sections->strings);
}

// ----- damaged files -----

QByteArray valid8Start()
{
    // The first 40 bytes of a valid version-8 file: 2 + 4 for the two texts, 10 for times and
    // flags, 20 for the video settings, and 4 for the render target count.
    return oldFile({ "8", 8 }, true, 20.0f).bytes.first(40);
}

class ProjectFileBadInput : public ::testing::Test
{
protected:
    // A filled project is used as the target, so that a partial read would change its fingerprint.
    std::shared_ptr<classDemo> given = everyTypeProject();
    const QByteArray before = fingerprint(*given);

    void expectRefused(const QByteArray &bytes)
    {
        const ProjectFile::ReadResult result = ProjectFile::read(bytes, *given);
        EXPECT_FALSE(result.ok);
        // A refusal must carry the fixed prefix followed by a reason, and must leave the target
        // exactly as it was.
        EXPECT_TRUE(result.error.startsWith("Not a readable project file: "))
            << result.error.toStdString();
        EXPECT_EQ(fingerprint(*given), before);
    }
};

TEST_F(ProjectFileBadInput, EveryTruncatedPrefixIsRefused)
{
    const QByteArray files[] = {
        readFile(dataFolder + "/new-project.vqp"),
        readFile(dataFolder + "/every-type.vqp"),
        ProjectFile::write(*everyTypeProject(), usedPool, ByteOrder::LittleEndian),
        oldFile({ std::nullopt, 1 }, true, 20.0f).bytes,
        oldFile({ "5", 5 }, false, 20.0f).bytes,
    };
    for (const QByteArray &file : files) {
        ASSERT_FALSE(file.isEmpty());
        // Sizes run from 0 to one byte short, so every field is cut at every byte, in both byte
        // orders and in the version-1 and version-5 layouts.
        for (qsizetype size = 0; size < file.size(); ++size) {
            SCOPED_TRACE(size);
            expectRefused(file.first(size));
        }
    }
}

QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray &with)
{
    // The field is overwritten in place without changing the file's length, so that only the
    // forged value can cause the refusal.
    return bytes.replace(at, with.size(), with);
}

QByteArray singleBytes(float value)
{
    // The builder's default order is big-endian, matching the file patched below.
    return ProjectFileBuilder().single(value).bytes;
}

TEST_F(ProjectFileBadInput, ForgedCountsAreRefused)
{
    const ProjectFileBuilder valid = oldFile({ "8", 8 }, true, 20.0f);
    {
        classDemo check;
        // The unpatched file must read, so that each refusal below comes from its patch.
        ASSERT_TRUE(ProjectFile::read(valid.bytes, check).ok);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct Case
    {
        const char *field;
        qsizetype offset; // from the mark
        QByteArray bytes;
    } cases[] = {
        { "script", 0, singleBytes(1e9f) },
        { "script", 0, singleBytes(16777216.0f) },
        { "script", 0, singleBytes(-2.0f) },
        { "script", 0, singleBytes(nan) },
        { "script", 0, singleBytes(inf) },
        { "script", 0, singleBytes(0.5f) },
        { "script", 0, singleBytes(1000.0f) }, // more rows than the bytes left hold
        { "script", 4, singleBytes(1e9f) },
        { "script", 4, singleBytes(-inf) },
        { "script", 4, singleBytes(3.8e22f) }, // beyond every integer
        { "script", 4, singleBytes(2147483648.0f) },
        { "script", 4, singleBytes(400.0f) },
        { "fbos", 0, singleBytes(1e9f) },
        { "fbos", 0, singleBytes(-2.0f) },
        { "fbos", 0, singleBytes(nan) },
        { "fbos", 0, singleBytes(100.0f) },
        { "ids", 0, singleBytes(5.0f) }, // more IDs than sections
        { "ids", 0, singleBytes(1.0f) },
        { "ids", 0, singleBytes(1e9f) },
        { "parameters", 0, singleBytes(1.0f) }, // fewer rows than sections
        { "blendings", 4, singleBytes(1e9f) },
        { "strings", 8, singleBytes(1e9f) }, // the pieces of the first cell
        { "strings", 8, singleBytes(-1.0f) },
        { "strings", 8, singleBytes(nan) },
        { "strings", 8, singleBytes(2.5f) },
        { "strings", 8, singleBytes(300.0f) },
        { "strings", 12, QByteArray("\xff") }, // a piece longer than the file
        { "pool", 0, ProjectFileBuilder().int64(0x8000000000000000ull).bytes },
        { "pool", 0, ProjectFileBuilder().int64(~0ull).bytes },
        { "pool", 0, ProjectFileBuilder().int64(1000).bytes },
        { "pool", 0, ProjectFileBuilder().int64(3).bytes },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.field << " +" << c.offset << " " << c.bytes.toHex().constData());
        ASSERT_TRUE(valid.marks.contains(c.field));
        expectRefused(patched(valid.bytes, valid.marks.value(c.field) + c.offset, c.bytes));
    }
    // A single zero byte after the pool must refuse the whole file.
    expectRefused(valid.bytes + '\0'); // bytes after the last record
}

TEST_F(ProjectFileBadInput, GarbageNeverCrashesNorChangesTheProjectWhenRefused)
{
    QRandomGenerator random(20261212);
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        // The lengths run from 0 to 1999 bytes, so short files and empty ones are included.
        QByteArray bytes(random.bounded(0, 2000), Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        if (i % 2) // a valid start, then garbage
            bytes.prepend(valid8Start());
        const ProjectFile::ReadResult result = ProjectFile::read(bytes, *given);
        if (!result.ok) {
            ++refused;
            EXPECT_FALSE(result.error.isEmpty());
            ASSERT_EQ(fingerprint(*given), before) << i;
        }
    }
    // The seed is fixed, so the same 400 inputs come every run, and every one of them must be
    // refused.
    EXPECT_EQ(refused, 400);
    // These are files of one repeated byte, 300 bytes long.
    for (const char fill : { '\xff', '\x7f', '\x41' })
        expectRefused(QByteArray(300, fill));
}

TEST(ProjectFile, UnsafePoolEntriesAreLeftOut)
{
    classDemo written;
    const QByteArray bytes
        = ProjectFile::write(written, { "/ok.jpg", "/../secret", "/a//b", "/models/../../x" });
    classDemo demo;
    const qsizetype before = DebugTrace::traceLog().size();
    const ProjectFile::ReadResult result = ProjectFile::read(bytes, demo);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.usedPoolFiles, QStringList({ "/ok.jpg" }));
    EXPECT_EQ(DebugTrace::traceLog().size(), before + 3);
    EXPECT_TRUE(DebugTrace::traceLog().last().message.contains("'/models/../../x'"));
}

// The pool names that engine files carry: one that climbs out of the pool is said at load and
// kept as the file has it, so that a Save gives the file back unchanged.
TEST(ProjectFile, PoolNamesThatClimbOutOfThePoolAreSaidAndKept)
{
    classDemo written;
    // This path climbs out of the pool. The reader must keep it as it is and warn, unlike the
    // unsafe pool entries above.
    written.SetLoaderInitialGraphic("../../../../etc/passwd");
    // The pool's top by format.
    written.SetLoaderFinalGraphic("/etc/hostname");
    classSections &table = *written.sections;
    // IDs from 1, as reading gives them.
    table.lastsectionID = 1;
    const int sound = table.Create(classSections::Sound, 0, 0.0f, 1.0f);
    table.SetString(sound, 1, "music\\..\\..\\x.ogg");
    const int image = table.Create(classSections::Image2D, 1, 0.0f, 1.0f);
    table.SetString(image, 1, "pics/ok.png");
    table.SetString(image, 2, "paths/../../p.pth");
    // The custom section's texts are no file names.
    const int custom = table.Create(classSections::Custom, 2, 0.0f, 1.0f);
    // Custom section texts are not checked as paths, so this one draws no warning.
    table.SetString(custom, 2, "file ../../x");
    const QByteArray bytes = ProjectFile::write(written, {});

    classDemo demo;
    const qsizetype before = DebugTrace::traceLog().size();
    ASSERT_TRUE(ProjectFile::read(bytes, demo).ok);
    QStringList warnings;
    for (qsizetype i = before; i < DebugTrace::traceLog().size(); ++i) {
        EXPECT_EQ(DebugTrace::traceLog().at(i).level, QStringLiteral("Warning"));
        warnings.append(DebugTrace::traceLog().at(i).message);
    }
    const QString skipped = QStringLiteral("ProjectFile: %1: skipped the path '%2', which could "
                                           "lead outside its folder");
    const QStringList expected
        = { skipped.arg("loading screen initial graphic", "../../../../etc/passwd"),
            skipped.arg("section 1 string 1", "music\\..\\..\\x.ogg"),
            skipped.arg("section 2 string 2", "paths/../../p.pth") };
    // The lists are joined so that a failure shows the whole expected and actual warning text.
    EXPECT_EQ(warnings.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_EQ(demo.GetLoaderInitialGraphic(), QStringLiteral("../../../../etc/passwd"));
    EXPECT_EQ(demo.sections->GetString(image, 2), QStringLiteral("paths/../../p.pth"));
    // Writing the loaded project gives the same bytes, so kept paths survive a save unchanged.
    EXPECT_EQ(ProjectFile::write(demo, {}), bytes);
}

TEST(ProjectFile, TextsTooLongForOneLengthByteAreCutAtACharacter)
{
    const struct Case
    {
        QString name;
        QString stored;
    } cases[] = {
        { repeated("n", 300), repeated("n", 255) },
        { repeated("é", 200), repeated("é", 127) }, // 254 bytes: the next character would split
        { "a" + repeated("🎬", 70), "a" + repeated("🎬", 63) },
        { repeated("n", 255), repeated("n", 255) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.size());
        classDemo written;
        written.SetDemoName(c.name);
        written.SetLoaderFinalGraphic(c.name);
        const qsizetype before = DebugTrace::traceLog().size();
        const QByteArray bytes = ProjectFile::write(written, { c.name, "/short.jpg" });
        const bool cut = c.name != c.stored;
        // Each cut text, namely the name, the final graphic and the pool entry, logs one entry.
        EXPECT_EQ(DebugTrace::traceLog().size(), before + (cut ? 3 : 0));
        classDemo demo;
        const ProjectFile::ReadResult result = ProjectFile::read(bytes, demo);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(demo.GetDemoName(), c.stored);
        EXPECT_EQ(demo.GetLoaderFinalGraphic(), c.stored);
        // A cut path would name another file: such an entry is left out instead.
        EXPECT_EQ(result.usedPoolFiles.size(), cut ? 1 : 2);
        EXPECT_EQ(result.usedPoolFiles.last(), "/short.jpg");
    }
}

TEST(ProjectFile, SaveAndLoadThroughFiles)
{
    QTemporaryDir temp;
    const auto written = everyTypeProject();
    // The data folder is a temporary folder, so only the files created below exist in its pool.
    written->SetDataFolder(FolderItem(temp.filePath("data")));
    QDir().mkpath(temp.filePath("data/pool/cameras"));
    for (const char *name : { "data/pool/a.jpg", "data/pool/cameras/default.cam" }) {
        QFile file(temp.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The expected list holds just the two pool files created above, in this order.
    EXPECT_EQ(ProjectFile::usedPoolFiles(*written),
              QStringList({ "/a.jpg", "/cameras/default.cam" }));

    const QString path = temp.filePath("Show.vqp");
    QString error;
    ASSERT_TRUE(ProjectFile::save(*written, path, &error)) << error.toStdString();
    classDemo demo;
    const ProjectFile::ReadResult result = ProjectFile::load(path, demo);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.usedPoolFiles, QStringList({ "/a.jpg", "/cameras/default.cam" }));
    expectSameContents(demo, *written);

    // Saving into a missing folder fails and sets the error text, and loading a missing file
    // fails.
    EXPECT_FALSE(ProjectFile::save(*written, temp.filePath("missing/Show.vqp"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ProjectFile::load(temp.filePath("missing.vqp"), demo).ok);
}

} // namespace
