#pragma once

#include "editing/TimelineEditor.h"
#include "editing/TimelineGeometry.h"
#include "editing/TimelineGestures.h"
#include "editing/TimelineSelection.h"
#include "editing/ToolPalette.h"
#include "engine/classConnector.h"
#include "engine/classEngine.h"
#include "engine/engines.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// A palette that holds one tool and counts the returns to the pointer.
struct FakeTools final : ToolPalette
{
    int tool = Pointer;
    int returns = 0;
    int SelectedToolID() override { return tool; }
    void returnToPointer() override
    {
        tool = Pointer;
        ++returns;
    }
};

// One timeline's editing on a project with three colour faders, at the view after init
// (0 s at x = 16, 25 pixels per second, 16-pixel rows from layer 0), with the engine link's
// own engine 0 queueing what the editing sends:
//   A: layer 0, 1 s to 3 s (x 41 to 91, y 17 to 31), ID 10
//   B: layer 1, 4 s to 6 s (x 116 to 166, y 33 to 47), ID 11
//   C: layer 2, 8 s to 10 s (x 216 to 266, y 49 to 63), ID 12
class EditingFixture : public testing::Test
{
protected:
    enum { A, B, C };

    EditingFixture() { startProject(); }
    ~EditingFixture() override { engines::release(); }

    // A new project with the three sections, the engine link on it, and nothing queued.
    void startProject()
    {
        demo = std::make_shared<classDemo>();
        demo->demoStartTime = 0.0f;
        demo->demoEndTime = 20.0f;
        classSections &s = *demo->sections;
        s.lastsectionID = 10;
        s.Create(classSections::ColorFader, 0, 1.0f, 3.0f);
        s.Create(classSections::ColorFader, 1, 4.0f, 6.0f);
        s.Create(classSections::ColorFader, 2, 8.0f, 10.0f);
        editor.setDemo(demo);
        engines::init(demo);
        engine().runTime = 0.0;
        engine().myConnector->resetConnector();
    }

    static classEngine &engine() { return *engines::EnginesList().at(engines::mainEngine); }

    classSections &sections() { return *demo->sections; }

    // The commands queued on engine 0 since the last call, pings left out.
    static QStringList sent()
    {
        QStringList commands;
        for (const QByteArray &frame : engine().myConnector->messageQueue()) {
            const QByteArray command = frame.mid(frame.indexOf("::") + 2).chopped(1);
            if (command != "command::ping")
                commands.append(QString::fromUtf8(command));
        }
        engine().myConnector->resetConnector();
        return commands;
    }

    // What the release sends for one selected section.
    static QStringList push(int id, float start, float end, int layer)
    {
        const QString tail = QStringLiteral("::") + CStr(id);
        return { QStringLiteral("section::setStartTime::") + Str(start) + tail,
                 QStringLiteral("section::setEndTime::") + Str(end) + tail,
                 QStringLiteral("section::setLayer::") + Str(float(layer)) + tail };
    }

    QList<int> selected() const
    {
        QList<int> rows;
        for (int row = 0; row < selection.count(); ++row)
            rows.append(selection.sectionAt(row));
        return rows;
    }

    void select(const QList<int> &sectionsToSelect)
    {
        for (int s : sectionsToSelect)
            editor.AddSectionToSelection(s);
    }

    void click(int x, int y, GestureKeys keys = {})
    {
        gestures.Event_MouseDown(x, y, keys);
        gestures.Event_MouseUp(x, y, keys);
    }

    std::shared_ptr<classDemo> demo;
    TimelineGeometry geometry;
    TimelineSelection selection;
    TimelineEditor editor { geometry, selection };
    FakeTools tools;
    qint64 now = 5000000000;
    TimelineGestures gestures { editor, tools, [this] { return now; } };
};
