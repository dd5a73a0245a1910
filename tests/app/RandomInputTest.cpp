#include "app/wndTimeLine.h"
#include "editing/CopyPaste.h"
#include "engine/LinkTestSupport.h"
#include "model/Files.h"
#include "model/ProjectFile.h"
#include "model/classDemo.h"
#include "support/ApplicationFolderCopy.h"
#include "support/ScriptedDialogs.h"
#include "timeline/classTimeline.h"
#include "timeline/cnvTool.h"
#include "timeline/wndElementSubdivide.h"
#include "timeline/wndReplace.h"
#include "timeline/wndTools.h"
#include "uikit/mnuMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <iostream>
#include <random>

// Random input on a real project window, as a user who presses everything at once: mouse
// gestures with modifier keys, keys and menu commands in the middle of them, tool changes,
// double clicks, the wheel, the scroll bars and zoom, the time fields and the two dialogs of
// the timeline. After every step the selection must name only sections that exist, and no
// exception may leave an event handler.
//
// Each seed runs a fresh window on a fresh project. CI runs a short sequence; for a long run:
//   LUMIVOX_RANDOM_INPUT_SECONDS  keep running new seeds for that long (default: one seed)
//   LUMIVOX_RANDOM_INPUT_SEED     the first seed (default 1)
//   LUMIVOX_RANDOM_INPUT_STEPS    steps per seed (default 2500)
namespace {

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The project every seed starts from: sections of every type on the first layers, and numbered
// undo snapshots of other sizes beside it for Undo to load.
void writeProject(const QString &folder, std::mt19937 &rng)
{
    const auto uniform
        = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const auto project = [&](int sections) {
        classDemo demo;
        demo.demoStartTime = 0.0f;
        demo.demoEndTime = float(uniform(5, 40));
        demo.SetDemoName(QStringLiteral("Random"));
        for (int i = 0; i < sections; ++i) {
            const float start = float(uniform(0, 300)) / 10.0f;
            demo.sections->Create(
                uniform(0, 6), uniform(0, 8), start, start + float(uniform(1, 60)) / 10.0f);
        }
        return demo;
    };
    QDir(folder).mkpath(QStringLiteral("undo"));
    QString error;
    ASSERT_TRUE(ProjectFile::save(project(uniform(3, 12)), folder + "/Project.vqp", &error))
        << error.toStdString();
    for (int k = 0; k < 30; ++k)
        ASSERT_TRUE(ProjectFile::save(
            project(uniform(0, 10)), folder + "/undo/" + QString::number(k), &error));
}

class RandomUser
{
public:
    RandomUser(wndTimeLine &window, unsigned seed)
        : m_window(window)
        , m_canvas(*window.cnvTimeLine())
        , m_rng(seed)
    {
        m_canvas.setClock([this] { return m_now; });
    }

    // One user action, noted in the log.
    void step()
    {
        m_now += uniform(0, 1500000);
        if (m_held)
            stepWhileHeld();
        else
            stepAtRest();
        // What the window's redraw timer does, then now and then the real timers and the
        // deferred deletions of closed dialogs.
        if (uniform(0, 19) == 0) {
            m_canvas.RedrawAll();
            m_canvas.repaint();
        }
        if (uniform(0, 49) == 0)
            QTest::qWait(uniform(0, 9) == 0 ? 310 : 0);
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

    // Somewhere a user would aim: sections, the ruler, the markers, the corner, the layer
    // column, or anywhere in or just outside the canvas.
    QPoint aim()
    {
        const classSections &sections = *m_window.demo->sections;
        const int w = m_canvas.width(), h = m_canvas.height();
        // Far-off places are brought near the canvas, where a mouse can be.
        const auto near = [](int coordinate) { return std::clamp(coordinate, -5000, 5000); };
        const int choice = uniform(0, 99);
        if (choice < 40 && sections.Count() > 0) {
            const int s = uniform(0, sections.Count() - 1);
            const int x1 = near(m_canvas.time2coordinate(sections.GetStartTime(s)));
            const int x2 = near(m_canvas.time2coordinate(sections.GetEndTime(s)));
            const int y = near(m_canvas.layer2coordinate(sections.GetLayer(s)));
            return { uniform(std::min(x1, x2) - 2, std::max(x1, x2) + 2), y + uniform(-1, 16) };
        }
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

    void doubleClick()
    {
        const QPoint p = aim();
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
            { 3, &RandomUser::dialogs },
        };
        doOneOf(actions);
    }

    void stepAtRest()
    {
        static const Weighted actions[] = {
            { 30, &RandomUser::pressSomewhere },
            { 8, &RandomUser::doubleClick },
            { 12, &RandomUser::key },
            { 8, &RandomUser::menuCommand },
            { 8, &RandomUser::tool },
            { 6, &RandomUser::wheel },
            { 6, &RandomUser::scroll },
            { 10, &RandomUser::timeField },
            { 12, &RandomUser::dialogs },
        };
        doOneOf(actions);
    }

    void key()
    {
        struct Key
        {
            Qt::Key key;
            Qt::KeyboardModifiers keys;
        };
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
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_canvas;
        note(QStringLiteral("key %1 keys %2 on %3")
                 .arg(QKeySequence(k.key).toString())
                 .arg(k.keys.toInt())
                 .arg(target->objectName()));
        QApplication::setActiveWindow(&m_window);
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
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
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

    wndTimeLine &m_window;
    classTimeline &m_canvas;
    std::mt19937 m_rng;
    qint64 m_now = 5000000000;
    bool m_held = false;
    QPoint m_last;
    Qt::KeyboardModifiers m_keys;
    std::deque<QString> m_log;
};

class RandomInput : public ::testing::Test
{
protected:
    void TearDown() override
    {
        delete wndTools::instance();
        engines::release();
        CopyPaste::Clear();
    }

    // One seed on a fresh window; the steps it ran, fewer when one failed (already reported).
    int run(unsigned seed, int steps)
    {
        QTemporaryDir projects;
        std::mt19937 projectRng(seed);
        writeProject(projects.path(), projectRng);
        auto *window = new wndTimeLine;
        window->init();
        EXPECT_TRUE(
            window->LoadProject(FolderItem(projects.filePath(QStringLiteral("Project.vqp")))));
        initEnginesAway(window->demo);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        wndTools::instance()->selectPointer();

        RandomUser user(*window, seed);
        int step = 0;
        for (; step < steps && !HasFailure(); ++step) {
            try {
                user.step();
                user.expectSelectionInTable();
            } catch (const std::exception &e) {
                ADD_FAILURE() << "exception: " << e.what();
            }
            if (HasFailure())
                ADD_FAILURE() << "seed " << seed << ", step " << step << "; the last steps:\n"
                              << user.log().toStdString();
        }
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (qobject_cast<wndElementSubdivide *>(top) || qobject_cast<wndReplace *>(top))
                delete top;
        }
        if (!HasFailure()) {
            // Still an editor: Select All selects every section.
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            window->cnvTimeLine()->setFocus();
            mnuMain::instance().item(QStringLiteral("EditSelectAll"))->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(window->cnvTimeLine()->GetNumSelectedSections(),
                      window->demo->sections->Count());
        }
        // Closed without the save question.
        delete window;
        engines::release();
        return step;
    }

    ApplicationFolderCopy appFolder;
    ScriptedDialogs dialogs;
};

TEST_F(RandomInput, TheEditorSurvivesSeededInputOnARealWindow)
{
    const int seconds = environmentNumber("LUMIVOX_RANDOM_INPUT_SECONDS", 0);
    const int steps = environmentNumber("LUMIVOX_RANDOM_INPUT_STEPS", 2500);
    const unsigned first = unsigned(environmentNumber("LUMIVOX_RANDOM_INPUT_SEED", 1));
    QElapsedTimer clock;
    clock.start();
    unsigned seed = first;
    qint64 ran = 0;
    do {
        std::cout << "seed " << seed << ", " << steps << " steps" << std::endl;
        ran += run(seed++, steps);
    } while (!HasFailure() && clock.elapsed() < qint64(seconds) * 1000);
    std::cout << "seeds " << first << " to " << seed - 1 << ": " << ran << " steps in "
              << clock.elapsed() / 1000 << " s" << std::endl;
}

} // namespace
