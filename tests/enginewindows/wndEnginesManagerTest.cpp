/*
 * Drives the Engines Manager window end to end through a gtest fixture. Each test builds an engine
 * list with makeEngines, opens the single window with open, then acts on it with simulated clicks,
 * contextual-menu requests and typing into the engine dialog, and checks both the rows the window
 * draws and the engines' own fields. The helpers find widgets by object name, read the tree widget
 * back as rows of cell text, and script menu choices through a ScriptedDialogs member that also
 * records the menus offered and the messages shown. The list is filled only on timer ticks, so
 * most checks first wait for a timeout with waitForRefresh or poll with waitUntil.
 */
#include "EngineWindowsTestSupport.h"

#include "engine/LinkTestSupport.h"
#include "enginewindows/wndAddEditEngine.h"
#include "enginewindows/wndEnginesManager.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "support/LocalEngineFolder.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Rows = QList<QStringList>;

// The Engines Manager on an engine list whose engines are aimed where nothing listens, with the
// polling timer running as in the program.
class EnginesManager : public ::testing::Test
{
protected:
    void TearDown() override { closeAll(); }
    void closeAll()
    {
        // manager is a QPointer, so a window that has already closed and deleted itself leaves it
        // null, and deleting null does nothing.
        delete manager;
        // The window is deleted before the engine list is released, so each test, and each case
        // that calls closeAll, starts again from no engines.
        engines::release();
    }

    void makeEngines(const QStringList &names)
    {
        // One engine per name, then names are given by index: {"A","B","C"} gives three engines
        // with engine 0 named "A".
        initEnginesAway(demo, int(names.size()));
        for (int i = 0; i < names.size(); ++i)
            engines::EnginesList().at(i)->Name = names.at(i);
    }
    // index must be below the engine count; the shared pointer is dereferenced without a null
    // check.
    classEngine &engine(int index) const { return *engines::EnginesList().at(index); }

    void open()
    {
        manager = wndEnginesManager::instance();
        // An ASSERT inside a helper returns only from the helper, so the calling test goes on even
        // if the window could not be brought to the front.
        ASSERT_TRUE(bringToFront(manager));
    }
    // These lookups return null when no child has that object name, and every caller dereferences
    // the result at once.
    QTreeWidget *list() const { return manager->findChild<QTreeWidget *>("lbxEnginesList"); }
    QPushButton *button(const char *name) const
    {
        return manager->findChild<QPushButton *>(QLatin1String(name));
    }
    QTimer *refreshTimer() const { return manager->findChild<QTimer *>("tmrRefresh"); }
    bool waitForRefresh() const
    {
        // The spy exists before the wait starts, so only a tick after this call counts; with the
        // 500 ms interval, 5000 ms allows about ten ticks before it returns false.
        QSignalSpy ticks(refreshTimer(), &QTimer::timeout);
        return ticks.wait(5000);
    }

    // Reads every top-level item across every column, giving rows such as
    // {"Localhost","Unknown","0","0"}.
    Rows rows() const
    {
        Rows result;
        for (int row = 0; row < list()->topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list()->columnCount(); ++column)
                cells.append(list()->topLevelItem(row)->text(column));
            result.append(cells);
        }
        return result;
    }
    QList<int> selectedRows() const
    {
        QList<int> result;
        for (const QModelIndex &index : list()->selectionModel()->selectedRows())
            result.append(index.row());
        // Sorted so the comparison does not depend on the order in which the selection model
        // reports the rows.
        std::sort(result.begin(), result.end());
        return result;
    }
    // Reads the engine list itself rather than the view, so it shows a change before the next tick
    // redraws the rows.
    QStringList names() const
    {
        QStringList result;
        for (const auto &engine : engines::EnginesList())
            result.append(engine->Name);
        return result;
    }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, rowCentre(row));
    }
    QPoint rowCentre(int row) const
    {
        // Centre of the row's visual rectangle, in viewport coordinates, which is what mouseClick
        // on the viewport expects.
        return list()->visualItemRect(list()->topLevelItem(row)).center();
    }
    // A right press where the user points, then the contextual menu it asks for.
    void contextMenuAt(QPoint position)
    {
        QWidget *viewport = list()->viewport();
        // The press comes first so that the view selects, or clears, the row under the pointer
        // before the menu asks about the selection.
        QTest::mousePress(viewport, Qt::RightButton, {}, position);
        // QTest mouse presses do not raise a contextual-menu event, so the request is built with
        // both the local and the global position and sent directly.
        QContextMenuEvent request(
            QContextMenuEvent::Mouse, position, viewport->mapToGlobal(position));
        QApplication::sendEvent(viewport, &request);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, position);
    }
    void contextMenuOnRow(int row) { contextMenuAt(rowCentre(row)); }
    // Chooses a contextual-menu item on the row (-1: below the rows) by its text.
    void choose(int row, const QString &item, const QStringList &offered)
    {
        // The choice is queued before the menu opens: it is the item's index in offered, so
        // "Delete" in WithDelete is 3 because the separator counts as an entry.
        dialogs.menuChoices.push_back(int(offered.indexOf(item)));
        if (row < 0)
            contextMenuAt(QPoint(20, list()->viewport()->height() - 4));
        else
            contextMenuOnRow(row);
    }

    // The dialog is found as a child of the manager; with none open this returns null, which field
    // and dialogButton then dereference.
    wndAddEditEngine *engineDialog() const { return manager->findChild<wndAddEditEngine *>(); }
    QLineEdit *field(const char *name) const
    {
        return engineDialog()->findChild<QLineEdit *>(QLatin1String(name));
    }
    QPushButton *dialogButton(const char *name) const
    {
        return engineDialog()->findChild<QPushButton *>(QLatin1String(name));
    }

    // Records each offered menu and each message shown, and answers menus from menuChoices in
    // order.
    ScriptedDialogs dialogs;
    std::shared_ptr<classDemo> demo = std::make_shared<classDemo>();
    // Turns null by itself when the window is deleted, which the close tests rely on.
    QPointer<wndEnginesManager> manager;
};

// The menu on a row when more than one engine exists; the separator is one of its entries.
const QStringList WithDelete = { "Add...", "Edit...", Dialogs::MenuSeparator, "Delete" };

} // namespace

TEST_F(EnginesManager, OpensWithHeadingsAloneAndListsTheEnginesFromTheFirstTick)
{
    makeEngines({ "Localhost" });
    // Nothing is listed before the first tick, which the event loop has not run yet.
    EXPECT_EQ(wndEnginesManager::instance()->findChild<QTreeWidget *>()->topLevelItemCount(), 0);
    open();
    EXPECT_EQ(manager->windowTitle(), QLatin1String("Engines Manager"));
    EXPECT_EQ(manager->size(), QSize(300, 188));
    // The button starts captioned "Pause".
    EXPECT_EQ(button("btnPlay")->text(), QLatin1String("Pause"));
    QTreeWidgetItem *headings = list()->headerItem();
    EXPECT_EQ(
        QStringList({ headings->text(0), headings->text(1), headings->text(2), headings->text(3) }),
        QStringList({ "Engine", "State", "Fps", "Time" }));
    // The columns share the width 40, 20, 20 and 20 in a hundred, but the state column takes
    // from the engine names' what it needs for the longest state.
    const int width = list()->viewport()->width();
    // A tolerance of 3 pixels allows for rounding; with a 300-pixel viewport, columns 0 and 1
    // together would be near 180 and each later column near 60.
    EXPECT_NEAR(list()->columnWidth(0) + list()->columnWidth(1), width * 0.6, 3);
    EXPECT_GE(list()->columnWidth(1), int(width * 0.2));
    for (int column = 2; column < 4; ++column)
        EXPECT_NEAR(list()->columnWidth(column), width * 0.2, 3);
    EXPECT_EQ(list()->header()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Ticks every 500 ms.
    EXPECT_EQ(refreshTimer()->interval(), 500);

    // The first tick fills the row; the engine is aimed where nothing listens, so it shows
    // "Unknown" and zeros.
    ASSERT_TRUE(waitForRefresh());
    EXPECT_EQ(rows(), Rows({ { "Localhost", "Unknown", "0", "0" } }));

    // A column the user widened stays so through the refreshes.
    list()->header()->resizeSection(0, 170);
    ASSERT_TRUE(waitForRefresh());
    // Refreshes must not recompute column widths over the user's choice.
    EXPECT_EQ(list()->columnWidth(0), 170);
}

TEST_F(EnginesManager, ShowsWhatAStandinReportsAndItsTimeWithAtMostThreeDecimals)
{
    makeEngines({ "Stage" });
    StandinProcess standin({ "--fps", "60" });
    // setTarget returns false on failure, which ends the test.
    ASSERT_TRUE(engine(0).setTarget("127.0.0.1", standin.port()));
    open();
    // What the engine held when the list was refreshed, read in the same pass: at a tick or
    // as the engine's figures change.
    QString timeAtRefresh;
    // Formats runTime with StrThousandths, as the window shows it, each time either signal fires.
    const auto readTime = [&] { timeAtRefresh = StrThousandths(engine(0).runTime); };
    QObject::connect(refreshTimer(), &QTimer::timeout, manager, readTime);
    QObject::connect(&engine(0), &classEngine::figuresChanged, manager, readTime);
    ASSERT_TRUE(waitUntil(
        [&] { return !rows().isEmpty() && rows().at(0).at(1) == QLatin1String("Play"); }));
    EXPECT_EQ(rows().at(0).mid(0, 3), QStringList({ "Stage", "Play", "60" }));
    EXPECT_EQ(rows().at(0).at(3), timeAtRefresh);

    struct Case
    {
        const char *runTime;
        const char *shown;
    };
    // Whole numbers show without decimals, longer fractions are rounded to three places (1.23456
    // shows as 1.235, 0.0004 as 0), and a negative keeps its sign.
    const Case cases[] = {
        { "0", "0" },      { "3", "3" },           { "12.5", "12.5" },
        { "0.0004", "0" }, { "1.23456", "1.235" }, { "-2.5", "-2.5" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.runTime);
        // The run time is appended as the reply's last field, e.g. "1.23456" gives a reply ending
        // in "::1.23456".
        const QByteArray reply = QByteArray("1::OK::60::1::") + c.runTime;
        // A fresh process per case, ended when the loop body's scope closes.
        StandinProcess reporting({ "--raw-reply", QString::fromUtf8(reply) });
        ASSERT_TRUE(engine(0).setTarget("127.0.0.1", reporting.port()));
        // The reply has come and has been read into the engine's figures.
        ASSERT_TRUE(waitUntil([&] {
            // Both conditions are needed: the raw reply has arrived and runTime has been parsed
            // from it with Val.
            return engine(0).myConnector->Response() == reply
                && engine(0).runTime == Val(QString::fromUtf8(c.runTime));
        }));
        // One more tick so the row is drawn from the new figures rather than the previous case's.
        ASSERT_TRUE(waitForRefresh());
        EXPECT_EQ(rows().at(0), QStringList({ "Stage", "Pause", "60", c.shown }));
    }
}

// An engine whose process ends is shown within 3 s as one that has never answered, without a
// box, and with what it reports again once it is back.
TEST_F(EnginesManager, AnEngineThatEndsShowsAsNeverAnsweredUntilItIsBack)
{
    makeEngines({ "Stage" });
    // An optional, so the process can be ended and started again on the same port.
    std::optional<StandinProcess> standin(std::in_place);
    const quint16 port = standin->port();
    ASSERT_TRUE(engine(0).setTarget("127.0.0.1", port));
    open();
    const auto shown = [&](const QStringList &cells) {
        return !rows().isEmpty() && rows().at(0).mid(0, cells.size()) == cells;
    };
    ASSERT_TRUE(waitUntil([&] { return shown({ "Stage", "Play", "60" }); }));

    // Ends the process; the engine keeps its target.
    standin.reset();
    // The row is printed on failure to show what state was drawn instead.
    ASSERT_TRUE(waitUntil([&] { return shown({ "Stage", "Unknown", "0", "0" }); }, 3000))
        << rows().value(0).join(' ').toStdString();

    // The same port, so the engine reconnects without a new setTarget; the fps changes to 48 to
    // show that fresh figures arrived.
    standin.emplace(QStringList { "--fps", "48" }, port);
    ASSERT_TRUE(waitUntil([&] { return shown({ "Stage", "Play", "48" }); }, 3000))
        << rows().value(0).join(' ').toStdString();
    // Losing the engine must not have raised any message box.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
}

// At the window's own size each column shows its figure whole; a wider window gives the room it
// gains to the last column.
TEST_F(EnginesManager, TheFiguresShowWholeAndAWiderWindowWidensTheLastColumn)
{
    makeEngines({ "Localhost" });
    // A state code the editor does not know leaves the state as it was.
    StandinProcess reporting({ "--raw-reply", "1::OK::60::9::1163.125" });
    ASSERT_TRUE(engine(0).setTarget("127.0.0.1", reporting.port()));
    open();
    ASSERT_TRUE(waitUntil(
        [&] { return rows() == Rows({ { "Localhost", "Unknown", "60", "1163.125" } }); }));
    QAbstractItemView *view = list();
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        // Each column is at least as wide as its content asks for.
        EXPECT_GE(list()->columnWidth(column), view->sizeHintForColumn(column));
    }

    const int width = list()->viewport()->width();
    const QList<int> before = { list()->columnWidth(0), list()->columnWidth(1),
                                list()->columnWidth(2), list()->columnWidth(3) };
    // At the window's own size the columns exactly fill the viewport.
    EXPECT_EQ(before[0] + before[1] + before[2] + before[3], width);
    manager->resize(500, 188);
    // The layout applies the resize later, so the test waits for the viewport to gain the 200
    // pixels.
    ASSERT_TRUE(waitUntil([&] { return list()->viewport()->width() == width + 200; }));
    // Only the last column takes the extra width; the others keep their widths from before.
    EXPECT_EQ(QList<int>({ list()->columnWidth(0), list()->columnWidth(1), list()->columnWidth(2),
                           list()->columnWidth(3) }),
              QList<int>({ before[0], before[1], before[2], before[3] + 200 }));
}

// Every state fits its column at the window's own size: no state is cut short ("Fast Fo...").
TEST_F(EnginesManager, EveryStateShowsWholeAtTheWindowsOwnSize)
{
    makeEngines({ "Localhost" });
    open();
    QAbstractItemView *view = list();
    const QFontMetrics metrics(view->font());
    for (const char *state : { "Unknown", "Play", "Pause", "Rewind", "Fast Forward" }) {
        SCOPED_TRACE(state);
        // Sets the state directly on the engine; the next tick draws it.
        engine(0).state = QLatin1String(state);
        ASSERT_TRUE(waitForRefresh());
        ASSERT_EQ(rows().at(0).at(1), QLatin1String(state));
        // The text in the list's font, and the margins an item keeps around it.
        const QRect cell = view->visualRect(view->model()->index(0, 1));
        // The cell must hold the state's full text width in the list's font.
        EXPECT_GE(cell.width(), metrics.horizontalAdvance(QLatin1String(state)));
        EXPECT_GE(list()->columnWidth(1), view->sizeHintForColumn(1));
    }
}

TEST_F(EnginesManager, TheContextualMenuOffersWhatTheSelectionAndTheEngineCountAllow)
{
    struct Case
    {
        QStringList engines;
        int row; // -1: below the rows
        QStringList offered;
    };
    const Case cases[] = {
        { { "A" }, -1, { "Add..." } },
        // The last engine is never offered for deletion.
        { { "A" }, 0, { "Add...", "Edit..." } },
        { { "A", "B", "C" }, -1, { "Add..." } },
        { { "A", "B", "C" }, 1, WithDelete },
        { { "A", "B", "C" }, 2, WithDelete },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.engines.join(',').toStdString() + " row " + std::to_string(c.row));
        // A fresh list and window per case; closeAll at the end of the loop empties both for the
        // next case.
        makeEngines(c.engines);
        open();
        ASSERT_TRUE(waitForRefresh());
        // Drops menus recorded by earlier cases so exactly one menu is compared.
        dialogs.menus.clear();
        if (c.row < 0)
            contextMenuAt(QPoint(20, list()->viewport()->height() - 4));
        else
            contextMenuOnRow(c.row);
        // Exactly one menu was offered, with exactly these items.
        EXPECT_EQ(dialogs.menus, QList<QStringList>({ c.offered }));
        // A press on a row selects it alone; a press below the rows leaves nothing selected.
        EXPECT_EQ(selectedRows(), c.row < 0 ? QList<int>() : QList<int>({ c.row }));
        closeAll();
    }
}

TEST_F(EnginesManager, DeleteRemovesTheLowestSelectedEngineAndTheSelectionKeepsItsRow)
{
    makeEngines({ "A", "B", "C" });
    open();
    ASSERT_TRUE(waitForRefresh());
    // Two rows selected, the menu asked for on the lower one: the upper one is deleted, and
    // the refresh keeps its row number alone.
    clickRow(2);
    // Control-click adds row 1, giving the selection {1, 2}.
    clickRow(1, Qt::ControlModifier);
    ASSERT_EQ(selectedRows(), QList<int>({ 1, 2 }));
    // The menu is asked for on row 2, yet the lower-numbered selected row, "B", is the one
    // removed.
    choose(2, "Delete", WithDelete);
    // The engine list changes at once, before any refresh.
    EXPECT_EQ(names(), QStringList({ "A", "C" }));
    ASSERT_TRUE(waitForRefresh());
    EXPECT_EQ(rows(), Rows({ { "A", "Unknown", "0", "0" }, { "C", "Unknown", "0", "0" } }));
    // Row 1 stays selected and now holds "C".
    EXPECT_EQ(selectedRows(), QList<int>({ 1 }));

    // The last row: after the refresh nothing is selected.
    choose(1, "Delete", WithDelete);
    EXPECT_EQ(names(), QStringList({ "A" }));
    ASSERT_TRUE(waitForRefresh());
    EXPECT_EQ(rows(), Rows({ { "A", "Unknown", "0", "0" } }));
    EXPECT_EQ(selectedRows(), QList<int>());

    // One engine left: it is not offered for deletion.
    contextMenuOnRow(0);
    // menus is not cleared in this test, so the menu just offered is the last one recorded.
    EXPECT_EQ(dialogs.menus.last(), QStringList({ "Add...", "Edit..." }));
}

TEST_F(EnginesManager, AddOpensAModalDialogWhoseOkAppendsTheEngineAsTheLastRow)
{
    makeEngines({ "A", "B" });
    open();
    ASSERT_TRUE(waitForRefresh());
    // Below the rows only "Add..." is offered, so it is choice 0.
    choose(-1, "Add...", { "Add..." });
    wndAddEditEngine *dialog = engineDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    // Deleted on close, which is what lets guard turn null after OK.
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(dialog->windowTitle(), QLatin1String("Add Demoengine"));
    EXPECT_EQ(dialog->size(), QSize(300, 149));
    // Equal minimum and maximum sizes keep the dialog at one fixed size.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Defaults for a new engine: this name, an empty IP and port 28000.
    EXPECT_EQ(field("txtEngineName")->text(), QLatin1String("my demoengine"));
    EXPECT_EQ(field("txtEngineIP")->text(), QString());
    EXPECT_EQ(field("txtEnginePort")->text(), QLatin1String("28000"));
    EXPECT_EQ(dialogButton("btnOK")->text(), QLatin1String("Add"));
    // Checks the background colour of the grabbed dialog near its bottom-left corner.
    EXPECT_EQ(dialog->grab().toImage().pixelColor(4, 140), QColor(0xF2, 0xF2, 0xF2));

    QPointer<wndAddEditEngine> guard(dialog);
    retype(field("txtEngineName"), "Projector");
    retype(field("txtEngineIP"), "10.0.0.9");
    retype(field("txtEnginePort"), "28009");
    QTest::mouseClick(dialogButton("btnOK"), Qt::LeftButton);
    // OK closes the dialog, and closing deletes it.
    EXPECT_TRUE(waitUntil([&] { return guard.isNull(); }));
    // The new engine is appended after the existing ones.
    EXPECT_EQ(names(), QStringList({ "A", "B", "Projector" }));
    ASSERT_TRUE(waitForRefresh());
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(rows().at(2).at(0), QLatin1String("Projector"));
    EXPECT_EQ(rows().at(0).at(0), QLatin1String("A"));
}

TEST_F(EnginesManager, EditOpensTheDialogForTheEngineOfTheSelectedRow)
{
    makeEngines({ "A", "B", "C" });
    // A target of its own, so the dialog's fields must come from engine 2 and not from another
    // row.
    ASSERT_TRUE(engine(2).setTarget("10.1.2.3", 28123));
    open();
    ASSERT_TRUE(waitForRefresh());
    choose(2, "Edit...", WithDelete);
    ASSERT_NE(engineDialog(), nullptr);
    EXPECT_EQ(engineDialog()->windowTitle(), QLatin1String("Edit Demoengine"));
    EXPECT_EQ(field("txtEngineName")->text(), QLatin1String("C"));
    EXPECT_EQ(field("txtEngineIP")->text(), QLatin1String("10.1.2.3"));
    EXPECT_EQ(field("txtEnginePort")->text(), QLatin1String("28123"));
    EXPECT_EQ(dialogButton("btnOK")->text(), QLatin1String("OK"));
    // The name field holds focus when the dialog opens.
    EXPECT_EQ(engineDialog()->focusWidget(), field("txtEngineName"));
}

TEST_F(EnginesManager, TheDialogStoresOnlyAPortFromOneTo65535)
{
    enum Confirm { Click, Return };
    struct Case
    {
        const char *name;
        const char *ip;
        const char *port;
        int stored; // 0: refused, the dialog stays open
        Confirm confirm;
    };
    // A port is stored when it reads as 1 to 65535; "28002abc" is stored as 28002 from its leading
    // digits, while "0", "abc", "65536", "-28000" and "" are refused. Empty name and IP are still
    // accepted.
    const Case cases[] = {
        { "Stage left", "10.0.0.5", "28001", 28001, Click },
        { "", "", "65535", 65535, Return },
        { "Lower", "host.example", "1", 1, Click },
        { "Digits first", "10.0.0.6", "28002abc", 28002, Return },
        { "Zero", "10.0.0.7", "0", 0, Click },
        { "Letters", "10.0.0.7", "abc", 0, Return },
        { "Above", "10.0.0.7", "65536", 0, Click },
        { "Negative", "10.0.0.7", "-28000", 0, Click },
        { "Empty", "10.0.0.7", "", 0, Return },
    };
    makeEngines({ "A", "B" });
    // A known target for engine 1, so a refused edit can be seen to leave it alone.
    ASSERT_TRUE(engine(1).setTarget("10.9.9.9", 29000));
    open();
    ASSERT_TRUE(waitForRefresh());
    // Every case runs twice, first adding and then editing engine 1.
    for (const bool adding : { true, false }) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(adding ? "add " : "edit ") + c.name + " " + c.port);
            const QStringList before = names();
            // Counted before, so a refusal must add exactly one message.
            const qsizetype messages = dialogs.messages.size();
            if (adding)
                choose(-1, "Add...", { "Add..." });
            else
                choose(1, "Edit...", WithDelete);
            ASSERT_NE(engineDialog(), nullptr);
            QPointer<wndAddEditEngine> dialog(engineDialog());
            retype(field("txtEngineName"), QString::fromUtf8(c.name));
            retype(field("txtEngineIP"), QString::fromUtf8(c.ip));
            retype(field("txtEnginePort"), QString::fromUtf8(c.port));
            if (c.confirm == Click)
                QTest::mouseClick(dialogButton("btnOK"), Qt::LeftButton);
            else
                QTest::keyClick(field("txtEnginePort"), Qt::Key_Return);

            // An added engine is the last one; an edit targets engine 1. target is read only in
            // the stored branch.
            const classEngine &target = engine(adding ? engines::getEnginesCount() - 1 : 1);
            if (c.stored == 0) {
                // A refusal shows one message, keeps the dialog open and changes nothing,
                // including engine 1's port and its connector's port.
                ASSERT_EQ(dialogs.messages.size(), messages + 1);
                EXPECT_TRUE(dialogs.messages.last().contains("1 to 65535"));
                EXPECT_TRUE(dialog && dialog->isVisible());
                EXPECT_EQ(names(), before);
                EXPECT_EQ(engine(1).Port, 29000);
                EXPECT_EQ(engine(1).myConnector->port(), 29000);
                // Escape closes the refused dialog so the next case opens a fresh one.
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                EXPECT_EQ(dialogs.messages.size(), messages);
                EXPECT_EQ(names().size(), before.size() + (adding ? 1 : 0));
                EXPECT_EQ(target.Name, QString::fromUtf8(c.name));
                EXPECT_EQ(target.IP, QString::fromUtf8(c.ip));
                EXPECT_EQ(target.Port, c.stored);
                EXPECT_EQ(target.myConnector->address(), QString::fromUtf8(c.ip));
                EXPECT_EQ(target.myConnector->port(), c.stored);
                if (!adding) {
                    ASSERT_TRUE(engine(1).setTarget("10.9.9.9", 29000));
                }
            }
            // Every path must end with the dialog deleted, or engineDialog would find this one in
            // the next case.
            EXPECT_TRUE(waitUntil([&] { return dialog.isNull(); }));
        }
    }
}

TEST_F(EnginesManager, EscapeCancelAndTheCloseBoxLeaveTheEngineListAsItWas)
{
    makeEngines({ "A", "B" });
    open();
    ASSERT_TRUE(waitForRefresh());
    // A copy of the list of engine pointers, compared later for the same engines in the same
    // order.
    const engines::EngineList before = engines::EnginesList();
    for (const char *way : { "Escape", "Cancel", "close box" }) {
        for (const bool adding : { true, false }) {
            SCOPED_TRACE(std::string(way) + (adding ? " add" : " edit"));
            if (adding)
                choose(-1, "Add...", { "Add..." });
            else
                choose(0, "Edit...", WithDelete);
            QPointer<wndAddEditEngine> dialog(engineDialog());
            ASSERT_TRUE(dialog);
            retype(field("txtEngineName"), "Changed");
            retype(field("txtEngineIP"), "10.0.0.1");
            retype(field("txtEnginePort"), "1234");
            // way is a C string, so it is compared through std::string rather than by pointer.
            if (way == std::string("Escape"))
                QTest::keyClick(field("txtEngineIP"), Qt::Key_Escape);
            else if (way == std::string("Cancel"))
                QTest::mouseClick(dialogButton("btnCancel"), Qt::LeftButton);
            else
                dialog->close();
            EXPECT_TRUE(waitUntil([&] { return dialog.isNull(); }));
            EXPECT_EQ(engines::EnginesList(), before);
            EXPECT_EQ(names(), QStringList({ "A", "B" }));
            // The IP given by initEnginesAway is untouched.
            EXPECT_EQ(engine(0).IP, QLatin1String("127.0.0.1"));
            EXPECT_NE(engine(0).Port, 1234);
        }
    }
}

TEST_F(EnginesManager, AnEngineRemovedWhileItsDialogIsUpIsNotWrittenOrAddedBack)
{
    makeEngines({ "A", "B", "C" });
    open();
    ASSERT_TRUE(waitForRefresh());
    // Holding a pointer keeps engine "C" alive after removal, so its name can still be read.
    const std::shared_ptr<classEngine> c = engines::EnginesList().at(2);
    choose(2, "Edit...", WithDelete);
    ASSERT_NE(engineDialog(), nullptr);
    // The engine is removed while its dialog is still open.
    ASSERT_TRUE(engines::removeEngine(2));
    retype(field("txtEngineName"), "Renamed");
    QTest::mouseClick(dialogButton("btnOK"), Qt::LeftButton);
    EXPECT_EQ(names(), QStringList({ "A", "B" }));
    // The removed engine keeps its old name: OK wrote nothing into it.
    EXPECT_EQ(c->Name, QLatin1String("C"));
}

TEST_F(EnginesManager, AFrameQueuedBeforeAnEditReachesTheEngineAtItsNewAddress)
{
    makeEngines({ "A" });
    // The first engine refuses every frame, so the frame stays queued until the edit.
    StandinProcess refusing({ "--reject", "1000000" });
    StandinProcess second;
    ASSERT_TRUE(engine(0).setTarget("127.0.0.1", refusing.port()));
    // setStartTime queues a frame on engine 0's connector.
    engines::setStartTime(*demo, 2.5f);
    // The queued message without its last byte, which is how it is compared with what a
    // StandinProcess records.
    const QByteArray frame = engine(0).myConnector->messageQueue().first().chopped(1);
    // The refusing process has seen the frame, so it was sent yet remains queued.
    ASSERT_TRUE(waitUntil([&] { return refusing.frames().contains(frame); }));

    open();
    ASSERT_TRUE(waitForRefresh());
    // With one engine, the row's menu has no "Delete".
    choose(0, "Edit...", { "Add...", "Edit..." });
    retype(field("txtEnginePort"), QString::number(second.port()));
    QTest::mouseClick(dialogButton("btnOK"), Qt::LeftButton);
    // The connector takes the new port as soon as OK is clicked.
    EXPECT_EQ(engine(0).myConnector->port(), second.port());
    ASSERT_TRUE(waitUntil([&] { return !second.frames().isEmpty(); }));
    // The first frame the new address receives is the one queued before the edit.
    EXPECT_EQ(second.frames().first(), frame);
}

TEST_F(EnginesManager, PlayPauseAndRestartGoToEveryEngineInListOrder)
{
    makeEngines({ "A", "B", "C" });
    StandinProcess standins[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(engine(i).setTarget("127.0.0.1", standins[i].port()));
    open();
    QPushButton *play = button("btnPlay");
    QStringList captions = { play->text() };
    QTest::mouseClick(play, Qt::LeftButton);
    captions.append(play->text());
    QTest::mouseClick(play, Qt::LeftButton);
    captions.append(play->text());
    QTest::mouseClick(button("btnRestart"), Qt::LeftButton);
    captions.append(play->text());
    // The caption starts as "Pause", flips with each click of the button, and Restart leaves it as
    // it was.
    EXPECT_EQ(captions, QStringList({ "Pause", "Play", "Pause", "Pause" }));

    const auto commands = [](const StandinProcess &standin) {
        QList<QByteArray> result;
        for (const QByteArray &frame : standin.frames()) {
            // Ping frames are left out, so only the three commands clicked are compared.
            if (commandOf(frame) != "command::ping")
                result.append(frame);
        }
        return result;
    };
    for (const StandinProcess &standin : standins)
        ASSERT_TRUE(waitUntil([&] { return commands(standin).size() == 3; }));
    const QList<QByteArray> expected = { "command::pause", "command::play", "command::restart" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QList<QByteArray> sent = commands(standins[i]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(commandOf(sent.at(k)), expected.at(k));
            if (i > 0) {
                // Each command's id at engine i is above the same command's id at engine i-1, so
                // every command went to A, then B, then C.
                EXPECT_GT(idOf(sent.at(k)), idOf(commands(standins[i - 1]).at(k)));
            }
        }
    }

    // Neither the engines' states nor the space bar's toggle move the caption.
    ASSERT_TRUE(waitUntil([&] { return engine(0).state == QLatin1String("Play"); }));
    // The space key goes through engines::handleKey, not through the window's button.
    engines::handleKey(" ");
    EXPECT_EQ(play->text(), QLatin1String("Pause"));
}

TEST_F(EnginesManager, LaunchLocalDropsEngineZerosFramesThenStartsTheEngineAsItIs)
{
    LocalEngineFolder local;
    demo->SetEnginesFolder(FolderItem(local.enginesFolder()));
    // A spare data folder is made the demo's data folder, and a "data" folder is made beside it,
    // so any switch or write for the launch would show.
    const QString spare = local.engineFolder() + QStringLiteral("/data_7");
    QDir().mkpath(spare);
    QDir().mkpath(local.engineFolder() + QStringLiteral("/data"));
    demo->SetDataFolder(FolderItem(spare));
    makeEngines({ "Localhost", "Other" });
    // Queues play for the engines; the assertion checks engine 0 has it.
    engines::setPlay();
    ASSERT_TRUE(engine(0).myConnector->isQueued("command::play"));

    open();
    QTest::mouseClick(button("BevelButton1"), Qt::LeftButton);
    // Launch local drops only engine 0's queued frames; engine 1 keeps its play.
    EXPECT_FALSE(engine(0).myConnector->isQueued("command::play"));
    EXPECT_TRUE(engine(1).myConnector->isQueued("command::play"));
    // local.port() stays 0 until the launched engine has a port, and only then can engine 0 be
    // pointed at it.
    ASSERT_TRUE(waitUntil([&] { return local.port() != 0; }));
    ASSERT_TRUE(engine(0).setTarget("127.0.0.1", local.port()));
    ASSERT_TRUE(waitUntil([&] { return !local.frames().isEmpty(); }));
    // Only pings reach the launched engine; the dropped play never arrives.
    for (const QByteArray &frame : local.frames())
        EXPECT_EQ(commandOf(frame), QByteArray("command::ping"));
    // Nothing was activated or written for it.
    EXPECT_EQ(demo->GetDataFolder().absolutePath(), spare);
    EXPECT_TRUE(QDir(spare).exists());
    EXPECT_FALSE(QFile::exists(local.engineFolder() + QStringLiteral("/data/control.vqk")));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
}

// A double click on "Launch local" with no engine running, then a click while the engine it
// started is still starting: one engine starts, and no second one finds its port taken and
// says so in a box.
TEST_F(EnginesManager, LaunchLocalStartsOneEngineHoweverOftenItIsClickedMeanwhile)
{
    // A port from StandinProcess::closedPort, which the launched engine is set up to use and
    // engine 0 is aimed at.
    const quint16 port = StandinProcess::closedPort();
    LocalEngineFolder local(port);
    demo->SetEnginesFolder(FolderItem(local.enginesFolder()));
    makeEngines({ "Localhost" });
    ASSERT_TRUE(engine(0).setTarget("127.0.0.1", port));

    open();
    // Two clicks before any engine has started stand for the double click.
    QTest::mouseClick(button("BevelButton1"), Qt::LeftButton);
    QTest::mouseClick(button("BevelButton1"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return local.starts() > 0; }));
    // A third click while the first engine is still starting.
    QTest::mouseClick(button("BevelButton1"), Qt::LeftButton);
    // The engine answers engine 0; a second one would have ended by then, its port taken.
    ASSERT_TRUE(waitUntil([&] { return engine(0).state != QLatin1String("Unknown"); }));
    // A further half second gives a second launch time to be counted.
    QTest::qWait(500);
    EXPECT_EQ(local.starts(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
}

TEST_F(EnginesManager, ResizingMovesTheButtonsWithTheBottomAndGrowsTheList)
{
    makeEngines({ "A" });
    open();
    struct Case
    {
        QSize size;
    };
    const Case cases[] = {
        { { 300, 188 } }, { { 300, 400 } }, { { 520, 240 } }, { { 300, 180 } }, { { 300, 188 } }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()));
        manager->resize(c.size);
        ASSERT_TRUE(waitUntil([&] { return manager->size() == c.size; }));
        // Negative when the window is shorter: at 300x180, grown is -8, so the list is 112 high,
        // Restart and Play sit at y 124 and Launch local at y 149.
        const int grown = c.size.height() - 188;
        EXPECT_EQ(list()->geometry(), QRect(0, 0, c.size.width(), 120 + grown));
        EXPECT_EQ(button("btnRestart")->geometry(), QRect(20, 132 + grown, 63, 36));
        EXPECT_EQ(button("btnPlay")->geometry(), QRect(95, 132 + grown, 63, 36));
        const QRect launch = button("BevelButton1")->geometry();
        EXPECT_EQ(launch, QRect(180, 157 + grown, 94, 22));
        // However the window is sized, the list must end above Launch local.
        EXPECT_LT(list()->geometry().bottom(), launch.top());
        EXPECT_LE(launch.bottom(), c.size.height());
    }
}

TEST_F(EnginesManager, OneWindowAtATimeAndAClosedOneComesBackFresh)
{
    makeEngines({ "A" });
    open();
    // While open, instance() returns this same window.
    EXPECT_EQ(wndEnginesManager::instance(), manager.data());
    // Changes the caption to "Play", which must not survive a reopen.
    QTest::mouseClick(button("btnPlay"), Qt::LeftButton);
    ASSERT_TRUE(waitForRefresh());
    manager->close();
    // Closing deletes the window, which nulls the QPointer.
    ASSERT_TRUE(waitUntil([&] { return manager.isNull(); }));
    open();
    // The new window starts with "Pause" again and an empty list until its first tick.
    EXPECT_EQ(button("btnPlay")->text(), QLatin1String("Pause"));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}
