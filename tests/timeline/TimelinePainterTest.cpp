#include "timeline/TimelinePainter.h"

#include "model/classSections.h"

#include <gtest/gtest.h>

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

TEST(TimelinePainterLabels, RulerTextHasAtMostTwoDecimals)
{
    struct Case
    {
        float seconds;
        const char *text;
    };
    const Case cases[] = {
        { 0.0f, "0" },    { 1.0f, "1" },           { 19.0f, "19" },       { 0.64f, "0.64" },
        { 2.5f, "2.5" },  { -0.64f, "-0.64" },     { 12.3456f, "12.35" }, { 0.004f, "0" },
        { -0.004f, "0" }, { 3599.99f, "3599.99" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimelinePainter::rulerText(c.seconds), QString::fromUtf8(c.text));
    }
}

} // namespace
