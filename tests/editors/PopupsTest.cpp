/*
 * Checks the two popup families of the section editors. Code popups for blending and alpha list
 * fixed labels whose row index is the code, and select no row for a code without one. Asset popups
 * list the files of their kinds below the data folder's own pool folder, which EditorFixture lays
 * out in a temporary folder before each init. The tests fix the order of the rows, when a popup is
 * enabled, what a second init keeps selected, the signals it sends, and how selectText matches a
 * stored text.
 */
#include "EditorFixture.h"

#include "editors/mnuAlpha.h"
#include "editors/mnuBlending.h"
#include "editors/mnuCamera.h"
#include "editors/mnuGraphic.h"
#include "editors/mnuImageParams.h"
#include "editors/mnuSound.h"
#include "model/Files.h"

#include <QSignalSpy>

#include <climits>
#include <functional>

namespace {

// Collects the item texts in row order.
QStringList rowsOf(const QComboBox &popup)
{
    QStringList rows;
    for (int i = 0; i < popup.count(); ++i)
        rows.append(popup.itemText(i));
    return rows;
}

TEST(CodePopups, EachRowIsItsCodeAndTheFirstIsSelected)
{
    struct Case
    {
        const char *name;
        std::function<CodePopup *()> make;
        QStringList labels;
    };
    // Row i carries the label of code i, so walking the codes from 0 checks setCode and code
    // against the labels; a fresh popup is on code 0.
    const Case cases[] = {
        { "blending",
          [] { return new mnuBlending; },
          { "Zeroes",
            "Ones",
            "Source Color",
            "One minus Source Color",
            "Destination Color",
            "One minus Destination Color",
            "Source Alpha",
            "One minus Source Alpha",
            "Destination Alpha",
            "One minus Destination Alpha",
            "Source Alpha Saturate" } },
        { "alpha",
          [] { return new mnuAlpha; },
          { "Never",
            "Less",
            "Equal",
            "Less or Equal",
            "Greater",
            "Not Equal",
            "Greater or Equal",
            "Always" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CodePopup> popup(c.make());
        EXPECT_EQ(rowsOf(*popup), c.labels);
        EXPECT_EQ(popup->code(), 0);
        for (int code = 0; code < c.labels.size(); ++code) {
            popup->setCode(code);
            EXPECT_EQ(popup->currentText(), c.labels.at(code));
            EXPECT_EQ(popup->code(), code);
        }
    }
}

TEST(CodePopups, ACodeWithoutARowSelectsNone)
{
    // Blending has 11 rows, codes 0 to 10, so 11 and beyond, like any negative, have no row.
    const int codes[] = { -1, 11, 12, -2, INT_MIN, INT_MAX };
    for (int code : codes) {
        SCOPED_TRACE(code);
        mnuBlending popup;
        // Selecting code 4 first shows that a code without a row clears an earlier selection
        // rather than leaving it, while the rows stay as they were.
        popup.setCode(4);
        popup.setCode(code);
        EXPECT_EQ(popup.currentIndex(), -1);
        EXPECT_EQ(popup.code(), std::nullopt);
        EXPECT_EQ(popup.count(), 11);
    }
    // Alpha has 8 rows, so 8 selects none and 7, its last, is "Always".
    mnuAlpha alpha;
    alpha.setCode(8);
    EXPECT_EQ(alpha.code(), std::nullopt);
    alpha.setCode(7);
    EXPECT_EQ(alpha.currentText(), QLatin1String("Always"));
}

class AssetPopups : public EditorFixture
{
};

enum Kind { Graphic, Sound, Camera, ImageParams };

// Builds the popup of the given kind; the trailing nullptr only covers a value outside the enum.
std::unique_ptr<AssetPopup> make(Kind kind)
{
    switch (kind) {
    case Graphic:
        return std::make_unique<mnuGraphic>();
    case Sound:
        return std::make_unique<mnuSound>();
    case Camera:
        return std::make_unique<mnuCamera>();
    case ImageParams:
        return std::make_unique<mnuImageParams>();
    }
    return nullptr;
}

TEST_F(AssetPopups, ListTheDataFolderFilesOfTheirKindsByPoolPath)
{
    struct Case
    {
        const char *name;
        Kind kind;
        QStringList files; // below the data folder
        QStringList rows;
    };
    // Rows are paths below pool. In the nested case "sub/POOL/z.jpg" comes first because JPEG
    // files precede PNG ones, then "a.png" and "sub/pool/a.png", while "poolside/b.png" is
    // skipped; in the first case "x.jpeg" is expected to be left out.
    const Case cases[] = {
        { "images: JPEG before PNG, extension in any case, only below a pool",
          Graphic,
          { "pool/img/a.png", "pool/b.JPG", "fonts/c.tga", "pool/x.jpeg" },
          { "b.JPG", "img/a.png" } },
        { "images: JPEG, then TGA, then PNG, whatever the folder order",
          Graphic,
          { "pool/a.png", "pool/b.tga", "pool/c.jpg", "pool/d.TGA" },
          { "c.jpg", "b.tga", "d.TGA", "a.png" } },
        { "images: one name in two folders",
          Graphic,
          { "pool/x/logo.png", "pool/y/logo.png" },
          { "x/logo.png", "y/logo.png" } },
        { "images: the path below the data folder's pool, whatever folders it passes",
          Graphic,
          { "pool/a.png", "pool/sub/pool/a.png", "pool/sub/POOL/z.jpg", "poolside/b.png" },
          { "sub/POOL/z.jpg", "a.png", "sub/pool/a.png" } },
        { "images: a folder named as the pool in another case is not the pool",
          Graphic,
          { "Pool/a.png", "POOL/b.jpg", "x/pool/c.png" },
          {} },
        { "sounds: MP3 before OGG",
          Sound,
          { "pool/a.ogg", "pool/b.MP3", "pool/music/c.mp3", "pool/d.wav" },
          { "b.MP3", "music/c.mp3", "a.ogg" } },
        { "cameras: both extensions in one walk",
          Camera,
          { "pool/cameras/fly.camera", "pool/cameras/default.cam", "pool/cam.txt", "pool/camera" },
          // A name without "." is its own extension.
          { "camera", "cameras/default.cam", "cameras/fly.camera" } },
        { "paths: both extensions in one walk",
          ImageParams,
          { "pool/paths/default.pth", "pool/paths/b.PATH", "pool/paths/c.pth.bak" },
          { "paths/b.PATH", "paths/default.pth" } },
        { "images: none", Graphic, { "pool/a.mp3" }, {} },
        { "sounds: none", Sound, { "pool/a.png" }, {} },
        { "cameras: none", Camera, {}, {} },
        { "paths: none", ImageParams, { "paths/outside.pth" }, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // layOut empties the data folder first, so each case sees only its own files.
        layOut(c.files);
        const std::unique_ptr<AssetPopup> popup = make(c.kind);
        popup->init(*demo);
        EXPECT_EQ(rowsOf(*popup), c.rows);
        // A popup is enabled only when it has rows.
        EXPECT_EQ(popup->isEnabled(), !c.rows.isEmpty());
        // The image popup leaves the choice to its owner; the others start on their first row.
        const int selected = c.rows.isEmpty() || c.kind == Graphic ? -1 : 0;
        EXPECT_EQ(popup->currentIndex(), selected);
    }
}

TEST_F(AssetPopups, AProjectWithoutADataFolderGivesNoRows)
{
    // A classDemo with no data folder set gives each kind no rows, a disabled popup and no
    // selection.
    const classDemo bare;
    for (Kind kind : { Graphic, Sound, Camera, ImageParams }) {
        SCOPED_TRACE(kind);
        const std::unique_ptr<AssetPopup> popup = make(kind);
        popup->init(bare);
        EXPECT_EQ(popup->count(), 0);
        EXPECT_FALSE(popup->isEnabled());
        EXPECT_EQ(popup->currentIndex(), -1);
    }
}

TEST_F(AssetPopups, AnotherFillListsTheFolderAfreshAndKeepsTheChosenFile)
{
    struct Case
    {
        const char *name;
        Kind kind;
        QStringList before; // files at the first fill
        const char *chosen; // selected between the fills; nullptr: nothing chosen
        QStringList added, removed; // between the fills
        QStringList rows; // after the second fill
        const char *selected; // after the second fill; "" for none
        int reports; // selection signals of the second fill
    };
    // The second init reports once when the selected row's index changes, even if its text stays,
    // as for m.png moving from row 0 to row 1, and not at all when the choice stays put; a chosen
    // image that is gone leaves no selection, while a vanished sound falls back to the first row,
    // as does a camera file appearing in an empty popup.
    const Case cases[] = {
        { "unchanged folder: same rows, same choice, no signal",
          Graphic,
          { "pool/a.jpg", "pool/b.png" },
          "b.png",
          {},
          {},
          { "a.jpg", "b.png" },
          "b.png",
          0 },
        { "nothing chosen stays nothing",
          Graphic,
          { "pool/a.jpg" },
          nullptr,
          {},
          {},
          { "a.jpg" },
          "",
          0 },
        { "the chosen row moves down",
          Graphic,
          { "pool/m.png" },
          "m.png",
          { "pool/a.jpg" },
          {},
          { "a.jpg", "m.png" },
          "m.png",
          1 },
        { "the chosen image is gone: none",
          Graphic,
          { "pool/a.jpg", "pool/b.png" },
          "b.png",
          {},
          { "pool/b.png" },
          { "a.jpg" },
          "",
          1 },
        { "the chosen sound is gone: the first row",
          Sound,
          { "pool/a.mp3", "pool/b.ogg" },
          "b.ogg",
          {},
          { "pool/b.ogg" },
          { "a.mp3" },
          "a.mp3",
          1 },
        { "a file appears in an empty popup",
          Camera,
          {},
          nullptr,
          { "pool/default.cam" },
          {},
          { "default.cam" },
          "default.cam",
          1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        layOut(c.before);
        const std::unique_ptr<AssetPopup> popup = make(c.kind);
        popup->init(*demo);
        if (c.chosen) {
            // The chosen file must be found by its text before the folder changes.
            ASSERT_TRUE(popup->selectText(QString::fromUtf8(c.chosen)));
        }
        put(c.added);
        // Removed files are deleted from disk between the fills, their paths taken below the data
        // folder.
        for (const QString &path : c.removed)
            Files::deleteFile(FolderItem(demo->GetDataFolder().absolutePath() + u'/' + path));
        // The spies start after the first fill and the selection, so they count only what the
        // second init sends.
        QSignalSpy indexSignals(popup.get(), &QComboBox::currentIndexChanged);
        QSignalSpy textSignals(popup.get(), &QComboBox::currentTextChanged);
        popup->init(*demo);
        EXPECT_EQ(rowsOf(*popup), c.rows);
        EXPECT_EQ(popup->currentText(), QString::fromUtf8(c.selected));
        EXPECT_EQ(popup->isEnabled(), !c.rows.isEmpty());
        EXPECT_EQ(indexSignals.count(), c.reports);
        EXPECT_EQ(textSignals.count(), c.reports);
        // When a change is reported, the index sent is the one now selected.
        if (c.reports == 1) {
            EXPECT_EQ(indexSignals.first().first().toInt(), popup->currentIndex());
        }
    }
}

TEST_F(AssetPopups, OnlyTheDataFoldersOwnPoolIsListed)
{
    // The data folder of an application folder that lies in a folder named "Pool".
    demo->SetDataFolder(
        FolderItem(folder.path()).child(QStringLiteral("Pool/app/Engines/Marovin/data_1")));
    // The data folder lies below a folder named Pool; fonts/font.tga outside the inner pool is
    // skipped, while pool/fonts/font.tga is listed as "fonts/font.tga".
    layOut({ "fonts/font.tga",
             "pool/fonts/font.tga",
             "pool/a.mp3",
             "pool/cameras/default.cam",
             "pool/paths/default.pth" });
    // These four files sit directly in the outer Pool, one for each kind, so that listing anything
    // above the data folder would show in the rows.
    for (const char *name : { "x.tga", "a.mp3", "b.cam", "c.pth" })
        ASSERT_TRUE(FolderFiles::put(
            FolderItem(folder.filePath(QStringLiteral("Pool/") + QLatin1String(name))), {}));
    const struct Case
    {
        Kind kind;
        QStringList rows;
    } cases[] = {
        { Graphic, { "fonts/font.tga" } },
        { Sound, { "a.mp3" } },
        { Camera, { "cameras/default.cam" } },
        { ImageParams, { "paths/default.pth" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const std::unique_ptr<AssetPopup> popup = make(c.kind);
        popup->init(*demo);
        EXPECT_EQ(rowsOf(*popup), c.rows);
    }
}

TEST_F(AssetPopups, AStoredTextSelectsItsRowOrNone)
{
    // put adds these files to the data folder without emptying it first.
    put({ "pool/a.png", "pool/Logo.png", "pool/sub/pool/a.png" });
    struct Case
    {
        const char *text;
        bool found;
        int selected;
    };
    // Each from the selection the one before left.
    const Case cases[] = {
        { "Logo.png", true, 0 },
        // Not listed: no row, so that the stored text is not replaced by the row shown.
        { "logo.png", false, -1 },
        { "a.png", true, 1 },
        { "a.png ", false, -1 },
        { "sub/pool/a.png", true, 2 },
        // A fresh section's empty text leaves the selection as it is.
        { "", false, 2 },
        { "/Logo.png", false, -1 },
        { "", false, -1 },
    };
    mnuGraphic popup;
    popup.init(*demo);
    // Folders list their items in name order, capitals first.
    ASSERT_EQ(rowsOf(popup), QStringList({ "Logo.png", "a.png", "sub/pool/a.png" }));
    // Matching is exact: a different case, a trailing space or a leading slash finds no row and
    // clears the selection, while an empty text leaves whatever is selected, including no row.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(popup.selectText(QString::fromUtf8(c.text)), c.found);
        EXPECT_EQ(popup.currentIndex(), c.selected);
    }
}

} // namespace
