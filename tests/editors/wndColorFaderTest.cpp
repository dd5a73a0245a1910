/*
 * Drives the colour fader editor, which edits eight parameters and two blending codes of row 1.
 * Fader wraps the opened editor and prints its checkbox, two blending popups and two colour groups
 * as one line. That line is checked right after opening and again after the case's act. Each case
 * then compares row 1 with the expected parameters and codes, checks that row 0 is unchanged, and
 * compares the sent blocks, which share a common head. The table implies parameters 1–3 and 5–7
 * are the start and end colour channels, and 4 and 8 their alphas.
 */
#include "EditorFixture.h"

#include "editors/ColorSelector.h"
#include "editors/mnuBlending.h"
#include "editors/wndColorFader.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <array>
#include <functional>

namespace {

using Parameters = std::array<float, 8>;

// The colour fader editor as the user meets it, its controls' states in one line.
struct Fader : EditorDriver
{
    // The controls' states in one line: the Enabled box, the two factors, then the start and
    // the end colour, slider position and alpha text. "-" is a popup without a selected row,
    // "(off)" a disabled popup.
    QString state() const
    {
        // A popup reads "-" when it has no current row, as for the stored codes 12 and -3, and
        // gains " (off)" when disabled.
        const auto popup = [](const mnuBlending *p) {
            return (p->currentIndex() < 0 ? QStringLiteral("-") : p->currentText())
                + (p->isEnabled() ? QString() : QStringLiteral(" (off)"));
        };
        const auto group = [this](const char *swatch, const char *slider, const char *text) {
            const Color c = get<ColorSelector>(swatch)->GetColor();
            // The colour is printed as six uppercase hex digits: 0xFF becomes "ff", is padded to
            // "0000ff" and is shown as "#0000FF".
            return QStringLiteral("#%1 %2 '%3'")
                .arg(QString::number(c, 16).rightJustified(6, u'0').toUpper())
                .arg(get<QSlider>(slider)->value())
                .arg(get<QLineEdit>(text)->text());
        };
        // For example: "on | Source Alpha | One minus Source Alpha | #336699 29 '0.29' | #FF7F00
        // 57 '0.57'".
        return QStringList({ get<QCheckBox>("chkEnableBlending")->isChecked()
                                 ? QStringLiteral("on")
                                 : QStringLiteral("off"),
                             popup(get<mnuBlending>("mnuSRCBlending")),
                             popup(get<mnuBlending>("mnuDSTblending")),
                             group("iniColorSelector", "sldIniAlpha", "txtIniAlpha"),
                             group("endColorSelector", "sldEndAlpha", "txtEndAlpha") })
            .join(QStringLiteral(" | "));
    }
};

// Two colour faders; the editor works on the second, row 1, ID 41.
class ColorFaderEditor : public EditorFixture
{
protected:
    ColorFaderEditor()
    {
        sections().Create(classSections::ColorFader, 0, 1.0f, 3.0f);
        // Row 0 gets every parameter at 0.25, so a write into the wrong row would change it.
        sections().Create(classSections::ColorFader, 2, 2.5f, 7.0f);
        for (int k = 1; k <= 8; ++k)
            sections().SetParameter(0, k, 0.25f);
    }

    void load(const Parameters &parameters, int blend1, int blend2)
    {
        // k runs over the 1-based parameter numbers while the array is 0-based.
        for (int k = 1; k <= 8; ++k)
            sections().SetParameter(Row, k, parameters[k - 1]);
        // Code -1 in blending 1 is what the table shows as the Enabled box cleared.
        sections().SetBlending(Row, 1, blend1);
        sections().SetBlending(Row, 2, blend2);
    }

    static constexpr int Row = 1;
    // Taken from row 1's start 2.5, end 7 and layer 2; every sent block begins with it.
    static inline const QString Head
        = QStringLiteral("[efxFader]\r\nid 41\r\nstart 2.5\r\nend 7\r\nenabled 1\r\nlayer 2\r\n");
};

TEST_F(ColorFaderEditor, LoadsTheSectionAndWritesItWithEveryApply)
{
    struct Case
    {
        const char *name;
        Parameters in;
        int blend1, blend2;
        const char *loaded; // the controls after init
        std::function<void(const Fader &)> act;
        const char *shown; // the controls after the acts
        Parameters out;
        int blend1Out, blend2Out;
        QStringList blocks; // the section blocks sent, after their common head
        bool open; // the window afterwards
    };
    const auto apply = [](const Fader &f) { f.press("btnOK"); };
    // 0.5 of 255 shows as 0x7F, and 127/255 is written back; computing it this way gives the
    // 0.49803922 the block expects. 0.2, 0.4 and 0.6 are exactly 51, 102 and 153 of 255, so they
    // come back as given.
    const float c127 = float(127 / 255.0);
    // clang-format off
    const Case cases[] = {
        { "a new section: all zero",
          {}, 0, 0,
          "on | Zeroes | Zeroes | #000000 0 '0' | #000000 0 '0'",
          apply,
          "on | Zeroes | Zeroes | #000000 0 '0' | #000000 0 '0'",
          {}, 0, 0,
          { "blend ZERO ZERO\r\nparam 0 0 0 0 0 0 0 0\r\n" }, true },
        { "no blending: blending 2 is kept",
          { 1, 1, 1, 1, 0, 0, 0, 0 }, -1, 7,
          "off | Zeroes (off) | Zeroes (off) | #FFFFFF 100 '1' | #000000 0 '0'",
          apply,
          "off | Zeroes (off) | Zeroes (off) | #FFFFFF 100 '1' | #000000 0 '0'",
          { 1, 1, 1, 1, 0, 0, 0, 0 }, -1, 7,
          { "param 1 1 1 1 0 0 0 0\r\n" }, true },
        { "untouched: hundredths keep their place, colours come back in 255ths",
          { 0.2f, 0.4f, 0.6f, 0.29f, 1, 0.5f, 0, 0.57f }, 6, 7,
          "on | Source Alpha | One minus Source Alpha | #336699 29 '0.29' | #FF7F00 57 '0.57'",
          apply,
          "on | Source Alpha | One minus Source Alpha | #336699 29 '0.29' | #FF7F00 57 '0.57'",
          { 0.2f, 0.4f, 0.6f, 0.29f, 1, c127, 0, 0.57f }, 6, 7,
          { "blend SRC_ALPHA ONE_MINUS_SRC_ALPHA\r\nparam 0.2 0.4 0.6 0.29 1 0.49803922 0 0.57\r\n" },
          true },
        { "clearing the box writes -1 and keeps blending 2",
          {}, 3, 5,
          "on | One minus Source Color | One minus Destination Color | #000000 0 '0' | #000000 0 '0'",
          [](const Fader &f) {
              // Clearing the box disables both popups. Apply then writes -1 to blending 1 and
              // sends no blend line, while blending 2 keeps 5.
              QTest::mouseClick(f.get<QCheckBox>("chkEnableBlending"), Qt::LeftButton);
              f.press("btnOK");
          },
          "off | Zeroes (off) | Zeroes (off) | #000000 0 '0' | #000000 0 '0'",
          {}, -1, 5,
          { "param 0 0 0 0 0 0 0 0\r\n" }, true },
        { "ticking the box again does not bring the factors back",
          {}, 3, 5,
          "on | One minus Source Color | One minus Destination Color | #000000 0 '0' | #000000 0 '0'",
          [](const Fader &f) {
              // Ticking the box again leaves both popups at Zeroes, so codes 0 and 0 are written
              // instead of 3 and 5.
              QTest::mouseClick(f.get<QCheckBox>("chkEnableBlending"), Qt::LeftButton);
              QTest::mouseClick(f.get<QCheckBox>("chkEnableBlending"), Qt::LeftButton);
              f.press("btnOK");
          },
          "on | Zeroes | Zeroes | #000000 0 '0' | #000000 0 '0'",
          {}, 0, 0,
          { "blend ZERO ZERO\r\nparam 0 0 0 0 0 0 0 0\r\n" }, true },
        { "factors and alphas by keys, colours by the picker",
          {}, 0, 0,
          "on | Zeroes | Zeroes | #000000 0 '0' | #000000 0 '0'",
          [](const Fader &f) {
              // Two Downs from Zeroes reach code 2, Source Color, and End reaches code 10, Source
              // Alpha Saturate.
              f.keys("mnuSRCBlending", { Qt::Key_Down, Qt::Key_Down });
              f.keys("mnuDSTblending", { Qt::Key_End });
              f.keys("sldIniAlpha", { Qt::Key_End });
              // End puts the slider at 100, and 43 Lefts bring it to 57, written as 0.57.
              f.repeat("sldIniAlpha", Qt::Key_Left, 43);
              f.keys("sldEndAlpha", { Qt::Key_PageUp });
              // PageUp from 0 gives 20, and 17 Rights give 37, written as 0.37.
              f.repeat("sldEndAlpha", Qt::Key_Right, 17);
              // dialogs.colors gives this click #336699 and the next one a cancel, which leaves
              // the end colour black.
              f.click("iniColorSelector"); // picks #336699
              f.click("endColorSelector"); // cancelled
              f.press("btnOK");
          },
          "on | Source Color | Source Alpha Saturate | #336699 57 '0.57' | #000000 37 '0.37'",
          { 0.2f, 0.4f, 0.6f, 0.57f, 0, 0, 0, 0.37f }, 2, 10,
          { "blend SRC_COLOR SRC_ALPHA_SATURATE\r\nparam 0.2 0.4 0.6 0.57 0 0 0 0.37\r\n" }, true },
        { "an alpha text takes no typing",
          { 0, 0, 0, 0.5f, 0, 0, 0, 0 }, 0, 0,
          "on | Zeroes | Zeroes | #000000 50 '0.5' | #000000 0 '0'",
          [](const Fader &f) {
              auto *text = f.get<QLineEdit>("txtIniAlpha");
              text->selectAll();
              // The typed text is not taken: the slider and the text keep 0.5, and Apply writes
              // 0.5.
              QTest::keyClicks(text, QStringLiteral("0.9"));
              f.press("btnOK");
          },
          "on | Zeroes | Zeroes | #000000 50 '0.5' | #000000 0 '0'",
          { 0, 0, 0, 0.5f, 0, 0, 0, 0 }, 0, 0,
          { "blend ZERO ZERO\r\nparam 0 0 0 0.5 0 0 0 0\r\n" }, true },
        { "two Applies send twice",
          {}, -1, 0,
          "off | Zeroes (off) | Zeroes (off) | #000000 0 '0' | #000000 0 '0'",
          [](const Fader &f) {
              // The first Apply sends all zeros without a blend line; the second carries the end
              // alpha of 1 set by End.
              f.press("btnOK");
              f.keys("sldEndAlpha", { Qt::Key_End });
              f.press("btnOK");
          },
          "off | Zeroes (off) | Zeroes (off) | #000000 0 '0' | #000000 100 '1'",
          { 0, 0, 0, 0, 0, 0, 0, 1 }, -1, 0,
          { "param 0 0 0 0 0 0 0 0\r\n", "param 0 0 0 0 0 0 0 1\r\n" }, true },
        { "Return presses Apply",
          {}, 0, 4,
          "on | Zeroes | Destination Color | #000000 0 '0' | #000000 0 '0'",
          [](const Fader &f) {
              f.keys("mnuSRCBlending", { Qt::Key_Down });
              // Return in the end alpha field applies, writing Ones for blending 1.
              QTest::keyClick(f.get<QLineEdit>("txtEndAlpha"), Qt::Key_Return);
          },
          "on | Ones | Destination Color | #000000 0 '0' | #000000 0 '0'",
          {}, 1, 4,
          { "blend ONE DST_COLOR\r\nparam 0 0 0 0 0 0 0 0\r\n" }, true },
        { "Close writes and sends nothing",
          { 0, 0, 0, 0.3f, 0, 0, 0, 0 }, 2, 2,
          "on | Source Color | Source Color | #000000 30 '0.3' | #000000 0 '0'",
          [](const Fader &f) {
              QTest::mouseClick(f.get<QCheckBox>("chkEnableBlending"), Qt::LeftButton);
              f.keys("sldIniAlpha", { Qt::Key_Home });
              f.click("iniColorSelector"); // picks #336699
              // None of the changes above reach the row, and nothing is sent.
              f.press("btnClose");
          },
          nullptr,
          { 0, 0, 0, 0.3f, 0, 0, 0, 0 }, 2, 2,
          {}, false },
        { "Escape writes and sends nothing",
          {}, 0, 0,
          "on | Zeroes | Zeroes | #000000 0 '0' | #000000 0 '0'",
          [](const Fader &f) {
              f.keys("sldIniAlpha", { Qt::Key_End });
              QTest::keyClick(f.window, Qt::Key_Escape);
          },
          nullptr,
          {}, 0, 0,
          {}, false },
        { "codes of a damaged file show no factor and stay",
          {}, 12, -3,
          "on | - | - | #000000 0 '0' | #000000 0 '0'",
          apply,
          "on | - | - | #000000 0 '0' | #000000 0 '0'",
          {}, 12, -3,
          { "blend Invalid blending mode Invalid blending mode\r\nparam 0 0 0 0 0 0 0 0\r\n" }, true },
        { "an alpha above 1 shows the slider's end and its own text",
          { 0, 0, 0, 1.5f, 0, 0, 0, -0.2f }, 0, 0,
          "on | Zeroes | Zeroes | #000000 100 '1.5' | #000000 0 '-0.2'",
          apply,
          "on | Zeroes | Zeroes | #000000 100 '1.5' | #000000 0 '-0.2'",
          { 0, 0, 0, 1, 0, 0, 0, 0 }, 0, 0,
          { "blend ZERO ZERO\r\nparam 0 0 0 1 0 0 0 0\r\n" }, true },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.in, c.blend1, c.blend2);
        const SectionRow other = SectionRow::of(sections(), 0);
        SectionRow expected = SectionRow::of(sections(), Row);
        // Expected parameters come from out, not in. For example, 1.5 and -0.2 are written as 1
        // and 0, the slider's ends, even though the text shows them unchanged.
        for (int k = 1; k <= 8; ++k)
            expected.parameters[k - 1] = c.out[k - 1];
        expected.blendings[0] = c.blend1Out;
        expected.blendings[1] = c.blend2Out;
        // The first colour pick answers #336699; the second is cancelled.
        dialogs.colors = { 0x336699u, std::nullopt };
        sent();

        Fader f { open(wndColorFader::instance(), Row) };
        EXPECT_EQ(f.state(), QLatin1String(c.loaded));
        c.act(f);
        // Cases that close the window give no shown line, since there is nothing left to read.
        if (c.shown) {
            EXPECT_EQ(f.state(), QLatin1String(c.shown));
        }
        EXPECT_EQ(stillOpen(f), c.open);

        EXPECT_EQ(SectionRow::of(sections(), Row), expected);
        EXPECT_EQ(SectionRow::of(sections(), 0), other);
        QStringList updates;
        for (const QString &block : c.blocks)
            updates.append(update(Row, Head + block));
        EXPECT_EQ(sent(), updates);
    }
}

} // namespace
