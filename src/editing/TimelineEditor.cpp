/*
 * Edits the sections of the loaded project m_demo through a TimelineSelection and TimelineGeometry
 * it holds by reference, and tells the engines, the section editors and its listeners through
 * signals what changed. Each action that changes the selection opens a SelectionChange; these
 * nest, so only the outermost follows the selection's rows to the table as it starts and emits
 * selectionSettled and a repaint as it ends, once, and only when a change was flagged. Outside an
 * action, with a project loaded, selection() follows the rows on each call.
 */
#include "TimelineEditor.h"

#include "CopyPaste.h"
#include "SectionEditors.h"
#include "TimelineGeometry.h"
#include "engine/engines.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <utility>

TimelineEditor::TimelineEditor(TimelineGeometry &geometry,
                               TimelineSelection &selection,
                               QObject *parent)
    : QObject(parent)
    , m_geometry(geometry)
    , m_selection(selection)
{
}

TimelineEditor::SelectionChange::SelectionChange(TimelineEditor &editor)
    : m_editor(editor)
{
    // The rows are followed once, as the action starts.
    if (m_editor.m_changing == 0)
        m_editor.selection();
    // The count rises only after the follow, since selection() skips following while an action is
    // under way.
    ++m_editor.m_changing;
}

TimelineEditor::SelectionChange::~SelectionChange()
{
    if (--m_editor.m_changing > 0)
        return;
    // The flag is reset here, so the next action starts from unchanged.
    if (std::exchange(m_editor.m_selectionChanged, false)) {
        emit m_editor.selectionSettled();
        // The selected boxes look different.
        emit m_editor.repaintRequested();
    }
}

TimelineSelection &TimelineEditor::selection() const
{
    // Within an action the rows were followed at its start, and only it changes the table.
    if (m_demo && !changingSelection())
        m_selection.follow(*m_demo->sections);
    return m_selection;
}

int TimelineEditor::GetSelectedSectionID(int row) const
{
    if (!m_demo || row < 0 || row >= m_selection.count())
        return -1;
    // The row the selected section has in the table now; -1 without a project, for a row outside
    // the selection, or once the section is gone.
    return m_selection.row(row).find(*m_demo->sections).value_or(-1);
}

void TimelineEditor::AddSectionToSelection(int section)
{
    const SelectionChange change(*this);
    // Flags and signals only when add took the section.
    if (selection().add(section, *m_demo->sections)) {
        m_selectionChanged = true;
        emit SectionAddedToSelection();
    }
}

void TimelineEditor::RemoveSectionFromSelection(int section)
{
    const SelectionChange change(*this);
    if (selection().contains(section)) {
        m_selection.remove(section);
        m_selectionChanged = true;
    }
}

void TimelineEditor::ClearSelection()
{
    const SelectionChange change(*this);
    m_selection.clear();
    m_selectionChanged = true;
    emit SelectionCleared();
    emit EditSection(-1);
}

void TimelineEditor::SetSelectionSquare(double x1, double y1, double x2, double y2, bool shift)
{
    const SelectionChange change(*this);
    const Band band = TimelineSelection::clampBand(x1, y1, x2, y2);
    const QList<int> inBand
        = TimelineSelection::sectionsInBand(m_geometry, *m_demo->sections, band);
    // The band's sections are found before any clearing; without shift they replace the selection,
    // with it they join it, and one selectionSettled follows.
    if (!shift)
        ClearSelection();
    for (int section : inBand)
        AddSectionToSelection(section);
    // The band stays until clearBand.
    m_band = band;
    emit repaintRequested();
}

void TimelineEditor::clearBand()
{
    m_band.reset();
}

void TimelineEditor::SetSelectionStartTime(float t)
{
    engines::setSectionStartTime(*m_demo, selection().setStartTime(*m_demo->sections, t), t);
    emit repaintRequested();
}

void TimelineEditor::SetSelectionEndTime(float t)
{
    engines::setSectionEndTime(*m_demo, selection().setEndTime(*m_demo->sections, t), t);
    emit repaintRequested();
}

float TimelineEditor::GetSelectionStartTime() const
{
    return selection().startTime(*m_demo->sections);
}

float TimelineEditor::GetSelectionEndTime() const
{
    return selection().endTime(*m_demo->sections);
}

void TimelineEditor::SetDemoStartTime(float t)
{
    const float old = m_demo->demoStartTime;
    // Kept within 0 and the end time: with end 30, t 40 gives 30 and t -2 gives 0. SetStartTime is
    // emitted every time, while the engines are told only of a change.
    const float start = t > m_demo->demoEndTime ? m_demo->demoEndTime : std::max(t, 0.0f);
    m_demo->demoStartTime = start;
    emit SetStartTime(start);
    if (start != old)
        engines::setStartTime(*m_demo, start);
}

void TimelineEditor::SetDemoEndTime(float t)
{
    const float old = m_demo->demoEndTime;
    // Kept at or above the start time and 0: with start 5, t 3 gives 5.
    const float end = t < m_demo->demoStartTime ? m_demo->demoStartTime : std::max(t, 0.0f);
    m_demo->demoEndTime = end;
    emit SetEndTime(end);
    if (end != old)
        engines::setEndTime(*m_demo, end);
}

void TimelineEditor::Event_EnableMenuItems(const MenuSwitch &setEnabled) const
{
    if (GetNumSelectedSections() > 0) {
        for (const char *item : { "EditCopy",
                                  "EditReplace",
                                  "ElementsSubdivide",
                                  "ElementsMenu",
                                  "ElementsBringStarttoMarker",
                                  "ElementsBringEndtoMarker",
                                  "ElementsToggleEnable" })
            setEnabled(QLatin1String(item), true);
    } else {
        // Disabling the "Bars" menu makes all its items unavailable, so they are left alone.
        for (const char *item : { "EditReplace", "EditCopy", "ElementsMenu" })
            setEnabled(QLatin1String(item), false);
    }
    // Paste depends on the clipboard alone, which may hold sections copied in another project.
    setEnabled(QStringLiteral("EditPaste"), CopyPaste::Count() > 0);
}

bool TimelineEditor::Event_KeyDown(const QString &key)
{
    if (!m_demo)
        return false;
    // Only a key starting with character 8 (backspace) deletes; every other key, the empty one
    // too, goes to the engines.
    if (key.isEmpty() || key.at(0).unicode() != 8)
        return engines::handleKey(key);

    // Deleting moves every later row up by one, so the sections go lowest index first and each
    // index is lowered by the number of sections already gone below it.
    const SelectionChange change(*this);
    const TimelineSelection &selected = selection();
    QList<int> doomed;
    for (int row = 0; row < selected.count(); ++row)
        doomed.append(selected.sectionAt(row));
    std::sort(doomed.begin(), doomed.end());
    // Selected rows 7, 2 and 5 sort to 2, 5, 7 and are deleted at 2, 4 and 5.
    for (int k = 0; k < doomed.size(); ++k)
        m_demo->DeleteSection(doomed.at(k) - k);
    ClearSelection();
    if (!doomed.isEmpty()) {
        // Editors are told only when something was deleted.
        SectionEditors::sectionsGone(*m_demo, SectionEditor::SectionsGone::Deleted);
        emit sectionsChanged();
    }
    emit repaintRequested();
    return false;
}

bool TimelineEditor::_ElementsSubdivide_Action()
{
    if (!m_demo)
        return false;
    const SelectionChange change(*this);
    const TimelineSelection &selected = selection();
    // Only the first selected section is subdivided; the selection is cleared either way.
    if (selected.count() > 0)
        emit subdivideRequested(selected.sectionAt(0));
    ClearSelection();
    return false;
}

bool TimelineEditor::_EditSelectAll_Action()
{
    if (!m_demo)
        return false;
    const SelectionChange change(*this);
    ClearSelection();
    // Each add nests in this action's change, so the selection settles once.
    for (int i = 0; i < m_demo->sections->Count(); ++i)
        AddSectionToSelection(i);
    return false;
}

bool TimelineEditor::_ElementsBringStarttoMarker_Action()
{
    if (!m_demo)
        return false;
    SetSelectionStartTime(m_demo->demoStartTime);
    return false;
}

bool TimelineEditor::_ElementsBringEndtoMarker_Action()
{
    if (!m_demo)
        return false;
    SetSelectionEndTime(m_demo->demoEndTime);
    return false;
}

bool TimelineEditor::_ElementsToggleEnable_Action()
{
    if (!m_demo)
        return false;
    elementsToggleEnable();
    return false;
}

void TimelineEditor::elementsToggleEnable()
{
    classSections &sections = *m_demo->sections;
    const TimelineSelection &selected = selection();
    QList<int> ids;
    for (int row = 0; row < selected.count(); ++row) {
        const int section = selected.sectionAt(row);
        // Each section flips on its own, so in a mixed selection the visible ones hide and the
        // hidden ones show; the engines get IDs, not rows.
        sections.SetVisibility(section, !sections.GetVisibility(section));
        ids.append(sections.GetID(section));
    }
    if (!ids.isEmpty())
        engines::ToggleSections(*m_demo, ids);
    emit repaintRequested();
}

bool TimelineEditor::_EditCopy_Action()
{
    if (!m_demo)
        return false;
    const TimelineSelection &selected = selection();
    QList<int> indices;
    for (int row = 0; row < selected.count(); ++row)
        indices.append(selected.sectionAt(row));
    // Copying leaves the selection as it is, so no SelectionChange is opened.
    CopyPaste::CopySections(indices, *m_demo->sections);
    return true;
}

bool TimelineEditor::_EditPaste_Action()
{
    if (!m_demo)
        return false;
    const SelectionChange change(*this);
    classSections &sections = *m_demo->sections;
    const int first = sections.Count();
    CopyPaste::PasteSections(sections, m_inUseTime, m_inUseLayer);
    ClearSelection();
    // Pasted rows are appended, so rows from the old count on are exactly the pasted ones; they
    // become the selection.
    for (int i = first; i < sections.Count(); ++i)
        AddSectionToSelection(i);
    emit PasteSections();
    return true;
}

void TimelineEditor::OpenSectionEditor(int section)
{
    if (!m_demo)
        return;
    SectionEditors::OpenSectionEditor(m_demo, section);
}

QString TimelineEditor::idText(int section) const
{
    // The section's ID, as text.
    return CStr(m_demo->sections->GetID(section));
}
