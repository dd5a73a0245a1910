/*
 * Checks the ColorSelector swatch in a shown window, clicked through the window system, with the
 * colour picker answered by ScriptedDialogs. A PaintCounter on the swatch tells whether a change
 * is painted before the event loop runs again, and a QSignalSpy counts ColorChanged reports. The
 * last tests check how float fractions given to SetColor become 0 to 255 channels and come back
 * through the getters.
 */
#include "editors/ColorSelector.h"
#include "QStringPrinter.h"

#include "support/ScriptedDialogs.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every paint reach the swatch, so counting does not change what is
        // drawn.
        return false;
    }
};

// A swatch of its window's size, 40 x 20, in a shown window with room around it.
class Swatch : public testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(120, 60);
        swatch = new ColorSelector(&window);
        // Placed at 40,20 with size 40 x 20, the swatch's centre is the window point 60,30 that
        // click presses, and its own point 20,10 that shown reads.
        swatch->setGeometry(40, 20, 40, 20);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Counting starts only once the window has been exposed.
        swatch->installEventFilter(&counter);
    }

    QColor shown() const { return swatch->grab().toImage().pixelColor(20, 10); }

    // A press on the swatch and a release at the point, in the window's coordinates, through
    // the window system as the mouse makes them.
    void click(QPoint release = QPoint(60, 30))
    {
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(60, 30));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, release);
    }

    ScriptedDialogs dialogs;
    QWidget window;
    ColorSelector *swatch = nullptr;
    PaintCounter counter;
};

TEST_F(Swatch, ANewSwatchIsBlackAndTakesNoFocus)
{
    EXPECT_EQ(swatch->GetColor(), 0u);
    EXPECT_EQ(shown(), QColor(Qt::black));
    EXPECT_EQ(swatch->focusPolicy(), Qt::NoFocus);
}

TEST_F(Swatch, APickConfirmedChangesTheSwatchAtOnceAndIsReportedOnce)
{
    struct Case
    {
        const char *name;
        QPoint release;
    };
    const Case cases[] = {
        { "released on the swatch", QPoint(60, 30) },
        { "released outside it", QPoint(110, 55) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153, that is 0x33, 0x66 and 0x99, so the
        // picker is expected to open on 0x336699.
        swatch->SetColor(0.2f, 0.4f, 0.6f);
        dialogs.prompts.clear();
        dialogs.initialColors.clear();
        // The pick is answered with 0x12AB7F, which the swatch must show at its centre and report
        // once, whether the release lands on it or outside.
        dialogs.colors = { 0x12AB7Fu };
        QSignalSpy changed(swatch, &ColorSelector::ColorChanged);
        counter.paints = 0;
        click(c.release);
        EXPECT_EQ(dialogs.prompts, QStringList({ "Select a Color" }));
        EXPECT_EQ(dialogs.initialColors, QList<quint32>({ 0x336699u }));
        // Painted before the event loop ran again.
        EXPECT_GE(counter.paints, 1);
        EXPECT_EQ(shown(), QColor(0x12, 0xAB, 0x7F));
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.first().first().value<Color>(), 0x12AB7Fu);
        // Each getter gives back the channel byte over 255, for example 0x12 / 255 for red.
        EXPECT_EQ(swatch->GetColorRed(), float(0x12 / 255.0));
        EXPECT_EQ(swatch->GetColorGreen(), float(0xAB / 255.0));
        EXPECT_EQ(swatch->GetColorBlue(), float(0x7F / 255.0));
    }
}

TEST_F(Swatch, ACancelledPickKeepsTheColourAndIsReportedWithIt)
{
    // 1.0, 0.0 and 0.2 give 0xFF, 0x00 and 0x33; the short wait lets pending events run before
    // counting starts.
    swatch->SetColor(1.0f, 0.0f, 0.2f);
    QTest::qWait(1);
    counter.paints = 0;
    QSignalSpy changed(swatch, &ColorSelector::ColorChanged);
    // No colour is scripted here, and the test expects the pick to end without one: no paint
    // follows, yet ColorChanged still comes once with the colour kept.
    click();
    EXPECT_EQ(dialogs.prompts, QStringList({ "Select a Color" }));
    EXPECT_EQ(counter.paints, 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().value<Color>(), 0xFF0033u);
    EXPECT_EQ(swatch->GetColor(), 0xFF0033u);
}

TEST_F(Swatch, OnlyTheLeftButtonOpensThePicker)
{
    // A right click at the swatch centre must not prompt.
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, QPoint(60, 30));
    EXPECT_TRUE(dialogs.prompts.isEmpty());
}

TEST_F(Swatch, SetColorIsShownAtTheNextPaintWithoutAReport)
{
    QSignalSpy changed(swatch, &ColorSelector::ColorChanged);
    counter.paints = 0;
    swatch->SetColor(0.0f, 1.0f, 0.0f);
    // SetColor stores the colour at once but does not paint synchronously; the paint comes once
    // the event loop runs, and no ColorChanged is emitted.
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(swatch->GetColor(), 0x00FF00u);
    EXPECT_TRUE(QTest::qWaitFor([this] { return counter.paints > 0; }));
    EXPECT_EQ(shown(), QColor(Qt::green));
    EXPECT_EQ(changed.count(), 0);
}

TEST(SwatchChannels, FractionsBecomeChannelsAndBack)
{
    struct Case
    {
        float in;
        float out; // GetColorRed afterwards
    };
    // 0.5 times 255 is 127.5, truncated to channel 127, so red reads back as 127/255; fractions
    // outside 0 to 1 come back unchanged.
    const Case cases[] = {
        { 1.0f, 1.0f },
        { 0.0f, 0.0f },
        { 0.5f, float(127 / 255.0) }, // the one conversion to an integer truncates
        { 2.0f, 2.0f }, // nothing is limited
        { -1.0f, -1.0f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        ColorSelector swatch;
        swatch.SetColor(c.in, 0.0f, 0.0f);
        EXPECT_EQ(swatch.GetColorRed(), c.out);
    }
}

TEST(SwatchChannels, EveryChannelValueComesBackFromItsOwnFraction)
{
    ColorSelector swatch;
    // For every k from 0 to 255, k/255 must land exactly on channel k in all three channels and
    // read back as the same float; ASSERT stops at the first k that fails.
    for (int k = 0; k <= 255; ++k) {
        SCOPED_TRACE(k);
        const float f = float(k / 255.0);
        swatch.SetColor(f, f, f);
        ASSERT_EQ(swatch.GetColor(), RGB(k, k, k));
        ASSERT_EQ(swatch.GetColorRed(), f);
        ASSERT_EQ(swatch.GetColorGreen(), f);
        ASSERT_EQ(swatch.GetColorBlue(), f);
    }
}

} // namespace
