#include "uikit/PictureFile.h"
#include "platform/FolderItem.h"
#include "support/TrapFifo.h"
#include "trace/DebugTrace.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(LUMIVOX_TEST_DATA "/data/") + QLatin1String(name);
}

QImage readFixture(const char *name)
{
    return PictureFile::read(FolderItem(fixture(name)));
}

// Every pixel, top row first, as 0xAARRGGBB.
std::vector<QRgb> pixelsOf(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRgb> pixels;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            pixels.push_back(argb.pixel(x, y));
    }
    return pixels;
}

TEST(ReadPicture, TgaFilesQtRefusesAreReadWithEveryPixelInPlace)
{
    struct Case
    {
        const char *file;
        std::vector<QRgb> pixels; // 3 x 2, top row first
        bool alpha;
    };
    const std::vector<QRgb> opaque
        = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF0A141E };
    const Case cases[] = {
        // Rows stored bottom first, no footer.
        { "uncompressed-bottom-left.tga", opaque, false },
        // The same picture stored top first, with the TGA 2.0 footer.
        { "footer-top-left.tga", opaque, false },
        // A run of two, then raw packets, one across the row boundary; alpha 255, 128 and 0.
        { "rle-top-left.tga",
          { 0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x800000FF, 0x00FFFFFF },
          true },
        // Runs, bottom row first, with the footer.
        { "rle-bottom-left-footer.tga",
          { 0xFF0000FF, 0xFF0000FF, 0xFFFFFF00, 0xFF0A141E, 0xFF0A141E, 0xFF0000FF },
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QImage image = readFixture(c.file);
        ASSERT_EQ(image.size(), QSize(3, 2));
        EXPECT_EQ(image.hasAlphaChannel(), c.alpha);
        EXPECT_EQ(pixelsOf(image), c.pixels);
    }
}

// The starter font: 512 x 512, 32 bits, top row first, no footer. Its pixels are compared
// with the file's own bytes, which for this kind of file are the pixels as they stand.
TEST(ReadPicture, TheStarterFontReadsAsItsOwnBytes)
{
    QFile file(QStringLiteral(LUMIVOX_SOURCE_RESOURCES "/Engines/Marovin/Repository/font.tga"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.at(2), 2) << "uncompressed true colour";
    ASSERT_EQ(bytes.at(16), 32);
    const int width = qFromLittleEndian<quint16>(bytes.constData() + 12);
    const int height = qFromLittleEndian<quint16>(bytes.constData() + 14);

    const QImage image = PictureFile::read(FolderItem(file.fileName()));
    ASSERT_EQ(image.size(), QSize(width, height));
    EXPECT_EQ(image.size(), QSize(512, 512));
    const auto *stored = reinterpret_cast<const uchar *>(bytes.constData()) + 18;
    std::vector<QRgb> expected;
    for (int i = 0; i < width * height; ++i, stored += 4)
        expected.push_back(qRgba(stored[2], stored[1], stored[0], stored[3]));
    const std::vector<QRgb> pixels = pixelsOf(image);
    EXPECT_TRUE(pixels == expected);
    // Strokes on a transparent ground: both kinds of pixel are there.
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0xFFFFFFFF), 0);
    EXPECT_NE(std::count_if(pixels.begin(), pixels.end(), [](QRgb p) { return qAlpha(p) == 0; }),
              0);
}

TEST(ReadPicture, PngAndJpegAreReadByQt)
{
    QTemporaryDir folder;
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 10));
    picture.setPixel(3, 2, qRgb(0, 0, 0));
    const QString png = folder.filePath(QStringLiteral("logo.png"));
    const QString jpeg = folder.filePath(QStringLiteral("photo.JPG"));
    ASSERT_TRUE(picture.save(png, "PNG"));
    ASSERT_TRUE(picture.scaled(64, 48).save(jpeg, "JPG", 95));

    EXPECT_EQ(pixelsOf(PictureFile::read(FolderItem(png))), pixelsOf(picture));
    const QImage photo = PictureFile::read(FolderItem(jpeg));
    ASSERT_EQ(photo.size(), QSize(64, 48));
    const QColor corner = photo.pixelColor(0, 0);
    EXPECT_NEAR(corner.red(), 200, 8);
    EXPECT_NEAR(corner.green(), 40, 8);
}

QByteArray fixtureBytes(const char *name)
{
    QFile file(fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A decoder that runs out of data makes up the rest; such a picture is no picture, whatever its
// header claims.
TEST(ReadPicture, PictureDataThatEndsBeforeItsSizeIsNoPicture)
{
    const QByteArray uncompressed = fixtureBytes("uncompressed-bottom-left.tga");
    const QByteArray runs = fixtureBytes("rle-top-left.tga");
    QString error;
    ASSERT_FALSE(PictureFile::decode(uncompressed, error).isNull());
    ASSERT_FALSE(PictureFile::decode(runs, error).isNull());
    QByteArray longId = uncompressed;
    longId[0] = char(200);
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        // 82 bytes that claim 8192 x 8000 pixels, under the pixel cap.
        { "a header that claims far more than the data", fixtureBytes("lying-size.tga") },
        { "rows short of their last byte", uncompressed.chopped(1) },
        { "runs short of their last byte", runs.chopped(1) },
        { "runs without their last packet", runs.chopped(5) },
        { "an image ID longer than the file", longId },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isEmpty());
        error.clear();
        EXPECT_TRUE(PictureFile::decode(c.bytes, error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(PictureFile::read(FolderItem(fixture("lying-size.tga"))).isNull());
}

// A run-length TGA of 16384 x 8192 grey pixels, as long as its packets could make it: refused
// before their 128 MiB are allocated.
QByteArray hugeTga()
{
    QByteArray huge(18 + 16384 * 8192 / 128 * 2, '\0');
    huge[2] = 11;
    qToLittleEndian<quint16>(16384, huge.data() + 12);
    qToLittleEndian<quint16>(8192, huge.data() + 14);
    huge[16] = 8;
    return huge;
}

TEST(ReadPicture, WhatIsNoPictureGivesANullImage)
{
    QTemporaryDir folder;
    const QString empty = folder.filePath(QStringLiteral("empty.png"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QByteArray huge = hugeTga();
    const QString hugeFile = folder.filePath(QStringLiteral("huge.tga"));
    QFile writer(hugeFile);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    writer.write(huge);
    writer.close();

    struct Case
    {
        const char *what;
        FolderItem item;
    };
    const Case cases[] = {
        { "null item", FolderItem() },
        { "missing file", FolderItem(folder.filePath(QStringLiteral("missing.tga"))) },
        { "folder", FolderItem(folder.path()) },
        { "empty file", FolderItem(empty) },
        { "text", FolderItem(fixture("not-a-picture.tga")) },
        { "too many pixels", FolderItem(hugeFile) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(PictureFile::read(c.item).isNull());
    }
    QString error;
    EXPECT_TRUE(PictureFile::decode(huge, error).isNull());
    EXPECT_TRUE(PictureFile::decode(QByteArray(), error).isNull());
}

TEST(ReadPicture, APipeNamedLikeAPictureIsNotWaitedOn)
{
    QTemporaryDir folder;
    const TrapFifo pipe(folder.filePath(QStringLiteral("x.jpg")));
    ASSERT_TRUE(pipe.made());
    EXPECT_TRUE(PictureFile::read(FolderItem(folder.filePath(QStringLiteral("x.jpg")))).isNull());
    EXPECT_FALSE(pipe.releasedAReader());
}

// An empty preview says nothing of why: the trace log names the file and the reason, whether
// the file is not read at all or its bytes are no picture that either reader decodes.
TEST(ReadPicture, AFileThatIsNotReadIsNamedInTheTraceWithWhy)
{
    QTemporaryDir folder;
    const auto put = [&folder](const char *name, const QByteArray &bytes) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    // Sparse: it takes no room on the disk.
    const auto zeros = [&folder](const char *name, qint64 size) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return path;
    };
    const QString pipeFile = folder.filePath(QStringLiteral("pipe.jpg"));
    const TrapFifo pipe(pipeFile);
    ASSERT_TRUE(pipe.made());
    const QString inside = folder.filePath(QStringLiteral("folder.png"));
    ASSERT_TRUE(QDir().mkdir(inside));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 10));
    QByteArray jpeg, png;
    {
        QBuffer jpegBuffer(&jpeg), pngBuffer(&png);
        ASSERT_TRUE(jpegBuffer.open(QIODevice::WriteOnly) && picture.save(&jpegBuffer, "JPG"));
        ASSERT_TRUE(pngBuffer.open(QIODevice::WriteOnly) && picture.save(&pngBuffer, "PNG"));
    }
    struct Case
    {
        QString path;
        const char *why;
    };
    const Case cases[] = {
        { pipeFile, "pipe" },
        { zeros("large.tga", PictureFile::MaxFileBytes + 1), "larger than 256 MB" },
        { inside, "folder" },
        { folder.filePath(QStringLiteral("missing.png")), "No such file" },
        { put("empty.png", {}), "empty" },
        // It ends where its picture data would begin.
        { put("truncated.jpg", jpeg.left(jpeg.indexOf("\xFF\xDA"))),
          "Its JPEG picture cannot be decoded: Invalid JPEG file structure" },
        { put("truncated.png", png.chopped(20)), "data ends before the picture does" },
        // As large as a file that is read may be, and all zeros.
        { zeros("zeros.png", PictureFile::MaxFileBytes),
          "no picture in a format that is read: Unsupported image format" },
        { put("garbage.jpg", QByteArray::fromHex("8badf00d5eed00ff13579bdf02468ace")),
          "no picture in a format that is read: Unsupported image format" },
        { fixture("lying-size.tga"), "TGA header claims a picture of 8192 x 8000 pixels" },
        { put("huge.tga", hugeTga()), "picture of 16384 x 8192 pixels is not read" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const qsizetype entries = DebugTrace::traceLog().size();
        EXPECT_TRUE(PictureFile::read(FolderItem(c.path)).isNull());
        EXPECT_EQ(DebugTrace::traceLog().size(), entries + 1);
        if (DebugTrace::traceLog().size() == entries)
            continue;
        const DebugTrace::TraceEntry &entry = DebugTrace::traceLog().last();
        EXPECT_EQ(entry.level, QStringLiteral("Warning"));
        EXPECT_TRUE(
            entry.message.startsWith(QStringLiteral("PictureFile: %1 is not read: ").arg(c.path)))
            << entry.message.toStdString();
        EXPECT_TRUE(entry.message.contains(QLatin1String(c.why))) << entry.message.toStdString();
    }
    EXPECT_FALSE(pipe.releasedAReader());
}

// A TGA header, followed by the bytes given.
QByteArray tga(int type,
               int width,
               int height,
               int bits,
               const QByteArray &after = {},
               int colourMapEntries = 0)
{
    QByteArray bytes(18, '\0');
    bytes[1] = char(colourMapEntries > 0 ? 1 : 0);
    bytes[2] = char(type);
    qToLittleEndian<quint16>(quint16(colourMapEntries), bytes.data() + 5);
    bytes[7] = char(colourMapEntries > 0 ? 24 : 0);
    qToLittleEndian<quint16>(quint16(width), bytes.data() + 12);
    qToLittleEndian<quint16>(quint16(height), bytes.data() + 14);
    bytes[16] = char(bits);
    bytes[17] = 0x20; // top row first
    return bytes + after;
}

// Noise, which a JPEG cannot hold in few bytes: its first half ends well inside the picture data.
QByteArray noisyJpeg()
{
    QImage picture(320, 240, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525 + 1013904223;
            picture.setPixel(x, y, seed >> 8);
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 90);
    return jpeg;
}

// A picture whose file cannot hold what its header claims is refused, with why: a TGA before a
// decoder allocates the whole picture and fills it with what is not there, a JPEG once its
// decoder says that it made up the rest. A file that holds just enough is read.
TEST(ReadPicture, PicturesShortOfWhatTheyClaimAreRefusedWithWhy)
{
    const QByteArray jpeg = noisyJpeg();
    const QByteArray twoRuns("\xFF\x40\xFF\xC0", 4); // 128 pixels each
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QString why; // empty for a picture that is read
        QSize size;
    };
    const Case cases[] = {
        { "118 bytes that claim 8000 x 8000 pixels of 24 bits",
          tga(2, 8000, 8000, 24, QByteArray(100, '\x7F')),
          "Its TGA header claims a picture of 8000 x 8000 pixels, which takes at least 192000018 "
          "bytes, but the file holds 118." },
        { "58 bytes of runs that claim 8000 x 8000 pixels",
          tga(10, 8000, 8000, 24, QByteArray(40, '\x7F')),
          "Its TGA header claims a picture of 8000 x 8000 pixels, which takes at least 2000018 "
          "bytes, but the file holds 58." },
        { "a colour map longer than the file",
          tga(1, 2, 2, 8, QByteArray(10, '\0'), 256),
          "Its TGA header claims a picture of 2 x 2 pixels, which takes at least 790 bytes, but "
          "the file holds 28." },
        { "raw grey pixels one short",
          tga(3, 16, 16, 8, QByteArray(255, '\x40')),
          "Its TGA header claims a picture of 16 x 16 pixels, which takes at least 274 bytes, but "
          "the file holds 273." },
        { "raw grey pixels", tga(3, 16, 16, 8, QByteArray(256, '\x40')), {}, { 16, 16 } },
        { "runs of 128 pixels, the last one short",
          tga(11, 16, 16, 8, twoRuns.chopped(1)),
          "Its TGA header claims a picture of 16 x 16 pixels, which takes at least 22 bytes, but "
          "the file holds 21." },
        { "runs of 128 pixels", tga(11, 16, 16, 8, twoRuns), {}, { 16, 16 } },
        { "a JPEG cut inside its picture data",
          jpeg.left(jpeg.size() / 2),
          "Its JPEG picture is damaged: Corrupt JPEG data: premature end of data segment." },
        { "a JPEG", jpeg, {}, { 320, 240 } },
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath(QLatin1String(c.what));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.bytes) == c.bytes.size());
        file.close();
        const qsizetype entries = DebugTrace::traceLog().size();
        const QImage image = PictureFile::read(FolderItem(path));
        QStringList traced;
        for (const DebugTrace::TraceEntry &entry : DebugTrace::traceLog().mid(entries))
            traced.append(entry.message);
        if (c.why.isEmpty()) {
            EXPECT_EQ(image.size(), c.size);
            EXPECT_EQ(traced.join(u'|').toStdString(), "");
        } else {
            EXPECT_TRUE(image.isNull());
            EXPECT_EQ(
                traced.join(u'|').toStdString(),
                QStringLiteral("PictureFile: %1 is not read: %2").arg(path, c.why).toStdString());
        }
    }
}

// The JPEG decoder says that it made up what was missing only in Qt's log: what it says there
// is caught on each thread that decodes, for that thread's picture alone, and Qt's message
// handler is the one it was once no picture is decoded. What is not caught would reach the
// handler of these tests, which fails the test.
TEST(ReadPicture, TheDecodersWordsAreCaughtOnTheThreadThatDecodes)
{
    const QByteArray jpeg = noisyJpeg();
    const QByteArray cut = jpeg.left(jpeg.size() / 2);
    const QtMessageHandler before = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(before);

    constexpr int Threads = 8;
    std::vector<QStringList> said(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 10; ++round) {
                QString why;
                const bool whole = (t + round) % 2 == 0;
                const QImage image = PictureFile::decode(whole ? jpeg : cut, why);
                said[t].append(whole ? QString::number(image.width()) : why);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < Threads; ++t) {
        SCOPED_TRACE(t);
        for (int round = 0; round < 10; ++round) {
            EXPECT_EQ(said[t].at(round),
                      (t + round) % 2 == 0
                          ? QStringLiteral("320")
                          : QStringLiteral("Its JPEG picture is damaged: Corrupt JPEG data: "
                                           "premature end of data segment."));
        }
    }
    EXPECT_EQ(qInstallMessageHandler(before), before);
}

} // namespace
