#pragma once

#include "TimelinePainter.h"
#include "editing/TimelineEditor.h"
#include "editing/TimelineGeometry.h"
#include "editing/TimelineGestures.h"
#include "editing/TimelineSelection.h"
#include "wndTools.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>

class classDemo;

// The timeline of a project window: the project's sections as boxes on numbered layer rows
// against time, with the time ruler on top and the layer column on the left. It selects
// sections, draws, moves and duplicates them with the mouse, takes the timeline's menu commands
// and keys, and tells its window through signals; the window owns it and scrolls and zooms it.
// Nothing is drawn, hit or edited before init gives it a project.
class classTimeline : public QWidget
{
    Q_OBJECT
public:
    explicit classTimeline(QWidget *parent = nullptr);
    ~classTimeline() override;

    // Shows the project from 0 s at the default zoom; the vertical scroll position, the
    // selection and the paste point stay as they are.
    void init(std::shared_ptr<classDemo> demo);
    // Asks for the whole canvas to be drawn afresh from the current state; a rubber band
    // being dragged stays drawn until its release.
    void RedrawAll();
    // Asks for what changed without telling the timeline to be drawn afresh, and for nothing
    // else: the whole canvas once the section table changed since it was last drawn whole (the
    // editor windows and dialogs change sections behind its back), else the engine's time
    // marker and the paste-target markers where they moved, appeared or went (the engine
    // reports its time, and a copy fills the clipboard, without telling the timeline).
    void redrawChanges();

    float ruleStartTime() const { return m_geometry.ruleStartTime(); }
    void setRuleStartTime(float t) { m_geometry.setRuleStartTime(t); }
    float ruleStartLayer() const { return m_geometry.ruleStartLayer(); }
    void setRuleStartLayer(float layer) { m_geometry.setRuleStartLayer(layer); }
    float pixelsPerSecond() const { return m_geometry.pixelsPerSecond(); }
    // Kept within the zoom bounds of TimelineGeometry, as are the doubling and the halving.
    void setPixelsPerSecond(float pixelsPerSecond)
    {
        m_geometry.setPixelsPerSecond(pixelsPerSecond);
    }
    void zoomIn() { m_geometry.zoomIn(); }
    void zoomOut() { m_geometry.zoomOut(); }

    int time2coordinate(float t) const { return m_geometry.time2coordinate(t); }
    float coordinate2time(int x) const { return m_geometry.coordinate2time(x); }
    int layer2coordinate(int layer) const { return m_geometry.layer2coordinate(layer); }
    // The hit code of a point (see TimelineHitTest); 0 before init.
    int getClickedItem(int x, int y) const;

    // The section under the press of the gesture in progress; negative between gestures.
    int GetInUseSection() const { return m_gestures.GetInUseSection(); }
    // Selects the section unless it is selected already; only a new row raises the
    // AddSectionToSelection signal. (The signal of the same name takes no argument: connect
    // it through qOverload<>.)
    void AddSectionToSelection(int section);
    void ClearSelection();
    int GetNumSelectedSections() const { return m_editor.GetNumSelectedSections(); }
    // True while an action is changing the selection: its events come row by row meanwhile,
    // and selectionSettled once it is over.
    bool changingSelection() const { return m_editor.changingSelection(); }
    // The section index (not the section ID) of a selection row; -1 for no such row.
    int GetSelectedSectionID(int row) const { return m_editor.GetSelectedSectionID(row); }
    // Give every selected section the time, and tell the engines in one message that names
    // them all.
    void SetSelectionStartTime(float t);
    void SetSelectionEndTime(float t);
    // The earliest start and the latest end of the selected sections; 0 with none selected.
    float GetSelectionStartTime() const;
    float GetSelectionEndTime() const;

    // Opens the editor window of the section's type, modally.
    void OpenSectionEditor(int section);

    // The editing behaviour behind the canvas: it takes the seven menu commands of the canvas
    // (_EditCopy_Action and the others) and their enabling, and the Script Replace dialog reads
    // its selection.
    TimelineEditor &editor() { return m_editor; }
    // The palette the gestures read their tool from; the shared palette window by default.
    void setToolPalette(ToolPalette &tools) { m_gestures.setTools(tools); }
    // The clock of the double click, for tests.
    void setClock(TimelineGestures::Clock clock) { m_gestures.setClock(std::move(clock)); }

signals:
    // A section to edit; -1 when none is.
    void EditSection(int section);
    void SelectionCleared();
    void PasteSections();
    void AddSectionToSelection();
    void DragSections();
    void SetStartTime(float time);
    void SetEndTime(float time);
    // An action that changed the selection is over; its events have all been raised.
    void selectionSettled();

protected:
    bool SectionIsSelected(int section) const { return m_editor.SectionIsSelected(section); }
    void RemoveSectionFromSelection(int section) { m_editor.RemoveSectionFromSelection(section); }
    // The rubber band from the press point to the current point: the sections it touches
    // become the selection, or are added to it while Shift is held.
    void SetSelectionSquare(double x1, double y1, double x2, double y2);
    float coordinate2layer(float y) const { return m_geometry.coordinate2layer(y); }

    // The modifier keys as they are now, not as an event reported them.
    virtual Qt::KeyboardModifiers keyboardModifiers() const;

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    TimelineSelection SelectedSections;

private:
    // The menu-enabling step of the canvas, run while it has the keyboard focus.
    void Event_EnableMenuItems();
    TimelineScene scene() const;
    void openSubdivide(int section);
    // Ends the gesture in progress, as a release where the mouse was last seen would.
    void endGesture();

    TimelineGeometry m_geometry;
    std::shared_ptr<classDemo> demo;
    // The canvas is drawn here, then shown in one step; it keeps what is not exposed.
    QImage doubleBuffer;
    // Where the canvas shows the markers that redrawChanges follows.
    QRegion m_drawnMarkers;
    // The revision of the section table when the canvas was last drawn, or asked to be drawn,
    // whole.
    std::uint64_t m_drawnRevision = 0;
    TimelinePainter m_painter;
    TimelineEditor m_editor { m_geometry, SelectedSections };
    SharedToolPalette m_sharedTools;
    TimelineGestures m_gestures { m_editor, m_sharedTools };
    // A gesture is in progress (its press came, its release not yet), last seen at this point.
    bool m_pressed = false;
    QPoint m_lastPoint;
};
