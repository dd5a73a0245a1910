/*
 * Tests ClassCanvasPreview, a widget that paints a picture at a movable origin over a background
 * colour inside a one-pixel frame, gray on the top and left and white on the right and bottom. It
 * emits Refreshed with its painter so the window can draw above everything. The Preview fixture
 * shows a 100 by 60 preview and drives it with mouse events. RecordingPreview keeps each
 * dragged-out image instead of running a drag. The tests cover the frame, which setters repaint,
 * clipping, memory held for a large picture, panning, the release bounds check, drag-out with the
 * option key, and a font read by PictureFile.
 */
#include "settings/ClassCanvasPreview.h"
#include "SettingsWindowTesting.h"
#include "uikit/PictureFile.h"

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

using SettingsWindowTesting::positionPicture;

constexpr QRgb Gray = 0xFF8C8C8C; // RGB(140, 140, 140)
constexpr QRgb White = 0xFFFFFFFF;

// A preview that records the pictures it would drag out instead of starting a drag, which
// offscreen ends at once.
class RecordingPreview : public ClassCanvasPreview
{
public:
    using ClassCanvasPreview::ClassCanvasPreview;
    // Images from execDrag in call order, so a test can count drag-outs and compare each with the
    // picture shown.
    QList<QImage> dragged;

protected:
    void execDrag(QDrag &drag) override
    {
        // Reads the image the preview put into the drag's mime data, which is the picture the test
        // then compares.
        dragged.append(qvariant_cast<QImage>(drag.mimeData()->imageData()));
    }
};

// A 100 x 60 preview in a shown window.
class Preview : public ::testing::Test
{
protected:
    // The preview sits at (10, 20) in a 200 by 150 window; all test points are in the preview's
    // own coordinates.
    void SetUp() override
    {
        window.resize(200, 150);
        preview = new RecordingPreview(&window);
        preview->setGeometry(10, 20, 100, 60);
        window.show();
        // Grabs and mouse events need an exposed window; if this fails, the test stops before any
        // check.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // grab() renders the widget anew on each call, so the pixel reflects every setter called
    // before it, even one that scheduled no repaint.
    QRgb pixel(int x, int y) const { return preview->grab().toImage().pixel(x, y); }

    void press(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mousePress(preview, Qt::LeftButton, keys, at);
    }
    // A move with the left button held, as the mouse sends it during a drag.
    void dragTo(QPoint to)
    {
        // Built by hand so that button() is none while buttons() reports the left button held,
        // which is what the preview checks to treat the move as a drag step.
        QMouseEvent move(QEvent::MouseMove,
                         QPointF(to),
                         preview->mapToGlobal(QPointF(to)),
                         Qt::NoButton,
                         Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(preview, &move);
    }
    void release(QPoint at) { QTest::mouseRelease(preview, Qt::LeftButton, {}, at); }
    Qt::CursorShape cursor() const { return preview->cursor().shape(); }

    QWidget window;
    RecordingPreview *preview = nullptr;
};

TEST_F(Preview, AnEmptyPreviewShowsTheBackgroundInsideTheFrame)
{
    // With no picture the image size reads -1, while the drawn width and height read 0.
    EXPECT_EQ(preview->getImageWidth(), -1);
    EXPECT_EQ(preview->getImageHeight(), -1);
    EXPECT_EQ(preview->getWidth(), 0);
    EXPECT_EQ(preview->getHeight(), 0);
    int refreshed = 0;
    QObject::connect(preview, &ClassCanvasPreview::Refreshed, [&](QPainter &) { ++refreshed; });

    struct Case
    {
        int x, y;
        QRgb colour;
    };
    // Gray along the top and the left, white along the right and the bottom; the gray lines
    // are drawn first and keep the top-right and bottom-left corners.
    const Case cases[] = {
        { 50, 30, 0xFF000000 }, { 50, 0, Gray },      { 0, 30, Gray },        { 0, 0, Gray },
        { 99, 0, Gray },        { 0, 59, Gray },      { 99, 30, White },      { 50, 59, White },
        { 99, 59, White },      { 1, 1, 0xFF000000 }, { 98, 58, 0xFF000000 },
    };
    const QImage shown = preview->grab().toImage();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(shown.pixel(c.x, c.y), c.colour);
    }
    // The grab itself painted the widget, so Refreshed has fired at least once.
    EXPECT_GE(refreshed, 1);

    // The colour is given as 0xRRGGBB without alpha and read back unchanged, yet drawn opaque.
    preview->setBackgroundColor(0x2D2D2D);
    EXPECT_EQ(preview->getBackgroundColor(), 0x2D2D2Du);
    EXPECT_EQ(pixel(50, 30), 0xFF2D2D2D);
}

TEST_F(Preview, OnlyRefreshPictureSchedulesARepaint)
{
    int paints = 0;
    QObject::connect(
        preview, &ClassCanvasPreview::Refreshed, preview, [&](QPainter &) { ++paints; });
    // Lets the paints left over from showing the window run before the counter is zeroed, so only
    // later paints count.
    QTest::qWait(50);
    paints = 0;

    preview->setBackgroundColor(0x123456);
    preview->setPicture(positionPicture(20, 20));
    preview->setOrigin(5, 5);
    QTest::qWait(50);
    // None of these three setters queued a repaint.
    EXPECT_EQ(paints, 0);

    preview->refreshPicture();
    // refreshPicture only queues the repaint; QTRY_COMPARE spins the event loop until it has run.
    QTRY_COMPARE(paints, 1);
    EXPECT_EQ(pixel(50, 50), 0xFF123456);
    // With the origin at (5, 5), this pixel is the first one of the 20 by 20 picture.
    EXPECT_EQ(pixel(5, 5), qRgb(0, 0, 77));
}

TEST_F(Preview, APictureLargerThanThePreviewIsShownFromItsTopLeftCornerAndClipped)
{
    const QImage picture = positionPicture(300, 200);
    preview->showPicture(picture);
    EXPECT_EQ(preview->getImageWidth(), 300);
    EXPECT_EQ(preview->getImageHeight(), 200);
    // For a shown picture, the drawn width and height equal the picture's size, not the 100 by 60
    // widget.
    EXPECT_EQ(preview->getWidth(), 300);
    EXPECT_EQ(preview->getHeight(), 200);
    EXPECT_EQ(preview->getOrigin(), QPoint(0, 0));
    const QImage shown = preview->grab().toImage();
    for (const QPoint p : { QPoint(1, 1), QPoint(50, 30), QPoint(98, 58) }) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        // With the origin at (0, 0), each widget pixel shows the picture pixel with the same
        // coordinates, and whatever lies past 100 by 60 is cut off.
        EXPECT_EQ(shown.pixel(p), picture.pixel(p));
    }
    // The frame covers the picture along the edges.
    EXPECT_EQ(shown.pixel(50, 0), Gray);
    EXPECT_EQ(shown.pixel(99, 30), White);

    // Clearing brings the image size back to -1, and the background shows again.
    preview->clearPicture();
    EXPECT_EQ(preview->getImageWidth(), -1);
    EXPECT_EQ(pixel(50, 30), 0xFF000000);
}

// The pages the process holds in memory, in bytes.
qint64 residentBytes()
{
    // Linux only: the second field of /proc/self/statm is the resident page count, so it is
    // multiplied by the page size.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // Returns -1 when the file cannot be read or has fewer than two fields; the test then fails
    // its ASSERT_GT.
    return fields.size() > 1 ? fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

// A picture shown is held once, the caller's own, however large: a copy of it for the screen
// would double what a loading picture costs.
TEST_F(Preview, APictureShownIsHeldOnce)
{
    // 4096 by 4096 pixels at four bytes each is 64 MiB, so a full second copy would exceed the
    // quarter (16 MiB) allowed below.
    QImage picture(4096, 4096, QImage::Format_RGBA8888);
    // Filling writes every page of the picture before the first measure, so the measured growth
    // comes only from the preview.
    picture.fill(QColor(200, 100, 50));
    // A single distinct pixel shows that the picture on screen is this one.
    picture.setPixel(50, 30, qRgba(10, 20, 30, 255));
    const qint64 before = residentBytes();
    ASSERT_GT(before, 0);
    preview->showPicture(picture);
    EXPECT_EQ(pixel(50, 30), qRgb(10, 20, 30));
    EXPECT_EQ(pixel(20, 20), qRgb(200, 100, 50));
    EXPECT_LT(residentBytes() - before, picture.sizeInBytes() / 4);
}

TEST_F(Preview, TheClosedHandPansByTheMouseMovementInOneStepOrMany)
{
    struct Case
    {
        const char *name;
        QList<QPoint> steps; // from the press at (20, 20)
    };
    // The net movement is (10, 5) in every case: the many steps add (1, 0), (4, -1), (2, 8) and
    // (3, -2), and the trip outside adds (-60, 70) and then (70, -65).
    const Case cases[] = {
        { "one step", { QPoint(30, 25) } },
        { "many steps", { QPoint(21, 20), QPoint(25, 19), QPoint(27, 27), QPoint(30, 25) } },
        // The mouse may leave the preview while it drags.
        { "outside and back", { QPoint(-40, 90), QPoint(30, 25) } },
    };
    const QImage picture = positionPicture(300, 200);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        preview->showPicture(picture);
        preview->setOrigin(0, 0);
        preview->setCursor(Qt::OpenHandCursor);
        QSignalSpy drags(preview, &ClassCanvasPreview::MouseDrag);
        press(QPoint(20, 20));
        // A press while the cursor is the open hand closes it and records where the drag started.
        EXPECT_EQ(cursor(), Qt::ClosedHandCursor);
        EXPECT_EQ(preview->getDragStart(), QPoint(20, 20));
        for (const QPoint step : c.steps)
            dragTo(step);
        // Each step moves the origin by its offset from the last drag start and then makes that
        // step the new drag start, so the origin depends only on the final point.
        EXPECT_EQ(preview->getOrigin(), QPoint(10, 5));
        EXPECT_EQ(preview->getDragStart(), QPoint(30, 25));
        // MouseDrag fires once per step and carries the step's position.
        ASSERT_EQ(drags.count(), c.steps.size());
        EXPECT_EQ(drags.last(), QVariantList({ 30, 25 }));
        release(QPoint(30, 25));
        EXPECT_EQ(cursor(), Qt::OpenHandCursor);
        // The picture's top-left pixel now lies at the origin.
        EXPECT_EQ(pixel(10, 5), picture.pixel(0, 0));
        // Widget (50, 30) minus the origin (10, 5) is picture (40, 25).
        EXPECT_EQ(pixel(50, 30), picture.pixel(40, 25));
    }

    // A second picture keeps the pan.
    const QImage second = positionPicture(40, 40).mirrored(true, false);
    preview->showPicture(second);
    EXPECT_EQ(preview->getOrigin(), QPoint(10, 5));
    EXPECT_EQ(pixel(10, 5), second.pixel(0, 0));
    // The 40 by 40 picture ends at x = 50 when placed at origin 10, so (60, 30) lies past it.
    EXPECT_EQ(pixel(60, 30), 0xFF000000) << "the background beside the smaller picture";
}

TEST_F(Preview, OtherCursorsOnlyRecordTheDragStartAndPassTheStepsOn)
{
    preview->showPicture(positionPicture(300, 200));
    for (const Qt::CursorShape shape :
         { Qt::ArrowCursor, Qt::SizeAllCursor, Qt::SizeHorCursor, Qt::SizeVerCursor }) {
        SCOPED_TRACE(shape);
        preview->setCursor(shape);
        QSignalSpy drags(preview, &ClassCanvasPreview::MouseDrag);
        press(QPoint(40, 30));
        EXPECT_EQ(cursor(), shape);
        EXPECT_EQ(preview->getDragStart(), QPoint(40, 30));
        dragTo(QPoint(60, 10));
        // With these cursors the preview neither pans nor moves the drag start; it only emits
        // MouseDrag.
        EXPECT_EQ(preview->getOrigin(), QPoint(0, 0));
        EXPECT_EQ(preview->getDragStart(), QPoint(40, 30)) << "the window records it, if it will";
        EXPECT_EQ(drags.count(), 1);
        release(QPoint(60, 10));
    }
}

TEST_F(Preview, TheReleaseTestsOnlyTheRightAndTheBottomSide)
{
    struct Case
    {
        QPoint at;
        Qt::CursorShape cursor;
    };
    // Release inside gives the open hand and outside the arrow. Only x > 100 or y > 60 counts as
    // outside, so x = 100 and negative points count as inside.
    const Case cases[] = {
        { QPoint(100, 30), Qt::OpenHandCursor }, // x equal to the width
        { QPoint(101, 30), Qt::ArrowCursor },    { QPoint(50, 60), Qt::OpenHandCursor },
        { QPoint(50, 61), Qt::ArrowCursor },     { QPoint(-5, 30), Qt::OpenHandCursor },
        { QPoint(50, -7), Qt::OpenHandCursor },  { QPoint(-5, -7), Qt::OpenHandCursor },
    };
    preview->showPicture(positionPicture(300, 200));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        preview->setCursor(Qt::SizeAllCursor);
        press(QPoint(50, 30));
        release(c.at);
        EXPECT_EQ(cursor(), c.cursor);
    }
}

TEST_F(Preview, TheFirstPressDoesNotPanButOneAfterAReleaseInsideDoes)
{
    preview->showPicture(positionPicture(300, 200));
    // Showing a picture leaves the default arrow, and a press with the arrow does not pan.
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    press(QPoint(20, 20));
    dragTo(QPoint(40, 40));
    EXPECT_EQ(preview->getOrigin(), QPoint(0, 0));
    release(QPoint(40, 40));
    EXPECT_EQ(cursor(), Qt::OpenHandCursor);

    press(QPoint(40, 40));
    dragTo(QPoint(35, 42));
    // The origin may go negative: the drag from (40, 40) to (35, 42) moves it by (-5, 2).
    EXPECT_EQ(preview->getOrigin(), QPoint(-5, 2));
}

TEST_F(Preview, WithoutAPictureAPressDoesNothing)
{
    preview->setCursor(Qt::OpenHandCursor);
    // A drag start preset to (3, 4) that survives the press shows the press did not record (20,
    // 20).
    preview->setDragStart(3, 4);
    for (const Qt::KeyboardModifiers keys :
         { Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier) }) {
        press(QPoint(20, 20), keys);
        EXPECT_EQ(cursor(), Qt::OpenHandCursor);
        EXPECT_EQ(preview->getDragStart(), QPoint(3, 4));
        release(QPoint(20, 20));
        // Puts the cursor back so that each modifier starts from the same state.
        preview->setCursor(Qt::OpenHandCursor);
    }
    EXPECT_TRUE(preview->dragged.isEmpty());
}

TEST_F(Preview, APressWithTheOptionKeyDragsThePictureOut)
{
    const QImage picture = positionPicture(300, 200);
    preview->showPicture(picture);
    preview->setCursor(Qt::OpenHandCursor);
    preview->setDragStart(3, 4);
    // Both Alt and Control count as the option key; each drags out the whole picture without
    // moving the drag start or the origin.
    for (const Qt::KeyboardModifier option : { Qt::AltModifier, Qt::ControlModifier }) {
        SCOPED_TRACE(option);
        press(QPoint(20, 20), option);
        release(QPoint(20, 20));
        preview->setCursor(Qt::OpenHandCursor);
    }
    ASSERT_EQ(preview->dragged.size(), 2);
    EXPECT_EQ(preview->dragged.at(0), picture);
    EXPECT_EQ(preview->dragged.at(1), picture);
    EXPECT_EQ(preview->getDragStart(), QPoint(3, 4));
    EXPECT_EQ(preview->getOrigin(), QPoint(0, 0));
}

TEST_F(Preview, MovesWithoutAButtonAndLeavingReachTheWindow)
{
    QSignalSpy moves(preview, &ClassCanvasPreview::MouseMove);
    QSignalSpy exits(preview, &ClassCanvasPreview::MouseExit);
    // A move without a button is passed to the window as MouseMove with its position.
    QTest::mouseMove(preview, QPoint(12, 34));
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last(), QVariantList({ 12, 34 }));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(preview, &leave);
    EXPECT_EQ(exits.count(), 1);
}

TEST_F(Preview, TheWindowDrawsAboveThePictureAndTheFrame)
{
    preview->showPicture(positionPicture(300, 200));
    QObject::connect(preview, &ClassCanvasPreview::Refreshed, preview, [](QPainter &painter) {
        painter.fillRect(QRect(0, 0, 5, 5), QColor(255, 0, 0));
    });
    const QImage shown = preview->grab().toImage();
    // Without the handler this corner would show the gray frame, so the handler's drawing lies
    // above the frame and the picture.
    EXPECT_EQ(shown.pixel(0, 0), 0xFFFF0000);
    EXPECT_EQ(shown.pixel(4, 4), 0xFFFF0000);
    // Just outside the handler's 5 by 5 rectangle, the picture shows unchanged.
    EXPECT_EQ(shown.pixel(5, 5), positionPicture(300, 200).pixel(5, 5));
}

// The starter font, white strokes on a transparent ground, read by the program's picture
// reader: transparent pixels show the background, opaque ones the picture.
TEST_F(Preview, TheStarterFontShowsOverTheBackground)
{
    QString error;
    const QImage font = PictureFile::read(
        QStringLiteral(LUMIVOX_SOURCE_RESOURCES "/Engines/Marovin/Repository/font.tga"), error);
    ASSERT_EQ(font.size(), QSize(512, 512));
    preview->setBackgroundColor(0x2D2D2D);
    // The characters from the space on, in the font's third row of cells.
    preview->setOrigin(0, -64);
    preview->showPicture(font);
    const QImage shown = preview->grab().toImage();
    int clear = 0, opaque = 0;
    // Skips the one-pixel frame, and ignores partly transparent pixels, whose blend with the
    // background is not tested.
    for (int y = 1; y < 59; ++y) {
        for (int x = 1; x < 99; ++x) {
            const QRgb source = font.pixel(x, y + 64);
            if (qAlpha(source) == 0) {
                ++clear;
                EXPECT_EQ(shown.pixel(x, y), 0xFF2D2D2D);
            } else if (qAlpha(source) == 255) {
                ++opaque;
                EXPECT_EQ(shown.pixel(x, y), source);
            }
        }
    }
    EXPECT_GT(clear, 0);
    EXPECT_GT(opaque, 0);
}

} // namespace
