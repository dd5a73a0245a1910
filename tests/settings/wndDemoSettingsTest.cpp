/*
 * Tests the singleton Demo Settings window as a user drives it, through its designer controls
 * found by object name. Each test opens the window on a project, types or clicks, and leaves by OK
 * (PushButton1), Return, Cancel (PushButton2), Escape or the close box. It then checks the
 * project's getters, or compares the project file's bytes from before and after to show that
 * nothing changed. Because TearDown deletes the instance, every test starts from a new window.
 * ScriptedDialogs answers the question asked when the window is pointed at another project while
 * it holds unconfirmed edits.
 */
#include "settings/wndDemoSettings.h"
#include "SettingsWindowTesting.h"
#include "model/classDemo.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace {

using namespace SettingsWindowTesting;

// A Demo Settings window opened as the project window opens it: shown, then init.
class DemoSettings : public ::testing::Test
{
protected:
    // Deleting the singleton after each test keeps typed text and the bound project from leaking
    // into the next test; the last test shows that instance() still returns a window afterwards.
    void TearDown() override { delete wndDemoSettings::instance(); }

    // Shows the window before init, the order the project window uses. Because the window is a
    // singleton, a second open returns the same pointer, which the retargeting test checks.
    wndDemoSettings *open(const std::shared_ptr<classDemo> &project)
    {
        wndDemoSettings *window = wndDemoSettings::instance();
        window->show();
        wndDemoSettings::instance()->init(project);
        return window;
    }
    // Looks the control up by object name on each call. A renamed designer control gives null
    // here, and callers use the result without checking it.
    template<typename T> T *control(const char *name) const
    {
        return wndDemoSettings::instance()->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *name() const { return control<QLineEdit>("txtDemoName"); }
    QLineEdit *tempo() const { return control<QLineEdit>("txtMusicBPM"); }
    QCheckBox *loop() const { return control<QCheckBox>("chkLoopMode"); }
    void click(const char *button) const
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }

    // Tests put answers into dialogs.answers before an action that asks a question, and count
    // dialogs.questions afterwards.
    ScriptedDialogs dialogs;
};

TEST_F(DemoSettings, OpensBelowTheMenuBarWithItsDesignerControls)
{
    wndDemoSettings *window = open(newProject());
    EXPECT_EQ(window->windowTitle(), QLatin1String("Demo Settings"));
    auto *bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 7);
    QWidget *surface = control<QWidget>("surface");
    EXPECT_EQ(surface->size(), QSize(295, 141));
    // QRect::bottom() is the last row inside the bar, so one more is the first row below it: the
    // surface starts right under the menu bar.
    EXPECT_EQ(surface->y(), bar->geometry().bottom() + 1);
    // Equal minimum and maximum sizes are how the fixed size shows.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(control<QPushButton>("PushButton1")->geometry(), QRect(211, 104, 69, 20));
    EXPECT_EQ(tempo()->geometry(), QRect(206, 46, 74, 22));

    QCheckBox *windowsOnly = control<QCheckBox>("CheckBox1");
    EXPECT_EQ(windowsOnly->text(), QLatin1String("Configuration Window (Windows Only)"));
    // The Windows-only option stays disabled, so the click below must leave it unchecked.
    EXPECT_FALSE(windowsOnly->isEnabled());
    QTest::mouseClick(windowsOnly, Qt::LeftButton);
    EXPECT_FALSE(windowsOnly->isChecked());

    // No caption is cut, in the font the controls are placed for.
    for (QWidget *control : surface->findChildren<QWidget *>()) {
        EXPECT_EQ(control->font().family(), QLatin1String("Helvetica"));
        EXPECT_EQ(control->font().pixelSize(), 12);
    }
    for (const char *label : { "StaticText1", "StaticText4" }) {
        auto *text = control<QLabel>(label);
        // A label's caption fits when its rendered advance is no wider than the label.
        EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()), text->width()) << label;
    }
    EXPECT_LE(windowsOnly->sizeHint().width(), windowsOnly->width());
}

TEST_F(DemoSettings, ShowsTheProjectsValuesAndOkWithoutEditsKeepsTheProjectFile)
{
    struct Case
    {
        const char *what;
        QString name;
        bool loop;
        float tempo;
        const char *tempoText;
    };
    // The tempo texts pin the number format: 1e-5 shows as plain decimals, and 1e20f shows as the
    // exact decimal value of that float, with no exponent form.
    const Case cases[] = {
        { "new project", QStringLiteral("Untitled Project"), true, 0.0f, "0" },
        { "a tenth", QStringLiteral("Show"), false, 0.1f, "0.1" },
        { "tiny tempo", QStringLiteral("Show"), true, 1e-5f, "0.00001" },
        // Longer than the twelve characters that can be typed: shown whole all the same.
        { "huge tempo", QStringLiteral("Show"), true, 1e20f, "100000002004087734272" },
        { "negative", QString(), false, -128.5f, "-128.5" },
        { "long name", QString(300, QLatin1Char('n')), true, 120.0f, "120" },
    };
    // Each case records the file bytes before opening and compares them after OK, so OK with no
    // edits must store back values that serialize identically, for example 0.1f parsed back from
    // "0.1".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto project = newProject();
        project->SetDemoName(c.name);
        project->SetDemoLoopMode(c.loop);
        project->SetMusicBPM(c.tempo);
        const QByteArray before = projectBytes(*project);
        // QPointer turns null once the window deletes itself, which closedAndGone checks.
        QPointer<QWidget> window = open(project);
        EXPECT_EQ(name()->text(), c.name);
        EXPECT_EQ(loop()->isChecked(), c.loop);
        EXPECT_EQ(tempo()->text(), QLatin1String(c.tempoText));
        click("PushButton1");
        EXPECT_TRUE(closedAndGone(window));
        EXPECT_EQ(projectBytes(*project), before);
    }
}

TEST_F(DemoSettings, OkStoresWhatWasTyped)
{
    struct Case
    {
        const char *name;
        const char *tempo;
        float stored;
    };
    // Expected parsing: empty or non-numeric text stores 0, "140bpm" keeps its leading number,
    // ".5" and "1e3" are read, and a magnitude beyond float range stores ±FLT_MAX.
    const Case cases[] = {
        { "", "", 0.0f },
        { "Finale ", "abc", 0.0f },
        { "x", "140bpm", 140.0f },
        { "x", "-12.5", -12.5f },
        { "x", ".5", 0.5f },
        { "x", "1e3", 1000.0f },
        // Beyond a Single: the largest one, not an overflow.
        { "x", "1e39", FLT_MAX },
        { "x", "-1e39", -FLT_MAX },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tempo);
        auto project = newProject();
        QPointer<QWidget> window = open(project);
        typeInto(name(), QString::fromUtf8(c.name));
        // A new project has loop mode on (see the first display case), so one click turns it off,
        // as the check below expects.
        QTest::mouseClick(loop(), Qt::LeftButton);
        typeInto(tempo(), QString::fromUtf8(c.tempo));
        click("PushButton1");
        EXPECT_TRUE(closedAndGone(window));
        EXPECT_EQ(project->GetDemoName(), QString::fromUtf8(c.name));
        EXPECT_FALSE(project->GetDemoLoopMode());
        EXPECT_EQ(project->GetMusicBPM(), c.stored);
    }
}

TEST_F(DemoSettings, ReturnIsOkAndEscapeCancel)
{
    auto project = newProject();
    QPointer<QWidget> window = open(project);
    typeInto(tempo(), QStringLiteral("99"));
    // Return in the tempo field acts as OK and stores 99; Escape in the second opening then closes
    // without storing 77.
    QTest::keyClick(tempo(), Qt::Key_Return);
    EXPECT_TRUE(closedAndGone(window));
    EXPECT_EQ(project->GetMusicBPM(), 99.0f);

    window = open(project);
    typeInto(tempo(), QStringLiteral("77"));
    QTest::keyClick(tempo(), Qt::Key_Escape);
    EXPECT_TRUE(closedAndGone(window));
    EXPECT_EQ(project->GetMusicBPM(), 99.0f);
}

TEST_F(DemoSettings, CancelAndTheCloseBoxWriteNothing)
{
    // Both exit paths run with identical edits to all three controls, and neither may change a
    // byte of the project file.
    for (const bool closeBox : { false, true }) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        auto project = newProject();
        project->SetMusicBPM(0.1f);
        const QByteArray before = projectBytes(*project);
        QPointer<QWidget> window = open(project);
        typeInto(name(), QStringLiteral("Other"));
        QTest::mouseClick(loop(), Qt::LeftButton);
        typeInto(tempo(), QStringLiteral("33"));
        if (closeBox)
            window->close();
        else
            click("PushButton2");
        EXPECT_TRUE(closedAndGone(window));
        EXPECT_EQ(projectBytes(*project), before);
    }
}

TEST_F(DemoSettings, TypingStopsAtTheFieldsLimits)
{
    auto project = newProject();
    project->SetMusicBPM(1e20f);
    open(project);
    typeInto(name(), QString(300, QLatin1Char('a')));
    // The name field accepts at most 255 characters and the tempo field at most 12.
    EXPECT_EQ(name()->text().size(), 255);
    typeInto(tempo(), QStringLiteral("12345678901234"));
    EXPECT_EQ(tempo()->text(), QLatin1String("123456789012"));

    // A stored text beyond the limit can be shortened but not lengthened.
    open(project);
    tempo()->setFocus();
    QTest::keyClick(tempo(), Qt::Key_End);
    QTest::keyClick(tempo(), Qt::Key_5);
    EXPECT_EQ(tempo()->text(), QLatin1String("100000002004087734272"));
    QTest::keyClick(tempo(), Qt::Key_Backspace);
    QTest::keyClick(tempo(), Qt::Key_5);
    EXPECT_EQ(tempo()->text(), QLatin1String("10000000200408773427"));
    // A later project's short tempo gets the usual limit back.
    dialogs.answers = { Dialogs::Answer::Discard };
    open(newProject());
    typeInto(tempo(), QStringLiteral("12345678901234"));
    EXPECT_EQ(tempo()->text().size(), 12);
}

TEST_F(DemoSettings, ASecondOpeningRetargetsTheOneWindow)
{
    auto first = newProject();
    auto second = newProject();
    second->SetDemoName(QStringLiteral("Second"));
    second->SetDemoLoopMode(false);
    second->SetMusicBPM(90.0f);
    const QByteArray firstBefore = projectBytes(*first);

    wndDemoSettings *window = open(first);
    typeInto(name(), QStringLiteral("unconfirmed"));
    // Answered Discard, the name typed for the first project is dropped.
    dialogs.answers = { Dialogs::Answer::Discard };
    // The question is asked once and answered Discard, so the window shows the second project's
    // values, OK stores only into the second project, and the first project's bytes stay as they
    // were.
    EXPECT_EQ(open(second), window);
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(name()->text(), QLatin1String("Second"));
    EXPECT_FALSE(loop()->isChecked());
    EXPECT_EQ(tempo()->text(), QLatin1String("90"));
    typeInto(tempo(), QStringLiteral("91"));
    click("PushButton1");
    EXPECT_EQ(second->GetMusicBPM(), 91.0f);
    EXPECT_EQ(projectBytes(*first), firstBefore);
}

TEST_F(DemoSettings, TheWindowKeepsItsProjectUntilItCloses)
{
    // Tells what OK stored after the test has let the project go.
    struct WatchedProject : classDemo
    {
        // Must be set before OK, because the override writes through it.
        QString *stored = nullptr;
        // Does not call the base setter, so the name OK hands over is seen only in stored.
        void SetDemoName(const QString &name) override { *stored = name; }
    };
    QString stored;
    auto project = std::make_shared<WatchedProject>();
    project->stored = &stored;
    // The weak_ptr shows when the last owner lets go without keeping the project alive itself. It
    // stays alive after project.reset() only because the window holds it, and it expires once the
    // closed window is deleted.
    const std::weak_ptr<classDemo> watched = project;
    QPointer<QWidget> window = open(project);
    // The project window that owned the project is gone.
    project.reset();
    ASSERT_FALSE(watched.expired());
    typeInto(name(), QStringLiteral("Kept"));
    click("PushButton1");
    EXPECT_EQ(stored, QLatin1String("Kept"));
    EXPECT_TRUE(closedAndGone(window));
    EXPECT_TRUE(watched.expired());

    EXPECT_NE(wndDemoSettings::instance(), nullptr);
    // After the closed window is deleted, instance() hands back a new window that has not been
    // shown.
    EXPECT_FALSE(wndDemoSettings::instance()->isVisible()) << "a fresh, hidden window";
}

} // namespace
