/*
 * Checks the 3D and 2D image editors in two ways. First, both windows must start with the designed
 * position, caption and enabled state of every control. Second, the 3D editor must load a section
 * into its controls and write it back only on Apply. designed() turns one control into a single
 * string so the layout check reads as a table. The Image3DEditor fixture seeds a row, and each
 * case works out the expected row first, drains sent(), opens the editor, acts, then compares the
 * screen, whether the window is still open, both rows and one update per Apply.
 */
#include "ImageEditorFixture.h"

#include "editors/wnd2DImage.h"
#include "editors/wnd3DImage.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <functional>
#include <span>

namespace {

// The designer state of a control: where it stands in the window, its caption or text, and
// whether it is enabled.
QString designed(const QWidget *control)
{
    // A slider gives its value, and a popup with no current row gives '-'; a control of none of
    // these kinds gives empty quotes.
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        text = button->text();
    else if (const auto *label = qobject_cast<const QLabel *>(control))
        text = label->text();
    else if (const auto *field = qobject_cast<const QLineEdit *>(control))
        text = field->text();
    else if (const auto *group = qobject_cast<const QGroupBox *>(control))
        text = group->title();
    else if (const auto *slider = qobject_cast<const QSlider *>(control))
        text = QString::number(slider->value());
    else if (const auto *popup = qobject_cast<const QComboBox *>(control))
        text = popup->currentIndex() < 0 ? QStringLiteral("-") : popup->currentText();
    // The position is measured in window coordinates, not the parent's, so a control inside a
    // group box, such as chkEnableAlpha at 202, 33, is compared where it lands in the window.
    const QRect r(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    // Yields, for the Edit Mode box, 11, 150, 100, 20 'Edit Mode', with ' off' appended only when
    // the control is disabled.
    return QStringLiteral("%1, %2, %3, %4 '%5'%6")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(text, control->isEnabled() ? QString() : QStringLiteral(" off"));
}

// Both editors, taken from their instances without opening a row, must show the shared controls
// alike. Note that the disabled start slider reads 100 while its text reads 1, the value in
// hundredths.
TEST(ImageEditors, StartWithTheControlsOfTheirDesign)
{
    struct Control
    {
        const char *name;
        const char *designed;
    };
    // clang-format off
    const Control shared[] = {
        { "GroupBox1", "11, 9, 270, 134 'Alpha'" },
        { "chkEnableAlpha", "202, 33, 72, 20 'Enabled'" },
        { "lblAlphaMode", "26, 55, 71, 20 'Mode' off" },
        { "popAlphaMode", "111, 55, 164, 20 'Never' off" },
        { "lblAlphaStart", "26, 84, 72, 20 'Alpha Start' off" },
        { "sldIniAlpha", "115, 88, 100, 16 '100' off" },
        { "txtIniAlpha", "227, 82, 47, 22 '1' off" },
        { "lblAlphaEnd", "26, 109, 72, 20 'Alpha End' off" },
        { "sldEndAlpha", "115, 111, 100, 16 '0' off" },
        { "txtEndAlpha", "227, 108, 47, 22 '0' off" },
        { "GroupBox3", "294, 9, 265, 96 'Blending'" },
        { "chkEnableBlending", "479, 31, 71, 20 'Enabled'" },
        { "lblBlendSource", "304, 54, 71, 20 'Source' off" },
        { "popSRCBlending", "382, 54, 169, 20 'Zeroes' off" },
        { "lblBlendDestination", "304, 77, 71, 20 'Destination' off" },
        { "popDSTblending", "382, 77, 169, 20 'Zeroes' off" },
        { "StaticText5", "293, 117, 77, 20 'Graphic file'" },
        { "popGraphicFile", "382, 117, 169, 20 '-'" },
        { "StaticText14", "293, 144, 77, 20 'Parameters'" },
        { "popGraphicParamsFile", "382, 144, 168, 20 '-'" },
        { "PushButton3", "11, 176, 69, 20 'Edit...' off" },
    };
    // In the 3D window btnCancel reads Close and btnOK reads Apply; the 2D window places its
    // OK-captioned btnCancel where 3D has Apply and adds the Edit Mode box.
    const Control own3D[] = {
        { "btnCancel", "401, 176, 69, 20 'Close'" },
        { "btnOK", "482, 176, 69, 20 'Apply'" },
    };
    const Control own2D[] = {
        { "chkEditMode", "11, 150, 100, 20 'Edit Mode'" },
        { "btnCancel", "482, 176, 69, 20 'OK'" },
    };
    // clang-format on
    struct Window
    {
        SectionEditorWindow *window;
        std::span<const Control> own;
    };
    // The 3D window is checked first; each window is closed and deleted before the next is taken.
    for (const Window &w :
         { Window { wnd3DImage::instance(), own3D }, Window { wnd2DImage::instance(), own2D } }) {
        SCOPED_TRACE(w.window->windowTitle().toStdString());
        EditorDriver e { w.window };
        for (std::span<const Control> controls : { std::span<const Control>(shared), w.own }) {
            for (const Control &c : controls) {
                SCOPED_TRACE(c.name);
                EXPECT_EQ(designed(e.get<QWidget>(c.name)), QLatin1String(c.designed));
            }
        }
        w.window->close();
        // Close only posts a deferred deletion; delivering the posted DeferredDelete events runs
        // it, after which the driver's window pointer must be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(e.window.isNull());
    }
}

// The same fixture for the 3D section class, whose sent blocks open with an [image] header instead
// of [image2D].
class Image3DEditor : public ImageEditorFixture
{
protected:
    Image3DEditor()
        : ImageEditorFixture(classSections::Image3D)
    {
    }
    static inline const QString Head
        = QStringLiteral("[image]\r\nid 41\r\nstart 1.5\r\nend 4\r\nenabled 1\r\nlayer 3\r\n");
};

// Unlike the 2D editor, this one writes and sends only on Apply or Return: a case lists one block
// per Apply, and a case that closes the window expects the stored slots unchanged and nothing
// sent.
TEST_F(Image3DEditor, LoadsTheSectionAndWritesItWithEveryApply)
{
    struct Case
    {
        const char *name;
        ImageSlots in;
        const char *loaded; // the controls after init
        std::function<void(const ImageEditor &)> act;
        // nullptr marks a case that closes the window: its screen is not compared and the window
        // must be gone.
        const char *shown; // the controls afterwards, while the window is open
        ImageSlots out;
        QStringList blocks; // the section blocks sent, after their common head
    };
    const auto apply = [](const ImageEditor &e) { e.press("btnOK"); };
    // clang-format off
    const Case cases[] = {
        { "a fresh section: both tests on at code 0, no graphic, the first path file",
          {},
          "alpha on: Never, 0 '0', 0 '0' | blend on: Zeroes, Zeroes | - #-1 of 2 | paths/a.pth #0 of 2",
          apply,
          "alpha on: Never, 0 '0', 0 '0' | blend on: Zeroes, Zeroes | - #-1 of 2 | paths/a.pth #0 of 2",
          { "", "paths/a.pth", 0, 0, 0, 0, 0, 0 },
          { "alpha NEVER 0 0\r\nblend ZERO ZERO\r\nstring  data/pool/\r\nspline  data/pool/paths/a.pth\r\n" } },
        { "alpha off: no mode; ticked without a mode it stays off; Return applies",
          { "b.jpg", "z.path", -1, 30, 70, 0, 6, 7 },
          "alpha off: -, 30 '0.3', 70 '0.7' | blend on: Source Alpha, One minus Source Alpha | b.jpg #0 of 2 | z.path #1 of 2",
          [](const ImageEditor &e) {
              // Ticking the box with no mode keeps the mode at -1, so the block that Return
              // applies has no alpha line.
              e.tick("chkEnableAlpha");
              QTest::keyClick(e.get<QWidget>("sldEndAlpha"), Qt::Key_Return);
          },
          "alpha on: -, 30 '0.3', 70 '0.7' | blend on: Source Alpha, One minus Source Alpha | b.jpg #0 of 2 | z.path #1 of 2",
          { "b.jpg", "z.path", -1, 30, 70, 0, 6, 7 },
          { "blend SRC_ALPHA ONE_MINUS_SRC_ALPHA\r\nstring  data/pool/b.jpg\r\nspline  data/pool/z.path\r\n" } },
        { "blending off with blending 2 = 7: kept; ticked, the factors shown are stored",
          { "img/a.png", "paths/a.pth", 4, 100, 25, 0, -1, 7 },
          "alpha on: Greater, 100 '1', 25 '0.25' | blend off: Zeroes, Zeroes | img/a.png #1 of 2 | paths/a.pth #0 of 2",
          [](const ImageEditor &e) {
              // The first Apply, with blending off, sends no blend line and keeps 7; ticking then
              // applying stores the shown Zeroes as 0 and 0.
              e.press("btnOK");
              e.tick("chkEnableBlending");
              e.press("btnOK");
          },
          "alpha on: Greater, 100 '1', 25 '0.25' | blend on: Zeroes, Zeroes | img/a.png #1 of 2 | paths/a.pth #0 of 2",
          { "img/a.png", "paths/a.pth", 4, 100, 25, 0, 0, 0 },
          { "alpha GREATER 1 0.25\r\nstring  data/pool/img/a.png\r\nspline  data/pool/paths/a.pth\r\n",
            "alpha GREATER 1 0.25\r\nblend ZERO ZERO\r\nstring  data/pool/img/a.png\r\nspline  data/pool/paths/a.pth\r\n" } },
        { "files that are not listed: no rows, and both stay",
          { "gone.png", "gone.pth", 7, 0, 0, 1, 1, 1 },
          "alpha on: Always, 0 '0', 0 '0' | blend on: Ones, Ones | - #-1 of 2 | - #-1 of 2",
          apply,
          "alpha on: Always, 0 '0', 0 '0' | blend on: Ones, Ones | - #-1 of 2 | - #-1 of 2",
          { "gone.png", "gone.pth", 7, 0, 0, 1, 1, 1 },
          { "alpha ALWAYS 0 0\r\nblend ONE ONE\r\nstring  data/pool/gone.png\r\nspline  data/pool/gone.pth\r\n" } },
        { "everything chosen by keys; then the alpha box cleared keeps the alphas",
          {},
          "alpha on: Never, 0 '0', 0 '0' | blend on: Zeroes, Zeroes | - #-1 of 2 | paths/a.pth #0 of 2",
          [](const ImageEditor &e) {
              // Two steps down from Never reach Equal, stored as 2.
              e.keys("popAlphaMode", { Qt::Key_Down, Qt::Key_Down });
              // End goes to 100 and three steps left leave 97, shown as 0.97.
              e.keys("sldIniAlpha", { Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left });
              // PageUp from 0 lands on 20, shown as 0.2.
              e.keys("sldEndAlpha", { Qt::Key_PageUp });
              // The last source factor is Source Alpha Saturate, stored as 10.
              e.keys("popSRCBlending", { Qt::Key_End });
              e.keys("popDSTblending", { Qt::Key_Down });
              e.keys("popGraphicFile", { Qt::Key_End });
              e.keys("popGraphicParamsFile", { Qt::Key_End });
              e.press("btnOK");
              // Clearing the alpha box after the first Apply makes the second block drop the alpha
              // line and stores mode -1, while the sliders keep 97 and 20.
              e.tick("chkEnableAlpha");
              e.press("btnOK");
          },
          "alpha off: Equal, 97 '0.97', 20 '0.2' | blend on: Source Alpha Saturate, Ones | img/a.png #1 of 2 | z.path #1 of 2",
          { "img/a.png", "z.path", -1, 97, 20, 0, 10, 1 },
          { "alpha EQUAL 0.97 0.2\r\nblend SRC_ALPHA_SATURATE ONE\r\nstring  data/pool/img/a.png\r\nspline  data/pool/z.path\r\n",
            "blend SRC_ALPHA_SATURATE ONE\r\nstring  data/pool/img/a.png\r\nspline  data/pool/z.path\r\n" } },
        { "an alpha text takes no typing",
          { "b.jpg", "z.path", 1, 50, 50, 0, 0, 0 },
          "alpha on: Less, 50 '0.5', 50 '0.5' | blend on: Zeroes, Zeroes | b.jpg #0 of 2 | z.path #1 of 2",
          [](const ImageEditor &e) {
              auto *text = e.get<QLineEdit>("txtIniAlpha");
              text->selectAll();
              // The typed text is not taken: the applied block still carries 0.5.
              QTest::keyClicks(text, QStringLiteral("0.9"));
              e.press("btnOK");
          },
          "alpha on: Less, 50 '0.5', 50 '0.5' | blend on: Zeroes, Zeroes | b.jpg #0 of 2 | z.path #1 of 2",
          { "b.jpg", "z.path", 1, 50, 50, 0, 0, 0 },
          { "alpha LESS 0.5 0.5\r\nblend ZERO ZERO\r\nstring  data/pool/b.jpg\r\nspline  data/pool/z.path\r\n" } },
        { "Close writes and sends nothing",
          { "b.jpg", "z.path", 2, 10, 20, 0, 3, 4 },
          "alpha on: Equal, 10 '0.1', 20 '0.2' | blend on: One minus Source Color, Destination Color | b.jpg #0 of 2 | z.path #1 of 2",
          [](const ImageEditor &e) {
              e.tick("chkEnableAlpha");
              e.keys("popGraphicFile", { Qt::Key_End });
              e.press("btnCancel");
          },
          nullptr,
          { "b.jpg", "z.path", 2, 10, 20, 0, 3, 4 },
          {} },
        { "Escape writes and sends nothing",
          { "b.jpg", "z.path", 2, 10, 20, 0, 3, 4 },
          "alpha on: Equal, 10 '0.1', 20 '0.2' | blend on: One minus Source Color, Destination Color | b.jpg #0 of 2 | z.path #1 of 2",
          [](const ImageEditor &e) {
              e.tick("chkEnableBlending");
              // Escape goes to the window itself, not to a control.
              QTest::keyClick(e.window, Qt::Key_Escape);
          },
          nullptr,
          { "b.jpg", "z.path", 2, 10, 20, 0, 3, 4 },
          {} },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.in.storeIn(sections(), Row);
        // The expected row is the stored row with the case's out slots laid over it, worked out
        // before opening, so columns outside the image slots must come through unchanged.
        const SectionRow expected = c.out.over(SectionRow::of(sections(), Row));
        const SectionRow other = SectionRow::of(sections(), 0);
        sent();

        ImageEditor e { open(wnd3DImage::instance(), Row) };
        EXPECT_EQ(e.state(), QLatin1String(c.loaded));
        c.act(e);
        if (c.shown) {
            EXPECT_EQ(e.state(), QLatin1String(c.shown));
        }
        // The window must be closed exactly when the case expects no screen.
        EXPECT_EQ(stillOpen(e), c.shown != nullptr);

        EXPECT_EQ(SectionRow::of(sections(), Row), expected);
        EXPECT_EQ(SectionRow::of(sections(), 0), other);
        QStringList updates;
        // One update per listed block, in order, each prefixed with Head.
        for (const QString &block : c.blocks)
            updates.append(update(Row, Head + block));
        EXPECT_EQ(sent(), updates);
    }
}

} // namespace
