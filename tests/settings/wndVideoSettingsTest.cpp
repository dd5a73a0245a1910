/*
 * Drives the video settings window through real mouse and key events and checks what it shows,
 * what it offers and what it writes back to a project. Each test opens the window on a project
 * through the fixture, which finds controls by object name and reads the render target table row
 * by row. Scripted dialogs stand in for popup menus and questions: they record each menu or
 * question and answer from queued choices. The window is shared across openings, so a later
 * opening on the same window meets the edits an earlier one left unconfirmed.
 */
#include "settings/wndVideoSettings.h"
#include "SettingsWindowTesting.h"
#include "model/classDemo.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using namespace SettingsWindowTesting;

// Popup rows for render target sizes, each twice the one before. The index of a row is the
// exponent stored for it, so row 10 is "1024".
const QStringList Sizes
    = { "1", "2", "4", "8", "16", "32", "64", "128", "256", "512", "1024", "2048", "4096" };
const QStringList Formats = { "RGB", "RGBA", "RGB16F", "RGBA16F", "RGB32", "RGB32F" };
const QStringList CreateOnly = { "Create FBO" };
// Expected context menus. The "-" entry is a separator that still takes an index, so choice 2
// picks "Delete FBO".
const QStringList CreateAndDelete = { "Create FBO", "-", "Delete FBO" };
const QStringList DeleteOnly = { "-", "Delete FBO" };

// A project with the given number of render targets, each with texts of its own.
std::shared_ptr<classDemo> projectWithTargets(int count)
{
    auto demo = newProject();
    // Starts from no render targets so that row i holds exactly the texts "wi", "hi" and "fi".
    demo->FBOs.clear();
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i);
        demo->FBOs.append(
            { QStringLiteral("w") + n, QStringLiteral("h") + n, QStringLiteral("f") + n });
    }
    return demo;
}

class VideoSettings : public ::testing::Test
{
protected:
    // Deletes the shared window after each test, so no test inherits another's window.
    void TearDown() override { delete wndVideoSettings::instance(); }

    // Points the shared window at the project. A second call on the same window may first ask
    // about edits not yet confirmed, which dialogs.answers must script.
    wndVideoSettings *open(const std::shared_ptr<classDemo> &project)
    {
        wndVideoSettings *window = wndVideoSettings::instance();
        window->init(project);
        return window;
    }
    // Gives null when no child has that object name, and the test then fails on first use.
    template<typename T> T *control(const char *name) const
    {
        return wndVideoSettings::instance()->findChild<T *>(QLatin1String(name));
    }
    QTableWidget *list() const { return control<QTableWidget>("lbxFBOConfiguration"); }
    QComboBox *rttWidth() const { return control<QComboBox>("popRTTWidth"); }
    QComboBox *rttHeight() const { return control<QComboBox>("popRTTHeight"); }
    QSlider *detail() const { return control<QSlider>("sldTextureDetail"); }
    QString detailText() const { return control<QLabel>("lblTextureDetail")->text(); }
    void click(const char *button) const
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    QPoint cellCentre(int row, int column) const
    {
        return list()->visualRect(list()->model()->index(row, column)).center();
    }
    void clickCell(int row, int column) const
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cellCentre(row, column));
    }
    // A right click as the window system delivers it: the press, then the context menu event.
    void rightClick(QPoint at) const
    {
        QWidget *viewport = list()->viewport();
        // The press comes first so the pressed row is selected before the menu is built; the menu
        // event is then sent directly rather than left to the platform.
        QTest::mousePress(viewport, Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &menu);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    }
    // Below the last row.
    QPoint emptyPlace() const { return QPoint(100, list()->viewport()->height() - 5); }
    // Reads every column's text of row r. Each cell must hold an item, or the dereference fails.
    QStringList row(int r) const
    {
        QStringList texts;
        for (int column = 0; column < list()->columnCount(); ++column)
            texts.append(list()->item(r, column)->text());
        return texts;
    }
    QList<QStringList> rows() const
    {
        QList<QStringList> all;
        for (int r = 0; r < list()->rowCount(); ++r)
            all.append(row(r));
        return all;
    }

    // Queues the menu picks and question answers, and records every menu offered and question
    // asked.
    ScriptedDialogs dialogs;
};

TEST_F(VideoSettings, OpensBelowTheMenuBarWithItsDesignerControls)
{
    wndVideoSettings *window = open(newProject());
    EXPECT_EQ(window->windowTitle(), QLatin1String("Video Settings"));
    auto *bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 7);
    QWidget *surface = control<QWidget>("surface");
    EXPECT_EQ(surface->size(), QSize(585, 360));
    // The surface starts on the first pixel row below the menu bar.
    EXPECT_EQ(surface->y(), bar->geometry().bottom() + 1);
    EXPECT_EQ(window->minimumSize(), window->size());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(list()->geometry(), QRect(0, 0, 294, 360));
    EXPECT_EQ(control<QPushButton>("btnOK")->geometry(), QRect(496, 320, 69, 20));

    // Controls without behaviour show their designer states.
    EXPECT_EQ(control<QComboBox>("PopupMenu1")->currentText(),
              QLatin1String("32 bits (True Color)"));
    EXPECT_TRUE(control<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("CheckBox4")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>("CheckBox3")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("CheckBox3")->isEnabled());

    QStringList popupRows;
    for (int i = 0; i < rttWidth()->count(); ++i)
        popupRows.append(rttWidth()->itemText(i));
    // The width popup ends at "2048": Sizes.mid(0, 12) drops "4096", so the valid exponents are 0
    // to 11.
    EXPECT_EQ(popupRows, Sizes.mid(0, 12));
    EXPECT_EQ(rttHeight()->count(), 12);
    EXPECT_EQ(detail()->minimum(), 1);
    EXPECT_EQ(detail()->maximum(), 5);

    QStringList headings;
    for (int column = 0; column < list()->columnCount(); ++column)
        headings.append(list()->horizontalHeaderItem(column)->text());
    EXPECT_EQ(headings, QStringList({ "FBO", "Width", "Height", "Format" }));
    const QHeaderView *columns = list()->horizontalHeader();
    EXPECT_EQ(columns->sectionSize(0), 50);
    EXPECT_EQ(columns->sectionSize(1), columns->sectionSize(2));
    // The format column may differ by one pixel from the size columns, which absorbs rounding of
    // the leftover width.
    EXPECT_NEAR(columns->sectionSize(3), columns->sectionSize(1), 1);
    EXPECT_EQ(list()->rowHeight(0), 14);

    // No caption is cut, in the font the controls are placed for; the list's header and scroll
    // bars take the platform's own.
    for (QWidget *control : surface->findChildren<QWidget *>()) {
        // The table and its header and scroll bars are skipped, since they use the platform font.
        if (control == list() || list()->isAncestorOf(control))
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->font().family(), QLatin1String("Helvetica"));
        EXPECT_EQ(control->font().pixelSize(), 12);
    }
    for (QLabel *label : surface->findChildren<QLabel *>()) {
        // A label's text must fit in its own width when drawn in its own font.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString();
    }
    for (QCheckBox *box : surface->findChildren<QCheckBox *>())
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->objectName().toStdString();
    for (QGroupBox *group : surface->findChildren<QGroupBox *>())
        EXPECT_LE(group->minimumSizeHint().width(), group->width());
}

TEST_F(VideoSettings, ShowsTheProjectsValues)
{
    auto project = projectWithTargets(3);
    project->SetVideoFullScreen(true);
    project->SetVideoPanoramic(false);
    project->SetVideoScreenWidth(1920);
    // A negative height still shows verbatim in the text field.
    project->SetVideoScreenHeight(-1);
    project->SetVideoTextureDetail(3);
    open(project);
    EXPECT_TRUE(control<QCheckBox>("chkFullScreen")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chkPanoramic")->isChecked());
    EXPECT_EQ(control<QLineEdit>("txtVideoWidth")->text(), QLatin1String("1920"));
    EXPECT_EQ(control<QLineEdit>("txtVideoHeight")->text(), QLatin1String("-1"));
    // The default exponents show as rows 10 and 9, "1024" and "512".
    EXPECT_EQ(rttWidth()->currentText(), QLatin1String("1024"));
    EXPECT_EQ(rttHeight()->currentText(), QLatin1String("512"));
    EXPECT_EQ(detail()->value(), 3);
    EXPECT_EQ(detailText(), QLatin1String("3"));
    EXPECT_EQ(
        rows(),
        QList<QStringList>(
            { { "0", "w0", "h0", "f0" }, { "1", "w1", "h1", "f1" }, { "2", "w2", "h2", "f2" } }));

    // Values no control can show: no popup row; the label keeps the project's detail.
    project->SetVideoRTTWidth(12);
    project->SetVideoRTTHeight(-1);
    // 0 is below the slider's minimum of 1. The label still shows 0 even though the slider cannot.
    project->SetVideoTextureDetail(0);
    open(project);
    EXPECT_EQ(rttWidth()->currentIndex(), -1);
    EXPECT_EQ(rttHeight()->currentIndex(), -1);
    EXPECT_EQ(detailText(), QLatin1String("0"));
}

TEST_F(VideoSettings, OkWithoutEditsKeepsTheProjectFile)
{
    struct Case
    {
        const char *what;
        void (*change)(classDemo &);
    };
    // Each case sets up values the controls cannot represent. OK must still leave the serialized
    // project byte for byte as it was, so nothing gets clamped or rewritten.
    const Case cases[] = {
        { "new project", [](classDemo &) {} },
        { "exponent beyond the rows",
          [](classDemo &d) {
              d.SetVideoRTTWidth(12);
              d.SetVideoRTTHeight(-3);
          } },
        { "detail beyond the slider", [](classDemo &d) { d.SetVideoTextureDetail(0); } },
        { "detail above the slider", [](classDemo &d) { d.SetVideoTextureDetail(9); } },
        { "odd screen",
          [](classDemo &d) {
              d.SetVideoScreenWidth(std::numeric_limits<int>::min());
              d.SetVideoScreenHeight(0);
              d.SetVideoFullScreen(true);
          } },
        { "no render targets", [](classDemo &d) { d.FBOs.clear(); } },
        { "25 render targets with any texts",
          [](classDemo &d) {
              // Fifteen appended to the new project's targets give the 25 in the case name, which
              // is more than the 20 rows the menu lets a user reach.
              for (int i = 0; i < 15; ++i)
                  d.FBOs.append(
                      { QString(), QStringLiteral(" x "), QStringLiteral("RGB%1").arg(i) });
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto project = newProject();
        c.change(*project);
        const QByteArray before = projectBytes(*project);
        // QPointer turns null once the window is deleted, which is what closedAndGone relies on.
        QPointer<QWidget> window = open(project);
        click("btnOK");
        EXPECT_TRUE(closedAndGone(window));
        EXPECT_EQ(projectBytes(*project), before);
    }
}

TEST_F(VideoSettings, OkStoresTheTypedScreenSizeAsAnInteger)
{
    struct Case
    {
        const char *typed;
        int stored;
    };
    // The text is read as a number, truncated toward zero and clamped to the int range. For
    // example, " 12.9" stores 12, "1e3" stores 1000, "99999999999" stores INT_MAX, and text that
    // is not a number stores 0.
    const Case cases[] = {
        { "abc", 0 },    { "800", 800 },
        { "1e3", 1000 }, { "99999999999", std::numeric_limits<int>::max() },
        { "-5", -5 },    { " 12.9", 12 },
        { "", 0 },       { "-99999999999", std::numeric_limits<int>::min() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        auto project = newProject();
        open(project);
        typeInto(control<QLineEdit>("txtVideoWidth"), QString::fromLatin1(c.typed));
        typeInto(control<QLineEdit>("txtVideoHeight"), QString::fromLatin1(c.typed));
        click("btnOK");
        EXPECT_EQ(project->GetVideoScreenWidth(), c.stored);
        EXPECT_EQ(project->GetVideoScreenHeight(), c.stored);
    }
}

TEST_F(VideoSettings, OkStoresTheChosenRowsAndTheSlidersValue)
{
    auto project = newProject();
    project->SetVideoRTTHeight(12);
    open(project);
    QTest::mouseClick(control<QCheckBox>("chkFullScreen"), Qt::LeftButton);
    QTest::mouseClick(control<QCheckBox>("chkPanoramic"), Qt::LeftButton);
    rttWidth()->setFocus();
    // End picks the last of 12 rows, "2048", which is stored as exponent 11.
    QTest::keyClick(rttWidth(), Qt::Key_End);
    EXPECT_EQ(rttWidth()->currentText(), QLatin1String("2048"));
    detail()->setFocus();
    // Two steps left from the opening value end at 3.
    QTest::keyClick(detail(), Qt::Key_Left);
    QTest::keyClick(detail(), Qt::Key_Left);
    EXPECT_EQ(detailText(), QLatin1String("3"));
    click("btnOK");
    EXPECT_TRUE(project->GetVideoFullScreen());
    EXPECT_FALSE(project->GetVideoPanoramic());
    EXPECT_EQ(project->GetVideoRTTWidth(), 11);
    // The height popup opened on exponent 12, which it cannot show, and was never touched.
    EXPECT_EQ(project->GetVideoRTTHeight(), 12) << "an untouched popup keeps the project's";
    EXPECT_EQ(project->GetVideoTextureDetail(), 3);

    // Once chosen, a row is stored; the slider moved from a value it could not show likewise.
    project->SetVideoTextureDetail(0);
    // The slider opens on 0, which it cannot show. One step right ends at 2, and that value is
    // stored.
    open(project);
    rttHeight()->setFocus();
    // Home picks row 0, "1", which is stored as exponent 0.
    QTest::keyClick(rttHeight(), Qt::Key_Home);
    detail()->setFocus();
    QTest::keyClick(detail(), Qt::Key_Right);
    click("btnOK");
    EXPECT_EQ(project->GetVideoRTTHeight(), 0);
    EXPECT_EQ(project->GetVideoTextureDetail(), 2);
}

TEST_F(VideoSettings, CancelEscapeAndTheCloseBoxWriteNothing)
{
    enum How { CancelButton, Escape, CloseBox };
    for (const How how : { CancelButton, Escape, CloseBox }) {
        SCOPED_TRACE(how);
        auto project = projectWithTargets(4);
        const QByteArray before = projectBytes(*project);
        QPointer<QWidget> window = open(project);
        typeInto(control<QLineEdit>("txtVideoWidth"), QStringLiteral("1"));
        QTest::mouseClick(control<QCheckBox>("chkFullScreen"), Qt::LeftButton);
        // Choice 0 in the size menu sets cell (1,1) to "1". Choice 2 on the right click deletes
        // row 2, leaving 3 of the 4 rows.
        dialogs.menuChoices = { 0 };
        clickCell(1, 1);
        dialogs.menuChoices = { 2 };
        rightClick(cellCentre(2, 0));
        ASSERT_EQ(list()->rowCount(), 3);
        if (how == CancelButton)
            click("btnCancel");
        else if (how == Escape)
            QTest::keyClick(control<QLineEdit>("txtVideoWidth"), Qt::Key_Escape);
        else
            window->close();
        EXPECT_TRUE(closedAndGone(window));
        EXPECT_EQ(projectBytes(*project), before);
        open(project);
        // The deleted row comes back, so the table edits lived only in the window.
        EXPECT_EQ(list()->rowCount(), 4) << "opened again, it shows what is stored";
    }
}

TEST_F(VideoSettings, ReturnIsOk)
{
    auto project = newProject();
    open(project);
    typeInto(control<QLineEdit>("txtVideoHeight"), QStringLiteral("720"));
    QTest::keyClick(control<QLineEdit>("txtVideoHeight"), Qt::Key_Return);
    EXPECT_EQ(project->GetVideoScreenHeight(), 720);
}

TEST_F(VideoSettings, TheContextMenuOffersWhatCanBeDone)
{
    struct Case
    {
        const char *what;
        int rows;
        int selected; // -1: none
        QStringList offered; // empty: no menu opens
    };
    // 20 rows is the cap. With no row selected and the cap reached, nothing can be done and no
    // menu opens. Create is offered only below the cap, and Delete only with a selected row.
    const Case cases[] = {
        { "empty list", 0, -1, CreateOnly },
        { "19 rows", 19, -1, CreateOnly },
        { "19 rows, one selected", 19, 4, CreateAndDelete },
        { "20 rows", 20, -1, {} },
        { "20 rows, one selected", 20, 7, DeleteOnly },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(projectWithTargets(c.rows));
        // Clears the menus recorded while opening, so only this right click's menu is compared.
        dialogs.menus.clear();
        if (c.selected >= 0) {
            rightClick(cellCentre(c.selected, 2));
            EXPECT_EQ(list()->selectionModel()->selectedRows().value(0).row(), c.selected)
                << "a right press selects its row";
        } else {
            rightClick(emptyPlace());
        }
        EXPECT_EQ(dialogs.menus,
                  c.offered.isEmpty() ? QList<QStringList>() : QList<QStringList> { c.offered });
        EXPECT_EQ(list()->rowCount(), c.rows) << "dismissed";
    }
}

TEST_F(VideoSettings, CreateAndDeleteKeepTheNumbersInOrder)
{
    open(projectWithTargets(19));
    dialogs.menuChoices = { 0 };
    rightClick(emptyPlace());
    ASSERT_EQ(list()->rowCount(), 20);
    // A created row takes the next number, 19, with "1024", "512" and "RGB" as its sizes and
    // format.
    EXPECT_EQ(row(19), QStringList({ "19", "1024", "512", "RGB" }));

    // Reopening asks about the row just created; Discard drops it.
    dialogs.answers = { Dialogs::Answer::Discard };
    open(projectWithTargets(5));
    dialogs.menuChoices = { 2 };
    rightClick(cellCentre(2, 3));
    // Deleting row 2 of 5 moves the later rows up and renumbers them, so the former row 3 now
    // reads "2".
    EXPECT_EQ(rows(),
              QList<QStringList>({ { "0", "w0", "h0", "f0" },
                                   { "1", "w1", "h1", "f1" },
                                   { "2", "w3", "h3", "f3" },
                                   { "3", "w4", "h4", "f4" } }));
}

TEST_F(VideoSettings, ACellClickOffersItsColumnsTextsForThatCellOnly)
{
    struct Case
    {
        int column;
        QStringList offered;
        int choice;
        QStringList row; // row 1 afterwards
    };
    const Case cases[] = {
        { 1, Sizes, 12, { "1", "4096", "h1", "f1" } },
        { 2, Sizes, 0, { "1", "w1", "1", "f1" } },
        { 3, Formats, 3, { "1", "w1", "h1", "RGBA16F" } },
        { 1, Sizes, -1, { "1", "w1", "h1", "f1" } }, // dismissed
        { 0, {}, -1, { "1", "w1", "h1", "f1" } }, // the number has no menu
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " choice " << c.choice);
        // The cell chosen for the earlier case's project is dropped.
        dialogs.answers = { Dialogs::Answer::Discard };
        open(projectWithTargets(3));
        dialogs.menus.clear();
        dialogs.menuChoices = { c.choice };
        clickCell(1, c.column);
        EXPECT_EQ(dialogs.menus,
                  c.offered.isEmpty() ? QList<QStringList>() : QList<QStringList> { c.offered });
        EXPECT_EQ(row(1), c.row);
        EXPECT_EQ(row(0), QStringList({ "0", "w0", "h0", "f0" }));
        EXPECT_EQ(row(2), QStringList({ "2", "w2", "h2", "f2" }));
        // The clicked row ends up selected, even when no menu opened.
        EXPECT_EQ(list()->selectionModel()->selectedRows().value(0).row(), 1);
    }
}

TEST_F(VideoSettings, RowsAlternateWhiteAndLightGray)
{
    open(projectWithTargets(3));
    const QImage shown = list()->viewport()->grab().toImage();
    // One pixel per row, taken from the first column. The expected colours alternate, starting
    // with white on row 0.
    const QRgb expected[] = { 0xFFFFFFFF, 0xFFEEEEEE, 0xFFFFFFFF };
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const QRect cell = list()->visualRect(list()->model()->index(r, 0));
        // A pixel of the cell that no text covers.
        EXPECT_EQ(shown.pixel(cell.right() - 1, cell.top() + 1), expected[r]);
    }
}

TEST_F(VideoSettings, OkReplacesTheRenderTargetsByTheRows)
{
    auto project = projectWithTargets(3);
    open(project);
    // Choice 1 of Formats makes cell (0,3) "RGBA". Choice 4 of Sizes makes cell (2,2) "16".
    dialogs.menuChoices = { 1, 4 };
    clickCell(0, 3);
    clickCell(2, 2);
    click("btnOK");
    EXPECT_EQ(
        project->FBOs,
        QList<classFBO>({ { "w0", "h0", "RGBA" }, { "w1", "h1", "f1" }, { "w2", "16", "f2" } }));

    open(project);
    // Each right click on row 0 of a list under the cap offers Create and Delete. Choice 2
    // deletes, so three clicks empty all 3 rows.
    dialogs.menuChoices = { 2, 2, 2 };
    for (int i = 0; i < 3; ++i)
        rightClick(cellCentre(0, 1));
    click("btnOK");
    // OK with no rows leaves the project with no render targets at all.
    EXPECT_TRUE(project->FBOs.isEmpty());
}

// Answered Discard, the edits not yet confirmed for the first project are dropped.
TEST_F(VideoSettings, ASecondOpeningRetargetsAndDropsUnconfirmedEdits)
{
    auto first = projectWithTargets(2);
    auto second = projectWithTargets(5);
    second->SetVideoScreenWidth(1280);
    const QByteArray firstBefore = projectBytes(*first);
    wndVideoSettings *window = open(first);
    typeInto(control<QLineEdit>("txtVideoWidth"), QStringLiteral("1"));
    // The unconfirmed width "1" triggers exactly one question when the window is pointed at the
    // second project.
    dialogs.answers = { Dialogs::Answer::Discard };
    EXPECT_EQ(open(second), window);
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(control<QLineEdit>("txtVideoWidth")->text(), QLatin1String("1280"));
    EXPECT_EQ(list()->rowCount(), 5);
    click("btnOK");
    // The first project never got the "1", and OK wrote only to the second.
    EXPECT_EQ(projectBytes(*first), firstBefore);
    EXPECT_EQ(second->GetVideoScreenWidth(), 1280);
}

// The colour depth shows its designer row whatever the project holds, and OK stores nothing of
// it: a change there is nothing to ask about, at Close and Quit or before the window shows
// another project.
TEST_F(VideoSettings, TheColourDepthIsNoValueToConfirm)
{
    auto first = newProject();
    const QByteArray firstBefore = projectBytes(*first);
    wndVideoSettings *window = open(first);
    QComboBox *depth = control<QComboBox>("PopupMenu1");
    depth->setFocus();
    // Down moves the depth popup from its designer row to row 1. That still does not count as
    // unsaved work, and no question is asked.
    QTest::keyClick(depth, Qt::Key_Down);
    ASSERT_EQ(depth->currentIndex(), 1);
    EXPECT_FALSE(window->holdsUnsavedWork());
    auto second = newProject();
    second->SetVideoScreenWidth(1280);
    EXPECT_EQ(open(second), window);
    EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join(u'\n').toStdString();
    EXPECT_EQ(control<QLineEdit>("txtVideoWidth")->text(), QLatin1String("1280"));
    EXPECT_EQ(projectBytes(*first), firstBefore);
}

TEST_F(VideoSettings, ResizingGrowsTheListAndKeepsTheRestAtTheRightAndBottom)
{
    wndVideoSettings *window = open(newProject());
    // Growing by 100 by 50 grows the table by the same amount, from 294x360 to 394x410. The group
    // boxes and buttons move right by 100, and the buttons also move down by 50, so OK goes from
    // (496,320) to (596,370).
    const QSize grown = window->size() + QSize(100, 50);
    window->resize(grown);
    EXPECT_EQ(list()->geometry(), QRect(0, 0, 394, 410));
    EXPECT_EQ(control<QGroupBox>("GroupBox2")->geometry(), QRect(408, 10, 264, 137));
    EXPECT_EQ(control<QGroupBox>("GroupBox1")->geometry(), QRect(408, 164, 263, 100));
    EXPECT_EQ(detail()->geometry(), QRect(505, 282, 152, 16));
    EXPECT_EQ(control<QPushButton>("btnCancel")->geometry(), QRect(517, 370, 69, 20));
    EXPECT_EQ(control<QPushButton>("btnOK")->geometry(), QRect(596, 370, 69, 20));
}

} // namespace
