#include "app/wndTimeLine.h"
#include "app/App.h"
#include "app/wndPreferences.h"
#include "editing/CopyPaste.h"
#include "editors/SectionEditorWindow.h"
#include "editors/cntCustom.h"
#include "editors/registerSectionEditors.h"
#include "editors/wnd2DImage.h"
#include "editors/wnd3DImage.h"
#include "editors/wndBackground.h"
#include "editors/wndCamera.h"
#include "editors/wndColorFader.h"
#include "editors/wndSound.h"
#include "engine/LinkTestSupport.h"
#include "engine/LocalEngineStart.h"
#include "enginewindows/wndEnginesManager.h"
#include "model/classDemo.h"
#include "scripts/SectionBlocks.h"
#include "support/FolderFiles.h"
#include "support/LocalEngineFolder.h"
#include "support/RealBoxDialogs.h"
#include "support/ScriptedDialogs.h"
#include "timeline/classTimeline.h"
#include "timeline/wndReplace.h"
#include "timeline/wndTools.h"
#include "uikit/MenuRouter.h"
#include "uikit/mnuMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A move with the left button held.
void dragTo(QWidget *widget, QPoint p)
{
    QMouseEvent event(QEvent::MouseMove,
                      QPointF(p),
                      widget->mapToGlobal(QPointF(p)),
                      Qt::NoButton,
                      Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

bool bringToFront(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The widget as it was last put on screen, not painted afresh for the test.
QImage shownPicture(QWidget *widget)
{
    const QPoint topLeft = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(
            widget->window()->winId(), topLeft.x(), topLeft.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A main window shown in front on a project of three sections, with engine 0 aimed where
// nothing listens, so that every command stays in its queue for the test to read.
class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        demo = std::make_shared<classDemo>();
        demo->demoEndTime = 20.0f;
        first = demo->sections->Create(0, 0, 1.0f, 4.0f);
        second = demo->sections->Create(1, 1, 2.0f, 6.5f);
        third = demo->sections->Create(2, 2, 5.0f, 9.0f);
        initEnginesAway(demo);
        window = new wndTimeLine;
        window->demo = demo;
        window->cnvTimeLine()->init(demo);
        ASSERT_TRUE(bringToFront(window));
    }
    void TearDown() override
    {
        delete window;
        engines::release();
    }

    QList<QByteArray> sent() const { return queuedCommands(*engines::EnginesList().first()); }
    // The wheel turned over the timeline, in eighths of a degree.
    void wheel(QPoint angle) const
    {
        classTimeline *canvas = window->cnvTimeLine();
        QWheelEvent event(QPointF(100, 100),
                          canvas->mapToGlobal(QPointF(100, 100)),
                          QPoint(),
                          angle,
                          Qt::NoButton,
                          Qt::NoModifier,
                          Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(canvas, &event);
    }
    void forget() const { engines::resetEngine(0); }
    QByteArray idList(std::initializer_list<int> rows) const
    {
        QByteArray list;
        for (int row : rows)
            list += QByteArray::number(demo->sections->GetID(row)) + ',';
        return list;
    }

    std::shared_ptr<classDemo> demo;
    wndTimeLine *window = nullptr;
    int first = 0, second = 0, third = 0;
};

TEST_F(MainWindow, OpensWithItsDesignerLayout)
{
    EXPECT_EQ(window->windowTitle(), QLatin1String("Lumivox"));
    EXPECT_EQ(window->surface()->size(), QSize(640, 595));
    EXPECT_EQ(window->cnvTimeLine()->geometry(), QRect(124, 19, 501, 219));
    EXPECT_EQ(window->cntCustomSection()->geometry(), QRect(124, 259, 512, 332));
    EXPECT_EQ(window->lbxFileList()->geometry(), QRect(1, 0, 119, 595));
    EXPECT_EQ(window->scrVertical()->minimum(), 0);
    EXPECT_EQ(window->scrVertical()->maximum(), 99);
    EXPECT_EQ(window->txtStartTime()->text(), QLatin1String("0 sg"));
    EXPECT_EQ(window->EditField1()->text(), QLatin1String("from:"));
    EXPECT_EQ(window->EditField3()->text(), QLatin1String("to:"));
    EXPECT_NE(window->menuBar()->findChild<QMenu *>(QStringLiteral("ElementsMenu")), nullptr);
    EXPECT_EQ(window->minimumSize().width(), 640);
}

TEST_F(MainWindow, ProjectTimeFieldsCommitWithReturnAndTab)
{
    enum Field { Start, End };
    struct Case
    {
        Field field;
        const char *typed;
        Qt::Key key;
        float start, end; // the project's times afterwards
        const char *shown; // the committed field's text afterwards
        const char *focus; // the control with the focus afterwards
        QList<QByteArray> sent;
    };
    // clang-format off
    const Case cases[] = {
        { Start, "12,5 sg", Qt::Key_Return, 12.5f, 20.0f, "12.5 sg", "cnvTimeLine", { "command::startTime::12.5" } },
        { Start, "7", Qt::Key_Return, 7.0f, 20.0f, "7 sg", "cnvTimeLine", { "command::startTime::7" } },
        { Start, "abc", Qt::Key_Return, 0.0f, 20.0f, "0 sg", "cnvTimeLine", { "command::startTime::0" } },
        // An unchanged time is sent all the same.
        { Start, "0 sg", Qt::Key_Return, 0.0f, 20.0f, "0 sg", "cnvTimeLine", { "command::startTime::0" } },
        // An end before the start is taken as typed.
        { End, "3", Qt::Key_Return, 0.0f, 3.0f, "3 sg", "cnvTimeLine", { "command::endTime::3" } },
        { Start, "-2", Qt::Key_Return, -2.0f, 20.0f, "-2 sg", "cnvTimeLine", { "command::startTime::-2" } },
        // The keypad's Enter commits nothing here.
        { Start, "9", Qt::Key_Enter, 0.0f, 20.0f, "9", "txtStartTime", {} },
        { Start, "4 sg", Qt::Key_Tab, 4.0f, 20.0f, "4 sg", "txtEndTime", { "command::startTime::4" } },
        { End, "30,25", Qt::Key_Tab, 0.0f, 30.25f, "30.25 sg", "txtStartTime", { "command::endTime::30.25" } },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " key " << c.key);
        demo->demoStartTime = 0.0f;
        demo->demoEndTime = 20.0f;
        forget();
        QLineEdit *field = c.field == Start ? window->txtStartTime() : window->txtEndTime();
        field->setFocus();
        field->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(field, c.key);
        EXPECT_EQ(demo->demoStartTime, c.start);
        EXPECT_EQ(demo->demoEndTime, c.end);
        EXPECT_EQ(field->text(), QLatin1String(c.shown));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.focus));
        if (c.key == Qt::Key_Tab) {
            auto *landed = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(landed, nullptr);
            EXPECT_EQ(landed->selectedText(), landed->text());
        }
        EXPECT_EQ(sent(), c.sent);
    }
}

TEST_F(MainWindow, SelectionFieldsShowAndSetTheSelectedSectionsTimes)
{
    QLineEdit *from = window->txtElementStartTime();
    QLineEdit *to = window->txtElementEndTime();
    classTimeline *canvas = window->cnvTimeLine();
    canvas->AddSectionToSelection(second);
    EXPECT_EQ(from->text(), QLatin1String("2"));
    EXPECT_EQ(to->text(), QLatin1String("6.5"));
    canvas->AddSectionToSelection(third);
    EXPECT_EQ(from->text(), QLatin1String("2"));
    EXPECT_EQ(to->text(), QLatin1String("9"));

    forget();
    from->setFocus();
    from->setText(QStringLiteral("3,5"));
    QTest::keyClick(from, Qt::Key_Enter);
    EXPECT_EQ(demo->sections->GetStartTime(second), 3.5f);
    EXPECT_EQ(demo->sections->GetStartTime(third), 3.5f);
    EXPECT_EQ(demo->sections->GetStartTime(first), 1.0f);
    EXPECT_EQ(sent(),
              QList<QByteArray>({ "section::setStartTime::3.5::" + idList({ second, third }) }));
    EXPECT_EQ(from->text(), QLatin1String("3,5"));
    EXPECT_EQ(QApplication::focusWidget(), canvas);

    // Tab commits and goes on through the "to:" label into the end field, text selected.
    forget();
    from->setFocus();
    from->setText(QStringLiteral("1"));
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(demo->sections->GetStartTime(second), 1.0f);
    EXPECT_EQ(QApplication::focusWidget(), to);
    EXPECT_EQ(to->selectedText(), to->text());

    // Tab in the end field commits and returns to the start field.
    forget();
    to->setText(QStringLiteral("12.125"));
    QTest::keyClick(to, Qt::Key_Tab);
    EXPECT_EQ(demo->sections->GetEndTime(second), 12.125f);
    EXPECT_EQ(demo->sections->GetEndTime(third), 12.125f);
    EXPECT_EQ(sent(),
              QList<QByteArray>({ "section::setEndTime::12.125::" + idList({ second, third }) }));
    EXPECT_EQ(QApplication::focusWidget(), from);
    EXPECT_EQ(from->selectedText(), from->text());

    // A selection cleared while a field has the focus: "-", read-only, the timeline focused.
    canvas->ClearSelection();
    EXPECT_EQ(from->text(), QLatin1String("-"));
    EXPECT_EQ(to->text(), QLatin1String("-"));
    EXPECT_TRUE(from->isReadOnly());
    EXPECT_TRUE(to->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    forget();
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_TRUE(sent().isEmpty());
}

// Select All and the rubber band add their sections one by one; the fields show the group's
// times once each action is over, not once per section.
TEST_F(MainWindow, SelectAllAndTheBandFillTheFieldsOncePerAction)
{
    QLineEdit *from = window->txtElementStartTime();
    QLineEdit *to = window->txtElementEndTime();
    classTimeline *canvas = window->cnvTimeLine();
    canvas->setFocus();
    QSignalSpy fromShown(from, &QLineEdit::textChanged);
    QSignalSpy toShown(to, &QLineEdit::textChanged);
    MenuRouter::instance().dispatch(QStringLiteral("EditSelectAll"));
    EXPECT_EQ(from->text(), QLatin1String("1"));
    EXPECT_EQ(to->text(), QLatin1String("9"));
    // "-" as the selection is cleared, then the group's time.
    EXPECT_EQ(fromShown.size(), 2);
    EXPECT_EQ(toShown.size(), 2);
    EXPECT_TRUE(mnuMain::instance().item(QStringLiteral("EditCopy"))->isEnabled());

    // From empty space on layer 1 at 11.4 s back to 5.4 s on layer 2: the second and the
    // third section.
    fromShown.clear();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(300, 40));
    dragTo(canvas, QPoint(150, 60));
    EXPECT_EQ(canvas->GetNumSelectedSections(), 2);
    EXPECT_EQ(from->text(), QLatin1String("2"));
    EXPECT_EQ(to->text(), QLatin1String("9"));
    EXPECT_EQ(fromShown.size(), 2);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(150, 60));
}

TEST_F(MainWindow, ALabelHandsTheFocusToItsField)
{
    window->cnvTimeLine()->AddSectionToSelection(first);
    QTest::mouseClick(window->EditField3(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), window->txtElementEndTime());
    EXPECT_EQ(window->txtElementEndTime()->selectedText(), QLatin1String("4"));
    QTest::mouseClick(window->EditField1(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), window->txtElementStartTime());
    EXPECT_EQ(window->txtElementStartTime()->selectedText(), QLatin1String("1"));
}

TEST_F(MainWindow, ADoubleClickOpensTheSectionsEditorModally)
{
    ScriptedDialogs dialogs;
    registerSectionEditors();
    QTemporaryDir folder;
    demo->SetDataFolder(FolderItem(folder.path()).child(QStringLiteral("data")));
    const QString pool = demo->GetDataFolder().absolutePath() + QStringLiteral("/pool/");
    ASSERT_TRUE(FolderFiles::put(FolderItem(pool + QStringLiteral("b.jpg")), {}));
    ASSERT_TRUE(FolderFiles::put(FolderItem(pool + QStringLiteral("s.mp3")), {}));
    const int camera = demo->sections->Create(3, 3, 10.0f, 12.0f);
    demo->sections->Create(5, 4, 0.0f, 2.0f); // custom
    const int image3D = demo->sections->Create(4, 5, 0.0f, 2.0f);
    const int image2D = demo->sections->Create(6, 6, 0.0f, 2.0f);
    classTimeline *canvas = window->cnvTimeLine();
    // Each double click well after the one before, so that no first click counts as a second.
    qint64 now = 0;
    canvas->setClock([&now] { return now; });
    QList<std::shared_ptr<classDemo>> openedProjects;
    QStringList openedCameras;
    wndCamera::setEditOpener([&](std::shared_ptr<classDemo> project, QString cameraName) {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        openedProjects.append(std::move(project));
        openedCameras.append(std::move(cameraName));
    });

    struct Case
    {
        const char *name;
        QPoint at; // on the canvas
        const char *title; // of the modal editor; nullptr when none opens
        // Works the editor from inside its modal loop and closes it.
        std::function<void(QDialog *editor)> drive;
        int section; // whose update is sent; -1 for none
        int messages; // message boxes shown
        const char *addedFile = nullptr; // to the data folder's pool, before the double click
    };
    const auto press = [](QDialog *editor, const char *button) {
        QTest::mouseClick(editor->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    };
    const Case cases[] = {
        { "colour fader",
          QPoint(60, 25),
          "Color Fader Settings",
          [&](QDialog *editor) {
              EXPECT_NE(qobject_cast<wndColorFader *>(editor), nullptr);
              press(editor, "btnOK");
              press(editor, "btnClose");
          },
          first,
          0 },
        { "sound",
          QPoint(100, 41),
          "Sound Settings",
          [&](QDialog *editor) {
              EXPECT_NE(qobject_cast<wndSound *>(editor), nullptr);
              press(editor, "btnOK");
          },
          -1,
          0 },
        { "background",
          QPoint(180, 57),
          "Background Settings",
          [&](QDialog *editor) {
              EXPECT_NE(qobject_cast<wndBackground *>(editor), nullptr);
              QTest::keyClick(editor->findChild<QWidget *>("popGraphicFile"), Qt::Key_Down);
              press(editor, "btnOK");
              QTest::keyClick(editor, Qt::Key_Escape);
          },
          third,
          0 },
        { "camera without a camera file",
          QPoint(290, 73),
          "Camera",
          [&](QDialog *editor) {
              EXPECT_NE(qobject_cast<wndCamera *>(editor), nullptr);
              EXPECT_FALSE(editor->findChild<QPushButton *>("btnOK")->isEnabled());
              EXPECT_FALSE(editor->findChild<QWidget *>("chkFreeCamera")->isEnabled());
              QTest::keyClick(editor, Qt::Key_Escape);
          },
          -1,
          1 },
        { "custom: edited in its pane", QPoint(40, 89), nullptr, nullptr, -1, 0 },
        { "3D image: Apply sends, Close closes",
          QPoint(40, 105),
          "3D image",
          [&](QDialog *editor) {
              EXPECT_NE(qobject_cast<wnd3DImage *>(editor), nullptr);
              press(editor, "btnOK");
              press(editor, "btnCancel");
          },
          image3D,
          0 },
        { "2D image: a change sends at once",
          QPoint(40, 121),
          "2D image",
          [&](QDialog *editor) {
              EXPECT_NE(qobject_cast<wnd2DImage *>(editor), nullptr);
              QTest::keyClick(editor->findChild<QWidget *>("sldEndAlpha"), Qt::Key_Right);
              QTest::keyClick(editor, Qt::Key_Escape);
          },
          image2D,
          0 },
        { "empty space: no section", QPoint(450, 200), nullptr, nullptr, -1, 0 },
        { "camera with a file: a new window, whose Edit... hands the file on",
          QPoint(290, 73),
          "Camera",
          [&](QDialog *editor) {
              EXPECT_TRUE(editor->findChild<QPushButton *>("btnOK")->isEnabled());
              EXPECT_TRUE(editor->findChild<QWidget *>("chkFreeCamera")->isEnabled());
              press(editor, "btnEdit");
          },
          -1,
          0,
          "default.cam" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.addedFile) {
            ASSERT_TRUE(FolderFiles::put(FolderItem(pool + QLatin1String(c.addedFile)), {}));
        }
        dialogs.messages.clear();
        forget();
        QStringList modal;
        QTimer inside;
        inside.setSingleShot(true);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            // The editor in front, or, when it is not modal, the one that is open (which ends the
            // event loop that it runs all the same).
            QDialog *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            EXPECT_NE(editor, nullptr);
            for (QWidget *open : QApplication::topLevelWidgets()) {
                if (!editor && open->isVisible())
                    editor = qobject_cast<SectionEditorWindow *>(open);
            }
            ASSERT_NE(editor, nullptr);
            modal.append(editor->windowTitle());
            c.drive(editor);
        });
        if (c.drive)
            inside.start(0);
        now += 5'000'000;
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, canvas->mapTo(window, c.at));
        inside.stop();
        EXPECT_EQ(modal, c.title ? QStringList({ c.title }) : QStringList());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(dialogs.messages.size(), c.messages);
        // The release also tells the engines where the selected section lies.
        QList<QByteArray> updates;
        for (const QByteArray &command : sent()) {
            if (command.startsWith("section::update::"))
                updates.append(command.left(command.indexOf("::[")));
        }
        EXPECT_EQ(updates,
                  c.section < 0 ? QList<QByteArray>()
                                : QList<QByteArray>(
                                    { "section::update::"
                                      + QByteArray::number(demo->sections->GetID(c.section)) }));
    }
    EXPECT_EQ(demo->sections->GetString(second, 1), QLatin1String("s.mp3"));
    EXPECT_EQ(demo->sections->GetString(third, 1), QLatin1String("b.jpg"));
    EXPECT_EQ(openedCameras, QStringList({ "default.cam" }));
    ASSERT_EQ(openedProjects.size(), 1);
    EXPECT_EQ(openedProjects.first(), demo);
    EXPECT_EQ(demo->sections->GetString(camera, 1), QString());
    wndCamera::setEditOpener({});
    delete wndTools::instance();
}

TEST_F(MainWindow, TheWindowsMenuCommandsShowTheirSharedWindows)
{
    MenuRouter::instance().dispatch(QStringLiteral("WindowTools"));
    wndTools *tools = wndTools::instance();
    MenuRouter::instance().dispatch(QStringLiteral("WindowTools"));
    EXPECT_EQ(wndTools::instance(), tools);
    EXPECT_TRUE(tools->isVisible());

    window->cnvTimeLine()->AddSectionToSelection(first);
    ASSERT_TRUE(bringToFront(window));
    MenuRouter::instance().dispatch(QStringLiteral("EditReplace"));
    EXPECT_TRUE(wndReplace::instance()->isVisible());

    ASSERT_TRUE(bringToFront(window));
    MenuRouter::instance().dispatch(QStringLiteral("EditPreferences"));
    wndPreferences *preferences = &wndPreferences::instance();
    MenuRouter::instance().dispatch(QStringLiteral("EditPreferences"));
    EXPECT_EQ(&wndPreferences::instance(), preferences);
    EXPECT_TRUE(preferences->isVisible());
    delete tools;
    delete wndReplace::instance();
    delete preferences;
}

TEST_F(MainWindow, WheelScrollsLayersWithinTheVerticalRange)
{
    struct Case
    {
        int startValue;
        QPoint angle;
        int value;
    };
    const Case cases[] = {
        { 0, QPoint(0, -120), 1 },   { 5, QPoint(0, -360), 8 }, { 2, QPoint(0, 600), 0 },
        { 98, QPoint(0, -600), 99 }, { 4, QPoint(-480, 0), 4 }, { 4, QPoint(0, 120), 3 },
    };
    classTimeline *canvas = window->cnvTimeLine();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.startValue << " by " << c.angle.y());
        window->scrVertical()->setValue(c.startValue);
        wheel(c.angle);
        EXPECT_EQ(window->scrVertical()->value(), c.value);
        EXPECT_EQ(canvas->ruleStartLayer(), float(c.value));
    }
}

// Fine wheels and touchpads turn a fraction of a notch at a time: the fractions add up.
TEST_F(MainWindow, PartialWheelNotchesAddUp)
{
    struct Step
    {
        int angle; // towards the user is negative, and scrolls down
        int value;
    };
    const Step steps[] = {
        { -30, 5 }, { -30, 5 }, { -30, 5 }, { -30, 6 }, // four quarters make a notch
        { -60, 6 }, { -60, 7 }, // two halves
        { -90, 7 }, { -60, 8 }, // 150: one notch, 30 left over
        { 60, 8 },  { 60, 7 }, // a turn back drops what was left
        { 30, 7 },  { -30, 7 }, { -90, 8 },
    };
    window->scrVertical()->setValue(5);
    int step = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << step++ << ": " << s.angle);
        wheel(QPoint(0, s.angle));
        EXPECT_EQ(window->scrVertical()->value(), s.value);
    }
}

// The window redraws the timeline every 300 ms, also while a band is dragged and the mouse
// rests: the band stays until the button is let go.
TEST_F(MainWindow, TheRubberBandStaysUntilTheRelease)
{
    classTimeline *canvas = window->cnvTimeLine();
    const auto bandShown
        = [canvas] { return canvas->grab().toImage().pixelColor(400, 175) == QColor(0, 0, 0); };
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(300, 150));
    dragTo(canvas, QPoint(400, 200));
    EXPECT_TRUE(bandShown());
    QTest::qWait(700);
    EXPECT_TRUE(bandShown());
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(400, 200));
    EXPECT_FALSE(bandShown());
}

TEST_F(MainWindow, ScrollBarsAndZoomMoveTheTimeline)
{
    classTimeline *canvas = window->cnvTimeLine();
    demo->demoEndTime = 95.7f;
    canvas->repaint();
    EXPECT_EQ(window->scrHorizontal()->maximum(), 95);
    window->scrHorizontal()->setValue(20);
    EXPECT_EQ(canvas->ruleStartTime(), 20.0f);
    EXPECT_EQ(canvas->time2coordinate(20.0f), 16);

    EXPECT_EQ(canvas->pixelsPerSecond(), 25.0f);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(window->cnvMoreZoom(), Qt::LeftButton);
    EXPECT_EQ(canvas->pixelsPerSecond(), 400.0f);
}

// The paints of a widget, by the part each one exposed.
struct PaintLog : QObject
{
    QList<QRect> rects;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects.append(static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
};

// The redraw timer repaints only what changes without telling the timeline: an idle timeline
// is not repainted; a copy, from whichever window, shows the paste target by itself.
TEST_F(MainWindow, TheRedrawTimerRepaintsOnlyWhatChanged)
{
    CopyPaste::Clear();
    classTimeline *canvas = window->cnvTimeLine();
    const QImage idle = canvas->grab().toImage();
    PaintLog paints;
    canvas->installEventFilter(&paints);
    QTest::qWait(1000);
    EXPECT_EQ(paints.rects, QList<QRect>());

    // The paste target's picture on the ruler then reaches past the canvas's right edge.
    canvas->editor().setInUseTime(19.9f);
    CopyPaste::CopySections({ first }, *demo->sections);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.rects.isEmpty(); }, 1000));
    // The two small pictures of the paste target, not the canvas.
    for (const QRect &part : paints.rects)
        EXPECT_LT(part.width() * part.height(), 60 * 60);
    EXPECT_NE(canvas->grab().toImage(), idle);
    paints.rects.clear();
    QTest::qWait(700);
    EXPECT_EQ(paints.rects, QList<QRect>()) << "once drawn, the markers stay";
    CopyPaste::Clear();
}

// The custom pane names a section behind the timeline's back: the redraw timer puts the new
// name on the section's box, so that the screen shows what a fresh drawing of the canvas does.
TEST_F(MainWindow, TheRedrawTimerShowsANameAppliedInTheCustomPane)
{
    classTimeline *canvas = window->cnvTimeLine();
    const int custom = demo->sections->Create(classSections::Custom, 3, 8.0f, 14.0f);
    demo->sections->SetString(custom, 1, QStringLiteral("efxFlames"));
    demo->sections->SetString(custom, 2, QStringLiteral("render()"));
    // The section's box, with its label.
    const QRect seen(QPoint(canvas->time2coordinate(8.0f), canvas->layer2coordinate(3)),
                     QPoint(canvas->time2coordinate(14.0f), canvas->layer2coordinate(4)));
    const auto shown = [&] { return shownPicture(canvas).copy(seen); };
    const auto fresh
        = [&] { return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(seen); };
    canvas->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == fresh(); }, 1000));
    const QImage before = shown();

    cntCustom *pane = window->cntCustomSection();
    pane->init(demo, custom);
    pane->findChild<QComboBox *>("popElement")->setEditText(QStringLiteral("efxSmoke"));
    pane->findChild<QPlainTextEdit *>("txtSectionScript")
        ->setPlainText(QStringLiteral("render(2)"));
    QTest::mouseClick(pane->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    ASSERT_EQ(demo->sections->GetString(custom, 1), QStringLiteral("efxSmoke"));

    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() != before; }, 1000));
    EXPECT_EQ(shown(), fresh());
}

TEST_F(MainWindow, SplittersFollowTheMouseWithinTheirLimits)
{
    QWidget *surface = window->surface();
    QTest::mouseMove(surface, QPoint(121, 300));
    EXPECT_EQ(surface->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(121, 300));
    dragTo(surface, QPoint(200, 300));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_EQ(window->lbxFileList()->width(), 198);
    EXPECT_EQ(window->cnvTimeLine()->geometry(), QRect(203, 19, 421, 219));
    EXPECT_EQ(window->txtStartTime()->x(), 217);

    // The horizontal splitter, then a press away from both gaps that moves nothing.
    QTest::mouseMove(surface, QPoint(300, 256));
    EXPECT_EQ(surface->cursor().shape(), Qt::SplitVCursor);
    dragTo(surface, QPoint(300, 100));
    EXPECT_EQ(window->cnvTimeLine()->height(), 213);
    EXPECT_EQ(window->cntCustomSection()->geometry(), QRect(203, 252, 433, 338));

    QTest::mouseMove(surface, QPoint(300, 592));
    EXPECT_EQ(surface->cursor().shape(), Qt::ArrowCursor);
    const QRect before = window->cnvTimeLine()->geometry();
    dragTo(surface, QPoint(150, 400));
    EXPECT_EQ(window->cnvTimeLine()->geometry(), before);
}

TEST_F(MainWindow, ControlsFollowTheWindowsEdges)
{
    const QSize grow(160, 105);
    window->resize(window->size() + grow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->surface()->size() == QSize(800, 700); }));
    EXPECT_EQ(window->cnvTimeLine()->geometry(), QRect(124, 19, 661, 324));
    EXPECT_EQ(window->lbxFileList()->geometry(), QRect(1, 0, 119, 700));
    EXPECT_EQ(window->cntCustomSection()->geometry(), QRect(124, 364, 672, 332));
    EXPECT_EQ(window->txtElementEndTime()->geometry(), QRect(750, 4, 50, 12));
    EXPECT_EQ(window->txtEndTime()->geometry(), QRect(204, 4, 47, 12));
}

TEST_F(MainWindow, TheTimelinesItemsFollowItsSelectionAndTheClipboard)
{
    CopyPaste::Clear();
    const auto enabled = [](const char *name) {
        return mnuMain::instance().item(QLatin1String(name))->isEnabled();
    };
    window->cnvTimeLine()->setFocus();
    for (const char *item :
         { "ElementsMenu", "ElementsUpdateinEngine", "EditCopy", "EditReplace", "EditPaste" }) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(enabled(item));
    }
    window->cnvTimeLine()->AddSectionToSelection(first);
    for (const char *item : { "ElementsMenu",
                              "ElementsUpdateinEngine",
                              "EditCopy",
                              "EditReplace",
                              "ElementsSubdivide",
                              "ElementsToggleEnable",
                              "ElementsBringStarttoMarker" }) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(enabled(item));
    }
    EXPECT_FALSE(enabled("EditPaste"));
    MenuRouter::instance().dispatch(QStringLiteral("EditCopy"));
    EXPECT_TRUE(enabled("EditPaste"));
    window->cnvTimeLine()->ClearSelection();
    EXPECT_FALSE(enabled("ElementsMenu"));
    EXPECT_FALSE(enabled("EditCopy"));
    // With a field focused, the timeline's step does not run and its items show enabled.
    window->txtStartTime()->setFocus();
    EXPECT_TRUE(enabled("ElementsMenu"));
    EXPECT_TRUE(enabled("EditCopy"));
    CopyPaste::Clear();
}

TEST_F(MainWindow, TheTimelinesCommandsActOnlyWhileItHasTheFocus)
{
    window->txtStartTime()->setFocus();
    MenuRouter::instance().dispatch(QStringLiteral("EditSelectAll"));
    EXPECT_EQ(window->cnvTimeLine()->GetNumSelectedSections(), 0);
    window->cnvTimeLine()->setFocus();
    MenuRouter::instance().dispatch(QStringLiteral("EditSelectAll"));
    EXPECT_EQ(window->cnvTimeLine()->GetNumSelectedSections(), 3);
}

// Update in Engine reaches the engines as every other edit does: it sends the selected
// sections, in selection order, from the played project's window and from a window open alone,
// and nothing while another project is played.
TEST_F(MainWindow, UpdateInEngineSendsTheSelectionWhereEveryEditReachesTheEngines)
{
    QTemporaryDir engineFolder;
    window->cnvTimeLine()->AddSectionToSelection(third);
    window->cnvTimeLine()->AddSectionToSelection(first);
    struct Case
    {
        const char *name;
        const char *dataFolder;
        bool anotherPlayed;
        bool sends;
    };
    const Case cases[] = {
        { "open alone, run by nobody", "data_1", false, true },
        { "another project played", "data_1", true, false },
        { "played", "data", false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.anotherPlayed) {
            ASSERT_TRUE(QDir(engineFolder.path()).mkpath(QStringLiteral("data")));
        }
        demo->SetDataFolder(FolderItem(engineFolder.filePath(QLatin1String(c.dataFolder))));
        forget();
        MenuRouter::instance().dispatch(QStringLiteral("ElementsUpdateinEngine"));
        const QList<QByteArray> commands = sent();
        if (!c.sends) {
            EXPECT_TRUE(commands.isEmpty());
            continue;
        }
        ASSERT_EQ(commands.size(), 2);
        EXPECT_TRUE(commands[0].startsWith(
            "section::update::" + QByteArray::number(demo->sections->GetID(third)) + "::"));
        EXPECT_TRUE(commands[1].startsWith(
            "section::update::" + QByteArray::number(demo->sections->GetID(first)) + "::"));
    }
}

TEST_F(MainWindow, TheSpaceBarTogglesPlayAndPause)
{
    window->cnvTimeLine()->setFocus();
    forget();
    QTest::keyClick(window->cnvTimeLine(), Qt::Key_Space);
    EXPECT_EQ(sent(), QList<QByteArray>({ "command::play" }));
}

} // namespace

namespace {

// The column of the engine's time marker in the timeline as it was last put on screen (not
// painted afresh for the test); -1 when none.
int engineMarkerColumn(QWidget *canvas)
{
    const QImage picture = shownPicture(canvas);
    const int y = picture.height() - 10;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixelColor(x, y) == QColor(102, 0, 0))
            return x;
    }
    return -1;
}

TEST(MainWindowWithEngine, TheRedrawTimerMovesTheEnginesTimeMarkerWhileTheStandinPlays)
{
    StandinProcess standin;
    QTemporaryDir engineFolder;
    auto demo = std::make_shared<classDemo>();
    demo->demoEndTime = 60.0f;
    demo->SetDataFolder(FolderItem(engineFolder.filePath(QStringLiteral("data"))));
    engines::init(demo);
    engines::EnginesList().first()->setTarget(QStringLiteral("127.0.0.1"), standin.port());
    auto window = std::make_unique<wndTimeLine>();
    window->demo = demo;
    window->cnvTimeLine()->init(demo);
    ASSERT_TRUE(bringToFront(window.get()));

    engines::setPlay();
    classEngine &engine = *engines::EnginesList().first();
    ASSERT_TRUE(waitUntil([&] { return engine.runTime > 0.5; }));
    int first = -1;
    ASSERT_TRUE(
        waitUntil([&] { return (first = engineMarkerColumn(window->cnvTimeLine())) > 16; }));
    // Nothing but the window's own timer repaints the timeline from here on.
    int later = first;
    EXPECT_TRUE(waitUntil([&] {
        return (later = engineMarkerColumn(window->cnvTimeLine())) >= first + 20;
    })) << first
        << " then " << later;
    window.reset();
    engines::release();
}

// While the show plays, each redraw repaints the strip around the marker and nothing else;
// once the engine pauses, nothing more is repainted.
TEST(MainWindowWithEngine, WhileTheShowPlaysOnlyTheMarkersStripIsRepainted)
{
    StandinProcess standin;
    QTemporaryDir engineFolder;
    auto demo = std::make_shared<classDemo>();
    demo->demoEndTime = 60.0f;
    demo->SetDataFolder(FolderItem(engineFolder.filePath(QStringLiteral("data"))));
    engines::init(demo);
    engines::EnginesList().first()->setTarget(QStringLiteral("127.0.0.1"), standin.port());
    auto window = std::make_unique<wndTimeLine>();
    window->demo = demo;
    window->cnvTimeLine()->init(demo);
    ASSERT_TRUE(bringToFront(window.get()));
    classEngine &engine = *engines::EnginesList().first();

    engines::setPlay();
    ASSERT_TRUE(waitUntil([&] { return engineMarkerColumn(window->cnvTimeLine()) > 16; }));
    PaintLog paints;
    window->cnvTimeLine()->installEventFilter(&paints);
    ASSERT_TRUE(waitUntil([&] { return paints.rects.size() >= 3; }));
    // The marker moves by about 8 pixels between two redraws: the strip around its old and
    // new place is a few dozen pixels wide.
    for (const QRect &part : paints.rects) {
        EXPECT_LT(part.width(), 60);
        EXPECT_EQ(part.height(), window->cnvTimeLine()->height());
    }

    engines::setPause();
    ASSERT_TRUE(waitUntil([&] { return engine.state == QLatin1String("Pause"); }));
    QTest::qWait(700);
    paints.rects.clear();
    QTest::qWait(1000);
    EXPECT_EQ(paints.rects, QList<QRect>());
    window.reset();
    engines::release();
}

} // namespace

namespace {

// A project window whose project has a data folder and a project folder with a file in each.
struct WindowWithFolders
{
    explicit WindowWithFolders(const QString &engineFolder, const QString &dataName)
    {
        demo->demoEndTime = 20.0f;
        demo->SetProjectFolder(FolderItem(project.path()));
        demo->SetDataFolder(FolderItem(engineFolder + QLatin1Char('/') + dataName));
        QFile file(engineFolder + QLatin1Char('/') + dataName + QStringLiteral("/control.vqk"));
        file.open(QIODevice::WriteOnly);
        QFile projectFile(project.filePath(QStringLiteral("Project.vqp")));
        projectFile.open(QIODevice::WriteOnly);
        window = new wndTimeLine;
        window->demo = demo;
        window->cnvTimeLine()->init(demo);
        window->show();
    }
    QTemporaryDir project;
    std::shared_ptr<classDemo> demo = std::make_shared<classDemo>();
    QPointer<wndTimeLine> window;
};

TEST(ClosingWindows, CloseDeletesOnlyTheWindowsDataFolder)
{
    ScriptedDialogs dialogs;
    dialogs.answers = { Dialogs::Answer::Discard };
    QTemporaryDir engineFolder;
    WindowWithFolders active(engineFolder.path(), QStringLiteral("data"));
    WindowWithFolders other(engineFolder.path(), QStringLiteral("data_3"));
    ASSERT_TRUE(bringToFront(active.window));
    MenuRouter::instance().dispatch(QStringLiteral("FileClose"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return active.window.isNull(); }));
    EXPECT_FALSE(QDir(engineFolder.filePath(QStringLiteral("data"))).exists());
    EXPECT_TRUE(QDir(engineFolder.filePath(QStringLiteral("data_3"))).exists());
    EXPECT_TRUE(QFile::exists(active.project.filePath(QStringLiteral("Project.vqp"))));
    EXPECT_TRUE(QDir(active.project.path()).exists());
    delete other.window;
}

TEST(ClosingWindows, QuitClosesEveryProjectWindowAndExitsWithZero)
{
    ScriptedDialogs dialogs;
    dialogs.answers = { Dialogs::Answer::Discard, Dialogs::Answer::Discard };
    QTemporaryDir engineFolder;
    auto *app = new App;
    app->_ApplicationAddMenuHandlers();
    WindowWithFolders first(engineFolder.path(), QStringLiteral("data"));
    WindowWithFolders second(engineFolder.path(), QStringLiteral("data_1"));
    QTimer::singleShot(0, [] { MenuRouter::instance().dispatch(QStringLiteral("FileQuit")); });
    // The guard goes with the application object: fired after the test, it would end the modal
    // loops of the tests that follow at once.
    QTimer::singleShot(5000, app, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.window.isNull() && second.window.isNull(); }));
    EXPECT_TRUE(QDir(engineFolder.path()).isEmpty());
    delete app;
}

// A project of two sections in a folder of its own, on the engine folder, with the data folder
// "data_7" or the one named, which Run Local Engine makes the active one.
std::shared_ptr<classDemo> projectOnEngine(const LocalEngineFolder &engine,
                                           const QTemporaryDir &project,
                                           const QString &dataFolder = QStringLiteral("data_7"))
{
    auto demo = std::make_shared<classDemo>();
    demo->demoEndTime = 20.0f;
    demo->engineType = QStringLiteral("VQK");
    demo->SetEnginesFolder(FolderItem(engine.enginesFolder()));
    demo->SetProjectFolder(FolderItem(project.path()));
    demo->SetPoolFolder(FolderItem(project.filePath(QStringLiteral("pool"))));
    demo->SetDataFolder(FolderItem(engine.engineFolder() + u'/' + dataFolder));
    demo->sections->Create(0, 0, 1.0f, 4.0f);
    demo->sections->Create(0, 1, 2.0f, 6.0f);
    initEnginesAway(demo);
    return demo;
}

TEST(RunLocalEngine, ActivatesWritesResetsAndStartsTheEngine)
{
    LocalEngineFolder engine;
    QTemporaryDir project;
    const std::shared_ptr<classDemo> demo = projectOnEngine(engine, project);
    engines::setPlay();
    classEngine &engine0 = *engines::EnginesList().first();
    ASSERT_TRUE(engine0.myConnector->isQueued(QStringLiteral("command::play")));

    auto window = std::make_unique<wndTimeLine>();
    window->demo = demo;
    window->cnvTimeLine()->init(demo);
    ASSERT_TRUE(bringToFront(window.get()));
    MenuRouter::instance().dispatch(QStringLiteral("EngineLaunchLocal"));

    const QDir data(engine.engineFolder() + QStringLiteral("/data"));
    EXPECT_EQ(demo->GetDataFolder().absolutePath(), data.absolutePath());
    EXPECT_FALSE(QDir(engine.engineFolder() + QStringLiteral("/data_7")).exists());
    for (const char *file :
         { "control.vqk", "graphics.vqk", "loader.vqk", "0.vqk", "1.vqk", "fonts/font.tga" }) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(data.exists(QLatin1String(file)));
    }
    EXPECT_FALSE(engine0.myConnector->isQueued(QStringLiteral("command::play")));

    // The launched stand-in answers engine 0 once the engine is aimed at it.
    ASSERT_TRUE(waitUntil([&] { return engine.port() != 0; }));
    engine0.setTarget(QStringLiteral("127.0.0.1"), engine.port());
    EXPECT_TRUE(waitUntil([&] { return engine0.state != QLatin1String("Unknown"); }));
    EXPECT_TRUE(waitUntil([&] { return !engine.frames().isEmpty(); }));

    // A section dragged one second to the right on the timeline reaches the launched engine.
    classTimeline *canvas = window->cnvTimeLine();
    const QPoint grip(canvas->time2coordinate(2.0f), canvas->layer2coordinate(0) + 8);
    const QPoint dropped = grip + QPoint(25, 0);
    QTest::mousePress(canvas, Qt::LeftButton, {}, grip);
    dragTo(canvas, dropped);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, dropped);
    EXPECT_EQ(demo->sections->GetStartTime(0), 2.0f);
    const QByteArray id = QByteArray::number(demo->sections->GetID(0));
    const QList<QByteArray> expected = { "section::setStartTime::2::" + id,
                                         "section::setEndTime::5::" + id,
                                         "section::setLayer::0::" + id };
    EXPECT_TRUE(waitUntil([&] {
        QList<QByteArray> commands;
        for (const QByteArray &frame : engine.frames()) {
            if (frame.contains("::section::"))
                commands.append(commandOf(frame));
        }
        return commands == expected;
    })) << "the engine received "
        << engine.frames().join(' ').toStdString();
    window.reset();
    engines::release();
}

// An engine that another program started answers already where engine 0 is aimed. Each Run
// Local Engine writes the edited scripts and starts no second engine, which would only find the
// port taken; one box each time says that the engine keeps its show. The run project's sections
// are then none of that engine's: Update in Engine gives it the selected section as new.
TEST(RunLocalEngine, AnEngineOfAnotherProgramKeepsItsShowAndIsToldOfSectionsAsNew)
{
    LocalEngineFolder engine;
    QTemporaryDir project;
    const std::shared_ptr<classDemo> demo = projectOnEngine(engine, project);
    ASSERT_TRUE(QProcess::startDetached(
        engine.engineFolder() + QStringLiteral("/Marovin"), {}, engine.engineFolder()));
    ASSERT_TRUE(waitUntil([&] { return engine.port() != 0; }));
    classEngine &engine0 = *engines::EnginesList().first();
    engine0.setTarget(QStringLiteral("127.0.0.1"), engine.port());
    auto window = std::make_unique<wndTimeLine>();
    window->demo = demo;
    window->cnvTimeLine()->init(demo);
    RealBoxDialogs dialogs(300);
    const QString said = QStringLiteral("The local engine was not started again\n\nThe engine "
                                        "that answers at 127.0.0.1:%1 was not started by "
                                        "Lumivox: it keeps its show until it is restarted.")
                             .arg(engine.port());

    for (const char *end : { "5", "7" }) {
        SCOPED_TRACE(end);
        demo->sections->SetEndTime(0, QByteArray(end).toFloat());
        ASSERT_TRUE(bringToFront(window.get()));
        const qsizetype boxes = dialogs.shown.size();
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(waitUntil([&] { return dialogs.shown.size() > boxes && !dialogs.isOpen(); }));
        EXPECT_EQ(dialogs.shown.last(), said);
        QFile script(engine.engineFolder() + QStringLiteral("/data/0.vqk"));
        EXPECT_TRUE(script.open(QIODevice::ReadOnly)
                    && script.readAll().contains(QByteArray("\r\nend ") + end + "\r\n"));
    }
    EXPECT_EQ(dialogs.shown.size(), 2) << dialogs.shown.join(u'|').toStdString();
    EXPECT_EQ(engine.starts(), 1);

    ASSERT_TRUE(bringToFront(window.get()));
    window->cnvTimeLine()->AddSectionToSelection(0);
    MenuRouter::instance().dispatch(QStringLiteral("ElementsUpdateinEngine"));
    const QByteArray given
        = "section::new::" + SectionBlocks::GetScript(*demo->sections, 0).toUtf8();
    EXPECT_TRUE(waitUntil([&] {
        const QList<QByteArray> frames = engine.frames();
        return std::any_of(frames.cbegin(), frames.cend(), [&](const QByteArray &frame) {
            return commandOf(frame) == given;
        });
    }));
    for (const QByteArray &frame : engine.frames())
        EXPECT_FALSE(commandOf(frame).startsWith("section::update::")) << frame.toStdString();
    window.reset();
    engines::release();
}

// Another program holds the engine's port, where engine 0 is aimed, and answers no ping: the
// engine says so and ends at once. Each start, from the shortcut of Run Local Engine or from
// "Launch local", is reported in one real box, whose event loop runs while the ended engine is
// still there to be noticed; the window stays and works on.
TEST(RunLocalEngine, AnEngineThatEndsAtOnceIsReportedInOneBoxEachTime)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost));
    LocalEngineFolder engine(holder.serverPort());
    QTemporaryDir project;
    const std::shared_ptr<classDemo> demo = projectOnEngine(engine, project);
    engines::EnginesList().first()->setTarget(QStringLiteral("127.0.0.1"), holder.serverPort());
    auto window = std::make_unique<wndTimeLine>();
    window->demo = demo;
    window->cnvTimeLine()->init(demo);
    RealBoxDialogs dialogs(300);
    const auto reported = [&dialogs](int count) {
        return waitUntil([&] { return dialogs.shown.size() >= count && !dialogs.isOpen(); }, 30000);
    };

    for (int start = 1; start <= 2; ++start) {
        ASSERT_TRUE(bringToFront(window.get()));
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(reported(start)) << "start " << start;
    }
    QPointer<wndEnginesManager> manager = wndEnginesManager::instance();
    QTest::mouseClick(manager->findChild<QPushButton *>(QStringLiteral("BevelButton1")),
                      Qt::LeftButton);
    ASSERT_TRUE(reported(3));
    QTest::qWait(300);

    const QString said
        = QStringLiteral("The engine could not be located\n\nthe shell manager said: "
                         "Marovin: cannot listen on 127.0.0.1:%1: ")
              .arg(holder.serverPort());
    ASSERT_EQ(dialogs.shown.size(), 3) << dialogs.shown.join(u'|').toStdString();
    for (const QString &message : dialogs.shown)
        EXPECT_TRUE(message.startsWith(said)) << message.toStdString();
    EXPECT_TRUE(dialogs.stacked.isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(demo->GetDataFolder().name(), QStringLiteral("data"));
    delete manager;
    window.reset();
    engines::release();
}

// Run Local Engine in a project that cannot take "data": its folder went from the disk while
// another project is played, or a file of that name is in the way. One box says why, and the
// command ends there: the played project keeps "data", nothing in the engine folder changes,
// engine 0 keeps its queue and no engine starts.
TEST(RunLocalEngine, AProjectThatCannotTakeDataIsSaidAndNothingIsWrittenOrStarted)
{
    struct Case
    {
        const char *name;
        bool anotherPlayed; // else a file is named "data"
        const char *why;
    };
    const Case cases[] = {
        { "its folder gone, another project played", true, "it is not there" },
        { "a file named data", false, "an item of that name is there already" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalEngineFolder engine;
        const FolderItem marovin(engine.engineFolder());
        QTemporaryDir playedProject;
        std::shared_ptr<classDemo> played;
        if (c.anotherPlayed) {
            played = projectOnEngine(engine, playedProject, QStringLiteral("data_6"));
            ASSERT_TRUE(FolderFiles::put(played->GetDataFolder().child("control.vqk"), "played"));
            ASSERT_TRUE(engines::activateDemo(played));
        } else {
            ASSERT_TRUE(FolderFiles::put(marovin.child("data"), "not a data folder"));
        }
        QTemporaryDir project;
        const std::shared_ptr<classDemo> demo = projectOnEngine(engine, project);
        const FolderItem folder = demo->GetDataFolder();
        if (c.anotherPlayed) {
            ASSERT_TRUE(QDir(folder.absolutePath()).removeRecursively());
        }
        const std::string before = FolderFiles::treeAndBytes(marovin);
        engines::setPlay();
        auto window = std::make_unique<wndTimeLine>();
        window->demo = demo;
        window->cnvTimeLine()->init(demo);
        ScriptedDialogs dialogs;

        ASSERT_TRUE(bringToFront(window.get()));
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(waitUntil([&] { return !dialogs.messages.isEmpty(); }));
        EXPECT_EQ(dialogs.messages.join(u'|').toStdString(),
                  QStringLiteral("The data folder could not be activated\n\n\"%1\" could not "
                                 "be renamed to \"data\": %2.")
                      .arg(folder.absolutePath(), QLatin1String(c.why))
                      .toStdString());
        EXPECT_TRUE(QCoreApplication::instance()->findChildren<LocalEngineStart *>().isEmpty());
        EXPECT_TRUE(
            engines::EnginesList().first()->myConnector->isQueued(QStringLiteral("command::play")));
        EXPECT_EQ(demo->GetDataFolder(), folder);
        if (played) {
            EXPECT_EQ(played->GetDataFolder(), marovin.child("data"));
        }
        QTest::qWait(300);
        EXPECT_EQ(FolderFiles::treeAndBytes(marovin), before);
        EXPECT_EQ(engine.starts(), 0);
        window.reset();
        engines::release();
    }
}

} // namespace
