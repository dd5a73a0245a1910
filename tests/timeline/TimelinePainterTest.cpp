#include "timeline/TimelinePainter.h"

#include "editing/TimelineGeometry.h"
#include "editing/TimelineSelection.h"
#include "model/classSections.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

namespace {

TEST(TimelinePainterLabels, SectionLabelByType)
{
    classSections sections;
    struct Case
    {
        int type;
        const char *elementName; // string slot 1 of a custom section
        const char *label;
    };
    const Case cases[] = {
        { classSections::ColorFader, nullptr, "Color Fader" },
        { classSections::Sound, nullptr, "Sound" },
        { classSections::Background, nullptr, "Background" },
        { classSections::Camera, nullptr, "Camera" },
        { classSections::Image3D, nullptr, "3D image" },
        { classSections::Custom, "plasmaTunnel", "plasmaTunnel" },
        { classSections::Custom, "", "Custom" },
        { classSections::Image2D, nullptr, "2D image" },
        { 9, nullptr, "Unknown" },
        { -1, nullptr, "Unknown" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const int section = sections.Create(c.type, 0, 0.0f, 1.0f);
        if (c.elementName)
            sections.SetString(section, 1, QString::fromUtf8(c.elementName));
        EXPECT_EQ(TimelinePainter::sectionLabel(sections, section), QString::fromUtf8(c.label));
    }
}

TEST(TimelinePainterLabels, RulerTextHasAtMostItsDecimals)
{
    struct Case
    {
        double seconds;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        { 0.0, 2, "0" },
        { 1.0, 2, "1" },
        { 19.0, 2, "19" },
        { 0.64, 2, "0.64" },
        { 2.5, 2, "2.5" },
        { -0.64, 2, "-0.64" },
        { 12.3456, 2, "12.35" },
        { 0.004, 2, "0" },
        { -0.004, 2, "0" },
        { 3599.99, 2, "3599.99" },
        { 0.000244, 4, "0.0002" },
        { 0.00073, 4, "0.0007" },
        { 86400.0625, 3, "86400.063" },
        { 2147483647.00024, 4, "2147483647.0002" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimelinePainter::rulerText(c.seconds, c.decimals), QString::fromUtf8(c.text));
    }
}

TEST(TimelinePainterLabels, RulerDecimalsTellNeighbouringTicksApart)
{
    struct Case
    {
        float pixelsPerSecond;
        int decimals;
    };
    const Case cases[] = {
        { TimelineGeometry::MinPixelsPerSecond, 2 },
        { 25.0f, 2 },
        { 800.0f, 2 }, // a tick every 31.25 ms
        { 1600.0f, 3 }, // every 15.6 ms
        { 12800.0f, 4 }, // every 1.95 ms
        { TimelineGeometry::MaxPixelsPerSecond, 4 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pixelsPerSecond);
        EXPECT_EQ(TimelinePainter::rulerDecimals(c.pixelsPerSecond), c.decimals);
    }
}

// At every zoom, and far into a long show, the ruler shows several labels: none runs into the
// next, no two read the same, and each tells the time at its tick.
TEST(TimelinePainterLabels, RulerLabelsNeverRunTogetherAndTellTheirTicksApart)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(9);
    const QFontMetrics metrics(font);
    TimelinePainter painter;
    TimelineGeometry geometry;
    for (float zoom = TimelineGeometry::MinPixelsPerSecond;
         zoom <= TimelineGeometry::MaxPixelsPerSecond;
         zoom *= 2.0f) {
        for (const float start : { 0.0f, 3599.0f, 86400.0f, 2147483520.0f }) {
            SCOPED_TRACE(testing::Message() << zoom << " px/s from " << start << " s");
            geometry.setPixelsPerSecond(zoom);
            geometry.setRuleStartTime(start);
            const QList<TimelinePainter::RulerLabel> labels = painter.rulerLabels(geometry, 501);
            ASSERT_GE(labels.size(), 4);
            EXPECT_EQ(labels.first().x, TimelineGeometry::Divider);
            QSet<QString> texts;
            int previousRight = -1;
            for (const TimelinePainter::RulerLabel &label : labels) {
                SCOPED_TRACE(label.text.toStdString());
                texts.insert(label.text);
                const QRect ink = metrics.boundingRect(label.text).translated(label.x, 13);
                EXPECT_GT(ink.left(), previousRight + 1);
                previousRight = ink.right();
                const double tick = geometry.coordinate2seconds(label.x);
                EXPECT_LE(std::abs(label.text.toDouble() - tick), 12.5 / double(zoom));
            }
            EXPECT_EQ(texts.size(), labels.size());
        }
    }
}

// A frame of the timeline with overlapping, selected, disabled and labelled boxes, the
// engine's time marker and the paste target, on a 501 x 219 canvas.
class PainterFrame : public ::testing::Test
{
protected:
    PainterFrame()
    {
        for (const auto &[type, layer, start, end] : { std::tuple { 0, 0, 1.0f, 3.0f },
                                                       std::tuple { 5, 0, 2.0f, 7.5f },
                                                       std::tuple { 2, 1, 0.5f, 1.7f },
                                                       std::tuple { 6, 2, 3.1f, 19.0f },
                                                       std::tuple { 3, 3, -2.0f, 2.2f } })
            sections.Create(type, layer, start, end);
        sections.SetString(1, 1, QStringLiteral("a custom element"));
        sections.SetVisibility(2, false);
        selection.add(3, sections);
        scene.geometry = &geometry;
        scene.sections = &sections;
        scene.selection = &selection;
        scene.demoStartTime = 0.5f;
        scene.demoEndTime = 12.0f;
        scene.showEngineTime = true;
        scene.engineTime = 2.0;
        scene.showPasteTarget = true;
        scene.pasteTime = 4.0f;
        scene.pasteLayer = 2;
        const auto picture = [](int width, int height, QColor colour) {
            QPixmap pixmap(width, height);
            pixmap.fill(colour);
            return pixmap;
        };
        pictures = { picture(16, 16, Qt::blue),
                     picture(11, 12, Qt::green),
                     picture(11, 12, Qt::red),
                     picture(11, 9, Qt::yellow),
                     picture(9, 11, Qt::darkYellow) };
    }

    // The scene drawn within the exposed part of a picture that held only magenta.
    QImage drawn(const QRect &exposed, const TimelineScene &shown)
    {
        QImage image(Width, Height, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        painter.paint(p, Width, Height, exposed, shown, pictures);
        return image;
    }

    static constexpr int Width = 501;
    static constexpr int Height = 219;
    TimelinePainter painter;
    TimelineGeometry geometry;
    classSections sections;
    TimelineSelection selection;
    TimelineScene scene;
    TimelinePictures pictures;
};

// A repaint of part of the canvas draws exactly that part, as the whole frame has it.
TEST_F(PainterFrame, APartDrawnAloneMatchesTheWholeFrameAndLeavesTheRest)
{
    const QImage whole = drawn(QRect(0, 0, Width, Height), scene);
    const QRect parts[] = {
        QRect(56, 0, 12, 220), // the engine's time marker
        QRect(40, 10, 30, 30), // through box edges, a label and the ruler
        QRect(0, 0, 20, 219), // the zoom button and the layer column
        QRect(450, 150, 60, 80), // reaching past the bottom-right corner
        QRect(100, 0, 1, 219), // one column
        QRect(70, 17, 200, 15), // along the custom element's label
    };
    for (const QRect &part : parts) {
        SCOPED_TRACE(testing::Message()
                     << part.x() << "," << part.y() << " " << part.width() << "x" << part.height());
        const QImage image = drawn(part, scene);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const QRgb expected
                    = part.contains(x, y) ? whole.pixel(x, y) : QColor(Qt::magenta).rgb();
                ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

// What the engine reports and what the clipboard holds change only the pixels of the
// followed markers, old and new: the timeline repaints those alone.
TEST_F(PainterFrame, TheEngineTimeAndTheClipboardChangeOnlyTheFollowedMarkers)
{
    struct Case
    {
        const char *name;
        std::function<void(TimelineScene &)> change;
    };
    const Case cases[] = {
        { "the engine's time moves on", [](TimelineScene &s) { s.engineTime = 2.3; } },
        { "the engine's time jumps", [](TimelineScene &s) { s.engineTime = 15.0; } },
        { "the marker goes", [](TimelineScene &s) { s.showEngineTime = false; } },
        { "the marker goes left of the view", [](TimelineScene &s) { s.engineTime = -1.0; } },
        { "the clipboard empties", [](TimelineScene &s) { s.showPasteTarget = false; } },
    };
    const QRect all(0, 0, Width, Height);
    const QImage before = drawn(all, scene);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TimelineScene changed = scene;
        c.change(changed);
        const QRegion followed
            = TimelinePainter::followedMarkers(scene, pictures, Width, Height)
                  .united(TimelinePainter::followedMarkers(changed, pictures, Width, Height));
        const QImage after = drawn(all, changed);
        int differing = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (before.pixel(x, y) == after.pixel(x, y))
                    continue;
                ++differing;
                ASSERT_TRUE(followed.contains(QPoint(x, y))) << x << "," << y;
            }
        }
        EXPECT_GT(differing, 0);
    }
    EXPECT_TRUE(TimelinePainter::followedMarkers(
                    TimelineScene { &geometry, &sections }, pictures, Width, Height)
                    .isEmpty());
}

// A marker whose time lies so far off that its x saturates at an end of the int range is off
// the canvas like any other: the frame and the followed region are those of the marker just off
// the canvas on the same side, whatever the size of its picture, a null one included.
TEST_F(PainterFrame, MarkersAtTheEndsOfTheCoordinateRangeAreOffTheCanvas)
{
    struct Case
    {
        const char *name;
        double engineTime, engineJustOff;
        float pasteTime, pasteJustOff;
        bool nullPictures;
    };
    const Case cases[] = {
        { "the engine's time far right", 1e30, 30.0, 4.0f, 4.0f, false },
        { "the paste time far right", 2.0, 2.0, 1e30f, 30.0f, false },
        { "the paste time far left", 2.0, 2.0, -1e30f, -10.0f, false },
        { "far right, no pictures", 1e30, 30.0, 1e30f, 30.0f, true },
        { "far left, no pictures", -1e30, -10.0, -1e30f, -10.0f, true },
    };
    const TimelinePictures real = pictures;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pictures = c.nullPictures ? TimelinePictures() : real;
        TimelineScene far = scene;
        far.engineTime = c.engineTime;
        far.pasteTime = c.pasteTime;
        TimelineScene justOff = scene;
        justOff.engineTime = c.engineJustOff;
        justOff.pasteTime = c.pasteJustOff;
        EXPECT_EQ(TimelinePainter::followedMarkers(far, pictures, Width, Height),
                  TimelinePainter::followedMarkers(justOff, pictures, Width, Height));
        EXPECT_EQ(drawn(QRect(0, 0, Width, Height), far),
                  drawn(QRect(0, 0, Width, Height), justOff));
    }
}

} // namespace
