#include "timeline/TimelinePainter.h"

#include "editing/TimelineGeometry.h"
#include "model/classSections.h"

#include <QFontMetrics>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
