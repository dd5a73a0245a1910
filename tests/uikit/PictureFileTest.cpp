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

// A TGA header that claims 16384 x 8192 pixels: refused before their 512 MiB are allocated.
QByteArray hugeTgaHeader()
{
    QByteArray huge(18, '\0');
    huge[2] = 2;
    qToLittleEndian<quint16>(16384, huge.data() + 12);
    qToLittleEndian<quint16>(8192, huge.data() + 14);
    huge[16] = 32;
    return huge;
}

TEST(ReadPicture, WhatIsNoPictureGivesANullImage)
{
    QTemporaryDir folder;
    const QString empty = folder.filePath(QStringLiteral("empty.png"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QByteArray huge = hugeTgaHeader();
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
        { fixture("lying-size.tga"), "data ends before" },
        { put("huge.tga", hugeTgaHeader()), "16384 x 8192 pixels" },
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

} // namespace
