#pragma once

#include "TimelineSelection.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class classDemo;
class TimelineGeometry;

// The editing behaviour of one timeline canvas that is not a mouse gesture: the selection and
// the events it raises, the paste point, the project's start and end setters, the key handler,
// the menu commands and their enabling. Every change reaches the engines from here. It knows
// no widget: the canvas forwards its signals to its window and repaints on repaintRequested.
// Before a project is set, the commands and keys do nothing. An action that changes the
// selection raises its events row by row, then selectionSettled once it is over, so that what
// follows the selection as a whole (the time fields, the menus) is worked out once per action.
class TimelineEditor : public QObject
{
    Q_OBJECT
public:
    // The band is drawn over the timeline while the pointer drags on empty space.
    using Band = TimelineSelection::Band;
    // Enables or disables the menu item of that name in the menu bar.
    using MenuSwitch = std::function<void(const QString &itemName, bool enabled)>;

    TimelineEditor(TimelineGeometry &geometry,
                   TimelineSelection &selection,
                   QObject *parent = nullptr);

    void setDemo(std::shared_ptr<classDemo> demo) { m_demo = std::move(demo); }
    const std::shared_ptr<classDemo> &demo() const { return m_demo; }
    TimelineGeometry &geometry() const { return m_geometry; }
    // The selection, its rows first brought in line with the table: whatever deleted sections
    // or read the table anew since (a dialog, Undo, the release of an empty drawing), no row
    // names a section that is not where it says.
    TimelineSelection &selection() const;

    // Where Paste inserts: the time (never below 0) and layer of the last press.
    float inUseTime() const { return m_inUseTime; }
    int inUseLayer() const { return m_inUseLayer; }
    void setInUseTime(float t) { m_inUseTime = t; }
    void setInUseLayer(int layer) { m_inUseLayer = layer; }

    // Selection. Adding an already selected section, or a row outside the table, changes
    // nothing and raises nothing.
    void AddSectionToSelection(int section);
    bool SectionIsSelected(int section) const { return selection().contains(section); }
    void RemoveSectionFromSelection(int section);
    void ClearSelection();
    // True while an action is changing the selection: its row-by-row events come meanwhile,
    // and selectionSettled when it is over.
    bool changingSelection() const { return m_changing > 0; }
    // The rows, counting those whose sections were deleted since the selection was last used;
    // GetSelectedSectionID gives -1 for them.
    int GetNumSelectedSections() const { return m_selection.count(); }
    // The section index (not the ID) of a selection row, where the section is now; -1 for no
    // such row and for a section that is gone.
    int GetSelectedSectionID(int row) const;
    // The rubber band from the press point to the current point: the sections it touches
    // become the selection, or are added to it while Shift is held.
    void SetSelectionSquare(double x1, double y1, double x2, double y2, bool shift);
    void clearBand();
    const std::optional<Band> &band() const { return m_band; }
    // Give every selected section the time, with one engine message naming them all.
    void SetSelectionStartTime(float t);
    void SetSelectionEndTime(float t);
    float GetSelectionStartTime() const;
    float GetSelectionEndTime() const;

    // The project's start and end, kept within 0 and the other end; the engines hear of a
    // change only.
    void SetDemoStartTime(float t);
    void SetDemoEndTime(float t);

    void Event_EnableMenuItems(const MenuSwitch &setEnabled) const;
    // Backspace deletes the selected sections; every other key goes to the engines (a space
    // toggles play and pause). Never reports the key as consumed.
    bool Event_KeyDown(const QString &key);

    bool _ElementsSubdivide_Action();
    bool _EditSelectAll_Action();
    bool _ElementsBringStarttoMarker_Action();
    bool _ElementsBringEndtoMarker_Action();
    bool _ElementsToggleEnable_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();

    void OpenSectionEditor(int section);

    // The section ID of a section index, as the engine messages carry it.
    QString idText(int section) const;

signals:
    void EditSection(int section);
    void SelectionCleared();
    void PasteSections();
    void SectionAddedToSelection();
    void DragSections();
    void SetStartTime(float time);
    void SetEndTime(float time);
    // The Subdivide command asks for its dialog on this section index.
    void subdivideRequested(int section);
    void repaintRequested();
    // A command changed what sections hold or deleted sections (Script Replace, a delete,
    // Subdivide): the views that show them follow.
    void sectionsChanged();
    // An action that changed the selection is over; its events have all been raised.
    void selectionSettled();

private:
    // One action on the selection, from its first change to its last: the rows are followed
    // once at its start, the group's times are kept as rows come, and the outermost one
    // settles at its end. Actions within it belong to it.
    class SelectionChange
    {
    public:
        explicit SelectionChange(TimelineEditor &editor);
        ~SelectionChange();
        SelectionChange(const SelectionChange &) = delete;
        SelectionChange &operator=(const SelectionChange &) = delete;

    private:
        TimelineEditor &m_editor;
    };

    void elementsToggleEnable();

    TimelineGeometry &m_geometry;
    TimelineSelection &m_selection;
    std::shared_ptr<classDemo> m_demo;
    float m_inUseTime = 0.0f;
    int m_inUseLayer = 0;
    std::optional<Band> m_band;
    int m_changing = 0;
    // The action in progress raised a selection event.
    bool m_selectionChanged = false;
};
