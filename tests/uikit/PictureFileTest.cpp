/*
 * Tests PictureFile, which turns a path or a byte array into a QImage, or a null image with a
 * reason in its error text. It reads TGA files that Qt refuses, hands PNG and JPEG to Qt, refuses
 * a file whose header claims more pixels than its bytes can hold, and refuses pictures over a
 * pixel cap. The PictureClaims tables build files with the PictureBytes helpers, pairing each
 * refused file with part of its expected message and each sound file with its size. expectRows
 * also compares a sound file's pixels with Qt's own reading where Qt reads it. The last test
 * decodes on several threads at once.
 */
#include "uikit/PictureFile.h"
#include "support/PictureBytes.h"
#include "support/TrapFifo.h"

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
    // LUMIVOX_TEST_DATA is a string macro from the build, joined to "/data/" by adjacent-literal
    // concatenation.
    return QStringLiteral(LUMIVOX_TEST_DATA "/data/") + QLatin1String(name);
}

QImage readFile(const QString &path)
{
    // The error text is dropped; tests that use this helper look only at the image.
    QString error;
    return PictureFile::read(path, error);
}

QImage readFixture(const char *name)
{
    return readFile(fixture(name));
}

// Every pixel, top row first, as 0xAARRGGBB.
std::vector<QRgb> pixelsOf(const QImage &image)
{
    // Converting to ARGB32 first lets pictures of any format compare pixel by pixel; alpha reads
    // 255 where a format has none.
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
    // One expected list serves two files below, so the reader must undo each file's row order and
    // land every pixel in the same place.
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
        // ASSERT, because with a wrong size the pixel lists below cannot be compared.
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
    // Offset 2 is the TGA image type and offset 16 the bits per pixel; width and height are
    // little-endian 16-bit values at offsets 12 and 14.
    ASSERT_EQ(bytes.at(2), 2) << "uncompressed true colour";
    ASSERT_EQ(bytes.at(16), 32);
    const int width = qFromLittleEndian<quint16>(bytes.constData() + 12);
    const int height = qFromLittleEndian<quint16>(bytes.constData() + 14);

    const QImage image = readFile(file.fileName());
    ASSERT_EQ(image.size(), QSize(width, height));
    EXPECT_EQ(image.size(), QSize(512, 512));
    // 18 is the TGA header's size. The pixels are taken to start right after it, which holds only
    // when the file has no image ID and no colour map.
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
    // Quality 95 still loses some precision, so only the corner's red and green are compared, each
    // within 8 of the colour the picture was filled with.
    const QString jpeg = folder.filePath(QStringLiteral("photo.JPG"));
    ASSERT_TRUE(picture.save(png, "PNG"));
    ASSERT_TRUE(picture.scaled(64, 48).save(jpeg, "JPG", 95));

    EXPECT_EQ(pixelsOf(readFile(png)), pixelsOf(picture));
    const QImage photo = readFile(jpeg);
    ASSERT_EQ(photo.size(), QSize(64, 48));
    const QColor corner = photo.pixelColor(0, 0);
    EXPECT_NEAR(corner.red(), 200, 8);
    EXPECT_NEAR(corner.green(), 40, 8);
}

QByteArray fixtureBytes(const char *name)
{
    QFile file(fixture(name));
    // A missing fixture gives an empty array, which the tests that use it reject with
    // ASSERT_FALSE(isEmpty()).
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A decoder that runs out of data makes up the rest; such a picture is no picture, whatever its
// header claims.
TEST(ReadPicture, PictureDataThatEndsBeforeItsSizeIsNoPicture)
{
    const QByteArray uncompressed = fixtureBytes("uncompressed-bottom-left.tga");
    const QByteArray runs = fixtureBytes("rle-top-left.tga");
    QString error;
    // Both whole files decode, so each refusal below comes from the damage done to it, not from
    // the fixture.
    ASSERT_FALSE(PictureFile::decode(uncompressed, error).isNull());
    ASSERT_FALSE(PictureFile::decode(runs, error).isNull());
    QByteArray longId = uncompressed;
    // The first TGA byte is the image ID's length. A 3 x 2 picture's file is shorter than the 18 +
    // 200 bytes this now claims.
    longId[0] = char(200);
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    // The lying fixture's 8192 x 8000 is 65536000 pixels, below the cap of 67108864 named in a
    // later message, so only the check of its data can refuse it.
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
    // read reaches the same refusal through a file path.
    EXPECT_TRUE(readFixture("lying-size.tga").isNull());
}

// A run-length TGA of 16384 x 8192 grey pixels in runs of 128, which hold them all: refused
// before their 128 MiB are allocated.
QByteArray hugeTga()
{
    // 16384 x 8192 is 134217728 pixels, twice the cap of 67108864, and 16384 x 64 = 1048576
    // packets of 128 pixels hold exactly that many. The data check therefore passes, and only the
    // pixel cap refuses the file; at one byte a pixel that is the 128 MiB named above.
    return PictureBytes::tga(11, 16384, 8192, 8, QByteArray("\xFF\0", 2).repeated(16384 * 64));
}

TEST(ReadPicture, WhatIsNoPictureGivesANullImage)
{
    QTemporaryDir folder;
    const QString empty = folder.filePath(QStringLiteral("empty.png"));
    // Opening for writing creates the file with no bytes.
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
        QString path;
    };
    const Case cases[] = {
        { "no path", QString() },
        { "missing file", folder.filePath(QStringLiteral("missing.tga")) },
        { "folder", folder.path() },
        { "empty file", empty },
        { "text", fixture("not-a-picture.tga") },
        { "too many pixels", hugeFile },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_TRUE(PictureFile::read(c.path, error).isNull());
        // An empty path gives a null image with empty error text; every other failure must say
        // why.
        EXPECT_EQ(error.isEmpty(), c.path.isEmpty()) << error.toStdString();
    }
    QString error;
    EXPECT_TRUE(PictureFile::decode(huge, error).isNull());
    // The exact text, with the cap in pixels: 67108864 is 8192 x 8192.
    EXPECT_EQ(error.toStdString(),
              "Its picture of 16384 x 8192 pixels is not read: a picture has at most 67108864 "
              "pixels.");
    // Empty bytes decode to null as well; the error text is not checked here.
    EXPECT_TRUE(PictureFile::decode(QByteArray(), error).isNull());
}

TEST(ReadPicture, APipeNamedLikeAPictureIsNotWaitedOn)
{
    QTemporaryDir folder;
    // The TrapFifo is made at a path ending in .jpg. read must return a null image without waiting
    // on it, and releasedAReader() must stay false.
    const TrapFifo pipe(folder.filePath(QStringLiteral("x.jpg")));
    ASSERT_TRUE(pipe.made());
    EXPECT_TRUE(readFile(folder.filePath(QStringLiteral("x.jpg"))).isNull());
    EXPECT_FALSE(pipe.releasedAReader());
}

// One file of a table: the reader refuses it with why, or reads a picture of its size.
struct Row
{
    const char *what;
    QByteArray bytes;
    const char *why; // a part of the refusal (empty for any); none for a sound picture
    // Expected size of a sound picture; left empty for a refused one.
    QSize size;
};

// A sound picture is read as Qt's own reader reads it, where that reads it at all.
void expectRows(std::initializer_list<Row> rows)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_FALSE(row.bytes.isEmpty());
        QString error;
        const QImage image = PictureFile::decode(row.bytes, error);
        // why is null for a sound picture. An empty string would match any refusal, since every
        // string contains it.
        if (row.why) {
            EXPECT_TRUE(image.isNull());
            EXPECT_FALSE(error.isEmpty());
            EXPECT_TRUE(error.contains(QLatin1String(row.why))) << error.toStdString();
            continue;
        }
        // Compared as std::string so that a failure prints the unexpected refusal.
        EXPECT_EQ(error.toStdString(), "");
        EXPECT_EQ(image.size(), row.size);
        // Qt's reading serves as a reference only where it succeeds; where Qt cannot read the
        // format, only the size and the empty error are checked.
        if (const QImage qt = QImage::fromData(row.bytes); !qt.isNull()) {
            EXPECT_EQ(pixelsOf(image), pixelsOf(qt));
        }
    }
}

// Accepts a C string through QByteArray's implicit conversion, which stops at the first zero byte,
// so data with a zero byte are passed as a QByteArray of explicit length instead.
QByteArray repeated(const QByteArray &bytes, qsizetype times)
{
    return bytes.repeated(times);
}

using namespace PictureBytes;

// A file that cannot hold the picture its header claims is refused before a decoder allocates
// that picture and makes up what is not there: by the least bytes its pixels take, and for
// run-length or LZW data by walking the data. A file that holds just enough is read.
TEST(PictureClaims, Tga)
{
    const QByteArray twoRuns("\xFF\x40\xFF\xC0", 4); // 128 pixels each
    // Worked numbers: 8000 x 8000 x 3 bytes plus the 18-byte header make 192000018, against 18 +
    // 100 = 118 held. 16 x 16 one-byte pixels plus 18 make 274, and 255 of them give 273. 4096 x
    // 4096 / 128 = 131072 packets holding one pixel each give the count in the third refusal.
    expectRows({
        { "118 bytes that claim 8000 x 8000 pixels of 24 bits",
          tga(2, 8000, 8000, 24, QByteArray(100, '\x7F')),
          "Its TGA header claims a picture of 8000 x 8000 pixels, which takes at least 192000018 "
          "bytes, but the file holds 118.",
          {} },
        { "58 bytes of runs that claim 8000 x 8000 pixels",
          tga(10, 8000, 8000, 24, QByteArray(40, '\x7F')),
          "Its TGA header claims a picture of 8000 x 8000 pixels, but its run-length packets hold "
          "0 of them.",
          {} },
        // As long as packets of 128 pixels would be, but each holds one.
        { "packets of one pixel that claim 4096 x 4096 pixels",
          tga(11, 4096, 4096, 8, repeated(QByteArray("\0\x40", 2), 4096 * 4096 / 128)),
          "Its TGA header claims a picture of 4096 x 4096 pixels, but its run-length packets "
          "hold 131072 of them.",
          {} },
        { "a colour map longer than the file",
          tga(1, 2, 2, 8, QByteArray(10, '\0'), 256),
          "Its TGA header claims a picture of 2 x 2 pixels, which takes at least 790 bytes, but "
          "the file holds 28.",
          {} },
        { "raw grey pixels one short",
          tga(3, 16, 16, 8, QByteArray(255, '\x40')),
          "Its TGA header claims a picture of 16 x 16 pixels, which takes at least 274 bytes, but "
          "the file holds 273.",
          {} },
        { "raw grey pixels", tga(3, 16, 16, 8, QByteArray(256, '\x40')), nullptr, { 16, 16 } },
        { "runs of 128 pixels, the last one short",
          tga(11, 16, 16, 8, twoRuns.chopped(1)),
          "but its run-length packets hold 128 of them.",
          {} },
        { "runs of 128 pixels", tga(11, 16, 16, 8, twoRuns), nullptr, { 16, 16 } },
        { "packets of one pixel",
          tga(11, 2, 1, 8, QByteArray("\0\x10\0\x20", 4)),
          nullptr,
          { 2, 1 } },
    });
}

TEST(PictureClaims, Bmp)
{
    const QByteArray sound = written(stripes(640, 480), "BMP");
    // Bottom row first: a run of 4, the row's end, 4 pixels as they are, the picture's end.
    const QByteArray runs("\x04\x80\0\0\0\x04\x10\x20\x30\x40\0\x01", 12);
    // Worked numbers: 8000 x 8000 x 4 plus the 54-byte header make 256000054, against 54 + 100 =
    // 154. 640 x 480 x 3 + 54 = 921654. A row of 2 pixels at 24 bits takes 6 bytes, padded to 8,
    // so two rows need 16 and 14 is refused. A height of -2 stores rows top first and still reads
    // as 2 x 2.
    expectRows({
        { "154 bytes that claim 8000 x 8000 pixels of 32 bits",
          bmp(8000, 8000, 32, 0, QByteArray(100, '\x7F')),
          "Its BMP header claims a picture of 8000 x 8000 pixels, which takes at least 256000054 "
          "bytes, but the file holds 154.",
          {} },
        { "a picture cut to a tenth",
          sound.left(sound.size() / 10),
          "Its BMP header claims a picture of 640 x 480 pixels, which takes at least 921654 "
          "bytes, but the file holds 92165.",
          {} },
        { "a picture", sound, nullptr, { 640, 480 } },
        { "rows stored top first", bmp(2, -2, 24, 0, QByteArray(16, '\x60')), nullptr, { 2, 2 } },
        { "the last row without its padding",
          bmp(2, 2, 24, 0, QByteArray(14, '\x60')),
          "Its BMP header claims a picture of 2 x 2 pixels, which takes at least ",
          {} },
        { "rows with their padding", bmp(2, 2, 24, 0, QByteArray(16, '\x60')), nullptr, { 2, 2 } },
        { "runs of one pixel that claim 4000 x 4000 pixels",
          bmp(4000, 4000, 8, 1, repeated("\x01\x80", 1000)),
          "Its BMP header claims a picture of 4000 x 4000 pixels, but its run-length data hold "
          "1000 of them.",
          {} },
        { "runs cut after the first row",
          bmp(4, 2, 8, 1, runs.left(4)),
          "but its run-length data hold 4 of them.",
          {} },
        { "runs", bmp(4, 2, 8, 1, runs), nullptr, { 4, 2 } },
    });
}

TEST(PictureClaims, Gif)
{
    // The indices cycle 0, 1, 2, 3, 0, so the frame holds more than one colour.
    QByteArray indices(640 * 480, '\0');
    for (qsizetype i = 0; i < indices.size(); ++i)
        indices[i] = char(i % 5 % 4);
    const QByteArray sound = gif(640, 480, indices);
    // A graphic control extension: no delay, no transparent colour.
    const QByteArray extension("!\xF9\x04\0\0\0\0\0", 8);
    // A cut at 30 bytes ends before any LZW data, hence 0 pixels; the last row shows that a
    // graphic control extension before the frame is passed over, not counted as frame data.
    expectRows({
        { "a frame that claims 8000 x 8000 pixels",
          gif(8000, 8000, "\x01"),
          "Its GIF header claims a picture of 8000 x 8000 pixels, but its LZW data hold 1 of "
          "them.",
          {} },
        { "a picture cut to a tenth",
          sound.left(sound.size() / 10),
          "Its GIF header claims a picture of 640 x 480 pixels, but its LZW data hold ",
          {} },
        { "a picture cut before its frame",
          sound.left(30),
          "Its GIF header claims a picture of 640 x 480 pixels, but its LZW data hold 0 of them.",
          {} },
        { "a picture", sound, nullptr, { 640, 480 } },
        { "a frame after an extension",
          gif(2, 2, QByteArray("\x01\x02\x03\0", 4), extension),
          nullptr,
          { 2, 2 } },
    });
}

TEST(PictureClaims, Hdr)
{
    // Each component a run of 8.
    const QByteArray scanline = QByteArray("\x02\x02\0\x08", 4) + repeated("\x88\x80", 4);
    // 8000 pixels in runs of 127 and one of 126, for each component.
    const QByteArray wideScanline
        = QByteArray("\x02\x02\x1F\x40", 4) + repeated(repeated("\xFF\x40", 62) + "\xFE\x40", 4);
    // Worked numbers: 20 bytes at 4 bytes a flat pixel hold 5 pixels. The wide scanline's 62 runs
    // of 127 and one of 126 make 8000, a single scanline of the 8000 claimed. A flat 4 x 2 picture
    // is 8 pixels of 4 bytes, so 31 bytes hold 7.
    expectRows({
        { "71 bytes that claim 8000 x 8000 pixels",
          hdr(8000, 8000, QByteArray(20, '\x80')),
          "Its HDR header claims a picture of 8000 x 8000 pixels, but its scanlines hold 5 of "
          "them.",
          {} },
        { "one scanline that claims 8000 of them",
          hdr(8000, 8000, wideScanline),
          "Its HDR header claims a picture of 8000 x 8000 pixels, but its scanlines hold 8000 of "
          "them.",
          {} },
        // stb_image would wait for the second scanline's runs forever.
        { "a second scanline without its runs",
          hdr(8, 2, scanline + scanline.left(4)),
          "but its scanlines hold 8 of them.",
          {} },
        { "a scanline's last run without its value",
          hdr(8, 2, scanline + scanline.chopped(1)),
          "but its scanlines hold 8 of them.",
          {} },
        { "scanlines of runs", hdr(8, 2, scanline + scanline), nullptr, { 8, 2 } },
        { "a flat picture", hdr(4, 2, repeated("\x80\x40\x20\x81", 8)), nullptr, { 4, 2 } },
        { "a flat picture one byte short",
          hdr(4, 2, repeated("\x80\x40\x20\x81", 8).chopped(1)),
          "but its scanlines hold 7 of them.",
          {} },
    });
}

// Its reader also converts a picture that it could not decode into the channels asked for,
// which crashed it: a file whose data end early never reaches it.
TEST(PictureClaims, Pic)
{
    // One pixel's three colour bytes, reused as every value in the rows below.
    const QByteArray rgb("\x10\x20\x30", 3);
    expectRows({
        { "mixed runs whose first count runs past the row",
          pic(100, 100, 2, 0xE0, QByteArray(10, '\x80')),
          "Its PIC header claims a picture of 100 x 100 pixels, but its packets hold 0 of them.",
          {} },
        { "one run that claims 8000 x 8000 pixels",
          pic(8000, 8000, 1, 0xE0, "\x10" + rgb),
          "Its PIC header claims a picture of 8000 x 8000 pixels, but its packets hold 0 of them.",
          {} },
        { "raw values cut inside the last pixel",
          pic(2, 2, 0, 0xE0, rgb.repeated(4).chopped(1)),
          "Its PIC header claims a picture of 2 x 2 pixels, but its packets hold 2 of them.",
          {} },
        { "a packet cut inside its header",
          pic(2, 2, 0, 0xE0, {}).chopped(2),
          "Its PIC header claims a picture of 2 x 2 pixels, but its packets hold 0 of them.",
          {} },
        { "four raw RGB pixels", pic(2, 2, 0, 0xE0, rgb.repeated(4)), nullptr, { 2, 2 } },
        { "four raw RGBA pixels", pic(2, 2, 0, 0xF0, QByteArray(16, '\x40')), nullptr, { 2, 2 } },
        { "a run of three", pic(3, 1, 1, 0xE0, "\x03" + rgb), nullptr, { 3, 1 } },
        { "mixed: a run of two, then one value",
          pic(3, 1, 2, 0xE0, "\x81" + rgb + QByteArray(1, '\0') + rgb),
          nullptr,
          { 3, 1 } },
    });
}

TEST(PictureClaims, Psd)
{
    // Each channel a run of four.
    const QByteArray runs = repeated("\xFD\x55", 3);
    // Worked numbers: 8000 x 8000 x 3 channels plus 40 bytes before them make 192000040, against
    // 40 + 50 = 90. 2 x 2 x 3 = 12 raw bytes plus 40 make 52, so 11 give 51.
    expectRows({
        { "90 bytes that claim 8000 x 8000 pixels",
          psd(8000, 8000, 0, QByteArray(50, '\x7F')),
          "Its PSD header claims a picture of 8000 x 8000 pixels, which takes at least 192000040 "
          "bytes, but the file holds 90.",
          {} },
        { "packets of one sample that claim 4000 x 4000 pixels",
          psd(4000, 4000, 1, repeated(QByteArray("\0\x10", 2), 1000)),
          "Its PSD header claims a picture of 4000 x 4000 pixels, but its run-length data hold "
          "1000 of them.",
          {} },
        { "runs without the last channel's",
          psd(2, 2, 1, runs.chopped(2)),
          "but its run-length data hold 0 of them.",
          {} },
        { "runs", psd(2, 2, 1, runs), nullptr, { 2, 2 } },
        { "raw channels", psd(2, 2, 0, QByteArray(12, '\x30')), nullptr, { 2, 2 } },
        { "raw channels one byte short",
          psd(2, 2, 0, QByteArray(11, '\x30')),
          "which takes at least 52 bytes, but the file holds 51.",
          {} },
    });
}

TEST(PictureClaims, Png)
{
    const QByteArray sound = written(stripes(640, 480), "PNG");
    QImage black(1000, 1000, QImage::Format_RGB888);
    black.fill(Qt::black);
    // The cut picture passes the least-size check and is refused while decoding, with another
    // message. The black picture compressed as far as it goes shows that this least size does not
    // refuse a sound, highly compressed file.
    expectRows({
        { "a few bytes that claim 8000 x 8000 pixels",
          png(8000, 8000, QByteArray(100, '\0')),
          "Its PNG header claims a picture of 8000 x 8000 pixels, which takes at least 186112 "
          "bytes, but the file holds ",
          {} },
        { "a picture cut to a tenth",
          sound.left(sound.size() / 10),
          "Its picture data ends before the picture does.",
          {} },
        { "a picture", sound, nullptr, { 640, 480 } },
        { "a black picture, compressed as far as it goes",
          written(black, "PNG", 100),
          nullptr,
          { 1000, 1000 } },
        { "two pixels", png(2, 1, QByteArray("\0\xFF\0\0\0\0\xFF", 7)), nullptr, { 2, 1 } },
    });
}

// Noise, which a JPEG cannot hold in few bytes: its first half ends well inside the picture data.
QByteArray noisyJpeg()
{
    QImage picture(320, 240, QImage::Format_RGB32);
    // A fixed seed, so every run writes the same bytes.
    quint32 seed = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // A linear congruential step; seed >> 8 keeps the top 24 bits as the pixel's colour.
            seed = seed * 1664525 + 1013904223;
            picture.setPixel(x, y, seed >> 8);
        }
    }
    return written(picture, "JPG");
}

TEST(PictureClaims, Jpeg)
{
    const QByteArray jpeg = noisyJpeg();
    QImage black(1000, 1000, QImage::Format_Grayscale8);
    black.fill(0);
    // jpegClaiming rewrites a small JPEG to claim 8000 x 8000. The cut noisy picture passes the
    // size check and is refused with the decoder's own words, which the last test shows are kept
    // per thread.
    expectRows({
        { "a few bytes that claim 8000 x 8000 pixels",
          jpegClaiming(written(stripes(16, 16), "JPG"), 8000, 8000),
          "Its JPEG header claims a picture of 8000 x 8000 pixels, which takes at least ",
          {} },
        // Its decoder would make up the rest.
        { "a picture cut inside its data",
          jpeg.left(jpeg.size() / 2),
          "Its JPEG picture is damaged: Corrupt JPEG data: premature end of data segment.",
          {} },
        { "a picture", jpeg, nullptr, { 320, 240 } },
        { "a black picture", written(black, "JPG"), nullptr, { 1000, 1000 } },
    });
}

TEST(PictureClaims, Pnm)
{
    const QByteArray grey
        = written(stripes(64, 48).convertToFormat(QImage::Format_Grayscale8), "PGM");
    // Worked number: the P6 header "P6\n8000 8000\n255\n" is 17 bytes, and 8000 x 8000 x 3 + 17 =
    // 192000017, against 17 + 100 = 117 held. Text numbers in P3 files are held to a least size
    // too, and a # comment line is allowed in a sound file.
    expectRows({
        { "a few bytes that claim 8000 x 8000 pixels",
          "P6\n8000 8000\n255\n" + QByteArray(100, '\x7F'),
          "Its PPM header claims a picture of 8000 x 8000 pixels, which takes at least 192000017 "
          "bytes, but the file holds 117.",
          {} },
        { "a few numbers that claim 4000 x 4000 pixels",
          QByteArray("P3\n4000 4000\n255\n0 0 0\n"),
          "Its PPM header claims a picture of 4000 x 4000 pixels, which takes at least ",
          {} },
        { "a picture cut to a tenth",
          grey.left(grey.size() / 10),
          "Its PGM header claims a picture of 64 x 48 pixels, which takes at least ",
          {} },
        { "a picture", grey, nullptr, { 64, 48 } },
        { "a picture in numbers",
          QByteArray("P3\n# two pixels\n2 1\n255\n255 0 0 0 0 255\n"),
          nullptr,
          { 2, 1 } },
    });
}

TEST(PictureClaims, Tiff)
{
    const QByteArray sound = written(stripes(640, 480), "TIFF");
    QImage black(1000, 1000, QImage::Format_Grayscale8);
    black.fill(0);
    // Worked number: 64 x 48 = 3072 strip bytes; the message's 3182 needed and 410 held both
    // exceed the strip's bytes by the 110 in front of them. The LZW row shows that compressed
    // strips are not held to the raw size.
    expectRows({
        { "a strip of 100 bytes that claims 8000 x 8000 pixels",
          tiff(8000, 8000, 100, QByteArray(100, '\x7F')),
          "Its TIFF header claims a picture of 8000 x 8000 pixels, which takes at least ",
          {} },
        // Its directory, which says its size, comes last.
        { "a picture cut to a tenth",
          sound.left(sound.size() / 10),
          "Its TIFF header claims a picture, which takes at least 921610 bytes, but the file "
          "holds 92180.",
          {} },
        { "a strip cut short",
          tiff(64, 48, 64 * 48, QByteArray(300, '\x7F')),
          "Its TIFF header claims a picture of 64 x 48 pixels, which takes at least 3182 bytes, "
          "but the file holds 410.",
          {} },
        { "a picture", sound, nullptr, { 640, 480 } },
        { "a black picture in LZW", written(black, "TIFF", 1), nullptr, { 1000, 1000 } },
        { "four grey pixels", tiff(2, 2, 4, QByteArray("\0\x40\x80\xFF", 4)), nullptr, { 2, 2 } },
    });
}

TEST(PictureClaims, Xbm)
{
    const QByteArray sound
        = written(stripes(64, 48).convertToFormat(QImage::Format_Mono), "XBM");
    const QByteArray nine = "#define t_width 9\n#define t_height 2\n"
                            "static unsigned char t_bits[] = {\n   0xff, 0x01, 0x00, 0x01 };\n";
    // Worked numbers: each hexadecimal byte holds 8 pixels, so two bytes hold 16. Rows of 9 pixels
    // take two bytes each, so with three bytes the first row's 9 and 8 of the second make 17 of
    // the 18 claimed.
    expectRows({
        { "two bytes that claim 5000 x 5000 pixels",
          "#define x_width 5000\n#define x_height 5000\nstatic char x_bits[] = {\n0x00, 0x01 };\n",
          "Its XBM header claims a picture of 5000 x 5000 pixels, but its hexadecimal bytes hold "
          "16 of them.",
          {} },
        { "a picture cut in half",
          sound.left(sound.size() / 2),
          "Its XBM header claims a picture of 64 x 48 pixels, but its hexadecimal bytes hold ",
          {} },
        { "rows of two bytes, the last byte missing",
          QByteArray(nine).replace(", 0x01 }", " }"),
          "Its XBM header claims a picture of 9 x 2 pixels, but its hexadecimal bytes hold 17 of "
          "them.",
          {} },
        { "a picture", sound, nullptr, { 64, 48 } },
        { "rows of two bytes", nine, nullptr, { 9, 2 } },
    });
}

// The JPEG decoder says that it made up what was missing only in Qt's log: what it says there
// is caught on each thread that decodes, for that thread's picture alone, and Qt's message
// handler is the one it was once no picture is decoded. What is not caught would reach the
// handler of these tests, which fails the test.
TEST(ReadPicture, TheDecodersWordsAreCaughtOnTheThreadThatDecodes)
{
    const QByteArray jpeg = noisyJpeg();
    const QByteArray cut = jpeg.left(jpeg.size() / 2);
    // Installing nullptr returns the current handler and puts Qt's default in its place;
    // installing it again restores it and keeps it for the comparison at the end.
    const QtMessageHandler before = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(before);

    constexpr int Threads = 8;
    std::vector<QStringList> said(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 10; ++round) {
                QString why;
                // Alternating whole and cut data by thread and round runs sound and damaged
                // decodes side by side, so a message caught for one picture but reported with
                // another would show as a wrong entry.
                const bool whole = (t + round) % 2 == 0;
                const QImage image = PictureFile::decode(whole ? jpeg : cut, why);
                // said[t] is appended to only by thread t, and the vector was sized before any
                // thread started.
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
    // Installing before again returns the handler then in place, so equality shows that decoding
    // left Qt's handler as it found it.
    EXPECT_EQ(qInstallMessageHandler(before), before);
}

} // namespace
