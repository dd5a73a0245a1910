#include "classTimeline.h"

#include "PixelCanvas.h"
#include "editing/CopyPaste.h"
#include "editing/TimelineHitTest.h"
#include "engine/engines.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "uikit/BundlePictures.h"
#include "uikit/MenuRouter.h"
#include "uikit/OptionKey.h"
#include "uikit/mnuMain.h"

#include "wndElementSubdivide.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor BandInk(0, 0, 0);

TimelinePictures bundlePictures()
{
    return {
        lesszoom(), markergreen(), markerred(), markeryellowvertical(), markeryellowhorizontal()
    };
}

GestureKeys keysOf(Qt::KeyboardModifiers modifiers)
{
    return { modifiers.testFlag(Qt::ShiftModifier), isOptionKey(modifiers) };
}

} // namespace

classTimeline::classTimeline(QWidget *parent)
    : QWidget(parent)
{
    // Every pixel is painted, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);

    connect(&m_editor, &TimelineEditor::repaintRequested, this, qOverload<>(&QWidget::update));
    // A custom section's box shows its name, which may have changed.
    connect(&m_editor, &TimelineEditor::sectionsChanged, this, qOverload<>(&QWidget::update));
    connect(&m_editor, &TimelineEditor::EditSection, this, &classTimeline::EditSection);
    connect(&m_editor, &TimelineEditor::SelectionCleared, this, &classTimeline::SelectionCleared);
    connect(&m_editor, &TimelineEditor::PasteSections, this, &classTimeline::PasteSections);
    connect(&m_editor,
            &TimelineEditor::SectionAddedToSelection,
            this,
            qOverload<>(&classTimeline::AddSectionToSelection));
    connect(&m_editor, &TimelineEditor::DragSections, this, &classTimeline::DragSections);
    connect(&m_editor, &TimelineEditor::SetStartTime, this, &classTimeline::SetStartTime);
    connect(&m_editor, &TimelineEditor::SetEndTime, this, &classTimeline::SetEndTime);
    connect(&m_editor, &TimelineEditor::selectionSettled, this, &classTimeline::selectionSettled);
    connect(&m_editor, &TimelineEditor::subdivideRequested, this, &classTimeline::openSubdivide);

    // The menu bar offers these items to the canvas first while it has the keyboard focus.
    MenuRouter &router = MenuRouter::instance();
    router.bind(
        this,
        &m_editor,
        { { "ElementsSubdivide", &TimelineEditor::_ElementsSubdivide_Action },
          { "EditSelectAll", &TimelineEditor::_EditSelectAll_Action },
          { "ElementsBringStarttoMarker", &TimelineEditor::_ElementsBringStarttoMarker_Action },
          { "ElementsBringEndtoMarker", &TimelineEditor::_ElementsBringEndtoMarker_Action },
          { "ElementsToggleEnable", &TimelineEditor::_ElementsToggleEnable_Action },
          { "EditCopy", &TimelineEditor::_EditCopy_Action },
          { "EditPaste", &TimelineEditor::_EditPaste_Action } });
    router.bindEnablingStep(this, [this] { Event_EnableMenuItems(); });
}

classTimeline::~classTimeline() = default;

void classTimeline::init(std::shared_ptr<classDemo> project)
{
    m_geometry.resetHorizontal();
    demo = std::move(project);
    m_editor.setDemo(demo);
    RedrawAll();
}

void classTimeline::RedrawAll()
{
    update();
}

void classTimeline::redrawChanges()
{
    if (!demo)
        return;
    if (demo->sections->revision() != m_drawnRevision) {
        m_drawnRevision = demo->sections->revision();
        update();
        return;
    }
    const QRegion markers
        = TimelinePainter::followedMarkers(scene(), bundlePictures(), width(), height());
    if (markers != m_drawnMarkers)
        update(markers.united(m_drawnMarkers));
}

int classTimeline::getClickedItem(int x, int y) const
{
    if (!demo)
        return TimelineHitTest::Empty;
    return TimelineHitTest::getClickedItem(
        m_geometry, demo->demoStartTime, demo->demoEndTime, *demo->sections, x, y);
}

void classTimeline::AddSectionToSelection(int section)
{
    if (demo)
        m_editor.AddSectionToSelection(section);
}

void classTimeline::ClearSelection()
{
    m_editor.ClearSelection();
}

void classTimeline::SetSelectionStartTime(float t)
{
    if (demo)
        m_editor.SetSelectionStartTime(t);
}

void classTimeline::SetSelectionEndTime(float t)
{
    if (demo)
        m_editor.SetSelectionEndTime(t);
}

float classTimeline::GetSelectionStartTime() const
{
    return demo ? m_editor.GetSelectionStartTime() : 0.0f;
}

float classTimeline::GetSelectionEndTime() const
{
    return demo ? m_editor.GetSelectionEndTime() : 0.0f;
}

void classTimeline::SetSelectionSquare(double x1, double y1, double x2, double y2)
{
    if (demo)
        m_editor.SetSelectionSquare(
            x1, y1, x2, y2, keyboardModifiers().testFlag(Qt::ShiftModifier));
}

Qt::KeyboardModifiers classTimeline::keyboardModifiers() const
{
    return QGuiApplication::queryKeyboardModifiers();
}

TimelineScene classTimeline::scene() const
{
    TimelineScene scene;
    scene.geometry = &m_geometry;
    scene.sections = demo->sections.get();
    scene.selection = &m_editor.selection();
    scene.demoStartTime = demo->demoStartTime;
    scene.demoEndTime = demo->demoEndTime;
    // Only the project the engines play shows the engine's time.
    if (engines::holdsActiveDataFolder(*demo) && demo->GetDataFolder().exists()) {
        if (const std::optional<double> runTime = engines::mainEngineRunTime()) {
            scene.showEngineTime = true;
            scene.engineTime = *runTime;
        }
    }
    scene.showPasteTarget = CopyPaste::Count() > 0;
    scene.pasteTime = m_editor.inUseTime();
    scene.pasteLayer = m_editor.inUseLayer();
    return scene;
}

void classTimeline::paintEvent(QPaintEvent *event)
{
    if (!demo) {
        // Nothing to show yet, but the canvas erases nothing itself.
        QPainter(this).fillRect(rect(), palette().window());
        return;
    }
    QRect exposed = event->rect();
    if (doubleBuffer.size() != size()) {
        // A new picture holds nothing yet: it is drawn whole.
        doubleBuffer = QImage(size(), QImage::Format_RGB32);
        exposed = rect();
    }
    if (doubleBuffer.isNull())
        return;
    // A whole paint, as after an edit on the canvas, leaves nothing for the next tick to redraw.
    if (visibleRegion().subtracted(event->region()).isEmpty())
        m_drawnRevision = demo->sections->revision();
    {
        const TimelineScene shown = scene();
        const TimelinePictures pictures = bundlePictures();
        QPainter painter(&doubleBuffer);
        m_painter.paint(painter, width(), height(), exposed, shown, pictures);
        // Markers outside the exposed part stay as they were drawn before.
        m_drawnMarkers = m_drawnMarkers.subtracted(exposed).united(
            TimelinePainter::followedMarkers(shown, pictures, width(), height())
                .intersected(exposed));
        if (const std::optional<TimelineSelection::Band> &band = m_editor.band()) {
            const PixelCanvas canvas(painter, width(), height(), exposed);
            const long long x1 = toInt32(band->x1), x2 = toInt32(band->x2);
            const long long y1 = toInt32(band->y1), y2 = toInt32(band->y2);
            canvas.frame(std::min(x1, x2),
                         std::min(y1, y2),
                         std::abs(x2 - x1) + 1,
                         std::abs(y2 - y1) + 1,
                         BandInk);
        }
    }
    QPainter(this).drawImage(exposed.topLeft(), doubleBuffer, exposed);
}

// A gesture belongs to the left button; Qt reports the second press of a double click as its
// own event, which starts a gesture like any press (the release recognises double clicks).
void classTimeline::mousePressEvent(QMouseEvent *event)
{
    if (!demo || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A gesture whose release never came (the grab was lost) is ended where it was last seen,
    // so that it leaves the table and the engines as a release would.
    endGesture();
    m_pressed = true;
    m_lastPoint = event->position().toPoint();
    m_gestures.Event_MouseDown(m_lastPoint.x(), m_lastPoint.y(), keysOf(event->modifiers()));
}

// Qt reports the second press of a double click as a press followed by this event; the
// release tells double clicks apart itself, so only a double click without its press counts.
void classTimeline::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_pressed)
        mousePressEvent(event);
}

void classTimeline::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_lastPoint = event->position().toPoint();
    m_gestures.Event_MouseDrag(m_lastPoint.x(), m_lastPoint.y(), keysOf(event->modifiers()));
}

void classTimeline::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    const QPoint p = event->position().toPoint();
    m_gestures.Event_MouseUp(p.x(), p.y(), keysOf(event->modifiers()));
}

void classTimeline::endGesture()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    m_gestures.Event_MouseUp(m_lastPoint.x(), m_lastPoint.y(), {});
}

bool classTimeline::event(QEvent *event)
{
    // A key pressed while the button is held ends the gesture first, as letting go there
    // would: what the key does (delete, paste, select all, undo, a menu's shortcut) then acts
    // on settled sections instead of being undone by the next move, and the engines hear the
    // gesture's outcome before the key's. The rest of the press does nothing. The modifier
    // keys steer the gesture instead. Shortcuts reach the canvas first as ShortcutOverride.
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
            break;
        default:
            endGesture();
        }
    }
    return QWidget::event(event);
}

void classTimeline::keyPressEvent(QKeyEvent *event)
{
    if (!demo) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QString key = event->key() == Qt::Key_Backspace ? QStringLiteral("\b") : event->text();
    m_editor.Event_KeyDown(key);
}

void classTimeline::Event_EnableMenuItems()
{
    m_editor.Event_EnableMenuItems([](const QString &name, bool enabled) {
        // An item is only ever enabled where its command exists; a menu has no command.
        QAction *item = mnuMain::instance().item(name);
        const bool isMenu = name == QLatin1String("ElementsMenu");
        item->setEnabled(enabled && (isMenu || MenuRouter::instance().isBound(name)));
    });
}

void classTimeline::OpenSectionEditor(int section)
{
    m_editor.OpenSectionEditor(section);
}

void classTimeline::openSubdivide(int section)
{
    wndElementSubdivide::instance()->init(demo, section, &m_editor);
}
