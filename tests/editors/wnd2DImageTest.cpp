/*
 * Drives the 2D image editor through its controls and checks three things: what it shows, what it
 * stores in the section table and which section updates it sends. The Image2DEditor fixture seeds
 * one table row from an ImageSlots value. Every test then runs in the same order: store, snapshot
 * the rows, drain sent(), open the editor on the row, act, then compare state(), the row and the
 * sent list. The table-driven test makes one change per control, the closing test tries each way
 * out of the window, and the drag test checks that a slider sends at every step of a drag.
 */
#include "ImageEditorFixture.h"

#include "editors/wnd2DImage.h"

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>

#include <functional>

namespace {

// The 2D editor's controls: those of every image editor, then the Edit Mode box.
struct Image2D : ImageEditor
{
    // The shared image-editor state string with the Edit Mode box appended, so every expected
    // screen in this file ends in " | edit on" or " | edit off".
    QString state() const
    {
        return ImageEditor::state()
            + QLatin1String(get<QCheckBox>("chkEditMode")->isChecked() ? " | edit on"
                                                                       : " | edit off");
    }
};

// Binds the shared image-editor fixture to the 2D section class; every update the editor sends
// starts with Head, so the case tables list only the part after it.
class Image2DEditor : public ImageEditorFixture
{
protected:
    Image2DEditor()
        : ImageEditorFixture(classSections::Image2D)
    {
    }
    // The fixed start of every sent 2D block: the section header and the common fields no case
    // here touches, separated by CRLF like the rest of each block.
    static inline const QString Head
        = QStringLiteral("[image2D]\r\nid 41\r\nstart 1.5\r\nend 4\r\nenabled 1\r\nlayer 3\r\n");
    // Slot order, as the cases below bear out: graphic file, path file, alpha mode (-1 when the
    // alpha box is clear), alpha start and end in hundredths, Edit Mode, source factor (-1 when
    // blending is clear) and destination factor; so 40 shows as '0.4' and 60 as '0.6'.
    static inline const ImageSlots Loaded { "b.jpg", "z.path", 3, 40, 60, 0, 2, 5 };
    // What opening on Loaded must show: mode 3 is Less or Equal, factors 2 and 5 are the two
    // shown, and each file popup lists two rows with the stored name selected.
    static constexpr const char *LoadedState
        = "alpha on: Less or Equal, 40 '0.4', 60 '0.6' | blend on: Source Color, One minus "
          "Destination Color | b.jpg #0 of 2 | z.path #1 of 2 | edit off";
};

// For each case, one user action must update the screen and the stored row and send exactly one
// block holding every enabled part; the Cancel that follows must neither revert the row nor send
// again.
TEST_F(Image2DEditor, EveryChangeWritesEverySlotAndSendsTheSectionOnce)
{
    // One table row: the files and slots set up before opening, the screens expected before and
    // after the change, and what that single change must store and send.
    struct Case
    {
        const char *name;
        QStringList files; // below the data folder
        // The slots stored into the edited row before opening; an empty brace list gives the
        // fresh-section cases, which show empty names and zero codes.
        ImageSlots in;
        const char *loaded; // the controls after init
        std::function<void(const Image2D &)> change; // one change by one event
        const char *shown; // the controls after it
        // The slots the row must hold after the change; the row's other columns are compared
        // against the snapshot taken before opening.
        ImageSlots out;
        const char *block; // the one block sent, after its common head
    };
    // clang-format off
    const Case cases[] = {
        { "alpha box cleared: only parameter 1", Files, Loaded, LoadedState,
          [](const Image2D &e) { e.tick("chkEnableAlpha"); },
          "alpha off: Less or Equal, 40 '0.4', 60 '0.6' | blend on: Source Color, One minus Destination Color | b.jpg #0 of 2 | z.path #1 of 2 | edit off",
          { "b.jpg", "z.path", -1, 40, 60, 0, 2, 5 },
          "blend SRC_COLOR ONE_MINUS_DST_COLOR\r\nstring  data/pool/b.jpg\r\nspline  data/pool/z.path\r\n" },
        { "alpha mode", Files, Loaded, LoadedState,
          [](const Image2D &e) { e.keys("popAlphaMode", { Qt::Key_Down }); },
          "alpha on: Greater, 40 '0.4', 60 '0.6' | blend on: Source Color, One minus Destination Color | b.jpg #0 of 2 | z.path #1 of 2 | edit off",
          { "b.jpg", "z.path", 4, 40, 60, 0, 2, 5 },
          "alpha GREATER 0.4 0.6\r\nblend SRC_COLOR ONE_MINUS_DST_COLOR\r\nstring  data/pool/b.jpg\r\nspline  data/pool/z.path\r\n" },
        { "alpha start", Files, Loaded, LoadedState,
          [](const Image2D &e) { e.keys("sldIniAlpha", { Qt::Key_Right }); },
          "alpha on: Less or Equal, 41 '0.41', 60 '0.6' | blend on: Source Color, One minus Destination Color | b.jpg #0 of 2 | z.path #1 of 2 | edit off",
          { "b.jpg", "z.path", 3, 41, 60, 0, 2, 5 },
          "alpha LEQUAL 0.41 0.6\r\nblend SRC_COLOR ONE_MINUS_DST_COLOR\r\nstring  data/pool/b.jpg\r\nspline  data/pool/z.path\r\n" },
        { "alpha end", Files, Loaded, LoadedState,
          [](const Image2D &e) { e.keys("sldEndAlpha", { Qt::Key_PageDown }); },
          "alpha on: Less or Equal, 40 '0.4', 40 '0.4' | blend on: Source Color, One minus Destination Color | b.jpg #0 of 2 | z.path #1 of 2 | edit off",
          { "b.jpg", "z.path", 3, 40, 40, 0, 2, 5 },
          "alpha LEQUAL 0.4 0.4\r\nblend SRC_COLOR ONE_MINUS_DST_COLOR\r\nstring  data/pool/b.jpg\r\nspline  data/pool/z.path\r\n" },
        { "blending box cleared: only blending 1", Files, Loaded, LoadedState,
          [](const Image2D &e) { e.tick("chkEnableBlending"); },
          "alpha on: Less or Equal, 40 '0.4', 60 '0.6' | blend off: Source Color, One minus Destination Color | b.jpg #0 of 2 | z.path #1 of 2 | edit off",
          { "b.jpg", "z.path", 3, 40, 60, 0, -1, 5 },
          "alpha LEQUAL 0.4 0.6\r\nstring  data/pool/b.jpg\r\nspline  data/pool/z.path\r\n" },
        { "source factor", Files, Loaded, LoadedState,
          [](const Image2D &e) { e.keys("popSRCBlending", { Qt::Key_Up }); },
          "alpha on: Less or Equal, 40 '0.4', 60 '0.6' | blend on: Ones, One minus Destination Color | b.jpg #0 of 2 | z.path #1 of 2 | edit off",
          { "b.jpg", "z.path", 3, 40, 60, 0, 1, 5 },
          "alpha LEQUAL 0.4 0.6\r\nblend ONE ONE_MINUS_DST_COLOR\r\nstring  data/pool/b.jpg\r\nspline  data/pool/z.path\r\n" },
        { "destination factor", Files, Loaded, LoadedState,
          [](const Image2D &e) { e.keys("popDSTblending", { Qt::Key_Home }); },
          "alpha on: Less or Equal, 40 '0.4', 60 '0.6' | blend on: Source Color, Zeroes | b.jpg #0 of 2 | z.path #1 of 2 | edit off",
          { "b.jpg", "z.path", 3, 40, 60, 0, 2, 0 },
          "alpha LEQUAL 0.4 0.6\r\nblend SRC_COLOR ZERO\r\nstring  data/pool/b.jpg\r\nspline  data/pool/z.path\r\n" },
        { "graphic file", Files, Loaded, LoadedState,
          [](const Image2D &e) { e.keys("popGraphicFile", { Qt::Key_End }); },
          "alpha on: Less or Equal, 40 '0.4', 60 '0.6' | blend on: Source Color, One minus Destination Color | img/a.png #1 of 2 | z.path #1 of 2 | edit off",
          { "img/a.png", "z.path", 3, 40, 60, 0, 2, 5 },
          "alpha LEQUAL 0.4 0.6\r\nblend SRC_COLOR ONE_MINUS_DST_COLOR\r\nstring  data/pool/img/a.png\r\nspline  data/pool/z.path\r\n" },
        { "path file", Files, Loaded, LoadedState,
          [](const Image2D &e) { e.keys("popGraphicParamsFile", { Qt::Key_Home }); },
          "alpha on: Less or Equal, 40 '0.4', 60 '0.6' | blend on: Source Color, One minus Destination Color | b.jpg #0 of 2 | paths/a.pth #0 of 2 | edit off",
          { "b.jpg", "paths/a.pth", 3, 40, 60, 0, 2, 5 },
          "alpha LEQUAL 0.4 0.6\r\nblend SRC_COLOR ONE_MINUS_DST_COLOR\r\nstring  data/pool/b.jpg\r\nspline  data/pool/paths/a.pth\r\n" },
        { "Edit Mode: the path popup off, the engine gets no path file", Files, Loaded, LoadedState,
          [](const Image2D &e) { e.tick("chkEditMode"); },
          "alpha on: Less or Equal, 40 '0.4', 60 '0.6' | blend on: Source Color, One minus Destination Color | b.jpg #0 of 2 | z.path #1 of 2 (off) | edit on",
          { "b.jpg", "z.path", 3, 40, 60, 1, 2, 5 },
          "alpha LEQUAL 0.4 0.6\r\nblend SRC_COLOR ONE_MINUS_DST_COLOR\r\nstring  data/pool/b.jpg\r\n" },
        { "an unlisted path file opens on no row and stays", Files,
          { "b.jpg", "gone.path", 0, 0, 0, 0, 0, 0 },
          "alpha on: Never, 0 '0', 0 '0' | blend on: Zeroes, Zeroes | b.jpg #0 of 2 | - #-1 of 2 | edit off",
          [](const Image2D &e) { e.keys("sldEndAlpha", { Qt::Key_End }); },
          "alpha on: Never, 0 '0', 100 '1' | blend on: Zeroes, Zeroes | b.jpg #0 of 2 | - #-1 of 2 | edit off",
          { "b.jpg", "gone.path", 0, 0, 100, 0, 0, 0 },
          "alpha NEVER 0 1\r\nblend ZERO ZERO\r\nstring  data/pool/b.jpg\r\nspline  data/pool/gone.path\r\n" },
        { "with Edit Mode on, the disabled path popup still writes string 2", Files,
          { "b.jpg", "", 0, 0, 0, 1, 0, 0 },
          "alpha on: Never, 0 '0', 0 '0' | blend on: Zeroes, Zeroes | b.jpg #0 of 2 | paths/a.pth #0 of 2 (off) | edit on",
          [](const Image2D &e) { e.keys("sldEndAlpha", { Qt::Key_End }); },
          "alpha on: Never, 0 '0', 100 '1' | blend on: Zeroes, Zeroes | b.jpg #0 of 2 | paths/a.pth #0 of 2 (off) | edit on",
          { "b.jpg", "paths/a.pth", 0, 0, 100, 1, 0, 0 },
          "alpha NEVER 0 1\r\nblend ZERO ZERO\r\nstring  data/pool/b.jpg\r\n" },
        { "clearing Edit Mode enables the path popup that has no rows", { "pool/b.jpg" },
          { "b.jpg", "kept.path", 0, 0, 0, 1, 0, 0 },
          "alpha on: Never, 0 '0', 0 '0' | blend on: Zeroes, Zeroes | b.jpg #0 of 1 | - #-1 of 0 (off) | edit on",
          [](const Image2D &e) { e.tick("chkEditMode"); },
          "alpha on: Never, 0 '0', 0 '0' | blend on: Zeroes, Zeroes | b.jpg #0 of 1 | - #-1 of 0 | edit off",
          { "b.jpg", "kept.path", 0, 0, 0, 0, 0, 0 },
          "alpha NEVER 0 0\r\nblend ZERO ZERO\r\nstring  data/pool/b.jpg\r\nspline  data/pool/kept.path\r\n" },
        { "a fresh section without path files: a slider move leaves the strings empty",
          { "pool/b.jpg", "pool/img/a.png" }, {},
          "alpha on: Never, 0 '0', 0 '0' | blend on: Zeroes, Zeroes | - #-1 of 2 | - #-1 of 0 (off) | edit off",
          [](const Image2D &e) { e.keys("sldIniAlpha", { Qt::Key_Right }); },
          "alpha on: Never, 1 '0.01', 0 '0' | blend on: Zeroes, Zeroes | - #-1 of 2 | - #-1 of 0 (off) | edit off",
          { "", "", 0, 1, 0, 0, 0, 0 },
          "alpha NEVER 0.01 0\r\nblend ZERO ZERO\r\nstring  data/pool/\r\nspline  data/pool/\r\n" },
        { "a fresh section with path files: no graphic, the path file shown is written", Files, {},
          "alpha on: Never, 0 '0', 0 '0' | blend on: Zeroes, Zeroes | - #-1 of 2 | paths/a.pth #0 of 2 | edit off",
          [](const Image2D &e) { e.keys("sldIniAlpha", { Qt::Key_Right }); },
          "alpha on: Never, 1 '0.01', 0 '0' | blend on: Zeroes, Zeroes | - #-1 of 2 | paths/a.pth #0 of 2 | edit off",
          { "", "paths/a.pth", 0, 1, 0, 0, 0, 0 },
          "alpha NEVER 0.01 0\r\nblend ZERO ZERO\r\nstring  data/pool/\r\nspline  data/pool/paths/a.pth\r\n" },
        { "alpha off: ticking the box without a mode writes -1 again", Files,
          { "b.jpg", "z.path", -1, 30, 70, 0, 0, 0 },
          "alpha off: -, 30 '0.3', 70 '0.7' | blend on: Zeroes, Zeroes | b.jpg #0 of 2 | z.path #1 of 2 | edit off",
          [](const Image2D &e) { e.tick("chkEnableAlpha"); },
          "alpha on: -, 30 '0.3', 70 '0.7' | blend on: Zeroes, Zeroes | b.jpg #0 of 2 | z.path #1 of 2 | edit off",
          { "b.jpg", "z.path", -1, 30, 70, 0, 0, 0 },
          "blend ZERO ZERO\r\nstring  data/pool/b.jpg\r\nspline  data/pool/z.path\r\n" },
        { "blending off with blending 2 = 7: ticking the box writes the factors shown", Files,
          { "b.jpg", "z.path", 0, 0, 0, 0, -1, 7 },
          "alpha on: Never, 0 '0', 0 '0' | blend off: Zeroes, Zeroes | b.jpg #0 of 2 | z.path #1 of 2 | edit off",
          [](const Image2D &e) { e.tick("chkEnableBlending"); },
          "alpha on: Never, 0 '0', 0 '0' | blend on: Zeroes, Zeroes | b.jpg #0 of 2 | z.path #1 of 2 | edit off",
          { "b.jpg", "z.path", 0, 0, 0, 0, 0, 0 },
          "alpha NEVER 0 0\r\nblend ZERO ZERO\r\nstring  data/pool/b.jpg\r\nspline  data/pool/z.path\r\n" },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Files are laid out before the editor opens, so its popups list exactly these rows; with
        // only graphic files the path popup has no rows and is disabled.
        layOut(c.files);
        c.in.storeIn(sections(), Row);
        // Both snapshots are taken before the editor exists, so any write made at open or on
        // Cancel, to this row or to row 0, shows up as a difference.
        const SectionRow loaded = SectionRow::of(sections(), Row);
        const SectionRow other = SectionRow::of(sections(), 0);
        // Drains whatever storing or an earlier case sent, so the empty-list checks below see only
        // what this editor sends.
        sent();

        Image2D e { open(wnd2DImage::instance(), Row) };
        EXPECT_EQ(e.state(), QLatin1String(c.loaded));
        // Opening only reads: in the Edit Mode case the path popup shows paths/a.pth over an empty
        // stored name, yet the row keeps the empty name until the first change writes it.
        EXPECT_EQ(SectionRow::of(sections(), Row), loaded);
        EXPECT_EQ(sent(), QStringList());

        // Exactly one key or tick, so exactly one update is expected from it.
        c.change(e);
        EXPECT_EQ(e.state(), QLatin1String(c.shown));
        // The whole row is written, not only the changed slot: after a slider move the
        // unlisted-path case still stores gone.path, and the Edit Mode case stores the path
        // popup's shown name.
        EXPECT_EQ(SectionRow::of(sections(), Row), c.out.over(loaded));
        // One update per change. The alpha line is left out when the mode slot is -1, the blend
        // line when the source slot is -1, and the spline line while Edit Mode is on, even though
        // the path slot is still written.
        EXPECT_EQ(sent(), QStringList({ update(Row, Head + QLatin1String(c.block)) }));

        // Cancel closes after the change was already sent; it must not restore the snapshot, touch
        // row 0 or send again.
        e.press("btnCancel");
        EXPECT_FALSE(stillOpen(e));
        EXPECT_EQ(SectionRow::of(sections(), Row), c.out.over(loaded));
        EXPECT_EQ(SectionRow::of(sections(), 0), other);
        EXPECT_EQ(sent(), QStringList());
    }
}

// Every way out of the 2D window closes it without writing the row or sending; here btnCancel is
// the button captioned OK.
TEST_F(Image2DEditor, ReturnEscapeOkAndTheCloseBoxCloseWithoutAFrame)
{
    struct Case
    {
        const char *name;
        std::function<void(const Image2D &)> close;
    };
    const Case cases[] = {
        { "OK", [](const Image2D &e) { e.press("btnCancel"); } },
        { "Return",
          [](const Image2D &e) {
              // The key goes to a control, not to the window, so the case covers a key that the
              // focused control receives first.
              QTest::keyClick(e.get<QWidget>("sldIniAlpha"), Qt::Key_Return);
          } },
        { "Escape",
          [](const Image2D &e) {
              QTest::keyClick(e.get<QWidget>("popAlphaMode"), Qt::Key_Escape);
          } },
        { "the close box", [](const Image2D &e) { e.window->close(); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass stores Loaded again and takes a fresh snapshot, so every case starts from the
        // same row.
        Loaded.storeIn(sections(), Row);
        const SectionRow loaded = SectionRow::of(sections(), Row);
        sent();
        Image2D e { open(wnd2DImage::instance(), Row) };
        c.close(e);
        EXPECT_FALSE(stillOpen(e));
        EXPECT_EQ(SectionRow::of(sections(), Row), loaded);
        // No way out sends anything, not even the unchanged section.
        EXPECT_EQ(sent(), QStringList());
    }
}

// Dragging the start-alpha handle must send one update for each value the slider passes through,
// in order, rather than a single one at release.
TEST_F(Image2DEditor, ASliderDragSendsTheSectionAtEveryStep)
{
    Loaded.storeIn(sections(), Row);
    Image2D e { open(wnd2DImage::instance(), Row) };
    sent();
    auto *slider = e.get<QSlider>("sldIniAlpha");
    QSignalSpy steps(slider, &QSlider::valueChanged);
    // The option mirrors the slider's range and current value so that the style reports the handle
    // where it is drawn now.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->value();
    option.sliderValue = slider->value();
    // Pressing on the handle's centre makes the moves below drag it instead of paging the slider.
    const QPoint handle
        = slider->style()
              ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
              .center();
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    // Four moves of 3 pixels each to the right. How many values each move crosses depends on the
    // style and the slider's width, so the check below asks for at least four steps rather than an
    // exact count.
    for (int dx : { 3, 6, 9, 12 })
        QTest::mouseMove(slider, handle + QPoint(dx, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, handle + QPoint(12, 0));

    // Every step of the drag, one after the other, each with the start alpha it reached.
    ASSERT_GE(steps.size(), 4);
    QStringList updates;
    // The expected list is built from the spy, one update per recorded value: a value of 43 gives
    // alpha LEQUAL 0.43 0.6, while blend and both strings stay as loaded.
    for (const QList<QVariant> &step : std::as_const(steps)) {
        updates.append(
            update(Row,
                   Head + QStringLiteral("alpha LEQUAL %1 0.6\r\n").arg(step[0].toInt() / 100.0)
                       + "blend SRC_COLOR ONE_MINUS_DST_COLOR\r\nstring  "
                         "data/pool/b.jpg\r\nspline  data/pool/z.path\r\n"));
    }
    EXPECT_EQ(sent(), updates);
    // The drag must end to the right of the loaded 40.
    EXPECT_GT(slider->value(), 40);
    e.press("btnCancel");
    EXPECT_FALSE(stillOpen(e));
}

} // namespace
