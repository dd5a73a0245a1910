/*
 * Runs the timeline editor on its own in a window, over a made-up thirty-second demo. main fills
 * the demo's sections, hands the demo to the engines and then to a classTimeline, and shows the
 * current selection in a label beneath it. The Edit and Bars menus call the timeline editor's
 * actions. The editor decides which items are enabled each time a menu opens or the selection
 * changes.
 */
#include "engine/engines.h"
#include "model/classDemo.h"
#include "timeline/classTimeline.h"
#include "timeline/wndReplace.h"
#include "timeline/wndTools.h"
#include "uikit/QtDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QtDialogs dialogs;
    // The dialog implementation stays installed for the whole run and is removed at the end,
    // before this local is destroyed.
    Dialogs::install(&dialogs);

    auto demo = std::make_shared<classDemo>();
    demo->demoStartTime = 0.0f;
    demo->demoEndTime = 30.0f;
    classSections &sections = *demo->sections;
    sections.lastsectionID = 0;
    struct Section
    {
        int type, layer;
        float start, end;
    };
    // Within each layer the bars at most meet end to start and never overlap. The numbers passed
    // to the calls below match zero-based positions here: 7 is the first Image3D bar, 8 and 9 are
    // the two Image2D bars, and 10 is the Custom bar.
    const Section show[] = {
        { classSections::Sound, 0, 0, 30 },       { classSections::Camera, 1, 0, 12 },
        { classSections::Camera, 1, 12, 26 },     { classSections::Background, 2, 0, 8 },
        { classSections::Background, 2, 8, 20 },  { classSections::ColorFader, 3, 0, 2 },
        { classSections::ColorFader, 3, 18, 20 }, { classSections::Image3D, 4, 3, 10 },
        { classSections::Image2D, 5, 5, 9 },      { classSections::Image2D, 5, 11, 16 },
        { classSections::Custom, 6, 6, 14 },      { classSections::Image3D, 4, 14, 22 },
    };
    for (const Section &s : show)
        sections.Create(s.type, s.layer, s.start, s.end);
    sections.SetString(10, 1, QStringLiteral("Particles"));
    sections.SetString(8, 1, QStringLiteral("images/logo.png"));
    sections.SetString(9, 1, QStringLiteral("images/title.png"));
    sections.SetString(9, 2, QStringLiteral("paths/title.pth"));
    sections.SetVisibility(7, false);
    engines::init(demo);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Timeline"));
    auto *central = new QWidget(&window);
    window.setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    auto *status = new QLabel(central);
    auto *timeline = new classTimeline(central);
    layout->addWidget(timeline, 1);
    layout->addWidget(status);
    // Reads the count, start and end back from the timeline on every signal, so it keeps no state
    // of its own. With nothing selected it shows a dash.
    const auto showSelection = [timeline, status] {
        status->setText(timeline->GetNumSelectedSections() == 0
                            ? QStringLiteral("Selection: -")
                            : QStringLiteral("Selection: %1 sections, %2 s to %3 s")
                                  .arg(timeline->GetNumSelectedSections())
                                  .arg(timeline->GetSelectionStartTime())
                                  .arg(timeline->GetSelectionEndTime()));
    };
    QObject::connect(timeline, &classTimeline::SelectionCleared, status, showSelection);
    // qOverload<> picks the overload of AddSectionToSelection that takes no arguments.
    QObject::connect(
        timeline, qOverload<>(&classTimeline::AddSectionToSelection), status, showSelection);
    QObject::connect(timeline, &classTimeline::DragSections, status, showSelection);
    timeline->init(demo);

    // The timeline's menu commands, enabled as the timeline says before each menu opens.
    TimelineEditor &editor = timeline->editor();
    QHash<QString, QAction *> items;
    // Records each action under the name the editor uses, so that enable can find it. The bool a
    // command returns is discarded when the action triggers it.
    const auto add = [&](QMenu *menu,
                         const char *name,
                         const QString &caption,
                         const std::function<bool()> &command) {
        QAction *action = menu->addAction(caption, command);
        items.insert(QLatin1String(name), action);
    };
    QMenu *edit = window.menuBar()->addMenu(QStringLiteral("Edit"));
    // The [&] captures refer to main's locals, which outlive the event loop that app.exec runs.
    add(edit, "EditCopy", QStringLiteral("Copy"), [&] { return editor._EditCopy_Action(); });
    add(edit, "EditPaste", QStringLiteral("Paste"), [&] { return editor._EditPaste_Action(); });
    add(edit, "EditSelectAll", QStringLiteral("Select All"), [&] {
        return editor._EditSelectAll_Action();
    });
    // Opens the singleton replace window on this demo and editor, and returns false.
    add(edit, "EditReplace", QStringLiteral("Script Replace..."), [&] {
        wndReplace::instance()->init(demo, &editor);
        return false;
    });
    QMenu *bars = window.menuBar()->addMenu(QStringLiteral("Bars"));
    // The Bars menu's own action is registered too, so the editor can enable or disable the whole
    // menu.
    items.insert(QStringLiteral("ElementsMenu"), bars->menuAction());
    add(bars, "ElementsSubdivide", QStringLiteral("Subdivide..."), [&] {
        return editor._ElementsSubdivide_Action();
    });
    add(bars, "ElementsBringStarttoMarker", QStringLiteral("Set Start to Marker"), [&] {
        return editor._ElementsBringStarttoMarker_Action();
    });
    add(bars, "ElementsBringEndtoMarker", QStringLiteral("Set End to Marker"), [&] {
        return editor._ElementsBringEndtoMarker_Action();
    });
    add(bars, "ElementsToggleEnable", QStringLiteral("Toggle Enable"), [&] {
        return editor._ElementsToggleEnable_Action();
    });
    const auto enable = [&] {
        // Names the editor reports that have no action here are skipped, because value returns
        // null for them.
        editor.Event_EnableMenuItems([&](const QString &name, bool on) {
            if (QAction *action = items.value(name))
                action->setEnabled(on);
        });
    };
    QObject::connect(edit, &QMenu::aboutToShow, enable);
    QObject::connect(bars, &QMenu::aboutToShow, enable);
    // The items are also refreshed on selection changes, not only when a menu opens.
    QObject::connect(timeline, qOverload<>(&classTimeline::AddSectionToSelection), enable);
    QObject::connect(timeline, &classTimeline::SelectionCleared, enable);

    window.resize(820, 280);
    window.move(140, 20);
    window.show();
    // The tools singleton is placed to the left of the timeline window's position.
    wndTools::instance()->move(20, 20);
    timeline->setFocus();
    const int result = app.exec();
    Dialogs::install(nullptr);
    return result;
}
