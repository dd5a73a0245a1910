#include "app/App.h"
#include "app/CFileList.h"
#include "app/wndTimeLine.h"
#include "assets/registerAssetEditors.h"
#include "editing/CopyPaste.h"
#include "editors/cntCustom.h"
#include "editors/registerSectionEditors.h"
#include "engine/LinkTestSupport.h"
#include "engine/LocalEngineStart.h"
#include "enginewindows/wndDirectCommand.h"
#include "enginewindows/wndEnginesManager.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "platform/ProgramStart.h"
#include "support/ApplicationFolderCopy.h"
#include "support/RealBoxDialogs.h"
#include "timeline/classTimeline.h"
#include "timeline/cnvTool.h"
#include "timeline/wndElementSubdivide.h"
#include "timeline/wndReplace.h"
#include "timeline/wndTools.h"
#include "trace/DebugTrace.h"
#include "uikit/DesktopServices.h"
#include "uikit/mnuMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionViewItem>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>
#include <iostream>
#include <limits>
#include <malloc.h>
#include <random>
#include <string>

// Random input on a real project window and on every window it opens, as a user who presses
// everything at once: mouse gestures on the timeline with modifier keys, keys and menu commands in
// the middle of them, tool changes, double clicks (which open the section editors), the wheel, the
// scroll bars and zoom, the time fields, the rows and check boxes of the pool browser, the two
// dialogs of the timeline, and the menu commands that open the settings windows, the asset editors,
// the engine windows and Debug Trace, whose controls then get clicks, double clicks, contextual
// menus, drags, the wheel, keys and text. While a modal window, a box or a popup is up, the user
// works in it alone, from inside its event loop, as the window system lets a real user do. Boxes
// are the real ones; the clipboard holds nothing at all at first and now and then again, as on a
// desktop without a clipboard manager; the local engine cannot listen, because this test holds its
// port, and ends at once. After every step the selection must name only sections that exist, no box
// may have come back from inside itself, and no exception may leave an event handler. A seed runs
// the same steps on every run, on an idle machine as under load: nothing that the clock decides
// changes what the next step meets.
//
// Each seed runs in a process of its own, on a fresh window and a fresh project, and meets
// nothing that an earlier seed left, so that a seed fails alone as it failed after others. CI
// runs one seed; for a long run:
//   LUMIVOX_RANDOM_INPUT_SECONDS  keep running new seeds for that long (default: one seed)
//   LUMIVOX_RANDOM_INPUT_SEED     the first seed (default 1)
//   LUMIVOX_RANDOM_INPUT_STEPS    steps per seed (default 2500)

// Freed memory is filled at once (by the sanitizer here, by the C library in SetUp), so that a
// read through a dangling pointer fails where it happens, also inside Qt, which the sanitizer
// does not see into. Left as it was, freed memory reads as the object it held until it is given
// out again, and such a read fails only now and then, on a busy machine.
extern "C" const char *__asan_default_options()
{
    return "max_free_fill_size=4096";
}

namespace {

// The failures reported so far in the running test, so that each seed can tell its own.
int failuresSoFar()
{
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

// The filter that runs the running test alone.
QString testFilter()
{
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("--gtest_filter=%1.%2")
        .arg(QLatin1String(test.test_suite_name()), QLatin1String(test.name()));
}

// The command that runs one seed alone, with the steps it ran here: every failure of a seed
// names it, and since every seed runs as it does alone, it fails there too.
std::string replayCommand(unsigned seed, int steps)
{
    return QStringLiteral("LUMIVOX_RANDOM_INPUT_SEED=%1 LUMIVOX_RANDOM_INPUT_STEPS=%2 %3 %4")
        .arg(seed)
        .arg(steps)
        .arg(QCoreApplication::applicationFilePath(), testFilter())
        .toStdString();
}

// Runs the seeds from the first on, each alone in a new run of this test, for as long as
// asked; one that fails does not stop the next. A seed in the same process would meet what
// earlier ones left: the trace log that Debug Trace lists, the data folders' numbers, the
// system's clipboard.
void runSeedsInTurn(unsigned first, int steps, int seconds)
{
    QElapsedTimer clock;
    clock.start();
    unsigned seed = first;
    QList<unsigned> failed;
    do {
        QProcess one;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LUMIVOX_RANDOM_INPUT_SECONDS"));
        environment.insert(QStringLiteral("LUMIVOX_RANDOM_INPUT_SEED"), QString::number(seed));
        environment.insert(QStringLiteral("LUMIVOX_RANDOM_INPUT_STEPS"), QString::number(steps));
        one.setProcessEnvironment(environment);
        one.setProcessChannelMode(QProcess::ForwardedChannels);
        one.start(QCoreApplication::applicationFilePath(), { testFilter() });
        // A run that cannot start passed nothing, and no later one would start either.
        if (!one.waitForFinished(-1) && one.error() == QProcess::FailedToStart) {
            ADD_FAILURE() << "seed " << seed
                          << " could not be run: " << one.errorString().toStdString();
            break;
        }
        if (one.exitStatus() != QProcess::NormalExit || one.exitCode() != 0) {
            failed.append(seed);
            ADD_FAILURE() << "seed " << seed
                          << " failed; replay it alone: " << replayCommand(seed, steps);
        }
        ++seed;
    } while (clock.elapsed() < qint64(seconds) * 1000);
    QStringList failedSeeds;
    for (const unsigned s : std::as_const(failed))
        failedSeeds.append(QString::number(s));
    std::cout << "seeds " << first << " to " << seed - 1 << " in " << clock.elapsed() / 1000
              << " s, " << steps << " steps each; failed: "
              << (failed.isEmpty() ? QStringLiteral("none") : failedSeeds.join(u' ')).toStdString()
              << std::endl;
}

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The element whose code templates the custom sections of the project name: a short script
// with CR LF line ends, and one line of 256 KB without a blank.
constexpr const char *TemplatesElement = "efxRandom";

void writeCodeTemplates(const QString &appFolder)
{
    const QString folder = appFolder + QStringLiteral("/Engines/Marovin/CodeTemplates/")
        + QLatin1String(TemplatesElement);
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray longLine(256 * 1024, Qt::Uninitialized);
    for (qsizetype at = 0; at < longLine.size(); ++at)
        longLine[at] = char('a' + at % 26);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } templates[] = {
        { "short.template", "color 1 0.5 0\r\n\r\nspeed 2\r\n" },
        { "long.template", longLine },
    };
    for (const auto &file : templates) {
        QFile out(folder + u'/' + QLatin1String(file.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
    }
}

// The project every seed starts from: sections of every type on the first layers, and numbered
// undo snapshots of other sizes beside it for Undo to load. Each names some of the pool's files
// as ticked by its user, which loading it copies into the data folder, where the section
// editors find them.
void writeProject(const QString &folder, std::mt19937 &rng)
{
    const auto uniform
        = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    // Something for the file browser and the asset editors to open.
    QDir(folder).mkpath(QStringLiteral("pool/paths"));
    const struct
    {
        const char *name;
        QByteArray bytes;
    } files[] = {
        { "notes.txt", "first line\nsecond line\n" },
        { "paths/a.pth", "0\t0\t0\r\n1\t2\t3\r\n" },
        // A camera file of each extension, which the camera section editor lists once ticked.
        { "c.cam", "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n" },
        { "d.camera", "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n" },
        { "b.jpg", "not a picture" },
    };
    for (const auto &file : files) {
        QFile out(folder + QStringLiteral("/pool/") + QLatin1String(file.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
    }
    const auto save = [&](int sections, const QString &name) {
        classDemo demo;
        demo.demoStartTime = 0.0f;
        demo.demoEndTime = float(uniform(5, 40));
        demo.SetDemoName(QStringLiteral("Random"));
        for (int i = 0; i < sections; ++i) {
            const float start = float(uniform(0, 300)) / 10.0f;
            const int row = demo.sections->Create(i < 7 ? i : uniform(0, 6),
                                                  uniform(0, 8),
                                                  start,
                                                  start + float(uniform(1, 60)) / 10.0f);
            // The element of the code templates, so that the pane lists them.
            if (demo.sections->GetType(row) == classSections::Custom)
                demo.sections->SetString(row, 1, QLatin1String(TemplatesElement));
        }
        QStringList ticked;
        for (const auto &file : files) {
            if (uniform(0, 1))
                ticked.append(u'/' + QLatin1String(file.name));
        }
        QFile out(folder + u'/' + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ProjectFile::write(demo, ticked));
    };
    QDir(folder).mkpath(QStringLiteral("undo"));
    save(uniform(7, 14), QStringLiteral("Project.vqp"));
    for (int k = 0; k < 30; ++k)
        save(uniform(0, 10), QStringLiteral("undo/") + QString::number(k));
}

// The window comes to the front as the window system brings it there, for a click on it or in
// its menu bar: the system gives it the keyboard, and the widgets follow when that news arrives.
// Setting the widgets' active window alone would leave the system's own active window behind,
// and a later request for that window would then change nothing. The wait runs events, which
// may delete the window: that is no failure of the window system.
void bringToFront(QWidget &top)
{
    const char *const kind = top.metaObject()->className();
    const QPointer<QWidget> window(&top);
    top.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&window] {
        return !window || QApplication::activeWindow() == window.data();
    })) << "the window system did not bring "
        << kind << " to the front";
}

// The top-level windows in the order they were last shown. The application's own list is a set
// of pointers, in an order that changes from run to run; a seeded run goes by this one.
class ShownWindows : public QObject
{
public:
    ShownWindows()
    {
        for (QWidget *top : inOrder(QApplication::topLevelWidgets())) {
            if (top->isVisible())
                m_shown.insert(top, ++m_count);
        }
        qApp->installEventFilter(this);
    }

    // The visible windows, menus, lists and tool tips left out, oldest first.
    QList<QWidget *> windows() const
    {
        QList<QWidget *> visible;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowType() != Qt::Popup
                && top->windowType() != Qt::ToolTip)
                visible.append(top);
        }
        return inOrder(visible);
    }

    // The windows given, those never shown first, by kind.
    QList<QWidget *> inOrder(QList<QWidget *> windows) const
    {
        std::stable_sort(windows.begin(), windows.end(), [this](QWidget *a, QWidget *b) {
            const quint64 shownA = m_shown.value(a), shownB = m_shown.value(b);
            if (shownA != shownB)
                return shownA < shownB;
            return std::strcmp(a->metaObject()->className(), b->metaObject()->className()) < 0;
        });
        return windows;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType()
            && static_cast<QWidget *>(object)->isWindow())
            m_shown.insert(static_cast<QWidget *>(object), ++m_count);
        return false;
    }

private:
    // A window made at the address of one deleted counts from its own showing.
    QHash<QWidget *, quint64> m_shown;
    quint64 m_count = 0;
};

class RandomUser
{
public:
    RandomUser(wndTimeLine &window,
               const ShownWindows &windows,
               RealBoxDialogs &dialogs,
               unsigned seed,
               int steps)
        : m_window(window)
        , m_canvas(*window.cnvTimeLine())
        , m_windows(windows)
        , m_dialogs(dialogs)
        , m_rng(seed)
        , m_menuRng(~seed)
        , m_seed(seed)
        , m_maxSteps(steps)
        , m_baseLevel(loopLevel())
    {
        // The canvas and the trace log read the user's clock, which moves by the steps: what
        // the clock decides (a double click, the order of trace entries of the same moment) is
        // the same on every run.
        m_canvas.setClock([this] { return m_now; });
        DebugTrace::setTickSource([this] { return quint32(m_now * 60 / 1000000); });
        // Menus draw from a sequence of their own: a menu that a timer filled a moment sooner or
        // later changes the choice, not every step after it.
        m_dialogs.menuChoice = [this](const QStringList &items) {
            return std::uniform_int_distribution<int>(-1, int(items.size()) - 1)(m_menuRng);
        };
        for (const QWidget *top : m_windows.windows())
            m_there.insert(QLatin1String(top->metaObject()->className()));
        beat();
    }
    ~RandomUser()
    {
        m_dialogs.menuChoice = {};
        DebugTrace::setTickSource({});
    }

    // One step, unless the run is over; false once it is (a failure ends it, reported with the
    // steps that led to it).
    bool act()
    {
        if (finished())
            return false;
        m_levels.append(loopLevel());
        ++m_steps;
        try {
            step();
            expectSelectionInTable();
            expectNoBoxInsideItsOwnBox();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "exception: " << e.what();
        }
        keepEnginesAway();
        awaitLocalEngine();
        // What the window's redraw timer does, then now and then the real timers and the
        // deferred deletions of closed windows.
        if (uniform(0, 19) == 0) {
            m_canvas.RedrawAll();
            m_canvas.repaint();
        }
        if (uniform(0, 49) == 0)
            QTest::qWait(uniform(0, 9) == 0 ? 310 : 0);
        noteWindowsShown();
        m_levels.removeLast();
        if (failed() && !m_reported) {
            m_reported = true;
            ADD_FAILURE() << "seed " << m_seed << ", step " << m_steps << "; the last steps:\n"
                          << log().toStdString();
        }
        return !finished();
    }

    int steps() const { return m_steps; }
    // The user is done. What the last input set going runs now, as between two inputs (a command
    // that a shortcut queued opens its window before the run's windows are taken down, not
    // after); a menu or list still open is closed; and every button and key still held is let
    // go, on the timeline as elsewhere, so that the next seed begins with none held.
    void letGo()
    {
        settle();
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (m_held)
            releaseHeld();
        // Qt keeps the buttons and the modifiers of the last input it was given; a window that
        // went between a press and its release leaves that button down.
        for (const Qt::MouseButton button : { Qt::LeftButton, Qt::RightButton }) {
            if (QGuiApplication::mouseButtons().testFlag(button))
                QTest::mouseRelease(&m_window, button);
        }
        static const struct
        {
            Qt::KeyboardModifier modifier;
            Qt::Key key;
        } modifierKeys[] = {
            { Qt::ShiftModifier, Qt::Key_Shift },
            { Qt::ControlModifier, Qt::Key_Control },
            { Qt::AltModifier, Qt::Key_Alt },
            { Qt::MetaModifier, Qt::Key_Meta },
        };
        for (const auto &held : modifierKeys) {
            if (QGuiApplication::keyboardModifiers().testFlag(held.modifier))
                QTest::keyRelease(&m_window, held.key);
        }
    }
    // The code templates that the steps brought into the pane's script.
    QStringList templatesShown() const
    {
        QStringList names(m_templatesShown.begin(), m_templatesShown.end());
        names.sort();
        return names;
    }
    // The kinds of window that the steps opened: those that were not up when the user began.
    QStringList windowsOpened() const
    {
        QStringList names(m_shown.begin(), m_shown.end());
        names.sort();
        return names;
    }

    // The last actions, oldest first.
    QString log() const
    {
        QStringList lines(m_log.begin(), m_log.end());
        return lines.join(u'\n');
    }

    // Whatever the input, the selection names only sections in the table, each once.
    void expectSelectionInTable() const
    {
        const classSections &sections = *m_window.demo->sections;
        ASSERT_EQ(sections.IDs.size(), sections.script.rows());
        QSet<int> seen;
        for (int row = 0; row < m_canvas.GetNumSelectedSections(); ++row) {
            const int section = m_canvas.GetSelectedSectionID(row);
            if (section == -1)
                continue;
            ASSERT_GE(section, 0);
            ASSERT_LT(section, sections.Count());
            ASSERT_FALSE(seen.contains(section)) << "section " << section << " selected twice";
            seen.insert(section);
        }
    }

private:
    static int loopLevel() { return QThread::currentThread()->loopLevel(); }
    bool failed() const { return failuresSoFar() > m_failuresBefore; }
    bool finished() const { return m_steps >= m_maxSteps || failed(); }

    // The next beat, one at a time. A timer does not fire again while its own handler runs, so
    // each beat is a timer of its own, armed before the beat acts: an event loop that the beat
    // enters (a box opened from inside a modal window) gets beats too.
    void beat()
    {
        QTimer::singleShot(0, &m_beats, [this] { tick(); });
    }

    // A beat. Beats only count inside an event loop that a step entered (a modal window, a box
    // or a menu waiting for its user): the user goes on there; once the run is over, such
    // windows are closed one by one, so that the steps waiting below them can end.
    void tick()
    {
        beat();
        const int floor = m_levels.isEmpty() ? m_baseLevel : m_levels.last();
        if (loopLevel() <= floor)
            return;
        if (!finished()) {
            act();
            return;
        }
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        else if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
        else if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    }

    // One user action, noted in the log.
    void step()
    {
        settle();
        m_now += uniform(0, 1500000);
        if (QWidget *popup = QApplication::activePopupWidget())
            inPopup(*popup);
        else if (QWidget *modal = QApplication::activeModalWidget())
            inWindow(*modal);
        else if (m_held)
            stepWhileHeld();
        else
            stepAtRest();
    }

    void expectNoBoxInsideItsOwnBox() const
    {
        ASSERT_TRUE(m_dialogs.stacked.isEmpty())
            << "a box asked for while two were open: " << m_dialogs.stacked.first().toStdString();
    }

    // The engines, and the Direct Command window, stay aimed where nothing listens: nothing the
    // user types or adds may reach an engine that runs on this machine.
    void keepEnginesAway()
    {
        const QString loopback = QStringLiteral("127.0.0.1");
        for (const auto &engine : engines::EnginesList()) {
            if (engine->IP != loopback || engine->Port != m_closedPort)
                engine->setTarget(loopback, m_closedPort);
        }
        const QString server = QStringLiteral("%1:%2").arg(loopback).arg(m_closedPort);
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *direct = qobject_cast<wndDirectCommand *>(top)) {
                auto *field = direct->findChild<QLineEdit *>(QStringLiteral("txtServer"));
                if (field->text() != server)
                    field->setText(server);
            }
        }
    }

    // Before each input, what the last one set going is done, as the event loop does between
    // two inputs of a real user: a command that a shortcut queued has run, a local engine that
    // it started has ended, and the windows show what is so. The next input then meets the same
    // windows on every run, however long each of these took.
    void settle()
    {
        QCoreApplication::processEvents();
        awaitLocalEngine();
        refreshEngineLists();
    }

    // The Engines Manager brings its list up to date every half second; here it does so before
    // each input instead, so that the row of an engine just added is there at the same step on
    // every run.
    static void refreshEngineLists()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!qobject_cast<wndEnginesManager *>(top))
                continue;
            auto *refresh = top->findChild<QTimer *>(QStringLiteral("tmrRefresh"));
            refresh->stop();
            QMetaObject::invokeMethod(refresh, "timeout");
        }
    }

    // A local engine that a step started ends before the next step, as it would while the
    // user reaches for the mouse, so that what it brings up comes at the same step every run.
    // Its start ends by the end of its start period at the latest; one that outlives it is a
    // fault of its own.
    static void awaitLocalEngine()
    {
        const bool ended = QTest::qWaitFor(
            [] {
                const auto starts = QCoreApplication::instance()->findChildren<LocalEngineStart *>(
                    Qt::FindDirectChildrenOnly);
                return std::none_of(
                    starts.cbegin(), starts.cend(), [](const LocalEngineStart *start) {
                        return start->isUnderWay();
                    });
            },
            2 * ProgramStart::DefaultStartPeriodMs);
        EXPECT_TRUE(ended) << "a local engine was still watched after its start period";
    }

    // Menus and lists of choices are left out, which a right click or a combo box brings in
    // every run, and so are boxes, which count by what they say.
    void noteWindowsShown()
    {
        for (const QWidget *top : m_windows.windows()) {
            const QLatin1String kind(top->metaObject()->className());
            if (!qobject_cast<const QMessageBox *>(top) && !m_there.contains(kind))
                m_shown.insert(kind);
        }
    }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    template<typename T, std::size_t N> const T &pick(const T (&items)[N])
    {
        return items[uniform(0, int(N) - 1)];
    }
    void note(const QString &action)
    {
        m_log.push_back(action);
        if (m_log.size() > 40)
            m_log.pop_front();
    }

    Qt::KeyboardModifiers modifiers()
    {
        static const Qt::KeyboardModifiers combinations[] = {
            {},
            {},
            {},
            Qt::ShiftModifier,
            Qt::AltModifier,
            Qt::ControlModifier,
            Qt::ShiftModifier | Qt::AltModifier,
            Qt::ShiftModifier | Qt::ControlModifier,
        };
        return pick(combinations);
    }

    // Far-off places are brought near the canvas, where a mouse can be.
    static int near(int coordinate) { return std::clamp(coordinate, -5000, 5000); }

    // One of the sections, of which there is one at least: one that the canvas shows, the part
    // of it in view, when there is one.
    QPoint aimAtSection()
    {
        const classSections &sections = *m_window.demo->sections;
        QList<QRect> places;
        QList<QRect> inView;
        for (int s = 0; s < sections.Count(); ++s) {
            const int x1 = near(m_canvas.time2coordinate(sections.GetStartTime(s)));
            const int x2 = near(m_canvas.time2coordinate(sections.GetEndTime(s)));
            const int y = near(m_canvas.layer2coordinate(sections.GetLayer(s)));
            const QRect place(QPoint(std::min(x1, x2) - 2, y - 1),
                              QPoint(std::max(x1, x2) + 2, y + 16));
            places.append(place);
            if (place.intersects(m_canvas.rect()))
                inView.append(place & m_canvas.rect());
        }
        const QList<QRect> &from = inView.isEmpty() ? places : inView;
        const QRect place = from.at(uniform(0, int(from.size()) - 1));
        return { uniform(place.left(), place.right()), uniform(place.top(), place.bottom()) };
    }

    // Somewhere a user would aim: sections, the ruler, the markers, the corner, the layer
    // column, or anywhere in or just outside the canvas.
    QPoint aim()
    {
        const int w = m_canvas.width(), h = m_canvas.height();
        const int choice = uniform(0, 99);
        if (choice < 40 && m_window.demo->sections->Count() > 0)
            return aimAtSection();
        if (choice < 50)
            return { uniform(0, w), uniform(0, 15) };
        if (choice < 58) {
            const float t
                = uniform(0, 1) ? m_window.demo->demoStartTime : m_window.demo->demoEndTime;
            return { near(m_canvas.time2coordinate(t)) + uniform(-6, 6), uniform(0, 15) };
        }
        if (choice < 62)
            return { uniform(0, 17), uniform(0, 17) };
        if (choice < 68)
            return { uniform(0, 15), uniform(16, h) };
        return { uniform(-30, w + 30), uniform(-30, h + 30) };
    }

    void mouse(QEvent::Type type, QPoint p, Qt::KeyboardModifiers keys)
    {
        const bool move = type == QEvent::MouseMove;
        const Qt::MouseButtons held
            = (type == QEvent::MouseButtonRelease) ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type,
                          QPointF(p),
                          m_canvas.mapToGlobal(QPointF(p)),
                          move ? Qt::NoButton : Qt::LeftButton,
                          held,
                          keys);
        QApplication::sendEvent(&m_canvas, &event);
    }

    void press(QPoint p, Qt::KeyboardModifiers keys)
    {
        // A click gives the canvas the focus, as the window system's press would.
        m_canvas.setFocus(Qt::MouseFocusReason);
        mouse(QEvent::MouseButtonPress, p, keys);
        m_held = true;
        m_last = p;
        m_keys = keys;
    }

    void release()
    {
        mouse(QEvent::MouseButtonRelease, m_last, m_keys);
        m_held = false;
    }

    void moveHeld()
    {
        m_last = uniform(0, 9) == 0 ? aim() : m_last + QPoint(uniform(-60, 60), uniform(-24, 24));
        if (uniform(0, 9) == 0)
            m_keys = modifiers();
        note(QStringLiteral("move to (%1, %2) keys %3")
                 .arg(m_last.x())
                 .arg(m_last.y())
                 .arg(m_keys.toInt()));
        mouse(QEvent::MouseMove, m_last, m_keys);
    }

    void releaseHeld()
    {
        note(QStringLiteral("release at (%1, %2)").arg(m_last.x()).arg(m_last.y()));
        release();
    }

    // Let go and press again at once: the second press comes as Qt reports a double click.
    void doubleClickHeld()
    {
        note(QStringLiteral("double click at (%1, %2)").arg(m_last.x()).arg(m_last.y()));
        release();
        press(m_last, m_keys);
        mouse(QEvent::MouseButtonDblClick, m_last, m_keys);
    }

    void pressSomewhere()
    {
        const QPoint p = aim();
        const Qt::KeyboardModifiers keys = modifiers();
        note(QStringLiteral("press at (%1, %2) keys %3").arg(p.x()).arg(p.y()).arg(keys.toInt()));
        press(p, keys);
    }

    // Most often on a section, whose editor it opens.
    void doubleClick()
    {
        const QPoint p
            = m_window.demo->sections->Count() > 0 && uniform(0, 1) ? aimAtSection() : aim();
        note(QStringLiteral("double click at (%1, %2)").arg(p.x()).arg(p.y()));
        press(p, {});
        release();
        press(p, {});
        mouse(QEvent::MouseButtonDblClick, p, {});
        release();
    }

    using Action = void (RandomUser::*)();
    struct Weighted
    {
        int weight;
        Action action;
    };
    template<std::size_t N> void doOneOf(const Weighted (&actions)[N])
    {
        int total = 0;
        for (const Weighted &a : actions)
            total += a.weight;
        int chosen = uniform(0, total - 1);
        for (const Weighted &a : actions) {
            if (chosen < a.weight) {
                (this->*a.action)();
                return;
            }
            chosen -= a.weight;
        }
    }

    void stepWhileHeld()
    {
        static const Weighted actions[] = {
            { 55, &RandomUser::moveHeld },       { 17, &RandomUser::releaseHeld },
            { 2, &RandomUser::doubleClickHeld }, { 14, &RandomUser::key },
            { 6, &RandomUser::menuCommand },     { 3, &RandomUser::wheel },
            { 3, &RandomUser::dialogs },         { 2, &RandomUser::windowCommand },
        };
        doOneOf(actions);
    }

    void stepAtRest()
    {
        static const Weighted actions[] = {
            { 30, &RandomUser::pressSomewhere },
            { 20, &RandomUser::doubleClick },
            { 12, &RandomUser::key },
            { 8, &RandomUser::menuCommand },
            { 8, &RandomUser::tool },
            { 6, &RandomUser::wheel },
            { 6, &RandomUser::scroll },
            { 10, &RandomUser::timeField },
            { 12, &RandomUser::dialogs },
            { 8, &RandomUser::windowCommand },
            { 24, &RandomUser::someWindow },
            { 12, &RandomUser::poolBrowser },
            { 1, &RandomUser::clipboardEmptied },
            { 10, &RandomUser::customPane },
        };
        doOneOf(actions);
    }

    // The custom-section pane below the timeline. While it shows no section, a custom section
    // is pressed on the timeline first, which shows it there; then one of its element's code
    // templates is chosen from the list, or the script gets a key as a plain text editor does.
    void customPane()
    {
        cntCustom &pane = *m_window.cntCustomSection();
        auto *script = pane.findChild<QPlainTextEdit *>(QStringLiteral("txtSectionScript"));
        if (!script->isEnabled())
            pressCustomSection();
        if (!script->isEnabled())
            return;
        bringToFront(m_window);
        auto *templates = pane.findChild<QComboBox *>(QStringLiteral("popTemplate"));
        if (uniform(0, 2) == 0 && templates->count() > 0) {
            const int row = uniform(0, templates->count() - 1);
            note(QStringLiteral("template %1").arg(templates->itemText(row)));
            templates->showPopup();
            QAbstractItemView *list = templates->view();
            QTest::mouseClick(list->viewport(),
                              Qt::LeftButton,
                              {},
                              list->visualRect(list->model()->index(row, 0)).center());
            noteTemplateShown(*script);
            return;
        }
        static const Key keys[] = {
            { Qt::Key_Left, {} },
            { Qt::Key_Right, Qt::ShiftModifier },
            { Qt::Key_Right, Qt::ControlModifier },
            { Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier },
            { Qt::Key_Home, Qt::ControlModifier },
            { Qt::Key_End, Qt::ControlModifier },
            { Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier },
            { Qt::Key_Up, {} },
            { Qt::Key_Down, Qt::ShiftModifier },
            { Qt::Key_A, {} },
            { Qt::Key_Space, {} },
            { Qt::Key_Return, {} },
            { Qt::Key_Enter, Qt::KeypadModifier },
            { Qt::Key_Backspace, {} },
            { Qt::Key_Delete, {} },
            { Qt::Key_Backspace, Qt::ControlModifier },
            { Qt::Key_Delete, Qt::ControlModifier },
            { Qt::Key_X, Qt::ControlModifier },
            { Qt::Key_C, Qt::ControlModifier },
            { Qt::Key_V, Qt::ControlModifier },
            { Qt::Key_Z, Qt::ControlModifier },
            { Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier },
        };
        const Key &k = pick(keys);
        note(QStringLiteral("key %1 keys %2 in the script")
                 .arg(QKeySequence(k.key).toString())
                 .arg(k.keys.toInt()));
        script->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(script, k.key, k.keys);
        QCoreApplication::processEvents();
    }

    // A custom section pressed with the pointer where the timeline shows it.
    void pressCustomSection()
    {
        const classSections &sections = *m_window.demo->sections;
        QList<int> custom;
        for (int s = 0; s < sections.Count(); ++s) {
            if (sections.GetType(s) == classSections::Custom)
                custom.append(s);
        }
        if (custom.isEmpty()) {
            note(QStringLiteral("no custom section"));
            return;
        }
        // With the pointer, which selects what it presses.
        QTest::mouseClick(wndTools::instance()->button(QStringLiteral("btnPointer")),
                          Qt::LeftButton);
        const int s = custom.at(uniform(0, int(custom.size()) - 1));
        const int x1 = near(m_canvas.time2coordinate(sections.GetStartTime(s)));
        const int x2 = near(m_canvas.time2coordinate(sections.GetEndTime(s)));
        const QPoint p((x1 + x2) / 2, near(m_canvas.layer2coordinate(sections.GetLayer(s))) + 8);
        note(QStringLiteral("press custom section %1 at (%2, %3)").arg(s).arg(p.x()).arg(p.y()));
        press(p, {});
        release();
    }

    // Which template the script now shows, if one: how far the steps reached into the pane.
    void noteTemplateShown(const QPlainTextEdit &script)
    {
        const QTextDocument &text = *script.document();
        if (text.characterCount() - 1 == 256 * 1024)
            m_templatesShown.insert(QStringLiteral("long"));
        else if (text.toPlainText().startsWith(QLatin1String("color 1 0.5 0\n\nspeed 2")))
            m_templatesShown.insert(QStringLiteral("short"));
    }

    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers keys;
    };

    void key()
    {
        static const Key keys[] = {
            { Qt::Key_Backspace, {} },
            { Qt::Key_Backspace, {} },
            { Qt::Key_Space, {} },
            { Qt::Key_Delete, {} },
            { Qt::Key_Escape, {} },
            { Qt::Key_Return, {} },
            { Qt::Key_Tab, {} },
            { Qt::Key_A, {} },
            { Qt::Key_Shift, {} },
            { Qt::Key_A, Qt::ControlModifier },
            { Qt::Key_C, Qt::ControlModifier },
            { Qt::Key_V, Qt::ControlModifier },
            { Qt::Key_V, Qt::ControlModifier },
            { Qt::Key_D, Qt::ControlModifier },
            { Qt::Key_Z, Qt::ControlModifier },
            { Qt::Key_U, Qt::ControlModifier },
            { Qt::Key_H, Qt::ControlModifier },
            { Qt::Key_X, Qt::ControlModifier },
            { Qt::Key_F, Qt::ControlModifier },
            { Qt::Key_S, Qt::ControlModifier },
        };
        const Key &k = pick(keys);
        // As the window system gives it: to the focus widget of the project window, now in front
        // (other windows get their keys from windowKey()).
        bringToFront(m_window);
        QWidget *focus = QApplication::focusWidget();
        QWidget *target = focus && focus->window() == &m_window ? focus : &m_canvas;
        note(QStringLiteral("key %1 keys %2 on %3")
                 .arg(QKeySequence(k.key).toString())
                 .arg(k.keys.toInt())
                 .arg(target->objectName()));
        QTest::keyClick(target, k.key, k.keys);
        // A menu item's command runs from the event loop, before the next input.
        QCoreApplication::processEvents();
    }

    // A menu item chosen with the mouse; only enabled items can be chosen.
    void menuCommand()
    {
        static const char *const items[] = {
            "EditSelectAll",
            "EditCopy",
            "EditPaste",
            "ElementsSubdivide",
            "ElementsToggleEnable",
            "ElementsBringStarttoMarker",
            "ElementsBringEndtoMarker",
            "ElementsUpdateinEngine",
            "EditUndo",
            "EditReplace",
        };
        const char *name = pick(items);
        note(QStringLiteral("menu %1").arg(QLatin1String(name)));
        if (uniform(0, 1))
            m_canvas.setFocus();
        QAction *item = mnuMain::instance().item(QLatin1String(name));
        if (item->isEnabled())
            item->trigger();
        QCoreApplication::processEvents();
    }

    void tool()
    {
        static const char *const buttons[]
            = { "btnPointer", "btnDisable", "btnColorFader", "btnSound", "btnBackground",
                "btnCamera",  "btn3Dimage", "btn2Dimage",    "btnManual" };
        const char *name = pick(buttons);
        note(QStringLiteral("tool %1").arg(QLatin1String(name)));
        QTest::mouseClick(wndTools::instance()->button(QLatin1String(name)), Qt::LeftButton);
    }

    void wheel()
    {
        static const QPoint angles[]
            = { { 0, 30 }, { 0, -30 },  { 0, 60 },  { 0, -60 }, { 0, 120 }, { 0, -120 },
                { 0, 15 }, { 0, -360 }, { 0, 240 }, { 40, 0 },  { -120, 0 } };
        const QPoint angle = pick(angles);
        note(QStringLiteral("wheel %1, %2").arg(angle.x()).arg(angle.y()));
        const QPointF p(m_canvas.width() / 2, m_canvas.height() / 2);
        QWheelEvent event(p,
                          m_canvas.mapToGlobal(p),
                          QPoint(),
                          angle,
                          m_held ? Qt::LeftButton : Qt::NoButton,
                          {},
                          Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&m_canvas, &event);
    }

    void scroll()
    {
        const int choice = uniform(0, 3);
        note(QStringLiteral("scroll %1").arg(choice));
        QScrollBar *bar = choice == 0 ? m_window.scrHorizontal() : m_window.scrVertical();
        if (choice < 2)
            bar->setValue(uniform(bar->minimum(), bar->maximum()));
        else
            QTest::mouseClick(m_window.cnvMoreZoom(), Qt::LeftButton);
    }

    void timeField()
    {
        QLineEdit *const fields[] = { m_window.txtStartTime(),
                                      m_window.txtEndTime(),
                                      m_window.txtElementStartTime(),
                                      m_window.txtElementEndTime(),
                                      m_window.EditField1() };
        static const char *const texts[]
            = { "12,5 sg", "7", "abc", "-3", "0", "99999.999", "1e30", "3.25", "", "2147483648" };
        static const Qt::Key ends[] = { Qt::Key_Return, Qt::Key_Tab, Qt::Key_Enter };
        QLineEdit *field = pick(fields);
        const char *text = pick(texts);
        const Qt::Key end = pick(ends);
        note(QStringLiteral("field %1 \"%2\" %3")
                 .arg(field->objectName(), QLatin1String(text), QKeySequence(end).toString()));
        field->setFocus();
        if (QApplication::focusWidget() != field)
            field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!field)
            return;
        field->selectAll();
        QTest::keyClicks(field, QLatin1String(text));
        QTest::keyClick(field, end);
    }

    // The Subdivide and Replace dialogs, when open: their buttons.
    void dialogs()
    {
        for (QWidget *top : m_windows.windows()) {
            if (auto *subdivide = qobject_cast<wndElementSubdivide *>(top)) {
                static const char *const buttons[] = { "btnUp", "btnDown", "btnOK", "btnCancel" };
                const char *name = pick(buttons);
                note(QStringLiteral("subdivide %1").arg(QLatin1String(name)));
                QWidget *button = subdivide->findChild<QWidget *>(QLatin1String(name));
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
            if (auto *replace = qobject_cast<wndReplace *>(top)) {
                static const char *const texts[] = { "a", "e", "", "ine", "." };
                const bool cancel = uniform(0, 3) == 0;
                note(QStringLiteral("replace %1").arg(cancel ? "cancel" : "replace"));
                const auto boxes = replace->findChildren<QPlainTextEdit *>();
                for (QPlainTextEdit *box : boxes)
                    box->setPlainText(QLatin1String(pick(texts)));
                QTest::mouseClick(
                    replace->findChild<QPushButton *>(cancel ? "btnCancel" : "btnReplace"),
                    Qt::LeftButton);
                return;
            }
        }
        note(QStringLiteral("no dialog open"));
    }

    // A menu item that opens a window or works beside the timeline, chosen with the mouse in
    // whichever window is in front, most often the project window. Quit and Close are left out:
    // the run needs its window.
    void windowCommand()
    {
        static const char *const items[] = {
            "ProjectVideoSettings",
            "ProjectDemoSettings",
            "ProjectLoader",
            "EditPreferences",
            "EngineEngineManager",
            "EngineLaunchLocal",
            "EngineDirectCommand",
            "WindowTools",
            "mnuPathEditor",
            "WindowTextEditor",
            "WindowDebugTrace",
            "mnuAppleAboutLumivox",
            "ArrangeDefault",
            "FileSave",
            "FileSaveScriptAs",
            "FileOpen",
            "NewProject",
            "HelpOnlineHelp",
            "EditCut",
            "EditClear",
        };
        const char *name = pick(items);
        note(QStringLiteral("menu %1").arg(QLatin1String(name)));
        if (uniform(0, 3) > 0)
            bringToFront(m_window);
        QAction *item = mnuMain::instance().item(QLatin1String(name));
        if (item->isEnabled())
            item->trigger();
        QCoreApplication::processEvents();
    }

    // The pool browser beside the timeline, where the user ticks the files that the engine gets.
    void poolBrowser() { actOn(m_window, m_window.lbxFileList()->viewport()); }

    // The program that owned the clipboard ends: it holds no data at all, not even an empty text.
    void clipboardEmptied()
    {
        note(QStringLiteral("clipboard emptied"));
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
    }

    // One of the open windows, the project window's other controls included.
    void someWindow()
    {
        const QList<QWidget *> windows = m_windows.windows();
        inWindow(windows.isEmpty() ? m_window : *windows.at(uniform(0, int(windows.size()) - 1)));
    }

    // Input in one window: one of its controls clicked, double clicked, right clicked, dragged
    // over, wheeled over, typed into or given a key; or the window closed (not the project
    // window, which the run needs).
    void inWindow(QWidget &top)
    {
        QList<QWidget *> controls;
        for (QWidget *w : top.findChildren<QWidget *>()) {
            if (w->window() == &top && w->isVisible() && w->isEnabled() && w != &m_canvas
                && !qobject_cast<QMenuBar *>(w) && !qobject_cast<QMenuBar *>(w->parentWidget()))
                controls.append(w);
        }
        actOn(top, controls.isEmpty() ? &top : controls.at(uniform(0, int(controls.size()) - 1)));
    }

    // One of those inputs on a control of the window.
    void actOn(QWidget &top, QWidget *control)
    {
        const QPoint p = aimIn(*control);
        const QString where = QStringLiteral("%1 %2 at (%3, %4)")
                                  .arg(QLatin1String(top.metaObject()->className()),
                                       control->objectName().isEmpty()
                                           ? QLatin1String(control->metaObject()->className())
                                           : control->objectName())
                                  .arg(p.x())
                                  .arg(p.y());
        const QPointer<QWidget> window(&top);
        QPointer<QWidget> target(control);
        bringToFront(top);
        if (!window || !target) {
            note(QStringLiteral("%1 went while coming to the front").arg(where));
            return;
        }
        const int choice = uniform(0, 99);
        if (choice < 4 && &top != &m_window) {
            note(QStringLiteral("close %1").arg(QLatin1String(top.metaObject()->className())));
            top.close();
        } else if (choice < 44) {
            const Qt::KeyboardModifiers keys = uniform(0, 3) == 0 ? modifiers() : Qt::NoModifier;
            note(QStringLiteral("click %1 keys %2").arg(where).arg(keys.toInt()));
            QTest::mousePress(control, Qt::LeftButton, keys, p);
            if (target)
                QTest::mouseRelease(control, Qt::LeftButton, keys, p);
        } else if (choice < 51) {
            note(QStringLiteral("double click %1").arg(where));
            QTest::mousePress(control, Qt::LeftButton, {}, p);
            if (target)
                QTest::mouseRelease(control, Qt::LeftButton, {}, p);
            if (target)
                QTest::mousePress(control, Qt::LeftButton, {}, p);
            if (target) {
                QMouseEvent twice(QEvent::MouseButtonDblClick,
                                  QPointF(p),
                                  control->mapToGlobal(QPointF(p)),
                                  Qt::LeftButton,
                                  Qt::LeftButton,
                                  {});
                QApplication::sendEvent(control, &twice);
            }
            if (target)
                QTest::mouseRelease(control, Qt::LeftButton, {}, p);
        } else if (choice < 56) {
            note(QStringLiteral("right click %1").arg(where));
            QTest::mousePress(control, Qt::RightButton, {}, p);
            if (target) {
                QContextMenuEvent menu(QContextMenuEvent::Mouse, p, control->mapToGlobal(p));
                QApplication::sendEvent(control, &menu);
            }
            if (target)
                QTest::mouseRelease(control, Qt::RightButton, {}, p);
        } else if (choice < 61) {
            const QPoint to(uniform(-20, control->width() + 20),
                            uniform(-20, control->height() + 20));
            // Now and then with Ctrl (a copy where a drag is carried) or Shift held throughout.
            static const Qt::KeyboardModifiers dragKeys[]
                = { {}, {}, Qt::ControlModifier, Qt::ShiftModifier };
            const Qt::KeyboardModifiers keys = pick(dragKeys);
            note(QStringLiteral("drag %1 to (%2, %3) keys %4")
                     .arg(where)
                     .arg(to.x())
                     .arg(to.y())
                     .arg(keys.toInt()));
            QTest::mousePress(control, Qt::LeftButton, keys, p);
            if (target)
                QTest::mouseEvent(QTest::MouseMove, control, Qt::NoButton, keys, to);
            if (target)
                QTest::mouseRelease(control, Qt::LeftButton, keys, to);
        } else if (choice < 66) {
            static const int angles[] = { 120, -120, 30, -360 };
            const int angle = pick(angles);
            note(QStringLiteral("wheel %1 over %2").arg(angle).arg(where));
            QWheelEvent event(QPointF(p),
                              control->mapToGlobal(QPointF(p)),
                              QPoint(),
                              QPoint(0, angle),
                              Qt::NoButton,
                              {},
                              Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(control, &event);
        } else if (choice < 86) {
            control->setFocus(Qt::OtherFocusReason);
            windowKey(top);
        } else {
            static const char *const texts[]
                = { "12,5 sg", "7",    "abc", "-3",         "0", "99999.999",
                    "1e30",    "3.25", "x y", "2147483648", "::" };
            const char *text = pick(texts);
            note(QStringLiteral("type \"%1\" into %2").arg(QLatin1String(text), where));
            control->setFocus(Qt::OtherFocusReason);
            for (const char *c = text; *c && target; ++c)
                QTest::keyClick(control, *c);
        }
    }

    // Somewhere in a control; in a list, most often on one of its rows, and on a row's check box
    // half of the time, as a user aims at the items and ticks them.
    QPoint aimIn(QWidget &control)
    {
        const QPoint anywhere(uniform(0, std::max(0, control.width() - 1)),
                              uniform(0, std::max(0, control.height() - 1)));
        const auto *view = qobject_cast<const QAbstractItemView *>(control.parentWidget());
        if (!view || view->viewport() != &control || view->model()->rowCount() == 0
            || uniform(0, 3) == 0)
            return anywhere;
        // The rows in view, from the top row down.
        QList<QModelIndex> rows;
        for (QModelIndex row = view->indexAt(QPoint(0, 0)); row.isValid();) {
            const QRect place = view->visualRect(row);
            if (place.top() >= control.height() || place.height() <= 0)
                break;
            rows.append(row);
            row = view->indexAt(QPoint(place.left(), place.bottom() + 1));
        }
        if (rows.isEmpty())
            return anywhere;
        const QModelIndex row = rows.at(uniform(0, int(rows.size()) - 1));
        const QRect place = view->visualRect(row);
        if (row.data(Qt::CheckStateRole).isValid() && uniform(0, 1)) {
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.rect = place;
            option.features = QStyleOptionViewItem::HasCheckIndicator;
            return view->style()
                ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view)
                .center();
        }
        return { uniform(place.left(), place.right()), uniform(place.top(), place.bottom()) };
    }

    // A key as the window system gives it: to the window's focus widget.
    void windowKey(QWidget &top)
    {
        static const Key keys[] = {
            { Qt::Key_Return, {} },
            { Qt::Key_Escape, {} },
            { Qt::Key_Tab, {} },
            { Qt::Key_Space, {} },
            { Qt::Key_Down, {} },
            { Qt::Key_Up, {} },
            { Qt::Key_Left, {} },
            { Qt::Key_Right, {} },
            { Qt::Key_PageDown, {} },
            { Qt::Key_End, {} },
            { Qt::Key_Delete, {} },
            { Qt::Key_Backspace, {} },
            { Qt::Key_A, {} },
            { Qt::Key_1, {} },
            { Qt::Key_Tab, Qt::ShiftModifier },
            { Qt::Key_A, Qt::ControlModifier },
            { Qt::Key_C, Qt::ControlModifier },
            { Qt::Key_V, Qt::ControlModifier },
            { Qt::Key_V, Qt::ControlModifier },
            { Qt::Key_X, Qt::ControlModifier },
            { Qt::Key_Z, Qt::ControlModifier },
            { Qt::Key_S, Qt::ControlModifier },
            { Qt::Key_R, Qt::ControlModifier },
            { Qt::Key_K, Qt::ControlModifier },
            { Qt::Key_E, Qt::ControlModifier },
            { Qt::Key_T, Qt::ControlModifier },
            { Qt::Key_L, Qt::ControlModifier },
        };
        const Key &k = pick(keys);
        QWidget *focus = QApplication::focusWidget();
        QWidget *target = focus && focus->window() == &top ? focus : &top;
        note(QStringLiteral("key %1 keys %2 on %3 %4")
                 .arg(QKeySequence(k.key).toString())
                 .arg(k.keys.toInt())
                 .arg(QLatin1String(top.metaObject()->className()), target->objectName()));
        QPointer<QWidget> guard(target);
        QTest::keyPress(target, k.key, k.keys);
        if (guard)
            QTest::keyRelease(target, k.key, k.keys);
    }

    // An open menu or list of choices: keys through it, or a click somewhere in it.
    void inPopup(QWidget &popup)
    {
        static const Qt::Key keys[]
            = { Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape };
        QPointer<QWidget> target(popup.focusWidget() ? popup.focusWidget() : &popup);
        if (uniform(0, 3) > 0) {
            const Qt::Key key = pick(keys);
            note(QStringLiteral("key %1 in %2")
                     .arg(QKeySequence(key).toString(),
                          QLatin1String(popup.metaObject()->className())));
            QTest::keyPress(target, key);
            if (target)
                QTest::keyRelease(target, key);
            return;
        }
        const QPoint p(uniform(0, popup.width()), uniform(0, popup.height()));
        note(QStringLiteral("click in %1 at (%2, %3)")
                 .arg(QLatin1String(popup.metaObject()->className()))
                 .arg(p.x())
                 .arg(p.y()));
        QPointer<QWidget> guard(&popup);
        QTest::mousePress(&popup, Qt::LeftButton, {}, p);
        if (guard)
            QTest::mouseRelease(&popup, Qt::LeftButton, {}, p);
    }

    wndTimeLine &m_window;
    classTimeline &m_canvas;
    const ShownWindows &m_windows;
    RealBoxDialogs &m_dialogs;
    std::mt19937 m_rng;
    std::mt19937 m_menuRng;
    unsigned m_seed;
    int m_maxSteps;
    int m_steps = 0;
    int m_failuresBefore = failuresSoFar();
    // The event loop level when the run began, and that of each step under way.
    int m_baseLevel;
    QList<int> m_levels;
    // Holds the next beat, which goes with it.
    QObject m_beats;
    bool m_reported = false;
    quint16 m_closedPort = StandinProcess::closedPort();
    // The kinds of window there when the run began, and those that the steps opened.
    QSet<QString> m_there;
    QSet<QString> m_shown;
    QSet<QString> m_templatesShown;
    qint64 m_now = 5000000000;
    bool m_held = false;
    QPoint m_last;
    Qt::KeyboardModifiers m_keys;
    std::deque<QString> m_log;
};

// The local engine is the stand-in on a port that this test holds, as if another engine ran:
// it says so and ends at once. Nothing is handed to the desktop, and the clipboard holds
// nothing, not even an empty text.
class RandomInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mallopt(M_PERTURB, 0x55);
        ASSERT_TRUE(portHolder.listen(QHostAddress::LocalHost));
        writeCodeTemplates(appFolder.path());
        ASSERT_FALSE(HasFatalFailure());
        QFile engine(appFolder.filePath(QStringLiteral("Engines/Marovin/Marovin")));
        ASSERT_TRUE(engine.open(QIODevice::WriteOnly | QIODevice::Truncate));
        engine.write("#!/bin/sh\nexec '" LUMIVOX_STANDIN "' --port "
                     + QByteArray::number(portHolder.serverPort()) + " --data '"
                     + appFolder.filePath(QStringLiteral("Engines/Marovin/data")).toUtf8() + "'\n");
        engine.close();
        engine.setPermissions(engine.permissions() | QFile::ExeOwner);
        app = new App;
        app->_ApplicationAddMenuHandlers();
        registerSectionEditors();
        registerAssetEditors();
        DesktopServices::setOpener([](const QUrl &) { return true; });
        // The toolkit times a few gestures by the clock: a release just after a list of choices
        // opened chooses nothing, a click on a selected row opens its editor after a pause, and
        // letters typed in quick succession search together. The seeded user keeps the pace of
        // its steps whatever the machine's load: a pause ends before the next step, and typing
        // never pauses.
        QStyleHints &hints = *QGuiApplication::styleHints();
        doubleClickInterval = hints.mouseDoubleClickInterval();
        keyboardInputInterval = hints.keyboardInputInterval();
        hints.setMouseDoubleClickInterval(0);
        hints.setKeyboardInputInterval(std::numeric_limits<int>::max());
    }
    void TearDown() override
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval);
        QGuiApplication::styleHints()->setKeyboardInputInterval(keyboardInputInterval);
        DesktopServices::setOpener({});
        QGuiApplication::clipboard()->clear();
        delete wndTools::instance();
        delete app;
        engines::release();
        CopyPaste::Clear();
        mallopt(M_PERTURB, 0);
    }

    // What one seed did: the steps it ran, fewer when one failed (already reported), the kinds
    // of window that they opened and the different boxes that they brought up.
    struct SeedRun
    {
        int steps = 0;
        QStringList windows;
        QStringList boxes;
        QStringList templates;
    };

    // One seed on a fresh window.
    SeedRun run(unsigned seed, int steps)
    {
        // The system's clipboard holds nothing at all, as on a desktop without a clipboard
        // manager.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTemporaryDir projects;
        std::mt19937 projectRng(seed);
        writeProject(projects.path(), projectRng);
        ShownWindows windows;
        auto *window = new wndTimeLine;
        window->init();
        EXPECT_TRUE(
            window->LoadProject(FolderItem(projects.filePath(QStringLiteral("Project.vqp")))));
        initEnginesAway(window->demo);
        window->show();
        bringToFront(*window);
        wndTools::instance()->selectPointer();

        const int failuresBefore = failuresSoFar();
        RandomUser user(*window, windows, dialogs, seed, steps);
        while (user.act()) { }
        user.letGo();
        // The windows it opened go; one may take others with it. A window with a parent (a
        // list of choices, a menu) goes with that parent: a combo box keeps a plain pointer to
        // its list, and painting or destroying the box reads it.
        QList<QPointer<QWidget>> opened;
        for (QWidget *top : windows.inOrder(QApplication::topLevelWidgets())) {
            if (top != window && !top->parentWidget() && !qobject_cast<wndTools *>(top))
                opened.append(top);
        }
        for (const QPointer<QWidget> &top : opened)
            delete top.data();
        if (failuresSoFar() == failuresBefore) {
            // Still an editor: Select All selects every section.
            bringToFront(*window);
            window->cnvTimeLine()->setFocus();
            mnuMain::instance().item(QStringLiteral("EditSelectAll"))->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(window->cnvTimeLine()->GetNumSelectedSections(),
                      window->demo->sections->Count())
                << "seed " << seed << ", after the last steps:\n"
                << user.log().toStdString();
        }
        // Closed without the save question; the palette, which the window reads to the last,
        // goes after it.
        delete window;
        QStringList boxes = dialogs.shown;
        boxes.removeDuplicates();
        return { user.steps(), user.windowsOpened(), boxes, user.templatesShown() };
    }

    ApplicationFolderCopy appFolder;
    QTcpServer portHolder;
    RealBoxDialogs dialogs;
    App *app = nullptr;
    int doubleClickInterval = 0;
    int keyboardInputInterval = 0;
};

TEST_F(RandomInput, TheEditorSurvivesSeededInputOnARealWindow)
{
    // The run that CI makes: one seed, and how far its steps reach, the same on every run, on an
    // idle machine as under load: the kinds of window that they open and the different boxes
    // that they bring up. When this was written it opened 18 kinds of window, the Camera Editor
    // among them, and brought up 2 different boxes; of 381 other seeds of its length, 376 opened
    // 14 kinds or more and 380 brought up 2 boxes or more, so that a change to the steps passes
    // whichever way the seed then goes, and one that keeps them from reaching as far as nearly
    // every seed does fails here. The code templates that the steps bring into the custom pane's
    // script are listed too, but not asked for: when this was written, this seed brought both,
    // and only 6 of seeds 2 to 9 one at least.
    constexpr unsigned CiSeed = 1;
    constexpr int CiSteps = 2500;
    constexpr qsizetype CiWindows = 14;
    constexpr qsizetype CiBoxes = 2;
    const int seconds = environmentNumber("LUMIVOX_RANDOM_INPUT_SECONDS", 0);
    const int steps = environmentNumber("LUMIVOX_RANDOM_INPUT_STEPS", CiSteps);
    const unsigned seed = unsigned(environmentNumber("LUMIVOX_RANDOM_INPUT_SEED", CiSeed));
    if (seconds > 0) {
        runSeedsInTurn(seed, steps, seconds);
        return;
    }
    std::cout << "seed " << seed << ", " << steps << " steps" << std::endl;
    SCOPED_TRACE("replay this seed alone: " + replayCommand(seed, steps));
    const SeedRun one = run(seed, steps);
    const auto engineEnded
        = std::count_if(dialogs.shown.cbegin(), dialogs.shown.cend(), [](const QString &box) {
              return box.startsWith(QLatin1String("The engine could not be located"));
          });
    std::cout << "seed " << seed << ": " << one.steps << " steps; " << dialogs.shown.size()
              << " boxes, " << engineEnded << " of them for a local engine that ended, "
              << one.boxes.size() << " different; " << one.windows.size()
              << " kinds of window opened: " << one.windows.join(u' ').toStdString()
              << "; code templates shown: " << one.templates.join(u' ').toStdString() << std::endl;
    if (seed == CiSeed && steps == CiSteps) {
        EXPECT_GE(one.windows.size(), CiWindows);
        EXPECT_GE(one.boxes.size(), CiBoxes);
    }
}

} // namespace
