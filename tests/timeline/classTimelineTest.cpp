/*
 * Drives a classTimeline widget on a 501 by 219 canvas and checks both its drawing, pixel by
 * pixel, and its selection and editing behaviour. Each test gets a fresh project from the fixture,
 * running from 0 s to 20 s, along with started engines and an empty clipboard. Each test calls
 * init before anything is expected to be hit or drawn. Results are read back three ways: grabbed
 * images compared against named colours, event names collected by TimelineTestHost, and the
 * command text queued on the main engine's connector. TestTimeline exposes the protected selection
 * calls and lets a test choose the keyboard modifiers the widget sees.
 */
#include "TimelineTestHost.h"

#include "editing/CopyPaste.h"
#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "engine/engines.h"
#include "model/classDemo.h"
#include "support/EnvironmentGuard.h"
#include "timeline/classTimeline.h"
#include "uikit/BundlePictures.h"

#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// Reaches the protected selection operations, and holds the modifier keys.
class TestTimeline : public classTimeline
{
public:
    using classTimeline::SectionIsSelected;
    using classTimeline::SetSelectionSquare;

    // Returned by the keyboardModifiers override below, so setting it to Qt::ShiftModifier makes
    // the widget act as if Shift were held during a rubber-band selection.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

protected:
    Qt::KeyboardModifiers keyboardModifiers() const override { return modifiers; }
};

// Colour triple without alpha, so pixel checks ignore transparency; the defaulted equality and the
// stream operator below let it go straight into EXPECT_EQ with readable failure output.
struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Rgb &c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb rgbAt(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return { c.red(), c.green(), c.blue() };
}

// Expected colours of the drawn parts, compared exactly, so any change to the colours the widget
// paints has to be made here as well.
constexpr Rgb White { 255, 255, 255 };
constexpr Rgb OutsideProject { 238, 238, 238 };
constexpr Rgb RulerBackground { 240, 240, 240 };
constexpr Rgb RuleFrame { 175, 175, 175 };
constexpr Rgb Black { 0, 0, 0 };
constexpr Rgb Grid { 220, 220, 220 };
constexpr Rgb LayerColumn { 200, 200, 200 };
constexpr Rgb ProjectMarker { 0, 102, 0 };
constexpr Rgb EngineMarker { 102, 0, 0 };

// The canvas of the worked examples: 501 x 219 pixels, a project from 0 s to 20 s, and the
// view after init (0 s at x = 16, 25 px per second, 16-pixel rows, first layer 0).
class classTimelineTest : public testing::Test
{
protected:
    // The resource path is set through the environment and the clipboard is emptied so no earlier
    // copy shows paste markers. lastsectionID is reset so the sections a test creates are numbered
    // from 0, which the indices used in every test rely on.
    classTimelineTest()
    {
        qputenv("LUMIVOX_RESOURCES", LUMIVOX_SOURCE_RESOURCES);
        CopyPaste::Clear();
        project->demoStartTime = 0.0f;
        project->demoEndTime = 20.0f;
        project->sections->lastsectionID = 0;
        timeline.resize(501, 219);
        engines::init(project);
    }

    // Releases the engines and empties the clipboard again so the next test starts from the same
    // state; the paste-marker test leaves a section on it.
    ~classTimelineTest() override
    {
        engines::release();
        CopyPaste::Clear();
    }

    // Forces a full redraw before grabbing, so the image reflects changes made since the last
    // paint, such as a new scroll position or a changed project end.
    QImage frame()
    {
        timeline.RedrawAll();
        return timeline.grab().toImage();
    }

    // Returns the index of the new section; with the counter reset in the constructor, the first
    // call returns 0, the second 1, and so on.
    int addSection(int type, int layer, float start, float end)
    {
        return project->sections->Create(type, layer, start, end);
    }

    // The commands queued on the main engine, in order.
    static QStringList sentCommands()
    {
        // Each queued frame is cut to the text after its first "::" and its last byte is dropped,
        // so a frame holding a prefix, "::", "section::setEndTime::12::3,7," and one trailing byte
        // yields exactly that command text.
        QStringList commands;
        for (const QByteArray &frame :
             engines::EnginesList().at(engines::mainEngine)->myConnector->messageQueue())
            commands.append(QString::fromUtf8(frame.mid(frame.indexOf("::") + 2).chopped(1)));
        return commands;
    }

    // The picture shows at (x, y) wherever it is opaque, within the given part of the canvas.
    static void expectPictureAt(const QImage &image,
                                const QPixmap &picture,
                                int x,
                                int y,
                                const QRect &within = QRect(0, 0, INT_MAX, INT_MAX))
    {
        // ASSERT inside a void helper only returns from this helper; the calling test carries on.
        ASSERT_FALSE(picture.isNull());
        const QImage source = picture.toImage();
        int opaque = 0;
        for (int py = 0; py < source.height(); ++py) {
            for (int px = 0; px < source.width(); ++px) {
                const QColor c = source.pixelColor(px, py);
                // Only fully opaque pixels are compared, because partly transparent ones are
                // blended with whatever lies under the picture; pixels outside within are skipped
                // so a picture partly covered by something else can still be checked.
                if (c.alpha() != 255 || !within.contains(x + px, y + py))
                    continue;
                ++opaque;
                SCOPED_TRACE(testing::Message() << "picture pixel " << px << ", " << py);
                EXPECT_EQ(rgbAt(image, x + px, y + py), (Rgb { c.red(), c.green(), c.blue() }));
            }
        }
        // Requires at least one compared pixel, so a picture that is wholly transparent or lies
        // wholly outside within cannot pass without checking anything.
        EXPECT_GT(opaque, 0);
    }

    // Declared before project and timeline, so it is constructed first and destroyed last.
    EnvironmentGuard resources { "LUMIVOX_RESOURCES" };
    std::shared_ptr<classDemo> project = std::make_shared<classDemo>();
    // Declared after project, so the widget is destroyed before the project it was given in init.
    TestTimeline timeline;
};

TEST_F(classTimelineTest, NothingIsHitOrSentBeforeInit)
{
    // Before init the widget has no project: clicks hit nothing and return 0, the selection and
    // time setters are ignored, and nothing is queued for the engine.
    addSection(classSections::ColorFader, 0, 1.0f, 3.0f);
    EXPECT_EQ(timeline.getClickedItem(60, 25), 0);
    EXPECT_EQ(timeline.getClickedItem(0, 0), 0);
    timeline.AddSectionToSelection(0);
    EXPECT_EQ(timeline.GetNumSelectedSections(), 0);
    timeline.SetSelectionStartTime(2.0f);
    EXPECT_TRUE(sentCommands().isEmpty());
    // No ruler, no layer column: only the window's plain background.
    const QImage blank = timeline.grab().toImage();
    const QColor window = timeline.palette().window().color();
    EXPECT_EQ(rgbAt(blank, 8, 100), (Rgb { window.red(), window.green(), window.blue() }));
    EXPECT_EQ(rgbAt(blank, 300, 8), (Rgb { window.red(), window.green(), window.blue() }));

    // After init the same points are answered: 1 over the section box at (60, 25), which spans x
    // 41..90 on layer 0, and -4 at the top-left corner.
    timeline.init(project);
    EXPECT_EQ(timeline.getClickedItem(60, 25), 1);
    EXPECT_EQ(timeline.getClickedItem(0, 0), -4);
}

TEST_F(classTimelineTest, InitResetsOnlyTheHorizontalViewAndZoom)
{
    timeline.init(project);
    // 0 s lies at x = 16, right of the 16-pixel layer column, so 1 s at 25 px per second is 16 +
    // 25 = 41; layer 0 starts at y = 17, just below the ruler.
    EXPECT_EQ(timeline.time2coordinate(1.0f), 41);
    EXPECT_EQ(timeline.layer2coordinate(0), 17);
    timeline.setRuleStartTime(30.0f);
    timeline.setPixelsPerSecond(100.0f);
    timeline.setRuleStartLayer(4.0f);
    timeline.editor().setInUseLayer(3);
    timeline.editor().setInUseTime(2.5f);
    addSection(classSections::Sound, 4, 1.0f, 2.0f);
    timeline.AddSectionToSelection(0);

    // A second init resets only the start time and the zoom; the layer scroll, the in-use layer
    // and time, and the selection survive it.
    timeline.init(project);
    EXPECT_EQ(timeline.ruleStartTime(), 0.0f);
    EXPECT_EQ(timeline.pixelsPerSecond(), 25.0f);
    // Each zoom step halves or doubles pixelsPerSecond: 25 to 12.5, then back to 25, then 50.
    timeline.zoomOut();
    EXPECT_EQ(timeline.pixelsPerSecond(), 12.5f);
    timeline.zoomIn();
    timeline.zoomIn();
    EXPECT_EQ(timeline.pixelsPerSecond(), 50.0f);
    timeline.init(project);
    EXPECT_EQ(timeline.ruleStartLayer(), 4.0f);
    EXPECT_EQ(timeline.editor().inUseLayer(), 3);
    EXPECT_EQ(timeline.editor().inUseTime(), 2.5f);
    EXPECT_EQ(timeline.GetNumSelectedSections(), 1);
    // Proves the zoom was reset again: at 25 px per second, x = 116 is (116 - 16) / 25 = 4 s,
    // whereas at 50 px per second it would be 2 s.
    EXPECT_EQ(timeline.coordinate2time(116), 4.0f);
}

TEST_F(classTimelineTest, RulerLayerColumnAndTimeArea)
{
    timeline.init(project);
    const QImage image = frame();
    ASSERT_EQ(image.size(), QSize(501, 219));
    struct Case
    {
        const char *what;
        int x, y;
        Rgb colour;
    };
    // Sampled points of the default view: the project end at 20 s maps to x = 16 + 500 = 516,
    // beyond the right edge, so the time area stays white up to x = 500; the labelled tick and its
    // grid line sit at 1 s, x = 41.
    const Case cases[] = {
        { "time area, project end beyond the edge", 300, 100, White },
        { "time area at the right edge", 500, 100, White },
        { "vertical grid line under a labelled tick", 41, 100, Grid },
        { "layer grid line", 300, 32, Grid },
        { "last layer grid line", 300, 208, Grid },
        { "ruler background", 33, 8, RulerBackground },
        { "ruler frame, top", 33, 0, RuleFrame },
        { "ruler frame, bottom", 33, 15, RuleFrame },
        { "ruler frame, right", 500, 2, RuleFrame },
        { "labelled tick", 41, 5, Black },
        { "small tick", 21, 3, Black },
        { "below a small tick", 21, 4, RulerBackground },
        { "small tick near the right edge", 496, 2, Black },
        { "layer column", 8, 100, LayerColumn },
        { "layer column frame, left", 0, 100, RuleFrame },
        { "layer column frame, right", 15, 100, RuleFrame },
        { "layer column frame, top", 8, 16, RuleFrame },
        { "start marker line at x = 16", 16, 100, ProjectMarker },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rgbAt(image, c.x, c.y), c.colour);
    }
    // The green start-marker picture is placed 5 pixels left of its line at x = 16, and at y = 5.
    expectPictureAt(image, markergreen(), 11, 5);
    // The start marker's head covers the right of the zoom-out button.
    expectPictureAt(image, lesszoom(), 0, 0, QRect(0, 0, 11, 16));
}

TEST_F(classTimelineTest, AreasBeforeTheStartAndAfterTheEndAreGrey)
{
    project->demoStartTime = 4.0f; // x = 116
    project->demoEndTime = 10.0f; // x = 266
    timeline.init(project);
    const QImage image = frame();
    // Grey runs up to the start line at x = 116 and again from the end line at x = 266; the lines
    // themselves carry the marker colour, and the pixels just inside them are white.
    EXPECT_EQ(rgbAt(image, 100, 100), OutsideProject);
    EXPECT_EQ(rgbAt(image, 115, 100), OutsideProject);
    EXPECT_EQ(rgbAt(image, 117, 100), White);
    EXPECT_EQ(rgbAt(image, 265, 100), White);
    EXPECT_EQ(rgbAt(image, 267, 100), OutsideProject);
    EXPECT_EQ(rgbAt(image, 400, 100), OutsideProject);
    EXPECT_EQ(rgbAt(image, 116, 100), ProjectMarker);
    EXPECT_EQ(rgbAt(image, 266, 100), ProjectMarker);
    // Both marker pictures sit 5 pixels left of their lines, at 111 and 261.
    expectPictureAt(image, markergreen(), 111, 5);
    expectPictureAt(image, markergreen(), 261, 5);

    // Scrolled past the end: the end marker is still drawn, over the layer column; the start
    // marker is not drawn left of x = 16.
    timeline.setRuleStartTime(10.2f); // end at x = 11, start at x = -139
    const QImage scrolled = frame();
    // At start time 10.2 s the end maps to 16 + (10 - 10.2) × 25 = 11, inside the layer column,
    // and its line is drawn there while the rest of the column still shows at x = 8.
    EXPECT_EQ(rgbAt(scrolled, 11, 100), ProjectMarker);
    EXPECT_EQ(rgbAt(scrolled, 300, 100), OutsideProject);
    EXPECT_EQ(rgbAt(scrolled, 498, 100), OutsideProject);
    EXPECT_EQ(rgbAt(scrolled, 8, 100), LayerColumn);

    // With the view still at 10.2 s, an end at 30 s maps to 16 + 19.8 × 25 = 511, just past the
    // right edge.
    project->demoEndTime = 30.0f; // beyond the right edge: white up to it
    EXPECT_EQ(rgbAt(frame(), 500, 100), White);
    timeline.setRuleStartTime(500.0f); // far past the end: grey up to the right edge
    const QImage far = frame();
    EXPECT_EQ(rgbAt(far, 17, 100), OutsideProject);
    EXPECT_EQ(rgbAt(far, 500, 100), OutsideProject);
}

TEST_F(classTimelineTest, SectionBoxesBySelectionAndEnabledState)
{
    struct Case
    {
        bool selected, enabled;
        Rgb fill, frame;
    };
    // One case per layer, each drawn as a ColorFader from 1 s to 3 s; fill and frame colours
    // depend on both flags, so every combination is checked on its own row.
    const Case cases[] = {
        { true, true, { 100, 25, 25 }, { 255, 0, 0 } },
        { true, false, { 50, 25, 25 }, { 128, 0, 0 } },
        { false, true, { 100, 100, 100 }, { 200, 200, 200 } },
        { false, false, { 50, 50, 100 }, { 150, 0, 0 } },
    };
    timeline.init(project);
    for (int layer = 0; layer < 4; ++layer) {
        const Case &c = cases[layer];
        const int section = addSection(classSections::ColorFader, layer, 1.0f, 3.0f);
        project->sections->SetVisibility(section, c.enabled);
        if (c.selected)
            timeline.AddSectionToSelection(section);
    }
    const QImage image = frame();
    for (int layer = 0; layer < 4; ++layer) {
        const Case &c = cases[layer];
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", enabled " << c.enabled);
        const int y = 17 + 16 * layer; // box x 41..90, y .. y + 14
        // Layer n's box starts at y = 17 + 16n, for example y = 49 for layer 2; the frame takes
        // the outer pixels and the fill starts one pixel in.
        EXPECT_EQ(rgbAt(image, 60, y + 1), c.fill);
        EXPECT_EQ(rgbAt(image, 42, y + 7), c.fill);
        EXPECT_EQ(rgbAt(image, 60, y), c.frame);
        EXPECT_EQ(rgbAt(image, 60, y + 14), c.frame);
        EXPECT_EQ(rgbAt(image, 41, y + 7), c.frame);
        EXPECT_EQ(rgbAt(image, 90, y + 7), c.frame);
        EXPECT_EQ(rgbAt(image, 42, y + 1), c.frame); // the rounded corner
        EXPECT_EQ(rgbAt(image, 41, y), Grid); // outside the corner arc
        EXPECT_EQ(rgbAt(image, 91, y + 7), Grid); // the box ends before the end pixel
        // The label is drawn in white inside the box.
        int labelInk = 0;
        for (int x = 43; x < 89; ++x) {
            for (int row = y + 2; row < y + 14; ++row) {
                const Rgb c = rgbAt(image, x, row);
                labelInk += std::min({ c.r, c.g, c.b }) >= 220;
            }
        }
        EXPECT_GT(labelInk, 0);
    }
}

TEST_F(classTimelineTest, WhatCoversWhat)
{
    timeline.init(project);
    // Overlapping on one layer: the lower index lies on top.
    addSection(classSections::Sound, 0, 1.0f, 3.0f); // 0: x 41..90
    addSection(classSections::Sound, 0, 2.0f, 6.0f); // 1: x 66..165
    timeline.AddSectionToSelection(1);
    // Starting before the view: the layer column covers its left part.
    addSection(classSections::Camera, 2, -2.0f, 1.0f); // 2: x -34..40
    // On layer 1, scrolled out of view below.
    addSection(classSections::Background, 1, 10.0f, 12.0f); // 3: x 266..315
    timeline.setRuleStartLayer(0.0f);
    const QImage image = frame();
    // At x = 80 sections 0 and 1 overlap, and 0's unselected grey shows over 1's selected fill; at
    // x = 100 only section 1 remains.
    EXPECT_EQ(rgbAt(image, 80, 18), (Rgb { 100, 100, 100 }));
    EXPECT_EQ(rgbAt(image, 100, 18), (Rgb { 100, 25, 25 }));
    // Section 2 on layer 2 (y 49..63) starts at x = -34, so the layer column hides its part below
    // x = 16, while its fill shows at x = 20 and its frame at its end, x = 40.
    EXPECT_EQ(rgbAt(image, 8, 56), LayerColumn);
    EXPECT_EQ(rgbAt(image, 20, 50), (Rgb { 100, 100, 100 }));
    EXPECT_EQ(rgbAt(image, 40, 56), (Rgb { 200, 200, 200 }));
    // Section 3 on layer 1 is still in view here, at y 33..47.
    EXPECT_EQ(rgbAt(image, 280, 34), (Rgb { 100, 100, 100 }));

    timeline.setRuleStartLayer(2.0f); // layer 1 would start at y = 1: not drawn
    const QImage scrolled = frame();
    // 17 + (1 - 2) × 16 = 1 would put layer 1 inside the ruler, so the ruler background must show
    // instead of the box.
    EXPECT_EQ(rgbAt(scrolled, 280, 3), RulerBackground);
    EXPECT_EQ(rgbAt(scrolled, 20, 18), (Rgb { 100, 100, 100 })); // layer 2 on the first row
}

TEST_F(classTimelineTest, CornersOfABoxOnTopShowWhatLiesUnder)
{
    timeline.init(project);
    addSection(classSections::Sound, 0, 1.0f, 5.0f); // 0: x 41..115, rounded, on top
    addSection(classSections::Sound, 0, 2.0f, 3.0f); // 1: wholly under 0
    addSection(classSections::Sound, 0, 1.0f, 1.14f); // 2: x 41..43, square, at 0's corner
    timeline.AddSectionToSelection(2);
    const QImage image = frame();
    // Section 2 is selected, so its frame is this red; it lies under section 0 but shows through
    // the pixels outside 0's rounded top-left corner.
    const Rgb under { 255, 0, 0 };
    EXPECT_EQ(rgbAt(image, 41, 17), under);
    EXPECT_EQ(rgbAt(image, 42, 17), under);
    EXPECT_EQ(rgbAt(image, 41, 18), under);
    EXPECT_EQ(rgbAt(image, 42, 18), (Rgb { 200, 200, 200 })); // 0's rounded corner
    EXPECT_EQ(rgbAt(image, 41, 19), (Rgb { 200, 200, 200 }));
    EXPECT_EQ(rgbAt(image, 43, 17), (Rgb { 200, 200, 200 }));
    // Section 1 lies wholly under section 0, so only 0's unselected fill shows.
    EXPECT_EQ(rgbAt(image, 70, 18), (Rgb { 100, 100, 100 }));
}

TEST_F(classTimelineTest, EngineTimeMarkerOnlyForTheProjectTheEnginesPlay)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // At 2 s the engine marker falls at x = 16 + 2 × 25 = 66.
    engines::EnginesList().at(engines::mainEngine)->runTime = 2.0; // x = 66
    timeline.init(project);

    // With the data folder named data_3 no engine marker is drawn and the grid line shows; with
    // the folder named data below, the marker appears.
    project->SetDataFolder(FolderItem(folder.filePath(QStringLiteral("data_3"))));
    EXPECT_EQ(rgbAt(frame(), 66, 100), Grid);

    project->SetDataFolder(FolderItem(folder.filePath(QStringLiteral("data"))));
    QImage image = frame();
    EXPECT_EQ(rgbAt(image, 66, 100), EngineMarker);
    EXPECT_EQ(rgbAt(image, 66, 0), EngineMarker);
    // The red marker picture sits 5 pixels left of its line, as the green one does.
    expectPictureAt(image, markerred(), 61, 5);

    timeline.setRuleStartTime(3.0f); // the engine's time lies left of the view
    image = frame();
    // The engine time now maps to 16 + (2 - 3) × 25 = -9, so the layer column frame is untouched
    // and no column from 16 onward may carry the marker colour.
    EXPECT_EQ(rgbAt(image, 0, 100), RuleFrame);
    for (int x = 16; x < 501; ++x)
        ASSERT_NE(rgbAt(image, x, 100), EngineMarker) << x;
}

TEST_F(classTimelineTest, PasteTargetMarkersOnlyWhileTheClipboardHoldsSections)
{
    timeline.init(project);
    addSection(classSections::Sound, 0, 1.0f, 2.0f);
    timeline.editor().setInUseLayer(3);
    timeline.editor().setInUseTime(2.0f);
    // With an empty clipboard neither paste marker appears: layer 3's row in the layer column
    // stays plain, and the ruler at the in-use time shows no marker head.
    const QImage empty = frame();
    EXPECT_EQ(rgbAt(empty, 9, 72), LayerColumn);
    // A pixel from inside the vertical marker picture; its absence at (66, 8) shows that marker is
    // not drawn.
    const QColor head = markeryellowvertical().toImage().pixelColor(5, 3);
    EXPECT_NE(rgbAt(empty, 66, 8), (Rgb { head.red(), head.green(), head.blue() }));

    // Once a section is copied, the in-use layer 3 is marked in the layer column at y = 17 + 3 ×
    // 16 + 2 = 67, and the in-use time of 2 s is marked in the ruler 5 pixels left of x = 66.
    CopyPaste::CopySections({ 0 }, *project->sections);
    const QImage image = frame();
    expectPictureAt(image, markeryellowhorizontal(), 3, 67);
    expectPictureAt(image, markeryellowvertical(), 61, 5);

    // Scrolling down two layers moves layer 3's marker up by 32 pixels, to y = 35.
    timeline.setRuleStartLayer(2.0f);
    expectPictureAt(frame(), markeryellowhorizontal(), 3, 35);
}

TEST_F(classTimelineTest, SelectionRaisesItsEventsOnce)
{
    // TimelineTestHost collects the names of the events the timeline raises; take hands over what
    // was collected since the last take.
    TimelineTestHost host(timeline);
    timeline.init(project);
    for (int i = 0; i < 4; ++i)
        addSection(classSections::ColorFader, i, float(i), float(i) + 2.0f);

    timeline.AddSectionToSelection(2);
    // Adding a section that is already selected is ignored, so two adds of section 2 raise a
    // single event.
    timeline.AddSectionToSelection(2);
    timeline.AddSectionToSelection(0);
    EXPECT_EQ(host.take(), (QStringList { "AddSectionToSelection", "AddSectionToSelection" }));
    EXPECT_EQ(timeline.GetNumSelectedSections(), 2);
    // Selected IDs keep the order they were added in, not index order.
    EXPECT_EQ(timeline.GetSelectedSectionID(0), 2);
    EXPECT_EQ(timeline.GetSelectedSectionID(1), 0);
    // The selection spans from section 0's start at 0 s to section 2's end at 4 s.
    EXPECT_EQ(timeline.GetSelectionStartTime(), 0.0f);
    EXPECT_EQ(timeline.GetSelectionEndTime(), 4.0f);

    timeline.ClearSelection();
    EXPECT_EQ(host.take(), (QStringList { "SelectionCleared", "EditSection(-1)" }));
    EXPECT_EQ(timeline.GetNumSelectedSections(), 0);
    // Out-of-range rows, including on an empty selection, give -1.
    EXPECT_EQ(timeline.GetSelectedSectionID(0), -1);
    EXPECT_EQ(timeline.GetSelectedSectionID(5), -1);
    EXPECT_EQ(timeline.GetInUseSection(), -1);
}

TEST_F(classTimelineTest, SelectAllTakesEverySectionOnceInIndexOrder)
{
    TimelineTestHost host(timeline);
    timeline.init(project);
    for (int i = 0; i < 3; ++i)
        addSection(classSections::Camera, i, 1.0f, 2.0f);
    timeline.AddSectionToSelection(2);
    host.take();

    // Select all returns false; it clears the old selection first and then adds each of the three
    // sections, so section 2 is added again after being cleared.
    EXPECT_FALSE(timeline.editor()._EditSelectAll_Action());
    EXPECT_EQ(host.take(),
              (QStringList { "SelectionCleared",
                             "EditSection(-1)",
                             "AddSectionToSelection",
                             "AddSectionToSelection",
                             "AddSectionToSelection" }));
    ASSERT_EQ(timeline.GetNumSelectedSections(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(timeline.GetSelectedSectionID(row), row);
    // Repeating select all still leaves three selected, with no duplicates.
    EXPECT_FALSE(timeline.editor()._EditSelectAll_Action());
    EXPECT_EQ(timeline.GetNumSelectedSections(), 3);
}

TEST_F(classTimelineTest, GroupTimeSettersSendOneMessageWithTheIdList)
{
    timeline.init(project);
    for (int i = 0; i < 8; ++i)
        addSection(classSections::Sound, 0, float(i), float(i) + 1.0f);
    // With nothing selected the setter still queues a message, with an empty ID list after the
    // value.
    timeline.SetSelectionStartTime(2.5f);
    timeline.AddSectionToSelection(3);
    timeline.AddSectionToSelection(7);
    // One message carries every selected ID, each followed by a comma, and the value prints
    // without trailing zeros, as 12.
    timeline.SetSelectionStartTime(2.5f);
    timeline.SetSelectionEndTime(12.0f);
    EXPECT_EQ(sentCommands(),
              (QStringList { "section::setStartTime::2.5::",
                             "section::setStartTime::2.5::3,7,",
                             "section::setEndTime::12::3,7," }));
    // Only the selected sections change: section 4 keeps its start of 4 s.
    EXPECT_EQ(project->sections->GetStartTime(3), 2.5f);
    EXPECT_EQ(project->sections->GetStartTime(7), 2.5f);
    EXPECT_EQ(project->sections->GetEndTime(7), 12.0f);
    EXPECT_EQ(project->sections->GetStartTime(4), 4.0f);
    EXPECT_EQ(timeline.GetSelectionStartTime(), 2.5f);
    EXPECT_EQ(timeline.GetSelectionEndTime(), 12.0f);
}

TEST_F(classTimelineTest, RubberBandSelectsAndIsDrawn)
{
    TimelineTestHost host(timeline);
    timeline.init(project);
    addSection(classSections::Sound, 0, 1.0f, 3.0f); // 0: x 41..91
    addSection(classSections::Sound, 1, 2.0f, 4.0f); // 1: x 66..116
    addSection(classSections::Sound, 3, 8.0f, 9.0f); // 2: x 216..241, layer 3
    timeline.AddSectionToSelection(2);
    host.take();

    // The band covers x 30..100 and y 20..40, as its black edges at (60, 40) and (100, 30) show,
    // so it meets sections 0 and 1 but not section 2 at y 65..79; without Shift it clears the
    // earlier selection first.
    timeline.SetSelectionSquare(100, 40, 30, 20);
    EXPECT_EQ(host.take(),
              (QStringList { "SelectionCleared",
                             "EditSection(-1)",
                             "AddSectionToSelection",
                             "AddSectionToSelection" }));
    EXPECT_EQ(timeline.GetSelectedSectionID(0), 0);
    EXPECT_EQ(timeline.GetSelectedSectionID(1), 1);
    EXPECT_FALSE(timeline.SectionIsSelected(2));
    // Grabbed without RedrawAll, so the band is already painted at this point.
    const QImage band = timeline.grab().toImage();
    EXPECT_EQ(rgbAt(band, 60, 40), Black);
    EXPECT_EQ(rgbAt(band, 100, 30), Black);
    // The window's redraw timer keeps it; the release takes it away.
    EXPECT_EQ(rgbAt(frame(), 100, 30), Black);

    // With Shift the band adds, and what is selected stays selected once.
    timeline.modifiers = Qt::ShiftModifier;
    // Reaching down to y = 100 and across to x = 230, this band adds section 2; sections 0 and 1
    // are already selected and raise no second event.
    timeline.SetSelectionSquare(0, 100, 230, 17);
    EXPECT_EQ(host.take(), (QStringList { "AddSectionToSelection" }));
    EXPECT_EQ(timeline.GetNumSelectedSections(), 3);
    EXPECT_EQ(timeline.GetSelectedSectionID(2), 2);
}

} // namespace
