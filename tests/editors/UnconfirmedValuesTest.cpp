/*
 * Checks that a Save answered to the quitting question either leaves a window's values confirmed,
 * or makes mayLose return false with exactly one message saying why. ValueWindow is a dialog with
 * one line edit and an OK whose action each case supplies. It marks its values confirmed once when
 * built, and again whenever that action calls confirm. Typing then makes it hold unsaved work
 * before the question is asked.
 */
#include "editors/UnconfirmedValues.h"
#include "model/classDemo.h"
#include "support/ScriptedDialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window of one value and an OK that does what the case says.
class ValueWindow : public QDialog, public UnconfirmedValues
{
public:
    // UnconfirmedValues gets the dialog through a cast of this object. QDialog is the first base,
    // so it is already built when this initializer runs.
    explicit ValueWindow(const classDemo &project)
        : UnconfirmedValues(static_cast<QDialog &>(*this))
        , m_project(project)
    {
        setWindowTitle(QStringLiteral("Values"));
        value->setObjectName(QStringLiteral("txtValue"));
        ok->setDefault(true);
        // The click runs whatever onOK holds at that moment, so each case can set it after
        // construction.
        connect(ok, &QPushButton::clicked, this, [this] { onOK(*this); });
        show();
        // Confirmed once at start, so only what is typed later counts as unsaved work.
        valuesConfirmed(project);
    }
    void confirm() { valuesConfirmed(m_project); }

    QLineEdit *value = new QLineEdit(this);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);
    std::function<void(ValueWindow &)> onOK;

private:
    // Only a reference: the project must outlive the window, which the test ensures by declaring
    // it before the loop.
    const classDemo &m_project;
};

// A Save answered at the question either confirms what the window holds, or says in one box
// why it did not; it never ends in silence.
TEST(UnconfirmedValues, ASaveAtTheQuestionConfirmsOrSaysWhyNot)
{
    struct Case
    {
        const char *name;
        bool okEnabled;
        std::function<void(ValueWindow &)> onOK;
        bool saved;
        const char *said;
    };
    const Case cases[] = {
        { "OK confirms", true, [](ValueWindow &w) { w.confirm(); }, true, nullptr },
        { "OK cannot be pressed",
          false,
          [](ValueWindow &w) { w.confirm(); },
          false,
          "The values of the window \"Values\" were not confirmed\n\nIts OK button cannot be "
          "pressed now." },
        { "OK confirms nothing",
          true,
          [](ValueWindow &) {},
          false,
          "The values of the window \"Values\" were not confirmed\n\nIts OK button left some "
          "of them unconfirmed." },
    };
    const classDemo project;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        // One answer queued: Save, given to the single question the case expects.
        dialogs.answers.push_back(Dialogs::Answer::Save);
        ValueWindow window(project);
        window.onOK = c.onOK;
        // A disabled OK cannot be clicked, so the case gets the "cannot be pressed" message
        // instead of a confirmation.
        window.ok->setEnabled(c.okEnabled);
        QTest::keyClicks(window.value, "typed");
        ASSERT_TRUE(window.holdsUnsavedWork());

        EXPECT_EQ(UnsavedWork::mayLose({ &window }, UnsavedWork::Moment::Quitting), c.saved);
        EXPECT_EQ(dialogs.questions.size(), 1);
        EXPECT_EQ(dialogs.messages,
                  c.said ? QStringList({ QString::fromUtf8(c.said) }) : QStringList());
        EXPECT_EQ(window.holdsUnsavedWork(), !c.saved);
    }
}

} // namespace
