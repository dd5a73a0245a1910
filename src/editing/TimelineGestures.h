#pragma once

#include "SectionRef.h"

#include <QtGlobal>

#include <functional>
#include <optional>

class ToolPalette;
class TimelineEditor;

// The modifier keys of a gesture event. Option stands for Alt, and for Ctrl as well, since
// many window managers keep Alt+drag for themselves.
struct GestureKeys
{
    bool shift = false;
    bool option = false;
};

// One mouse gesture on the timeline: a press, any number of drags and a release, driven by
// canvas coordinates, the palette's tool and the modifier keys. The press and the drags edit
// the section table and the project at once; the release ends every gesture by sending each
// selected section's start, end and layer to the engines. The sections a gesture works on
// (the pressed one, the one being drawn, the selection) are held by ID, so that whatever
// deletes sections while the button is held leaves the gesture working on what remains.
class TimelineGestures
{
public:
    // A monotonic clock in microseconds; the double click is measured on it.
    using Clock = std::function<qint64()>;
    static qint64 steadyMicroseconds();

    TimelineGestures(TimelineEditor &editor,
                     ToolPalette &tools,
                     Clock clock = &TimelineGestures::steadyMicroseconds);

    void setTools(ToolPalette &tools) { m_tools = &tools; }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Always true: the canvas takes the drags and the release of every press.
    bool Event_MouseDown(int x, int y, GestureKeys keys);
    void Event_MouseDrag(int x, int y, GestureKeys keys);
    void Event_MouseUp(int x, int y, GestureKeys keys);

    // The hit code of the press of the gesture in progress; 0 at rest.
    int inUseItem() const { return m_inUseItem; }
    // The pressed section where it is now; negative between gestures, after a press elsewhere
    // and once the pressed section is gone.
    int GetInUseSection() const;
    int XdragStart() const { return m_xDragStart; }
    int YdragStart() const { return m_yDragStart; }
    // The x that the end of the section being drawn may not pass; -1 when there is none.
    int XrightLimit() const { return m_xRightLimit; }

    // The time a release on a section must fall within after the last one to be a double click.
    static constexpr qint64 DoubleClickMicroseconds = 1000000;

private:
    void pressRuler(float t, GestureKeys keys);
    void pressEmpty(int x, float t, GestureKeys keys);
    void pressSection(GestureKeys keys);
    void duplicateSelection();
    void rulerMarker(float t);
    void moveSelection(int x, int y, GestureKeys keys);
    void drawTo(int x);
    void releaseAction(int y, GestureKeys keys);
    void pushSelection();
    double engineTime() const;

    TimelineEditor &m_editor;
    ToolPalette *m_tools;
    Clock m_clock;

    int m_inUseItem = 0;
    int m_xDragStart = -1;
    int m_yDragStart = -1;
    int m_xRightLimit = -1;
    std::optional<SectionRef> m_pressedSection;
    // The section that this gesture's press created with a drawing tool.
    std::optional<SectionRef> m_drawnSection;
    // The last release on a section that could begin a double click; none before the first.
    std::optional<qint64> m_lastMouseUpTime;
};
