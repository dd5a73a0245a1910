/*
 * Checks the bundled interface pictures at three levels. First the files themselves: format read
 * from content, size, no alpha, and white around the marker heads. Then the accessor functions
 * listed in cases, which load each file once from the folder named by LUMIVOX_RESOURCES and keep
 * it. Last, BundlePicture objects, which try a missing or unreadable file again at each call and
 * keep whatever they first loaded. The cases table drives every table-wide test, so a picture
 * absent from it is checked by none of them. The accessors' pictures persist for the whole run,
 * while the BundlePicture tests build fresh objects against a temporary folder.
 */
#include "uikit/BundlePictures.h"
#include "platform/AppFolders.h"
#include "support/EnvironmentGuard.h"
#include "uikit/BundlePicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One bundled picture: its accessor, the file it comes from in the resources folder, and what that
// file must hold. marker says the program shows the file's pure white as transparent, so marker
// pictures must come out with an alpha channel and all others without one.
struct Case
{
    const char *name;
    // Returns a reference to a slot that outlives the call; the BundlePictures test compares these
    // references by address to show that each call hands back the same pixmap.
    const QPixmap &(*accessor)();
    const char *fileName;
    // Expected pixel size, checked on the file and on the loaded pixmap alike.
    QSize size;
    const char *format; // as the image reader names it, found from the content
    bool marker;
};

// One picture a line.
// clang-format off
const Case cases[] = {
    {"icoButtonNormal", &icoButtonNormal, "ButtonBackground.png", {32, 25}, "png", false},
    {"icoButtonOver", &icoButtonOver, "ButtonBackground (Over).png", {32, 25}, "png", false},
    {"icoButtonSelected", &icoButtonSelected, "ButtonBackground (Selected).png", {32, 25}, "png", false},
    {"icoDeleteNormal", &icoDeleteNormal, "Delete (Normal).bmp", {32, 25}, "bmp", false},
    {"icoDeleteOver", &icoDeleteOver, "Delete (Over).bmp", {32, 25}, "bmp", false},
    {"icoDeleteSelected", &icoDeleteSelected, "Delete (Selected).bmp", {32, 25}, "bmp", false},
    {"icoPointerNormal", &icoPointerNormal, "Pointer (Normal).bmp", {32, 25}, "bmp", false},
    {"icoPointerOver", &icoPointerOver, "Pointer (Over).bmp", {32, 25}, "bmp", false},
    {"icoPointerSelected", &icoPointerSelected, "Pointer (Selected).bmp", {32, 25}, "bmp", false},
    {"icoColorFadeNormal", &icoColorFadeNormal, "ColorFade (Normal).bmp", {32, 25}, "bmp", false},
    {"icoColorFadeOver", &icoColorFadeOver, "ColorFade (Over).bmp", {32, 25}, "bmp", false},
    {"icoColorFadeSelected", &icoColorFadeSelected, "ColorFade (Selected).bmp", {32, 25}, "bmp", false},
    {"icoSoundNormal", &icoSoundNormal, "Sound (Normal).bmp", {32, 25}, "bmp", false},
    {"icoSoundOver", &icoSoundOver, "Sound (Over).bmp", {32, 25}, "bmp", false},
    {"icoSoundSelected", &icoSoundSelected, "Sound (Selected).bmp", {32, 25}, "bmp", false},
    {"icoBackgroundNormal", &icoBackgroundNormal, "Background (Normal).bmp", {32, 25}, "bmp", false},
    {"icoBackgroundOver", &icoBackgroundOver, "Background (Over).bmp", {32, 25}, "bmp", false},
    {"icoBackgroundSelected", &icoBackgroundSelected, "Background (Selected).bmp", {32, 25}, "bmp", false},
    {"icoCameraNormal", &icoCameraNormal, "Camera (Normal).bmp", {32, 25}, "bmp", false},
    {"icoCameraOver", &icoCameraOver, "Camera (Over).bmp", {32, 25}, "bmp", false},
    {"icoCameraSelected", &icoCameraSelected, "Camera (Selected).bmp", {32, 25}, "bmp", false},
    {"ico3DimageNormal", &ico3DimageNormal, "3Dimage (Normal).bmp", {32, 25}, "bmp", false},
    {"ico3DimageOver", &ico3DimageOver, "3Dimage (Over).bmp", {32, 25}, "bmp", false},
    {"ico3DimageSelected", &ico3DimageSelected, "3Dimage (Selected).bmp", {32, 25}, "bmp", false},
    {"icoHandNormal", &icoHandNormal, "Hand (Normal).bmp", {32, 25}, "bmp", false},
    {"icoHandOver", &icoHandOver, "Hand (Over).bmp", {32, 25}, "bmp", false},
    {"icoHandSelected", &icoHandSelected, "Hand (Selected).bmp", {32, 25}, "bmp", false},
    {"ico2DimageNormal", &ico2DimageNormal, "2Dimage (Normal).bmp", {32, 25}, "bmp", false},
    {"ico2DimageOver", &ico2DimageOver, "2Dimage (Over).bmp", {32, 25}, "bmp", false},
    {"ico2DimageSelected", &ico2DimageSelected, "2Dimage (Selected).bmp", {32, 25}, "bmp", false},
    {"lesszoom", &lesszoom, "less zoom.bmp", {16, 16}, "bmp", false},
    {"morezoom", &morezoom, "more zoom.bmp", {16, 16}, "bmp", false},
    {"markergreen", &markergreen, "markergreen.tiff", {11, 12}, "tiff", true},
    {"markerred", &markerred, "markerred.tiff", {11, 12}, "tiff", true},
    {"markeryellowhorizontal", &markeryellowhorizontal, "markeryellowhorizontal.tiff", {12, 11}, "tiff", true},
    {"markeryellowvertical", &markeryellowvertical, "markeryellowvertical.tiff", {11, 12}, "tiff", true},
    {"foldico", &foldico, "foldico", {16, 16}, "png", false},
    {"fileico", &fileico, "fileico", {16, 16}, "png", false},
    {"appico", &appico, "appico", {16, 16}, "png", false},
    {"loading", &loading, "loading.bmp", {640, 480}, "bmp", false},
};
// clang-format on

QString sourceResources()
{
    // LUMIVOX_SOURCE_RESOURCES is a string macro from the build naming the resources folder in the
    // source tree; the BuildTree test compares its files with the copies the build places.
    return QStringLiteral(LUMIVOX_SOURCE_RESOURCES);
}

// The folder whose files are checked: the committed ones, or a generator run's when the build
// checks that the generator still draws every picture.
QString folderUnderTest()
{
    // An unset variable and an empty one both give an empty string, and either falls back to the
    // source folder.
    const QString generated = qEnvironmentVariable("LUMIVOX_PICTURE_FOLDER");
    return generated.isEmpty() ? sourceResources() : generated;
}

bool isWhite(QRgb pixel)
{
    // Alpha is masked off, so only red, green and blue decide: 0xFFFFFFFF and 0x00FFFFFF are
    // white, while qRgb(254, 255, 255), masked to 0xFEFFFF, is not.
    return (pixel & 0xffffff) == 0xffffff;
}

// Marker pictures show nothing where their file is white and everything else fully; the other
// pictures are opaque everywhere.
void expectTransparencyOfFile(const QPixmap &picture, const QImage &file, bool marker)
{
    // Converting to ARGB32 gives every shown picture one layout, so qAlpha reads 255 for pictures
    // without an alpha channel and the colour comparison does not depend on the pixmap's own
    // format.
    const QImage shown = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // ASSERT returns from this helper only and the caller goes on; stopping here keeps the loops
    // below from reading past the smaller image.
    ASSERT_EQ(shown.size(), file.size());
    int transparent = 0;
    for (int y = 0; y < file.height(); ++y) {
        for (int x = 0; x < file.width(); ++x) {
            const bool white = isWhite(file.pixel(x, y));
            const int alpha = qAlpha(shown.pixel(x, y));
            if (marker && white) {
                EXPECT_EQ(alpha, 0) << "at " << x << ", " << y;
                ++transparent;
            } else {
                EXPECT_EQ(alpha, 255) << "at " << x << ", " << y;
                // Where the picture is opaque its colour must equal the file's exactly: loading
                // may add transparency but must not alter a colour.
                EXPECT_EQ(shown.pixel(x, y) & 0xffffff, file.pixel(x, y) & 0xffffff);
            }
        }
    }
    // Together with the white corner checked on each marker file, this count keeps a marker that
    // came out fully opaque from passing.
    if (marker) {
        EXPECT_GT(transparent, 0) << "a marker's head must leave its corners free";
    }
}

TEST(PictureFiles, EachHasTheFormatOfItsNameAndItsSize)
{
    const QDir folder(folderUnderTest());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName);
        QImageReader reader(folder.filePath(QString::fromUtf8(c.fileName)));
        // The format comes from the bytes, not the extension, so foldico, fileico and appico,
        // which have none, still read as png, and a file whose extension names another format
        // fails the format check.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
        EXPECT_EQ(image.size(), c.size);
        // The files carry no alpha; the markers' transparency is made by the program when it loads
        // them.
        EXPECT_FALSE(image.hasAlphaChannel());
        if (c.marker) {
            // Each head is white around its shape and holds no white inside it, or the program
            // would punch holes in it.
            EXPECT_TRUE(isWhite(image.pixel(0, 0)));
            // (5, 5) lies inside every marker, since all of them are 11 x 12 or 12 x 11 pixels.
            EXPECT_FALSE(isWhite(image.pixel(5, 5)));
        }
    }
}

// The accessors' slots live for the whole run, so one test walks them through their states in
// order: no folder, a folder without the files, the real folder, then a folder without the files
// again.
TEST(BundlePictures, EachLoadsOnceFromTheResourcesFolder)
{
    // Constructed before empty, so it is destroyed after it; the test sets LUMIVOX_RESOURCES four
    // times below.
    EnvironmentGuard resources("LUMIVOX_RESOURCES");
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());

    // A folder that does not exist gives a null pixmap for each accessor; the successful load
    // further down shows that this failure was not kept.
    qputenv("LUMIVOX_RESOURCES", QDir(empty.path()).filePath("missing").toUtf8());
    for (const Case &c : cases)
        EXPECT_TRUE(c.accessor().isNull()) << c.name;
    // An existing folder without the files gives null for each as well.
    qputenv("LUMIVOX_RESOURCES", empty.path().toUtf8());
    for (const Case &c : cases)
        EXPECT_TRUE(c.accessor().isNull()) << c.name;

    qputenv("LUMIVOX_RESOURCES", sourceResources().toUtf8());
    const QDir source(sourceResources());
    // Filled in cases order, so index i in the last loop belongs to cases[i].
    QList<qint64> loadedKeys;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPixmap &first = c.accessor();
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.size(), c.size);
        // Only marker pictures gain an alpha channel when loaded.
        EXPECT_EQ(first.hasAlphaChannel(), c.marker);
        expectTransparencyOfFile(
            first, QImage(source.filePath(QString::fromUtf8(c.fileName))), c.marker);
        // The key is taken before the second call: `first` refers to the slot itself.
        const qint64 key = first.cacheKey();
        const QPixmap &second = c.accessor();
        // Same address: the accessor returns its stored slot, not a fresh pixmap.
        EXPECT_EQ(&second, &first);
        EXPECT_EQ(second.cacheKey(), key);
        loadedKeys.append(key);
    }

    // Once loaded, a picture no longer needs its file.
    qputenv("LUMIVOX_RESOURCES", empty.path().toUtf8());
    for (qsizetype i = 0; i < loadedKeys.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Unchanged keys show that no accessor reloaded or cleared its picture, although the
        // folder now lacks every file.
        EXPECT_EQ(cases[i].accessor().cacheKey(), loadedKeys[i]);
    }
}

// Each test gets its own temporary folder as LUMIVOX_RESOURCES, so a BundlePicture made in the
// test resolves its file name there, and the test decides which files exist and what they hold.
class BundlePictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        qputenv("LUMIVOX_RESOURCES", m_folder.path().toUtf8());
    }

    QString pathOf(const QString &fileName) const
    {
        return QDir(m_folder.path()).filePath(fileName);
    }

    // Copies a source resource into the temporary folder, possibly under another name. QFile::copy
    // returns false when the target already exists, which is why the tests remove the target
    // first.
    bool copyFromSource(const char *sourceName, const QString &fileName) const
    {
        return QFile::copy(QDir(sourceResources()).filePath(QString::fromUtf8(sourceName)),
                           pathOf(fileName));
    }

private:
    // Declared before m_folder, so it is constructed first and destroyed last, after the folder is
    // gone.
    EnvironmentGuard m_resources { "LUMIVOX_RESOURCES" };
    QTemporaryDir m_folder;
};

TEST_F(BundlePictureTest, AFileThatComesLaterIsLoadedAtTheNextCall)
{
    const struct
    {
        const char *fileName;
        QByteArray earlierContent; // empty: no file at all
    } rows[] = {
        { "foldico", {} },
        { "less zoom.bmp", {} },
        { "markerred.tiff", {} },
        { "Pointer (Over).bmp", "not a picture" },
    };
    // Each object is made before its file appears, asked twice while the file is absent or
    // unreadable, and once after the real file is copied in. The second null shows a failure is
    // tried again rather than kept; the last call shows the retry succeeds.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fileName);
        const QString fileName = QString::fromUtf8(row.fileName);
        BundlePicture picture(fileName);
        if (!row.earlierContent.isEmpty()) {
            QFile file(pathOf(fileName));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.earlierContent);
        }
        EXPECT_TRUE(picture.picture().isNull());
        EXPECT_TRUE(picture.picture().isNull());

        // The result is ignored because the row may have left no file; the copy below would fail
        // on an existing target.
        QFile::remove(pathOf(fileName));
        ASSERT_TRUE(copyFromSource(row.fileName, fileName));
        EXPECT_FALSE(picture.picture().isNull());
    }
}

TEST_F(BundlePictureTest, TheLoadedPictureIsKeptWhenItsFileChangesOrGoes)
{
    ASSERT_TRUE(copyFromSource("appico", "appico"));
    BundlePicture picture(QStringLiteral("appico"));
    const QPixmap &loaded = picture.picture();
    ASSERT_FALSE(loaded.isNull());
    const qint64 key = loaded.cacheKey();

    ASSERT_TRUE(QFile::remove(pathOf("appico")));
    // loading.bmp is 640 x 480, so the 16 x 16 size below shows the pixmap was not reloaded from
    // the replaced file.
    ASSERT_TRUE(copyFromSource("loading.bmp", "appico"));
    EXPECT_EQ(&picture.picture(), &loaded);
    EXPECT_EQ(picture.picture().cacheKey(), key);
    EXPECT_EQ(picture.picture().size(), QSize(16, 16));

    ASSERT_TRUE(QFile::remove(pathOf("appico")));
    EXPECT_EQ(picture.picture().cacheKey(), key);
}

TEST_F(BundlePictureTest, OnlyPureWhiteTurnsTransparent)
{
    // Pure white, two whites off by one in red or in blue, and three other colours. Only the first
    // may turn transparent under WhiteIsTransparent, and it also supplies the one transparent
    // pixel that expectTransparencyOfFile requires of a marker.
    const QRgb colours[] = { qRgb(255, 255, 255), qRgb(254, 255, 255), qRgb(255, 255, 254),
                             qRgb(0, 0, 0),       qRgb(0, 102, 0),     qRgb(229, 72, 77) };
    const int count = int(std::size(colours));
    QImage source(count, 1, QImage::Format_RGB32);
    for (int x = 0; x < count; ++x)
        source.setPixel(x, 0, colours[x]);
    ASSERT_TRUE(source.save(pathOf("probe.tiff"), "TIFF"));

    BundlePicture marker(QStringLiteral("probe.tiff"),
                         BundlePicture::Transparency::WhiteIsTransparent);
    // Both objects read the same file; with the default transparency every pixel stays opaque and
    // no alpha channel is added.
    BundlePicture plain(QStringLiteral("probe.tiff"));
    ASSERT_FALSE(marker.picture().isNull());
    ASSERT_FALSE(plain.picture().isNull());
    expectTransparencyOfFile(marker.picture(), source, true);
    expectTransparencyOfFile(plain.picture(), source, false);
    EXPECT_FALSE(plain.picture().hasAlphaChannel());
}

TEST(BuildTree, ThePicturesLieBesideThePrograms)
{
    EnvironmentGuard resources("LUMIVOX_RESOURCES");
    EnvironmentGuard application("LUMIVOX_APP_FOLDER");
    qunsetenv("LUMIVOX_RESOURCES");
    qunsetenv("LUMIVOX_APP_FOLDER");
    // Both variables are cleared before AppFolders is asked for the folder. Each file in cases
    // must then open there and match its source copy byte for byte; a file that will not open
    // stops the test at its ASSERT.
    const QDir copied(AppFolders::resourcesFolder());
    const QDir source(sourceResources());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName);
        QFile copy(copied.filePath(QString::fromUtf8(c.fileName)));
        QFile original(source.filePath(QString::fromUtf8(c.fileName)));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), original.readAll());
    }
}

} // namespace
