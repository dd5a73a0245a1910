/*
 * Tests the singleton Loader Settings window: its layout, how it shows a project's loading screen,
 * what OK and Return store and what Cancel, Escape and the close box leave alone, retargeting on a
 * second init, and the preview's mouse handling and decoding on another thread. Projects come from
 * makeProject, with pool and data folders inside the fixture's temporary folder. A file appears in
 * the graphic popups once it also has a copy in the data folder. Each open first flushes deferred
 * deletes, then inits, waits for the window to be exposed, and waits in settle() until the
 * PictureLoader child is idle. Bar coordinates are fractions of the picture, with y counted up
 * from the picture's bottom.
 */
#include "settings/wndLoaderSettings.h"
#include "SettingsWindowTesting.h"
#include "editors/ColorSelector.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "project/ProjectSession.h"
#include "settings/ClassCanvasPreview.h"
#include "support/FolderFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/ThreadPoolHold.h"
#include "trace/DebugTrace.h"
#include "uikit/PictureLoader.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace SettingsWindowTesting;

// Pixels of the preview outside the picture compare equal to this.
constexpr QRgb Background = 0xFF2D2D2D; // RGB(45, 45, 45)

// A project as New Project makes it that also tells which coordinates OK handed it, before it
// kept them to three decimals, and that can carry a border rectangle, which no setter sets.
class WatchedProject : public classDemo
{
public:
    // okCoords returns this after clicking OK, so a test can check the exact floats OK handed
    // over.
    Coords handedCoords {};
    // Zero-initialized, so by default the border has no width or height at the picture's
    // bottom-left corner; tests assign it directly.
    Coords border {};

    void SetLoaderBarCoords(float x1, float y1, float x2, float y2) override
    {
        handedCoords = { x1, y1, x2, y2 };
        // Forwards the call so the stored coordinates and the project file change as they would
        // for a plain classDemo.
        classDemo::SetLoaderBarCoords(x1, y1, x2, y2);
    }
    const Coords &GetLoaderBarBorderCoords() const override { return border; }
};

// The Loader Settings window opened as the project window opens it, on projects whose pool and
// data folders lie in the test's own folder.
class LoaderSettings : public ::testing::Test
{
protected:
    void TearDown() override { delete wndLoaderSettings::instance(); }

    // Each name gives its own subfolder, so the cases within one test never see each other's
    // files. The two defaults are applied in the same order New Project uses.
    std::shared_ptr<WatchedProject> makeProject(const QString &name = QStringLiteral("project"))
    {
        auto project = std::make_shared<WatchedProject>();
        ProjectSession::setDefaultSettings(*project);
        ProjectSession::setDefaultLoadingScreen(*project);
        project->SetPoolFolder(FolderItem(folder.filePath(name + QStringLiteral("/pool"))));
        project->SetDataFolder(FolderItem(folder.filePath(name + QStringLiteral("/data"))));
        return project;
    }

    // A file in the project's pool, whose copy in the data folder puts it among the popups' rows.
    static void addFile(const classDemo &project, const QString &path, const QByteArray &bytes)
    {
        // A failed ASSERT inside this helper returns only from the helper, and the test goes on.
        // The data copy is empty because only its presence matters; the pool copy holds the bytes
        // that the preview reads.
        ASSERT_TRUE(FolderFiles::put(project.GetPoolFolderItem(path), bytes));
        ASSERT_TRUE(FolderFiles::put(project.GetDataFolderItem(path), {}));
    }
    static void addPicture(const classDemo &project, const QString &path, const QImage &picture)
    {
        addFile(project, path, {});
        // Overwrites the pool copy that addFile left empty; QImage::save picks the format from the
        // file's suffix.
        ASSERT_TRUE(picture.save(project.GetPoolFolderItem(path).absolutePath()));
    }

    // The open window, or a new one once a closed one is gone.
    wndLoaderSettings *open(const std::shared_ptr<classDemo> &project)
    {
        // A window closed by OK or Cancel is deleted only when deferred deletes are processed.
        // Flushing them first makes instance() give a new window rather than the closing one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wndLoaderSettings *window = wndLoaderSettings::instance();
        window->init(project);
        // Unlike the demo window, this one is not shown by the test, so init alone must show it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        settle();
        return window;
    }

    // Waits until the preview shows the picture that the window asked for last, which is
    // decoded on another thread.
    static void settle()
    {
        // QPointer lets the wait end if the loader is deleted while the test waits, such as when
        // the window closes.
        const QPointer<PictureLoader> loader
            = wndLoaderSettings::instance()->findChild<PictureLoader *>();
        ASSERT_FALSE(loader.isNull());
        // Gives the background decode up to a minute.
        EXPECT_TRUE(QTest::qWaitFor([&loader] { return !loader || !loader->isLoading(); }, 60000));
    }

    template<typename T> static T *control(const char *name)
    {
        // A missing control is reported by name but still returned as null.
        T *found = wndLoaderSettings::instance()->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static ClassCanvasPreview *preview() { return control<ClassCanvasPreview>("cnvPreview"); }
    static QComboBox *popup(const char *name) { return control<QComboBox>(name); }
    // Grabbing renders the preview into an image, so pixel coordinates are the preview's own, with
    // (0, 0) at its top-left.
    static QImage shown() { return preview()->grab().toImage(); }
    static Qt::CursorShape cursor() { return preview()->cursor().shape(); }
    static void click(const char *control)
    {
        QTest::mouseClick(LoaderSettings::control<QWidget>(control), Qt::LeftButton);
        // A click may ask for another picture, so each click waits for the load to finish before
        // the test looks at the preview.
        settle();
    }
    static void keys(const char *control, Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(LoaderSettings::control<QWidget>(control), key);
        settle();
    }
    // The mouse over the preview with no button held. A move to where the mouse already is
    // sends nothing, so it comes from beside the point then.
    static void hover(QPoint at)
    {
        // Compares in global coordinates, since QCursor::pos() is global.
        if (QCursor::pos() == preview()->mapToGlobal(at))
            QTest::mouseMove(preview(), at + QPoint(1, 1));
        QTest::mouseMove(preview(), at);
    }
    // A press at the first point, drag steps through the others, the release at the last.
    static void drag(const QList<QPoint> &path)
    {
        // With a single point, press and release fall on the same spot and no move is sent; a path
        // whose two points are equal sends one move to the press point.
        QTest::mousePress(preview(), Qt::LeftButton, {}, path.first());
        for (const QPoint step : path.mid(1))
            QTest::mouseMove(preview(), step);
        QTest::mouseRelease(preview(), Qt::LeftButton, {}, path.last());
    }
    // The coordinates that OK hands to the project.
    std::array<float, 4> okCoords()
    {
        // OK runs before the read, so the values are those of OK's call to SetLoaderBarCoords.
        click("btnOK");
        return project->handedCoords;
    }
    // A picture of 400 x 200 as the initial graphic, with a yellow bar (0.25, 0.125, 0.75, 0.5).
    void setUpBarOverPicture()
    {
        // Worked example on the 400 x 200 picture: x runs 0.25 × 400 = 100 to 0.75 × 400 = 300.
        // Counted from the bottom, y runs from 200 × (1 − 0.5) = 100 to 200 × (1 − 0.125) = 175
        // from the top, so the bar is 200 wide and 75 high.
        project->SetLoaderBarCoords(0.25f, 0.125f, 0.75f, 0.5f);
        project->SetLoaderBarColor(1.0f, 1.0f, 0.0f);
        project->SetLoaderInitialGraphic(QStringLiteral("front.png"));
        addPicture(*project, QStringLiteral("front.png"), picture);
    }
    // That picture shown at (10, 20): the bar covers the preview's pixels from (110, 120), 200
    // wide and 75 high.
    void openWithBarOverPicture()
    {
        setUpBarOverPicture();
        open(project);
        // Without an origin the picture is drawn at the preview's (0, 0), as
        // ShowsTheStoredLoadingScreen expects; refreshPicture redraws with the new origin.
        preview()->setOrigin(10, 20);
        preview()->refreshPicture();
    }

    // Must be declared before project, whose initializer calls makeProject, and makeProject uses
    // this folder.
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    // The fixture's own project; cases that need isolation make their own under other folder
    // names.
    std::shared_ptr<WatchedProject> project = makeProject();
    const QImage picture = positionPicture(400, 200);
};

TEST_F(LoaderSettings, OpensWithItsDesignerControls)
{
    wndLoaderSettings *window = open(project);
    EXPECT_EQ(window->windowTitle(), QLatin1String("Loader Settings"));
    EXPECT_EQ(window->size(), QSize(620, 526));
    EXPECT_EQ(window->minimumSize(), QSize(500, 300));
    // Unlike the fixed Demo Settings window, this window can be resized, maximized and minimized,
    // and it is not modal.
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->findChild<QMenuBar *>(), nullptr);
    EXPECT_FALSE(window->isModal());

    struct Case
    {
        const char *name;
        QRect geometry;
    };
    const Case cases[] = {
        { "btnOK", QRect(540, 487, 69, 22) },
        { "btnCancel", QRect(459, 487, 69, 22) },
        { "popInitialGFX", QRect(359, 23, 250, 18) },
        { "popFinalGFX", QRect(359, 51, 250, 18) },
        { "sldBarAlpha", QRect(177, 29, 100, 16) },
        { "radInitial", QRect(295, 25, 58, 20) },
        { "radFinal", QRect(295, 53, 58, 20) },
        { "cnvPreview", QRect(0, 88, 620, 387) },
        { "txtBarAlpha", QRect(141, 24, 24, 20) },
        { "Slider1", QRect(177, 56, 100, 16) },
        { "StaticText8", QRect(8, 51, 38, 20) },
        { "borderColorSelector", QRect(54, 50, 40, 20) },
        { "barColorSelector", QRect(54, 22, 40, 20) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(control<QWidget>(c.name)->geometry(), c.geometry);
    }
    // The preview never takes focus, so keys sent to the controls stay with them.
    EXPECT_EQ(preview()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(control<QSlider>("Slider1")->value(), 0);

    // The labels are 10 pixels high in dark grey, the rest 12; no caption is cut.
    for (QLabel *label : window->findChildren<QLabel *>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->font().family(), QLatin1String("Helvetica"));
        EXPECT_EQ(label->font().pixelSize(), 10);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x3F, 0x3F, 0x3F));
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    }
    for (const char *name : { "btnOK", "btnCancel" }) {
        SCOPED_TRACE(name);
        auto *button = control<QAbstractButton>(name);
        EXPECT_EQ(button->font().pixelSize(), 12);
        // The 12 extra pixels leave room around a button's caption.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 12, button->width());
    }
    for (const char *name : { "radInitial", "radFinal" }) {
        SCOPED_TRACE(name);
        auto *button = control<QAbstractButton>(name);
        EXPECT_EQ(button->font().pixelSize(), 12);
        EXPECT_LE(button->sizeHint().width(), button->width());
    }
}

TEST_F(LoaderSettings, ShowsTheStoredLoadingScreen)
{
    struct Case
    {
        float alpha;
        int slider;
        const char *text;
    };
    // The slider shows the alpha times 100, truncated and capped at 100, while the label shows the
    // stored value in full, so 2.5 reads "2.5" with the slider at 100.
    const Case cases[] = {
        { 0.0f, 0, "0" },        { 1.0f, 100, "1" },
        { 0.29f, 28, "0.29" }, // a Single a little below 0.29: the slider truncates
        { 0.375f, 37, "0.375" }, { 2.5f, 100, "2.5" },
    };
    project->SetLoaderInitialGraphic(QStringLiteral("front.png"));
    project->SetLoaderFinalGraphic(QStringLiteral("images/back.png"));
    project->SetLoaderBarColor(0.2f, 0.4f, 1.0f);
    addPicture(*project, QStringLiteral("front.png"), picture);
    addPicture(*project, QStringLiteral("images/back.png"), positionPicture(30, 30));
    addFile(*project, QStringLiteral("notes.txt"), "not a picture");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alpha);
        project->SetLoaderBarAlpha(c.alpha);
        open(project);
        EXPECT_EQ(popup("popInitialGFX")->currentText(), QLatin1String("front.png"));
        EXPECT_EQ(popup("popFinalGFX")->currentText(), QLatin1String("images/back.png"));
        // The text file also has a data copy, yet the popup lists only the two pictures.
        EXPECT_EQ(popup("popInitialGFX")->count(), 2);
        EXPECT_TRUE(control<QRadioButton>("radInitial")->isChecked());
        EXPECT_FALSE(control<QRadioButton>("radFinal")->isChecked());
        // Channels map from 0..1 floats to 0..255: 0.2 gives 51 and 0.4 gives 102.
        EXPECT_EQ(control<ColorSelector>("barColorSelector")->GetColor(), RGB(51, 102, 255));
        EXPECT_EQ(control<QSlider>("sldBarAlpha")->value(), c.slider);
        EXPECT_EQ(control<QLabel>("txtBarAlpha")->text(), QLatin1String(c.text));

        // The initial graphic from its top-left corner, the dark grey beside it, the bar over it.
        EXPECT_EQ(preview()->getImageWidth(), 400);
        const QImage screen = shown();
        EXPECT_EQ(screen.pixel(1, 1), picture.pixel(1, 1));
        EXPECT_EQ(screen.pixel(399, 150), picture.pixel(399, 150));
        // Column 399 is the picture's last; column 400 is already background.
        EXPECT_EQ(screen.pixel(400, 150), Background);
        EXPECT_EQ(screen.pixel(206, 138), qRgb(51, 102, 255)) << "the middle of the bar";
        // Deleting the window makes the next case open a new one that reads the alpha again.
        delete wndLoaderSettings::instance();
    }
}

TEST_F(LoaderSettings, AStoredGraphicThatNoRowEqualsSelectsNothingAndOkKeepsIt)
{
    struct Case
    {
        const char *what;
        QStringList files;
        int rows;
    };
    const Case cases[] = {
        { "not among the rows", { "other.png", "Loadingfront.jpg" }, 2 },
        { "no rows at all", {}, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto project = makeProject(QString::fromLatin1(c.what));
        for (const QString &file : c.files)
            addPicture(*project, file, picture);
        const QByteArray before = projectBytes(*project);
        QPointer<QWidget> window = open(project);
        for (const char *name : { "popInitialGFX", "popFinalGFX" }) {
            SCOPED_TRACE(name);
            // The stored name matches no row, so nothing is selected and no picture is shown. A
            // popup with no rows is also disabled.
            EXPECT_EQ(popup(name)->currentIndex(), -1);
            EXPECT_EQ(popup(name)->count(), c.rows);
            EXPECT_EQ(popup(name)->isEnabled(), c.rows > 0);
        }
        EXPECT_EQ(preview()->getImageWidth(), -1);
        EXPECT_EQ(shown().pixel(300, 200), Background);
        click("radFinal");
        EXPECT_EQ(preview()->getImageWidth(), -1);
        click("btnOK");
        EXPECT_TRUE(closedAndGone(window));
        // OK must keep names that no row holds, rather than store the empty selection.
        EXPECT_EQ(projectBytes(*project), before);
    }
}

TEST_F(LoaderSettings, ThePreviewFollowsTheRadioButtonThatIsOn)
{
    project->SetLoaderInitialGraphic(QStringLiteral("front.png"));
    project->SetLoaderFinalGraphic(QStringLiteral("images/back.png"));
    addPicture(*project, QStringLiteral("front.png"), picture);
    addPicture(*project, QStringLiteral("images/back.png"), positionPicture(30, 30));
    addPicture(*project, QStringLiteral("other.png"), positionPicture(50, 40));
    open(project);

    // A choice in the popup whose radio button is off leaves the preview as it is.
    popup("popFinalGFX")->setFocus();
    // The rows come in name order: front.png, images/back.png, other.png. Down from
    // images/back.png reaches other.png, but the preview keeps the initial graphic while
    // radInitial is on.
    keys("popFinalGFX", Qt::Key_Down);
    EXPECT_EQ(popup("popFinalGFX")->currentText(), QLatin1String("other.png"));
    EXPECT_EQ(preview()->getImageWidth(), 400);
    click("radFinal");
    EXPECT_FALSE(control<QRadioButton>("radInitial")->isChecked());
    EXPECT_EQ(preview()->getImageWidth(), 50);
    EXPECT_EQ(shown().pixel(49, 39), positionPicture(50, 40).pixel(49, 39));
    // Now the final popup's choice shows at once, and the initial one's does not.
    keys("popFinalGFX", Qt::Key_Up);
    EXPECT_EQ(preview()->getImageWidth(), 30);
    popup("popInitialGFX")->setFocus();
    // Two steps down from front.png reach other.png; the preview still shows the final graphic, 30
    // wide, until radInitial is clicked.
    keys("popInitialGFX", Qt::Key_Down, 2);
    EXPECT_EQ(popup("popInitialGFX")->currentText(), QLatin1String("other.png"));
    EXPECT_EQ(preview()->getImageWidth(), 30);
    click("radInitial");
    EXPECT_FALSE(control<QRadioButton>("radFinal")->isChecked());
    EXPECT_EQ(preview()->getImageWidth(), 50);
    keys("popInitialGFX", Qt::Key_Up, 2);
    EXPECT_EQ(preview()->getImageWidth(), 400);

    // The popups were moved back to their first rows, so OK stores the original names.
    click("btnOK");
    EXPECT_EQ(project->GetLoaderInitialGraphic(), QLatin1String("front.png"));
    EXPECT_EQ(project->GetLoaderFinalGraphic(), QLatin1String("images/back.png"));
}

// A file the preview cannot show leaves it empty: no picture, no bar, the arrow everywhere, and
// a drag moves nothing. A file that gives no picture is named in the trace with why; a name the
// project refuses reaches no file, and nothing is traced.
TEST_F(LoaderSettings, AGraphicThatCannotBeShownLeavesThePreviewEmpty)
{
    // A folder outside the project that the pool is linked to in one case.
    QTemporaryDir outside;
    ASSERT_TRUE(picture.save(outside.filePath(QStringLiteral("escaped.png"))));
    QByteArray jpeg;
    {
        // The buffer goes out of scope here, so it is closed before jpeg is used.
        QBuffer buffer(&jpeg);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "JPG"));
    }
    struct Case
    {
        const char *what;
        std::function<void(classDemo &)> layOut;
        const char *traced; // why, in the trace; none when nothing is traced
    };
    const Case cases[] = {
        { "missing from the pool",
          [](classDemo &p) { ASSERT_TRUE(FolderFiles::put(p.GetDataFolderItem("pic.png"), {})); },
          "No such file" },
        { "not a picture",
          [](classDemo &p) { addFile(p, QStringLiteral("pic.png"), "text"); },
          "no picture in a format that is read" },
        { "a picture whose data ends long before the size its header claims",
          [](classDemo &p) {
              QFile lying(QStringLiteral(LUMIVOX_TEST_DATA "/../uikit/data/lying-size.tga"));
              ASSERT_TRUE(lying.open(QIODevice::ReadOnly));
              addFile(p, QStringLiteral("pic.png"), lying.readAll());
          },
          "TGA header claims a picture of 8192 x 8000 pixels" },
        { "a JPEG cut short",
          [&jpeg](classDemo &p) {
              // It ends where its picture data would begin.
              addFile(p, QStringLiteral("cut.jpg"), jpeg.left(jpeg.indexOf("\xFF\xDA")));
              // This case names its own file, so it replaces the pic.png set for every case.
              p.SetLoaderInitialGraphic(QStringLiteral("cut.jpg"));
          },
          "Its JPEG picture cannot be decoded" },
        // Its decoder would make up the rest of the picture in grey.
        { "a JPEG cut inside its picture data",
          [&jpeg](classDemo &p) {
              const qsizetype scan = jpeg.indexOf("\xFF\xDA");
              // Keeps the bytes up to halfway between the marker and the file's end, so the
              // picture data is half there.
              addFile(p, QStringLiteral("cut.jpg"), jpeg.left(scan + (jpeg.size() - scan) / 2));
              p.SetLoaderInitialGraphic(QStringLiteral("cut.jpg"));
          },
          "Its JPEG picture is damaged: Corrupt JPEG data: premature end of data segment." },
        { "a folder",
          [](classDemo &p) {
              ASSERT_TRUE(FolderFiles::put(p.GetDataFolderItem("pic.png"), {}));
              // The data copy makes the row, while the pool path is a folder.
              ASSERT_TRUE(p.GetPoolFolderItem(QStringLiteral("pic.png")).createAsFolder());
          },
          "folder" },
        // The pool's folder is a link to a folder outside it: the project refuses the path.
        { "through a link out of the pool",
          [&outside](classDemo &p) {
              ASSERT_TRUE(FolderFiles::put(p.GetDataFolderItem("out/escaped.png"), {}));
              p.GetPoolFolder().createAsFolder();
              ASSERT_TRUE(QFile::link(outside.path(),
                                      p.GetPoolFolder().absolutePath() + QStringLiteral("/out")));
              p.SetLoaderInitialGraphic(QStringLiteral("out/escaped.png"));
          },
          nullptr },
        { "a project without a pool folder",
          [this](classDemo &p) {
              addPicture(p, QStringLiteral("pic.png"), picture);
              // A default FolderItem leaves the project with no pool folder, though the picture
              // was written before.
              p.SetPoolFolder(FolderItem());
          },
          nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto project = makeProject(QString::fromLatin1(c.what));
        project->SetLoaderInitialGraphic(QStringLiteral("pic.png"));
        c.layOut(*project);
        // Recorded so the drag at the end can be shown to move nothing.
        const classDemo::Coords coords = project->GetLoaderBarCoords();
        // Only trace entries added after this point count for this case.
        const qsizetype entries = DebugTrace::traceLog().size();
        open(project);
        // The popup still shows the stored name although its file cannot be shown.
        EXPECT_EQ(popup("popInitialGFX")->currentText(), project->GetLoaderInitialGraphic());
        EXPECT_EQ(preview()->getImageWidth(), -1);
        const QImage screen = shown();
        // Sample points cover the top-left, the middle and the bottom-right corner of the 620 x
        // 387 preview.
        for (const QPoint p : { QPoint(1, 1), QPoint(300, 200), QPoint(618, 385) })
            EXPECT_EQ(screen.pixel(p), Background);
        QStringList traced;
        for (const DebugTrace::TraceEntry &entry : DebugTrace::traceLog().mid(entries)) {
            if (entry.message.startsWith(QLatin1String("PictureFile: ")))
                traced.append(entry.level + u' ' + entry.message);
        }
        if (c.traced) {
            const QString file = project->GetPoolFolder().absolutePath() + u'/'
                + project->GetLoaderInitialGraphic();
            // Exactly one PictureFile entry: the file is named and reported once, with the reason
            // in the same line.
            EXPECT_EQ(traced.size(), 1) << traced.join(u'|').toStdString();
            for (const QString &entry : std::as_const(traced)) {
                EXPECT_TRUE(entry.startsWith(
                    QStringLiteral("Warning PictureFile: %1 is not read: ").arg(file)))
                    << entry.toStdString();
                EXPECT_TRUE(entry.contains(QLatin1String(c.traced))) << entry.toStdString();
            }
        } else {
            EXPECT_TRUE(traced.isEmpty()) << traced.join(u'|').toStdString();
        }

        // A shape other than the arrow beforehand shows that the arrow seen on hover is set by the
        // preview.
        preview()->setCursor(Qt::OpenHandCursor);
        // A 40-pixel grid over the whole preview; ASSERT stops the case at the first point that
        // shows another cursor.
        for (int y = 5; y < 387; y += 40) {
            for (int x = 5; x < 620; x += 40) {
                hover(QPoint(x, y));
                ASSERT_EQ(cursor(), Qt::ArrowCursor) << x << "," << y;
            }
        }
        drag({ QPoint(200, 150), QPoint(260, 120) });
        // With no picture, OK hands the project its own coordinates back unchanged.
        EXPECT_EQ(okCoords(), coords);
    }
}

TEST_F(LoaderSettings, TheAlphaTextFollowsTheSliderAndOkStoresIt)
{
    open(project);
    auto *text = control<QLabel>("txtBarAlpha");
    QSlider *slider = control<QSlider>("sldBarAlpha");
    slider->setFocus();
    // Home puts the slider at 0, so the loop can step it up one unit at a time to 100.
    keys("sldBarAlpha", Qt::Key_Home);
    // Every position prints its hundredths in full, within the label.
    for (int value = 0; value <= 100; ++value) {
        SCOPED_TRACE(value);
        ASSERT_EQ(slider->value(), value);
        EXPECT_EQ(Val(text->text()), value / 100.0);
        // At most four characters, such as "0.37", so a position shows its hundredths in full
        // within the label.
        EXPECT_LE(text->text().size(), 4);
        EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()), text->width());
        keys("sldBarAlpha", Qt::Key_Right);
    }

    struct Case
    {
        Qt::Key key;
        int steps;
        float stored;
    };
    const Case cases[] = {
        { Qt::Key_Right, 37, 0.37f }, { Qt::Key_Right, 35, 0.35f }, { Qt::Key_Home, 1, 0.0f },
        { Qt::Key_End, 1, 1.0f },     { Qt::Key_PageUp, 2, 0.4f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case starts from 0.5, so the stored alpha must come from the slider keys and not
        // from the old value.
        project->SetLoaderBarAlpha(0.5f);
        open(project);
        control<QSlider>("sldBarAlpha")->setFocus();
        keys("sldBarAlpha", Qt::Key_Home);
        keys("sldBarAlpha", c.key, c.steps);
        click("btnOK");
        EXPECT_EQ(project->GetLoaderBarAlpha(), c.stored);
    }
}

TEST_F(LoaderSettings, OkWithoutEditsKeepsTheProjectFile)
{
    struct Case
    {
        const char *what;
        std::function<void(WatchedProject &)> set;
    };
    const Case cases[] = {
        { "new project", [](WatchedProject &) {} },
        { "alpha 0.29", [](WatchedProject &p) { p.SetLoaderBarAlpha(0.29f); } },
        { "alpha 1e-5", [](WatchedProject &p) { p.SetLoaderBarAlpha(1e-5f); } },
        { "alpha beyond the slider", [](WatchedProject &p) { p.SetLoaderBarAlpha(-7.25f); } },
        { "odd coordinates",
          [](WatchedProject &p) { p.SetLoaderBarCoords(0.61f, 1.999f, -0.5f, 0.001f); } },
        // Drawn over a picture, a bar whose edges no int holds.
        { "far right and low",
          [this](WatchedProject &p) {
              addPicture(p, QStringLiteral("loadingfront.jpg"), picture);
              // At the picture's scale these edges lie far beyond int range; painting and hover
              // must cope with them.
              p.SetLoaderBarCoords(1e30f, 1e30f, 3e30f, 3e30f);
          } },
        { "far left and high",
          [this](WatchedProject &p) {
              addPicture(p, QStringLiteral("loadingfront.jpg"), picture);
              p.SetLoaderBarCoords(-3e30f, -3e30f, -1e30f, -1e30f);
          } },
        { "graphics among the rows",
          [this](WatchedProject &p) {
              addPicture(p, QStringLiteral("loadingfront.jpg"), picture);
              addPicture(p, QStringLiteral("a/loadingback.jpg"), picture);
              p.SetLoaderFinalGraphic(QStringLiteral("a/loadingback.jpg"));
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto project = makeProject(QString::fromLatin1(c.what));
        c.set(*project);
        const QByteArray before = projectBytes(*project);
        QPointer<QWidget> window = open(project);
        // Painting and a hover run the preview's drawing and hit tests on each case's values
        // before OK.
        shown();
        hover(QPoint(100, 100));
        click("btnOK");
        EXPECT_TRUE(closedAndGone(window));
        EXPECT_EQ(projectBytes(*project), before);
    }

    // Every channel value, in one channel or another, comes back as it was.
    for (int k = 0; k < 86; ++k) {
        const Color colour = RGB(3 * k, std::min(3 * k + 1, 255), std::min(3 * k + 2, 255));
        SCOPED_TRACE(colour);
        project->SetLoaderBarColor(float(redOf(colour) / 255.0),
                                   float(greenOf(colour) / 255.0),
                                   float(blueOf(colour) / 255.0));
        // The project round-trips the colour through its float setter by itself before the window
        // is involved.
        ASSERT_EQ(project->GetLoaderBarColor(), colour);
        open(project);
        click("btnOK");
        EXPECT_EQ(project->GetLoaderBarColor(), colour);
    }
}

TEST_F(LoaderSettings, CancelAndTheCloseBoxAfterEditsWriteNothing)
{
    setUpBarOverPicture();
    addPicture(*project, QStringLiteral("second.png"), positionPicture(20, 20));
    for (const bool closeBox : { false, true }) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        const QByteArray before = projectBytes(*project);
        QPointer<QWidget> window = open(project);
        hover(QPoint(200, 150));
        // Hovering first lets the preview find the bar under the mouse, so the press below grabs
        // it.
        ASSERT_EQ(cursor(), Qt::SizeAllCursor);
        drag({ QPoint(200, 150), QPoint(230, 130) });
        // The scripted colours are handed out in turn: the first to the bar's swatch, the second
        // to the border's.
        dialogs.colors = { RGB(1, 2, 3), RGB(4, 5, 6) };
        click("barColorSelector");
        click("borderColorSelector");
        popup("popInitialGFX")->setFocus();
        keys("popInitialGFX", Qt::Key_Down);
        control<QSlider>("sldBarAlpha")->setFocus();
        keys("sldBarAlpha", Qt::Key_PageDown);
        if (closeBox)
            window->close();
        else
            click("btnCancel");
        EXPECT_TRUE(closedAndGone(window));
        EXPECT_EQ(projectBytes(*project), before);
    }
}

TEST_F(LoaderSettings, ReturnIsOkAndEscapeIsCancel)
{
    project->SetLoaderBarAlpha(0.5f);
    QPointer<QWidget> window = open(project);
    control<QSlider>("sldBarAlpha")->setFocus();
    // Right moves the alpha from 0.5 to 0.51. Escape drops the change, and in the second opening
    // Return stores it.
    keys("sldBarAlpha", Qt::Key_Right);
    keys("sldBarAlpha", Qt::Key_Escape);
    EXPECT_TRUE(closedAndGone(window));
    EXPECT_EQ(project->GetLoaderBarAlpha(), 0.5f);

    window = open(project);
    control<QSlider>("sldBarAlpha")->setFocus();
    keys("sldBarAlpha", Qt::Key_Right);
    keys("sldBarAlpha", Qt::Key_Return);
    EXPECT_TRUE(closedAndGone(window));
    EXPECT_EQ(project->GetLoaderBarAlpha(), 0.51f);
}

TEST_F(LoaderSettings, ResizingStretchesThePreviewAndThePopupsAndMovesTheButtons)
{
    wndLoaderSettings *window = open(project);
    struct Case
    {
        QSize asked;
        QSize size;
    };
    const Case cases[] = {
        { QSize(800, 600), QSize(800, 600) },
        { QSize(100, 100), QSize(500, 300) },
        { QSize(620, 526), QSize(620, 526) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.width() << "x" << c.asked.height());
        window->resize(c.asked);
        ASSERT_EQ(window->size(), c.size);
        const int wider = c.size.width() - 620;
        const int taller = c.size.height() - 526;
        // The preview grows both ways, the popups grow only in width, OK and Cancel keep their
        // distance from the bottom-right corner, and the radios and swatches stay where they are.
        EXPECT_EQ(preview()->geometry(), QRect(0, 88, 620 + wider, 387 + taller));
        EXPECT_EQ(popup("popInitialGFX")->geometry(), QRect(359, 23, 250 + wider, 18));
        EXPECT_EQ(popup("popFinalGFX")->geometry(), QRect(359, 51, 250 + wider, 18));
        EXPECT_EQ(control<QWidget>("btnOK")->geometry(), QRect(540 + wider, 487 + taller, 69, 22));
        EXPECT_EQ(control<QWidget>("btnCancel")->pos(), QPoint(459 + wider, 487 + taller));
        EXPECT_EQ(control<QWidget>("radFinal")->pos(), QPoint(295, 53));
        EXPECT_EQ(control<QWidget>("barColorSelector")->pos(), QPoint(54, 22));
    }
}

// The project window calls init on the open window: it then edits that project, with that
// project's images in its popups, once each.
TEST_F(LoaderSettings, ASecondInitRetargetsTheOneWindow)
{
    auto first = makeProject(QStringLiteral("first"));
    auto second = makeProject(QStringLiteral("second"));
    for (const char *file : { "shared.png", "a.png" })
        addPicture(*first, QString::fromLatin1(file), picture);
    for (const char *file : { "b.png", "c.png", "shared.png" })
        addPicture(*second, QString::fromLatin1(file), positionPicture(30, 30));
    first->SetLoaderInitialGraphic(QStringLiteral("shared.png"));
    first->SetLoaderFinalGraphic(QStringLiteral("a.png"));
    second->SetLoaderInitialGraphic(QStringLiteral("missing.png"));
    second->SetLoaderFinalGraphic(QStringLiteral("c.png"));
    second->SetLoaderBarAlpha(0.75f);
    const QByteArray firstBefore = projectBytes(*first);

    wndLoaderSettings *window = open(first);
    EXPECT_EQ(popup("popInitialGFX")->currentText(), QLatin1String("shared.png"));
    control<QSlider>("sldBarAlpha")->setFocus();
    // Unconfirmed edits to the first project (alpha 1, final graphic shown) make the first
    // retarget ask a question.
    keys("sldBarAlpha", Qt::Key_End);
    click("radFinal");
    // Answered Discard, the alpha chosen for the first project is dropped; the second opening
    // is for the same project, and asks nothing.
    dialogs.answers = { Dialogs::Answer::Discard };
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        EXPECT_EQ(open(second), window);
        EXPECT_EQ(dialogs.questions.size(), 1);
        for (const char *name : { "popInitialGFX", "popFinalGFX" }) {
            SCOPED_TRACE(name);
            QStringList rows;
            for (int row = 0; row < popup(name)->count(); ++row)
                rows.append(popup(name)->itemText(row));
            // Each popup lists only the second project's files, and shared.png, which both
            // projects have, is listed once.
            EXPECT_EQ(rows, QStringList({ "b.png", "c.png", "shared.png" }));
        }
        // The first project's choice is not carried over to the second.
        EXPECT_EQ(popup("popInitialGFX")->currentIndex(), -1);
        EXPECT_EQ(popup("popFinalGFX")->currentText(), QLatin1String("c.png"));
        EXPECT_EQ(control<QLabel>("txtBarAlpha")->text(), QLatin1String("0.75"));
        EXPECT_TRUE(control<QRadioButton>("radFinal")->isChecked()) << "the radios stay";
        // The final graphic c.png, 30 wide, shows because radFinal stayed on.
        EXPECT_EQ(preview()->getImageWidth(), 30);
    }
    click("btnOK");
    // The name missing.png has no row, yet OK keeps it.
    EXPECT_EQ(second->GetLoaderInitialGraphic(), QLatin1String("missing.png"));
    EXPECT_EQ(second->GetLoaderFinalGraphic(), QLatin1String("c.png"));
    EXPECT_EQ(second->GetLoaderBarAlpha(), 0.75f);
    EXPECT_EQ(projectBytes(*first), firstBefore);
}

TEST_F(LoaderSettings, TheBarIsDrawnOverThePictureInItsColour)
{
    openWithBarOverPicture();
    const QRgb yellow = qRgb(255, 255, 0);
    struct Case
    {
        QPoint at;
        QRgb colour;
    };
    // At origin (10, 20) the bar covers x 110..309 and y 120..194. A point just outside it shows
    // the picture pixel offset by the origin, for example preview (109, 150) shows picture (99,
    // 130).
    const Case cases[] = {
        { QPoint(110, 120), yellow },
        { QPoint(309, 120), yellow },
        { QPoint(110, 194), yellow },
        { QPoint(309, 194), yellow },
        { QPoint(109, 150), picture.pixel(99, 130) },
        { QPoint(310, 150), picture.pixel(300, 130) },
        { QPoint(200, 119), picture.pixel(190, 99) },
        { QPoint(200, 195), picture.pixel(190, 175) },
    };
    const QImage screen = shown();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(screen.pixel(c.at), c.colour);
    }

    // A colour picked in the bar's swatch shows at once; the project has not changed.
    dialogs.colors = { RGB(0, 200, 100) };
    click("barColorSelector");
    // The preview shows the swatch's colour at once, while the project changes only on OK.
    EXPECT_EQ(shown().pixel(200, 150), qRgb(0, 200, 100));
    EXPECT_EQ(project->GetLoaderBarColor(), RGB(255, 255, 0));
    click("btnOK");
    EXPECT_EQ(project->GetLoaderBarColor(), RGB(0, 200, 100));
}

// The border is drawn in the project's border colour and then in the swatch's, and stored
// nowhere; the border slider does nothing.
TEST_F(LoaderSettings, TheBorderRowChangesOnlyThePreview)
{
    // Border fractions on the 400 x 200 picture: x 0.125 × 400 = 50, 300 wide; counting y up from
    // the bottom, from 200 × (1 − 0.75) = 50 to 200 × (1 − 0.25) = 150, 100 high.
    project->border = { 0.125f, 0.25f, 0.875f, 0.75f };
    project->SetLoaderBarBorderColor(0.0f, 0.0f, 1.0f);
    // Moves the bar into a corner, away from the border's outline.
    project->SetLoaderBarCoords(0.9f, 0.9f, 0.95f, 0.95f);
    project->SetLoaderInitialGraphic(QStringLiteral("front.png"));
    addPicture(*project, QStringLiteral("front.png"), picture);
    open(project);
    // The border swatch starts at 0, yet the outline is drawn in the project's blue until a colour
    // is picked.
    EXPECT_EQ(control<ColorSelector>("borderColorSelector")->GetColor(), 0u);

    // The border's one-pixel outline around (50, 50), 300 x 100, at the origin (0, 0).
    const QList<QPoint> outline
        = { QPoint(50, 50),  QPoint(349, 50),  QPoint(50, 149), QPoint(349, 149),
            QPoint(200, 50), QPoint(200, 149), QPoint(50, 100), QPoint(349, 100) };
    const QList<QPoint> around
        = { QPoint(51, 51), QPoint(49, 50), QPoint(350, 50), QPoint(200, 150), QPoint(200, 100) };
    for (const QRgb colour : { qRgb(0, 0, 255), qRgb(0, 255, 0) }) {
        SCOPED_TRACE(colour);
        if (colour == qRgb(0, 255, 0)) {
            dialogs.colors = { RGB(0, 255, 0) };
            click("borderColorSelector");
        }
        const QImage screen = shown();
        for (const QPoint p : outline)
            EXPECT_EQ(screen.pixel(p), colour) << p.x() << "," << p.y();
        for (const QPoint p : around)
            EXPECT_EQ(screen.pixel(p), picture.pixel(p)) << p.x() << "," << p.y();
    }
    control<QSlider>("Slider1")->setFocus();
    keys("Slider1", Qt::Key_End);
    // The border slider updates its label, and OK stores nothing.
    EXPECT_EQ(control<QLabel>("StaticText7")->text(), QLatin1String("1"));

    const QByteArray before = projectBytes(*project);
    click("btnOK");
    EXPECT_EQ(projectBytes(*project), before);
    EXPECT_EQ(project->GetLoaderBarBorderColor(), RGB(0, 0, 255));
    open(project);
    EXPECT_EQ(control<ColorSelector>("borderColorSelector")->GetColor(), 0u) << "a new window";
}

// A border of no width or height draws nothing, at the picture's bottom-left corner or anywhere.
TEST_F(LoaderSettings, AnEmptyBorderDrawsNothing)
{
    project->SetLoaderBarBorderColor(1.0f, 0.0f, 0.0f);
    openWithBarOverPicture();
    const QImage withBorder = shown();
    project->SetLoaderBarBorderColor(0.0f, 1.0f, 0.0f);
    open(project);
    // The default border is zero, so swapping its colour from red to green must not change one
    // pixel.
    EXPECT_EQ(shown(), withBorder);
    // Preview (10, 219) is the picture's bottom-left pixel, where an empty border would sit.
    EXPECT_EQ(withBorder.pixel(10, 219), picture.pixel(0, 199));
}

TEST_F(LoaderSettings, TheMouseFindsTheBarsEdgesAndInsideAndThePicture)
{
    openWithBarOverPicture();
    struct Case
    {
        QPoint at;
        Qt::CursorShape cursor;
    };
    // The bar spans x 110..310 and y 120..195 by its edges; the picture x 10..410, y 20..220.
    const Case cases[] = {
        { QPoint(108, 157), Qt::SizeHorCursor }, // 2 left of the left edge
        { QPoint(107, 157), Qt::OpenHandCursor }, // 3 left of it
        { QPoint(112, 157), Qt::SizeHorCursor },
        { QPoint(113, 157), Qt::SizeAllCursor },
        { QPoint(307, 157), Qt::SizeAllCursor },
        { QPoint(308, 157), Qt::SizeHorCursor },
        { QPoint(312, 157), Qt::SizeHorCursor },
        { QPoint(313, 157), Qt::OpenHandCursor },
        { QPoint(200, 118), Qt::SizeVerCursor },
        { QPoint(200, 117), Qt::OpenHandCursor },
        { QPoint(200, 122), Qt::SizeVerCursor },
        { QPoint(200, 123), Qt::SizeAllCursor },
        { QPoint(200, 197), Qt::SizeVerCursor },
        { QPoint(200, 198), Qt::OpenHandCursor },
        // Just off the corners: no edge.
        { QPoint(108, 118), Qt::OpenHandCursor },
        { QPoint(312, 197), Qt::OpenHandCursor },
        // The left edge's zone wins over the top edge's near the corner.
        { QPoint(111, 121), Qt::SizeHorCursor },
        // The level of the edges only, strictly.
        { QPoint(108, 120), Qt::OpenHandCursor },
        { QPoint(108, 195), Qt::OpenHandCursor },
        { QPoint(11, 21), Qt::OpenHandCursor },
        { QPoint(10, 100), Qt::ArrowCursor },
        { QPoint(409, 219), Qt::OpenHandCursor },
        { QPoint(410, 100), Qt::ArrowCursor },
        { QPoint(200, 220), Qt::ArrowCursor },
        { QPoint(500, 300), Qt::ArrowCursor },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        hover(c.at);
        EXPECT_EQ(cursor(), c.cursor);
    }

    // Leaving the preview gives the window the arrow.
    hover(QPoint(112, 157));
    // Moving onto the window outside the preview, which starts at y 88, must replace the window's
    // wait cursor with the arrow.
    wndLoaderSettings::instance()->setCursor(Qt::WaitCursor);
    QTest::mouseMove(wndLoaderSettings::instance(), QPoint(5, 5));
    EXPECT_EQ(wndLoaderSettings::instance()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(cursor(), Qt::SizeHorCursor) << "the preview keeps its own";
}

TEST_F(LoaderSettings, DraggingInsideTheBarMovesItWithTheMouse)
{
    struct Case
    {
        const char *what;
        QList<QPoint> steps;
    };
    // 40 pixels right and 20 up of a 400 x 200 picture.
    const Case cases[] = {
        { "one step", { QPoint(250, 137) } },
        { "many steps",
          { QPoint(211, 157),
            QPoint(230, 160),
            QPoint(700, -50),
            QPoint(240, 140),
            QPoint(250, 137) } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        openWithBarOverPicture();
        hover(QPoint(210, 157));
        ASSERT_EQ(cursor(), Qt::SizeAllCursor);
        drag(QList<QPoint>({ QPoint(210, 157) }) + c.steps);
        EXPECT_EQ(preview()->getOrigin(), QPoint(10, 20)) << "the picture stays";
        // The drag start ends at the last mouse point.
        EXPECT_EQ(preview()->getDragStart(), QPoint(250, 137));
        const auto [x1, y1, x2, y2] = okCoords();
        EXPECT_NEAR(x1, 0.35, 1e-6);
        EXPECT_NEAR(y1, 0.225, 1e-6);
        EXPECT_NEAR(x2, 0.85, 1e-6);
        EXPECT_NEAR(y2, 0.6, 1e-6);
        EXPECT_NEAR(x2 - x1, 0.5, 1e-6);
        EXPECT_NEAR(y2 - y1, 0.375, 1e-6);
    }

    // The bar moves over the picture's edges and out of it, where the mouse still finds it, and
    // is stored so.
    openWithBarOverPicture();
    hover(QPoint(210, 157));
    // Moving 200 right and 100 down adds 0.5 to x and takes 0.5 from y, giving (0.75, −0.375,
    // 1.25, 0). The bar then covers x 310..509 and y 220..294, below the picture, where (460, 260)
    // still grabs it.
    drag({ QPoint(210, 157), QPoint(500, 300), QPoint(410, 257) });
    hover(QPoint(460, 260));
    EXPECT_EQ(cursor(), Qt::SizeAllCursor);
    EXPECT_EQ(shown().pixel(460, 260), qRgb(255, 255, 0));
    click("btnOK");
    EXPECT_EQ(project->GetLoaderBarCoords(), classDemo::Coords({ 0.75f, -0.375f, 1.25f, 0.0f }));
}

TEST_F(LoaderSettings, OtherDragsMoveNoCoordinate)
{
    struct Case
    {
        const char *what;
        QPoint press;
        Qt::CursorShape cursor;
        QPoint pan;
    };
    const Case cases[] = {
        { "left edge", QPoint(108, 157), Qt::SizeHorCursor, QPoint(0, 0) },
        { "top edge", QPoint(200, 118), Qt::SizeVerCursor, QPoint(0, 0) },
        { "picture", QPoint(50, 50), Qt::ClosedHandCursor, QPoint(30, -20) },
        { "outside the picture", QPoint(500, 300), Qt::ArrowCursor, QPoint(0, 0) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        openWithBarOverPicture();
        hover(c.press);
        // The cursor is read while the button is held: the picture shows the closed hand while
        // panning, and the edges keep their resize shapes but change neither size nor coordinates.
        QTest::mousePress(preview(), Qt::LeftButton, {}, c.press);
        EXPECT_EQ(cursor(), c.cursor);
        QTest::mouseMove(preview(), c.press + QPoint(30, -20));
        QTest::mouseRelease(preview(), Qt::LeftButton, {}, c.press + QPoint(30, -20));
        EXPECT_EQ(preview()->getOrigin(), QPoint(10, 20) + c.pan);
        EXPECT_EQ(okCoords(), classDemo::Coords({ 0.25f, 0.125f, 0.75f, 0.5f }));
    }

    // A release inside gives the open hand; the next press, with no move between, pans even
    // over the bar.
    openWithBarOverPicture();
    hover(QPoint(210, 157));
    // A press and release in place inside the bar leaves the open hand, so the next press pans by
    // (5, 3) to (15, 23) instead of moving the bar.
    drag({ QPoint(210, 157), QPoint(210, 157) });
    EXPECT_EQ(cursor(), Qt::OpenHandCursor);
    drag({ QPoint(210, 157), QPoint(215, 160) });
    EXPECT_EQ(preview()->getOrigin(), QPoint(15, 23));
    EXPECT_EQ(okCoords(), classDemo::Coords({ 0.25f, 0.125f, 0.75f, 0.5f }));
}

// Below 6 pixels the edge zones cover the whole bar; a bar of 6 by 6 keeps one point to grab.
TEST_F(LoaderSettings, ABarTooSmallForItsEdgesCannotBeGrabbed)
{
    struct Case
    {
        QSize picture; // the bar is an eighth of it each way
        int grabbed;
    };
    const Case cases[] = {
        { QSize(40, 160), 0 },
        { QSize(160, 40), 0 },
        { QSize(48, 48), 1 },
        { QSize(56, 56), 4 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        auto project = makeProject(QStringLiteral("small"));
        addPicture(*project,
                   QStringLiteral("small.png"),
                   positionPicture(c.picture.width(), c.picture.height()));
        project->SetLoaderInitialGraphic(QStringLiteral("small.png"));
        // The bar's x runs from 0.5 to 0.625 of the width, and counted from the bottom its top is
        // at height × 5/8, so it is an eighth of the picture each way. At 48 x 48 the bar is 6 x 6
        // from (24, 30). The left zone covers x up to 26 and the right zone, around 30, from 28,
        // leaving only x 27, and likewise one row, so one point. At 56 it is 7 wide, leaving 2 × 2
        // = 4 points; 5 pixels leaves none.
        project->SetLoaderBarCoords(0.5f, 0.25f, 0.625f, 0.375f);
        open(project);
        const QRect bar(c.picture.width() / 2,
                        c.picture.height() * 5 / 8,
                        c.picture.width() / 8,
                        c.picture.height() / 8);
        int grabbed = 0;
        // Scans one pixel beyond the bar each way and counts the points that show the move cursor.
        for (int y = bar.top() - 1; y <= bar.bottom() + 1; ++y) {
            for (int x = bar.left() - 1; x <= bar.right() + 1; ++x) {
                hover(QPoint(x, y));
                grabbed += cursor() == Qt::SizeAllCursor;
            }
        }
        EXPECT_EQ(grabbed, c.grabbed);
    }
}

// The picture is decoded on another thread: the window answers while it waits for one (here
// while none is free), and shows the picture with the bar over it once it is decoded.
TEST_F(LoaderSettings, TheWindowAnswersWhileItsPictureIsDecoded)
{
    setUpBarOverPicture();
    {
        const ThreadPoolHold hold;
        wndLoaderSettings *window = wndLoaderSettings::instance();
        // init is called directly, not through open, whose settle() would wait for the picture
        // that this test checks before it arrives.
        window->init(project);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        int ticks = 0;
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
        clock.start(5);
        // The timer ticks and the slider label follows while no picture is shown yet, so the event
        // loop keeps running during the wait.
        QTest::keyClick(control<QSlider>("sldBarAlpha"), Qt::Key_End);
        QTest::qWait(100);
        EXPECT_GT(ticks, 0);
        EXPECT_EQ(control<QLabel>("txtBarAlpha")->text(), QLatin1String("1"));
        EXPECT_EQ(preview()->getImageWidth(), -1);
        EXPECT_EQ(shown().pixel(200, 150), Background);
    }
    // Once the hold ends at the close of its scope, the decode can finish and the picture shows
    // with the bar over it.
    settle();
    EXPECT_EQ(preview()->getImageWidth(), 400);
    const QImage screen = shown();
    EXPECT_EQ(screen.pixel(200, 150), qRgb(255, 255, 0));
    EXPECT_EQ(screen.pixel(5, 5), picture.pixel(5, 5));
}

// The window may close while its picture waits to be decoded or is being decoded: the picture
// goes nowhere, and the next window shows its own.
TEST_F(LoaderSettings, TheWindowClosesWhileItsPictureIsDecoded)
{
    setUpBarOverPicture();
    {
        const ThreadPoolHold hold;
        QPointer<wndLoaderSettings> window = wndLoaderSettings::instance();
        window->init(project);
        // Cancel and the deferred delete remove the window before its picture is decoded.
        QTest::mouseClick(control<QPushButton>("btnCancel"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
    // Waits for pool work to finish, then lets any queued result be delivered, so a stale result
    // would arrive before the next window opens.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
    QCoreApplication::processEvents();
    open(project);
    // The new window shows its own picture at full width.
    EXPECT_EQ(preview()->getImageWidth(), 400);
}

} // namespace
