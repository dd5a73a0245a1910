/*
 * Drives one press, drag and release on the timeline. The press hit-tests the pixel, records the
 * press point, the pressed section by reference and the paste point, then acts according to
 * whether it hit the ruler, empty space or a section. Each drag switches on that same hit code to
 * move a marker, stretch the band, draw or move the selection. The release runs the tool's action,
 * then sends every selection row to the engines and resets the gesture state to rest. The editor
 * must hold a project before any event, as each handler dereferences it without a check.
 */
#include "TimelineGestures.h"

#include "TimelineEditor.h"
#include "TimelineGeometry.h"
#include "TimelineHitTest.h"
#include "ToolPalette.h"
#include "engine/engines.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <chrono>

using namespace TimelineHitTest;

qint64 TimelineGestures::steadyMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

TimelineGestures::TimelineGestures(TimelineEditor &editor, ToolPalette &tools, Clock clock)
    : m_editor(editor)
    , m_tools(&tools)
    , m_clock(std::move(clock))
{
}

int TimelineGestures::GetInUseSection() const
{
    // A pressed section is recorded for every hit code of 1 or more, so without one the code is
    // below 1 and this gives a negative index.
    if (!m_pressedSection)
        return m_inUseItem - 1;
    // A section deleted while the button is held is not found and gives -1.
    return m_pressedSection->find(*m_editor.demo()->sections).value_or(-1);
}

double TimelineGestures::engineTime() const
{
    // An engine that reports no run time counts as time 0.
    return engines::mainEngineRunTime().value_or(0.0);
}

bool TimelineGestures::Event_MouseDown(int x, int y, GestureKeys keys)
{
    const classDemo &demo = *m_editor.demo();
    const TimelineGeometry &geometry = m_editor.geometry();
    // A section comes back as its index plus one.
    m_inUseItem
        = getClickedItem(geometry, demo.demoStartTime, demo.demoEndTime, *demo.sections, x, y);
    m_xDragStart = x;
    m_yDragStart = y;
    m_pressedSection.reset();
    if (m_inUseItem >= 1)
        m_pressedSection = SectionRef::at(*demo.sections, m_inUseItem - 1);
    m_drawnSection.reset();

    // A press on the ruler gives a negative layer and keeps the previous paste layer.
    const float layer = geometry.coordinate2layer(float(y));
    if (layer >= 0.0f)
        m_editor.setInUseLayer(toInt32(layer));
    const float t = geometry.coordinate2time(x);
    m_editor.setInUseTime(std::max(t, 0.0f));

    if (m_inUseItem == Ruler)
        pressRuler(t, keys);
    else if (m_inUseItem == Empty)
        pressEmpty(x, t, keys);
    else if (m_inUseItem >= 1)
        pressSection(keys);

    emit m_editor.repaintRequested();
    return true;
}

void TimelineGestures::pressRuler(float t, GestureKeys keys)
{
    if (keys.option)
        engines::setCurrentTime(*m_editor.demo(), t);
    else
        rulerMarker(t);
}

// Left of (or at) the engine's time or the start marker moves the start, else the end.
void TimelineGestures::rulerMarker(float t)
{
    // The start is taken when the time is at or before either the current start or the engine's
    // time. Only otherwise does the end move.
    if (t <= m_editor.demo()->demoStartTime || t <= engineTime())
        m_editor.SetDemoStartTime(t);
    else
        m_editor.SetDemoEndTime(t);
}

void TimelineGestures::pressEmpty(int x, float t, GestureKeys keys)
{
    const int tool = m_tools->SelectedToolID();
    if (tool == ToolPalette::Pointer) {
        // Shift keeps the selection so that a band drag adds to it.
        if (!keys.shift)
            m_editor.ClearSelection();
        return;
    }
    if (!ToolPalette::isDrawingTool(tool))
        return;

    // The layer column lies left of the view's first time; a section never starts before 0.
    const float start = std::max(t, 0.0f);
    classSections &sections = *m_editor.demo()->sections;
    const TimelineGeometry &geometry = m_editor.geometry();
    const int layer = m_editor.inUseLayer();
    // Takes the nearest start right of the press on the same layer. m_xRightLimit must be -1 here,
    // which the release ensures. Starts at x 300 and 100 with a press at 50 end at 100.
    for (int i = 0; i < sections.Count(); ++i) {
        if (sections.GetLayer(i) != layer)
            continue;
        const int startX = geometry.time2coordinate(sections.GetStartTime(i));
        if (x < startX && (m_xRightLimit == -1 || startX <= m_xRightLimit))
            m_xRightLimit = startX;
    }
    // The new section has zero length until the drag gives it an end.
    m_drawnSection = SectionRef::at(sections, sections.Create(tool, layer, start, start));
    // It reaches the engines when the release finds it drawn, and not at all when it is empty.
    engines::sectionMade(*m_editor.demo(), m_drawnSection->id);
}

void TimelineGestures::pressSection(GestureKeys keys)
{
    if (m_tools->SelectedToolID() != ToolPalette::Pointer)
        return;
    // Option with a selection duplicates, so the pressed section is not selected.
    if (keys.option && m_editor.GetNumSelectedSections() > 0) {
        duplicateSelection();
        return;
    }
    const int pressed = GetInUseSection();
    // Shift leaves the choice to the release. An already selected section keeps the whole group
    // selected so it can be dragged.
    if (keys.shift || m_editor.SectionIsSelected(pressed))
        return;
    m_editor.ClearSelection();
    m_editor.AddSectionToSelection(pressed);
    if (m_editor.demo()->sections->GetType(pressed) == classSections::Custom)
        emit m_editor.EditSection(pressed);
}

// The copies lie over their originals and stay unselected, so the drag that follows moves
// the originals away from them.
void TimelineGestures::duplicateSelection()
{
    classSections &sections = *m_editor.demo()->sections;
    const TimelineSelection &selection = m_editor.selection();
    QList<int> copies;
    // The copies take the start, end and layer recorded in the selection rows, not the table's
    // values.
    for (int row = 0; row < selection.count(); ++row) {
        const SelectionRow &r = selection.row(row);
        copies.append(
            sections.Create(sections.GetType(r.section), toInt32(r.layer), r.start, r.end));
    }
    // Row i of the selection pairs with the copy appended at position i in the first loop.
    for (int row = 0; row < selection.count(); ++row) {
        const int original = selection.row(row).section;
        sections.CopyContents(original, copies.at(row));
        // A copy of a disabled section is disabled too, as a copy should be.
        sections.SetVisibility(copies.at(row), sections.GetVisibility(original));
    }
    // The engines hear of each copy only after all contents and visibility have been copied.
    for (int copy : copies)
        engines::createSection(*m_editor.demo(), copy);
}

void TimelineGestures::Event_MouseDrag(int x, int y, GestureKeys keys)
{
    const TimelineGeometry &geometry = m_editor.geometry();
    const int leftEdge = TimelineGeometry::Divider;
    switch (m_inUseItem) {
    case EndMarker:
        // x is held at the divider, so the marker cannot pass the view's first time into the layer
        // column.
        m_editor.SetDemoEndTime(geometry.coordinate2time(std::max(x, leftEdge)));
        break;
    case StartMarker:
        m_editor.SetDemoStartTime(geometry.coordinate2time(std::max(x, leftEdge)));
        break;
    case Ruler:
        // An Option press set the engine's time, and its drag does nothing.
        if (!keys.option)
            rulerMarker(std::max(geometry.coordinate2time(x), 0.0f));
        break;
    case Corner:
        // The corner acts only on release, so nothing needs repainting.
        return;
    case Empty:
        if (m_drawnSection) {
            drawTo(x);
        } else if (m_tools->SelectedToolID() == ToolPalette::Pointer) {
            // The band is built from the press point, so each drag replaces the previous band.
            m_editor.SetSelectionSquare(m_xDragStart, m_yDragStart, x, y, keys.shift);
            return;
        } else {
            return;
        }
        break;
    default:
        if (m_tools->SelectedToolID() != ToolPalette::Pointer)
            return;
        moveSelection(x, y, keys);
        break;
    }
    emit m_editor.repaintRequested();
}

// The end follows the mouse, but not left of the press point nor past the next section's
// start on the same layer.
void TimelineGestures::drawTo(int x)
{
    if (x <= m_xDragStart)
        x = m_xDragStart;
    // m_xRightLimit of -1 means no limit. With the press at 50, a limit of 100 and the mouse at
    // 150, the end stops at 100.
    if (m_xRightLimit < x && m_xRightLimit > 0)
        x = m_xRightLimit;
    classSections &sections = *m_editor.demo()->sections;
    const std::optional<int> drawn = m_drawnSection->find(sections);
    if (!drawn)
        return;
    const float end = m_editor.geometry().coordinate2time(x);
    // The end is never set before the start.
    sections.SetEndTime(*drawn, std::max(end, sections.GetStartTime(*drawn)));
}

// Every event computes the move afresh from the press point and the positions the rows held
// at the last release, so the group follows the mouse exactly and returns when it does.
void TimelineGestures::moveSelection(int x, int y, GestureKeys keys)
{
    // -1 means no press was recorded.
    if (m_xDragStart < 0)
        return;

    const TimelineGeometry &geometry = m_editor.geometry();
    TimelineSelection &selection = m_editor.selection();
    // Going through the time conversion turns the pixel offset into seconds: 50 px at 25 px/s is 2
    // s.
    const float shift = geometry.coordinate2time(TimelineGeometry::Divider + x - m_xDragStart)
        - geometry.ruleStartTime();
    const float layerShift = geometry.coordinate2layer(float(y)) - float(m_editor.inUseLayer());

    // Starting at 0 means only values below 0 count. If the lowest new start is -1.5, every row is
    // pushed 1.5 s later.
    float lowestStart = 0.0f;
    int lowestLayer = 0;
    QList<SelectionRow> moved;
    for (int row = 0; row < selection.count(); ++row) {
        SelectionRow r = selection.row(row);
        // Shift holds the times, so only the layer moves.
        r.newStart = keys.shift ? r.start : r.start + shift;
        r.newEnd = keys.shift ? r.end : r.newStart + r.end - r.start;
        r.newLayer = r.layer + layerShift;
        lowestStart = std::min(lowestStart, r.newStart);
        lowestLayer = std::min(lowestLayer, toInt32(r.newLayer));
        moved.append(r);
    }

    // A group that would leave time 0 or layer 0 is held there, keeping its shape.
    classSections &sections = *m_editor.demo()->sections;
    for (int row = 0; row < moved.size(); ++row) {
        const SelectionRow &r = moved.at(row);
        selection.setMove(row, r.newStart, r.newEnd, r.newLayer);
        // The table gets the held-back position; the row passed to setMove above keeps the unheld
        // one.
        sections.SetStartTime(r.section, r.newStart - lowestStart);
        sections.SetEndTime(r.section, r.newEnd - lowestStart);
        sections.SetLayer(r.section, toInt32(r.newLayer - float(lowestLayer)));
    }
    // After the move, so that the window's selection fields show where the sections are now.
    if (selection.count() > 0)
        emit m_editor.DragSections();
}

void TimelineGestures::Event_MouseUp(int x, int y, GestureKeys keys)
{
    Q_UNUSED(x);
    // The release action runs first, so its selection changes and any dropped empty drawing are
    // settled before the rows are pushed.
    releaseAction(y, keys);
    pushSelection();

    m_inUseItem = 0;
    m_xDragStart = -1;
    m_yDragStart = -1;
    // Back to -1, so the next drawing looks for its limit afresh.
    m_xRightLimit = -1;
    m_pressedSection.reset();
    m_drawnSection.reset();
    m_editor.clearBand();
    emit m_editor.repaintRequested();
}

void TimelineGestures::releaseAction(int y, GestureKeys keys)
{
    const int pressed = GetInUseSection();
    const int tool = m_tools->SelectedToolID();
    const std::shared_ptr<classDemo> &demo = m_editor.demo();
    classSections &sections = *demo->sections;

    if (keys.shift && tool == ToolPalette::Pointer) {
        if (pressed < 0)
            return;
        const float layer = m_editor.geometry().coordinate2layer(float(y));
        // A selected section is removed only when the release is on the press's layer. A Shift
        // drag that moved it to another layer keeps it selected.
        if (m_editor.SectionIsSelected(pressed) && layer == float(m_editor.inUseLayer())) {
            m_editor.RemoveSectionFromSelection(pressed);
        } else {
            m_editor.AddSectionToSelection(pressed);
            emit m_editor.EditSection(pressed);
        }
    } else if (tool == ToolPalette::Pointer && m_inUseItem >= 1) {
        // A section deleted while the button was held cannot be opened.
        if (pressed < 0)
            return;
        const qint64 now = m_clock();
        // A double click does not renew the recorded time, so a third release within a second of
        // the first also opens the editor.
        if (m_lastMouseUpTime && now - *m_lastMouseUpTime < DoubleClickMicroseconds)
            emit m_editor.EditSection(pressed);
        else
            m_lastMouseUpTime = now;
    } else if (tool == ToolPalette::Disable && m_inUseItem >= 1) {
        if (pressed < 0)
            return;
        // The section leaves the selection before its visibility flips.
        if (m_editor.SectionIsSelected(pressed))
            m_editor.RemoveSectionFromSelection(pressed);
        sections.SetVisibility(pressed, !sections.GetVisibility(pressed));
        // The engine is told, so that it shows what the timeline shows.
        engines::ToggleSections(*demo, { sections.GetID(pressed) });
    } else if (m_inUseItem == Corner) {
        m_editor.geometry().zoomOut();
    } else if (m_inUseItem >= 0 && sections.Count() > 0) {
        // A section that was not drawn in this gesture, or was deleted meanwhile, gives nothing
        // here.
        const std::optional<int> drawn
            = m_drawnSection ? m_drawnSection->find(sections) : std::nullopt;
        if (drawn && sections.GetStartTime(*drawn) >= sections.GetEndTime(*drawn)) {
            // An empty drawing is dropped and the tool stays for another try.
            demo->DeleteSection(*drawn);
            return;
        }
        // Only a section that kept a length reaches the engines, after which the palette goes back
        // to the pointer.
        if (drawn)
            engines::createSection(*demo, *drawn);
        m_tools->returnToPointer();
    }
}

void TimelineGestures::pushSelection()
{
    TimelineSelection &selection = m_editor.selection();
    const classDemo &demo = *m_editor.demo();
    for (int row = 0; row < selection.count(); ++row) {
        // Each row is first brought up to date from the table, so the engines get the positions
        // after any hold at time 0 or layer 0.
        selection.refresh(row, *demo.sections);
        const SelectionRow &r = selection.row(row);
        const QString id = m_editor.idText(r.section);
        engines::setSectionStartTime(demo, id, r.start);
        engines::setSectionEndTime(demo, id, r.end);
        engines::setSectionLayer(demo, id, r.layer);
    }
}
