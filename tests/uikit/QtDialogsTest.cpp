/*
 * Tests QtDialogs by running each blocking call while a zero-delay timer, queued just before it,
 * acts on what it shows. The timer fires inside the menu's or box's own event loop. There it finds
 * the visible menu or the active modal widget, records what it sees into locals the test captured
 * by reference, and then answers, rejects or closes it so that the call returns. The timer has to
 * be queued before the call, because nothing after the call runs until the dialog is gone. The
 * test body then compares the call's result and the recorded state with what is expected.
 */
#include "uikit/QtDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <variant>

#include <gtest/gtest.h>

namespace {

// The contextual menu as the user sees it: separators are lines, and the index of a chosen item
// counts them, so that callers can name their items by position in the list they gave.
TEST(QtDialogs, MenuSeparatorsAreLinesAndKeepTheIndicesOfTheList)
{
    QtDialogs dialogs;
    const QStringList items { "Add...", "Edit...", Dialogs::MenuSeparator, "Delete" };
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        QMenu *menu = nullptr;
        // A popup QMenu is its own top-level widget, so the open menu is found among the top-level
        // widgets by being visible.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *open = qobject_cast<QMenu *>(widget); open && open->isVisible())
                menu = open;
        }
        if (!menu) {
            // Not where it was looked for: closed, the test fails on its result.
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            return;
        }
        for (const QAction *action : menu->actions())
            shown.append(action->isSeparator() ? QStringLiteral("|") : action->text());
        // Activating the last action and pressing Return chooses "Delete", whose index 3 counts
        // the separator at index 2.
        menu->setActiveAction(menu->actions().last());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.chooseMenuItem(items), 3);
    EXPECT_EQ(shown, QStringList({ "Add...", "Edit...", "|", "Delete" }));
    // No timer is queued for this call, so it must return -1 without waiting on any menu, or the
    // test would hang.
    EXPECT_EQ(dialogs.chooseMenuItem({}), -1) << "no empty menu waits for a click";
}

// A box opens above the window it belongs to: one that stays on top of the others hides a box
// that belongs to another window.
TEST(QtDialogs, WhatIsShownBelongsToTheGivenParentElseToTheWindowInFront)
{
    QtDialogs dialogs;
    // A tool window that stays on top serves both as an explicit parent and as a window that would
    // hide a box opened over another one.
    QWidget onTop(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    onTop.show();
    QWidget front;
    front.show();

    struct Case
    {
        const char *name;
        std::function<void()> show;
    };
    const Case cases[] = {
        { "message", [&] { dialogs.showMessage("m"); } },
        { "yes or no", [&] { dialogs.ask("q", Dialogs::Buttons::YesNo); } },
        { "save or discard", [&] { dialogs.ask("q", Dialogs::Buttons::SaveDiscardCancel); } },
        { "replace or cancel", [&] { dialogs.ask("q", Dialogs::Buttons::ReplaceCancel); } },
        { "file to open", [&] { dialogs.chooseFileToOpen("p", "Projects", { "*.vqp" }); } },
        { "file to save", [&] { dialogs.chooseFileToSave("Exported.xlsx"); } },
        { "folder", [&] { dialogs.chooseFolder("p"); } },
        { "colour", [&] { dialogs.chooseColor("p", 0x123456); } },
    };
    for (const Case &c : cases) {
        // Each dialog is shown twice: once with onTop as the given parent, and once with none,
        // when the window in front is expected as the parent.
        for (QWidget *parent : { &onTop, static_cast<QWidget *>(nullptr) }) {
            SCOPED_TRACE(std::string(c.name) + (parent ? " with a parent" : " without one"));
            // Front is made active again each round, because a box shown over onTop in the round
            // before may have taken the focus.
            front.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
            QWidget *shownOver = &onTop;
            // This overwrites shownOver with the modal box's parent, or with null when no modal
            // widget is active.
            QTimer::singleShot(0, [&shownOver] {
                QWidget *box = QApplication::activeModalWidget();
                shownOver = box ? box->parentWidget() : nullptr;
                // Rejecting only QDialog boxes ends their event loop, so that c.show returns.
                if (auto *dialog = qobject_cast<QDialog *>(box))
                    dialog->reject();
            });
            // Held for the call to c.show. The boxes shown while it lives are expected to have
            // this parent, or the active window when it holds null.
            const Dialogs::Parent above(parent);
            c.show();
            EXPECT_EQ(shownOver, parent ? parent : &front);
        }
    }
}

// A window may go while its box or chooser waits: closed from the dialog's event loop, it is
// deleted there. Its dialog goes with it, as not answered or as having chosen nothing, and the one
// who asked goes on.
TEST(QtDialogs, ABoxGoesUnansweredWithItsWindow)
{
    QtDialogs dialogs;
    using Given = std::variant<std::monostate, Dialogs::Answer, QString, std::optional<quint32>>;
    struct Case
    {
        const char *name;
        std::function<Given()> show;
        Given given;
    };
    const Case cases[] = {
        { "message",
          [&]() -> Given {
              dialogs.showMessage("m");
              return {};
          },
          {} },
        { "yes or no",
          [&]() -> Given { return dialogs.ask("q", Dialogs::Buttons::YesNo); },
          Dialogs::Answer::No },
        { "save or discard",
          [&]() -> Given { return dialogs.ask("q", Dialogs::Buttons::SaveDiscardCancel); },
          Dialogs::Answer::Cancel },
        { "replace or cancel",
          [&]() -> Given { return dialogs.ask("q", Dialogs::Buttons::ReplaceCancel); },
          Dialogs::Answer::Cancel },
        { "file to open",
          [&]() -> Given { return dialogs.chooseFileToOpen("p", "Projects", { "*.vqp" }); },
          QString() },
        { "file to save",
          [&]() -> Given { return dialogs.chooseFileToSave("Exported.xlsx"); },
          QString() },
        { "folder", [&]() -> Given { return dialogs.chooseFolder("p"); }, QString() },
        { "colour",
          [&]() -> Given { return dialogs.chooseColor("p", 0x123456); },
          std::optional<quint32>() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // QPointer turns null once the window is deleted, which is what the final check in the
        // loop observes.
        QPointer<QWidget> window = new QWidget;
        // With WA_DeleteOnClose set, close() from the timer deletes the window while the dialog's
        // event loop is still running.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The window is the timer's context object, so the timer is dropped if the window is
        // already gone.
        QTimer::singleShot(0, window, [&window] {
            EXPECT_EQ(QApplication::activeModalWidget()->parentWidget(), window);
            window->close();
        });
        EXPECT_EQ(c.show(), c.given);
        EXPECT_TRUE(window.isNull());
    }
}

// A question that would replace a file, or lose unsaved work, has Cancel as its default:
// Return and Escape keep everything, and only the button of the answer does what it says.
TEST(QtDialogs, AReplaceOrSaveQuestionCancelsUnlessItsButtonIsPressed)
{
    QtDialogs dialogs;
    using Buttons = Dialogs::Buttons;
    using Answer = Dialogs::Answer;
    struct Case
    {
        Buttons buttons;
        const char *name;
        std::function<void(QMessageBox *)> press;
        Answer answer;
    };
    // Matches a button by its text with the '&' mnemonic markers removed, so "&Replace" matches
    // "Replace". It returns nullptr when no button matches.
    const auto button = [](QMessageBox *box, const QString &text) -> QAbstractButton * {
        for (QAbstractButton *b : box->buttons()) {
            if (b->text().remove(u'&') == text)
                return b;
        }
        return nullptr;
    };
    // Builds a press action for a case. When the named button is missing, it rejects the box so
    // that ask returns and the case fails on its answer instead of hanging.
    const auto pressing = [&](const char *text) {
        return [&button, text](QMessageBox *box) {
            if (QAbstractButton *b = button(box, QLatin1String(text)))
                b->click();
            else
                box->reject();
        };
    };
    const auto returnKey = [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); };
    const auto escapeKey = [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); };
    const Case cases[] = {
        { Buttons::ReplaceCancel, "Return", returnKey, Answer::Cancel },
        { Buttons::ReplaceCancel, "Escape", escapeKey, Answer::Cancel },
        { Buttons::ReplaceCancel, "Replace", pressing("Replace"), Answer::Replace },
        { Buttons::ReplaceCancel, "Cancel", pressing("Cancel"), Answer::Cancel },
        { Buttons::SaveDiscardCancel, "Return", returnKey, Answer::Cancel },
        { Buttons::SaveDiscardCancel, "Escape", escapeKey, Answer::Cancel },
        { Buttons::SaveDiscardCancel, "Save", pressing("Save"), Answer::Save },
        { Buttons::SaveDiscardCancel, "Discard", pressing("Discard"), Answer::Discard },
    };
    for (const Case &c : cases) {
        const bool replace = c.buttons == Buttons::ReplaceCancel;
        SCOPED_TRACE(std::string(replace ? "replace: " : "save: ") + c.name);
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // If no message box is active, nothing is recorded, and the button list then fails to
            // match.
            if (!box)
                return;
            for (QAbstractButton *b : box->buttons())
                shown.append(b->text().remove(u'&'));
            // The button texts are sorted so that the comparison does not depend on the order in
            // which the platform lays the buttons out.
            shown.sort();
            c.press(box);
        });
        EXPECT_EQ(dialogs.ask("Go on?", c.buttons), c.answer);
        EXPECT_EQ(shown,
                  replace ? QStringList({ "Cancel", "Replace" })
                          : QStringList({ "Cancel", "Discard", "Save" }));
    }
}

} // namespace
