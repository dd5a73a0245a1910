/*
 * Drives MenuRouter, which sends a menu item's name to handlers bound on the focused control, then
 * on the front window, then on the application object, and stops at the first handler that returns
 * true. It also enables each shared mnuMain action from those bindings and from enabling steps
 * bound to the focused control. The fixture binds logging handlers at each level and a step driven
 * by two flags. The tests check dispatch results, the log, enabled states and keyboard shortcuts.
 * The router and its actions live for the whole run, while every owner bound here is destroyed
 * with the fixture.
 */
#include "uikit/MenuRouter.h"
#include "uikit/mnuMain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns whether the window became active within qWaitForWindowActive's timeout; focus and
// dispatch depend on it, so callers ASSERT on the result.
bool bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// An application object, a project-like window with a canvas-like control and a text field,
// and a settings-like window that binds nothing; every handler writes what ran into a log.
class MenuRouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MenuRouter &router = MenuRouter::instance();
        // The application level: its bindings act whichever window is in front.
        router.setApplicationObject(&application);
        router.bind(&application, QStringLiteral("FileOpen"), log("app:FileOpen", false));
        router.bind(&application, QStringLiteral("FileQuit"), log("app:FileQuit", false));

        main = std::make_unique<QMainWindow>();
        // Each window gets its own bar, built from the same shared actions.
        main->setMenuBar(mnuMain::instance().buildMenuBar(main.get()));
        auto *surface = new QWidget;
        auto *layout = new QVBoxLayout(surface);
        canvas = new QWidget;
        // StrongFocus lets setFocus give the canvas the keyboard focus; a plain QWidget takes no
        // focus by default.
        canvas->setFocusPolicy(Qt::StrongFocus);
        canvas->setMinimumSize(100, 50);
        field = new QLineEdit;
        layout->addWidget(canvas);
        layout->addWidget(field);
        main->setCentralWidget(surface);
        router.bind(main.get(), QStringLiteral("FileSave"), log("window:FileSave", false));
        // FileClose's handler returns true, so dispatch reports it consumed. FileSave's returns
        // false, so the item goes on to the application, which binds no FileSave.
        router.bind(main.get(), QStringLiteral("FileClose"), log("window:FileClose", true));
        router.bind(canvas, QStringLiteral("EditCopy"), log("canvas:EditCopy", true));
        router.bind(canvas, QStringLiteral("EditSelectAll"), log("canvas:EditSelectAll", false));
        router.bind(canvas, QStringLiteral("ElementsToggleEnable"), log("canvas:Toggle", false));
        // The step reads selected and clipboardFull each time it runs, so a test that changes them
        // needs the step to run again, through updateEnabling or a focus change.
        router.bindEnablingStep(canvas, [this] {
            EditCopy()->setEnabled(selected);
            ElementsMenu()->setEnabled(selected);
            EditPaste()->setEnabled(clipboardFull);
        });

        settings = std::make_unique<QMainWindow>();
        settings->setMenuBar(mnuMain::instance().buildMenuBar(settings.get()));
        // The settings window binds nothing, so with it in front only the application level is
        // left.
        settings->setCentralWidget(new QLineEdit);
    }

    MenuRouter::Handler log(const char *what, bool result)
    {
        // what points to a string literal, which outlives the handler; result becomes the
        // handler's return value, where true means the item was consumed.
        return [this, what, result] {
            ran.append(QLatin1String(what));
            return result;
        };
    }

    bool enabled(const char *name)
    {
        return mnuMain::instance().item(QLatin1String(name))->isEnabled();
    }

    // Declared before the windows, so it is destroyed after them; main owns canvas and field
    // through its central widget.
    QObject application;
    std::unique_ptr<QMainWindow> main;
    std::unique_ptr<QMainWindow> settings;
    QWidget *canvas = nullptr;
    QLineEdit *field = nullptr;
    bool selected = false;
    bool clipboardFull = false;
    QStringList ran;
};

TEST_F(MenuRouterTest, SendsAnItemAlongFocusWindowAndApplication)
{
    enum Front { Main, Settings };
    enum Focus { Canvas, Field };
    struct Case
    {
        Front front;
        Focus focus;
        const char *item;
        QStringList ran;
        bool consumed;
    };
    // With the field focused, the canvas's EditCopy and EditSelectAll bindings do not apply and
    // the window binds neither, so nothing runs. EditCut is bound nowhere.
    const Case cases[] = {
        { Main, Canvas, "EditCopy", { "canvas:EditCopy" }, true },
        { Main, Canvas, "FileSave", { "window:FileSave" }, false },
        { Main, Canvas, "FileClose", { "window:FileClose" }, true },
        { Main, Canvas, "FileOpen", { "app:FileOpen" }, false },
        { Main, Field, "EditCopy", {}, false },
        { Main, Field, "EditSelectAll", {}, false },
        { Main, Field, "FileSave", { "window:FileSave" }, false },
        // With a window in front that binds nothing, only the application's items act.
        { Settings, Field, "FileSave", {}, false },
        { Settings, Field, "FileClose", {}, false },
        { Settings, Field, "FileOpen", { "app:FileOpen" }, false },
        { Settings, Field, "FileQuit", { "app:FileQuit" }, false },
        { Main, Canvas, "EditCut", {}, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " front " << c.front << " focus " << c.focus);
        QMainWindow *window = c.front == Main ? main.get() : settings.get();
        ASSERT_TRUE(bringToFront(window));
        // The settings window's own line edit takes whatever focus it gets; only the main window's
        // cases choose the focused control.
        if (c.front == Main) {
            (c.focus == Canvas ? static_cast<QWidget *>(canvas) : field)->setFocus();
            ASSERT_TRUE(QApplication::focusWidget() == (c.focus == Canvas ? canvas : field));
        }
        ran.clear();
        // dispatch returns true only when some handler returned true.
        EXPECT_EQ(MenuRouter::instance().dispatch(QLatin1String(c.item)), c.consumed);
        EXPECT_EQ(ran, c.ran);
    }
}

TEST_F(MenuRouterTest, AHandlerThatReturnsFalsePassesTheItemOn)
{
    MenuRouter::instance().bind(canvas, QStringLiteral("FileSave"), log("canvas:FileSave", false));
    MenuRouter::instance().bind(canvas, QStringLiteral("FileClose"), log("canvas:FileClose", true));
    ASSERT_TRUE(bringToFront(main.get()));
    canvas->setFocus();
    MenuRouter::instance().dispatch(QStringLiteral("FileSave"));
    MenuRouter::instance().dispatch(QStringLiteral("FileClose"));
    // canvas:FileSave returns false, so the window's FileSave runs after it; canvas:FileClose
    // returns true, so the window's FileClose never runs.
    EXPECT_EQ(ran, QStringList({ "canvas:FileSave", "window:FileSave", "canvas:FileClose" }));
}

TEST_F(MenuRouterTest, EnablingFollowsTheBindingsAndTheFocusedControl)
{
    ASSERT_TRUE(bringToFront(main.get()));
    field->setFocus();
    // Bound somewhere: enabled; bound nowhere, or never enabled: not. A submenu opens whatever
    // its items are.
    EXPECT_TRUE(enabled("FileSave"));
    EXPECT_TRUE(enabled("FileOpen"));
    EXPECT_FALSE(enabled("EditCut"));
    EXPECT_FALSE(enabled("EditClear"));
    EXPECT_FALSE(enabled("FileSaveScriptAs"));
    EXPECT_FALSE(enabled("ArrangeDefault"));
    // ArrangeDefault is disabled while WindowArrange is enabled: the submenu stays openable though
    // its one item is not.
    EXPECT_TRUE(enabled("WindowArrange"));
    EXPECT_FALSE(enabled("ProjectSetMarker"));
    EXPECT_FALSE(enabled("HelpOnlineHelp"));
    EXPECT_FALSE(enabled("ProjectVideoSettings"));
    // The canvas's step does not run while a text field has the focus.
    EXPECT_TRUE(enabled("EditCopy"));
    EXPECT_TRUE(enabled("ElementsToggleEnable"));

    // No updateEnabling call follows: moving the focus alone must redo the enabling, and the
    // canvas's step now runs with both flags false.
    canvas->setFocus();
    EXPECT_FALSE(enabled("EditCopy"));
    EXPECT_FALSE(enabled("EditPaste"));
    EXPECT_FALSE(enabled("ElementsMenu"));
    // ElementsToggleEnable is bound on the canvas, yet it reads as disabled once the step has
    // disabled ElementsMenu.
    EXPECT_FALSE(enabled("ElementsToggleEnable"));
    EXPECT_FALSE(enabled("ElementsUpdateinEngine"));

    // While the keyboard walks the menu bar, the canvas still counts as the focused control.
    main->menuBar()->setFocus();
    EXPECT_FALSE(enabled("EditCopy"));
    EXPECT_FALSE(enabled("ElementsMenu"));

    // While a menu is open, too.
    canvas->setFocus();
    QMenu *edit = main->menuBar()->findChild<QMenu *>(QStringLiteral("EditMenu"));
    edit->popup(main->mapToGlobal(QPoint(40, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    // Here updateEnabling is called by hand while the popup is shown, and the popup must not be
    // taken for the focused control.
    MenuRouter::instance().updateEnabling();
    EXPECT_FALSE(enabled("EditCopy"));
    EXPECT_FALSE(enabled("ElementsMenu"));
    edit->close();

    selected = true;
    clipboardFull = true;
    MenuRouter::instance().updateEnabling();
    EXPECT_TRUE(enabled("EditCopy"));
    EXPECT_TRUE(enabled("EditPaste"));
    EXPECT_TRUE(enabled("ElementsMenu"));
    EXPECT_TRUE(enabled("ElementsToggleEnable"));

    // Destroying the window destroys the canvas with it, so both lose their bindings, and FileSave
    // and EditCopy are disabled.
    main.reset();
    EXPECT_FALSE(enabled("FileSave"));
    EXPECT_FALSE(enabled("EditCopy"));
}

TEST_F(MenuRouterTest, AnItemThatNoLevelServesEnablesOnceBoundAndWhileBound)
{
    ASSERT_TRUE(bringToFront(main.get()));
    field->setFocus();
    struct Case
    {
        const char *item;
        bool enabledWhileBound;
    };
    const Case cases[] = {
        { "EditCut", true },
        { "EditClear", true },
        { "FileSaveScriptAs", true },
        { "ArrangeDefault", true },
        { "ProjectVideoSettings", true },
        // Nothing ever enables "Set Marker...".
        { "ProjectSetMarker", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // Before binding, no level serves the item, so it is disabled.
        EXPECT_FALSE(enabled(c.item));
        auto owner = std::make_unique<QObject>();
        MenuRouter::instance().bind(owner.get(), QLatin1String(c.item), log(c.item, false));
        EXPECT_EQ(enabled(c.item), c.enabledWhileBound);
        // Destroying the owner removes the binding, and the item is disabled again.
        owner.reset();
        EXPECT_FALSE(enabled(c.item));
    }
}

TEST_F(MenuRouterTest, ShortcutsActWithoutTheMenuBeingOpened)
{
    ASSERT_TRUE(bringToFront(main.get()));
    canvas->setFocus();
    // Ctrl+S is FileSave's shortcut in the bar's table. keyClick sends the key to the canvas, and
    // qWaitFor keeps processing events until the handler has run or it times out.
    QTest::keyClick(canvas, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran == QStringList({ "window:FileSave" }); }))
        << qPrintable(ran.join(u' '));

    // A disabled item's shortcut does nothing.
    selected = false;
    // With selected false the step disables ElementsMenu, and with it ElementsToggleEnable, whose
    // shortcut is Ctrl+D. The 50 ms wait gives a wrongly enabled shortcut the chance to run before
    // the log is checked.
    MenuRouter::instance().updateEnabling();
    QTest::keyClick(canvas, Qt::Key_D, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_EQ(ran, QStringList({ "window:FileSave" }));

    selected = true;
    MenuRouter::instance().updateEnabling();
    QTest::keyClick(canvas, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return ran == QStringList({ "window:FileSave", "canvas:Toggle" });
    })) << qPrintable(ran.join(u' '));
}

} // namespace
