#include "classTimeline.h"

#include "CopyPaste.h"
#include "PixelCanvas.h"
#include "TimelineHitTest.h"
#include "app/BundlePictures.h"
#include "engine/classEngine.h"
#include "engine/engines.h"
#include "model/Files.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"

#include <QGuiApplication>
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

} // namespace

classTimeline::classTimeline(QWidget *parent)
    : QWidget(parent)
{
    // Every pixel is painted, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

classTimeline::~classTimeline() = default;

void classTimeline::init(std::shared_ptr<classDemo> project)
{
    m_geometry.resetHorizontal();
    XdragStart = -1;
    YdragStart = -1;
    demo = std::move(project);
    RedrawAll();
}

void classTimeline::RedrawAll()
{
    // The rubber band is drawn on one frame only, as on the picture it was drawn into.
    m_band.reset();
    update();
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
    if (demo && SelectedSections.add(section, *demo->sections))
        emit AddSectionToSelection();
}

void classTimeline::ClearSelection()
{
    SelectedSections.clear();
    emit SelectionCleared();
    emit EditSection(-1);
}

bool classTimeline::_EditSelectAll_Action()
{
    if (!demo)
        return false;
    ClearSelection();
    for (int section = 0; section < demo->sections->Count(); ++section)
        AddSectionToSelection(section);
    Files::AddUndoAction();
    update();
    return false;
}

void classTimeline::SetSelectionStartTime(float t)
{
    if (!demo)
        return;
    engines::setSectionStartTime(SelectedSections.setStartTime(*demo->sections, t), t);
    update();
}

void classTimeline::SetSelectionEndTime(float t)
{
    if (!demo)
        return;
    engines::setSectionEndTime(SelectedSections.setEndTime(*demo->sections, t), t);
    update();
}

float classTimeline::GetSelectionStartTime() const
{
    return demo ? SelectedSections.startTime(*demo->sections) : 0.0f;
}

float classTimeline::GetSelectionEndTime() const
{
    return demo ? SelectedSections.endTime(*demo->sections) : 0.0f;
}

void classTimeline::SetSelectionSquare(double x1, double y1, double x2, double y2)
{
    if (!demo)
        return;
    const TimelineSelection::Band band = TimelineSelection::clampBand(x1, y1, x2, y2);
    const QList<int> inBand = TimelineSelection::sectionsInBand(m_geometry, *demo->sections, band);
    if (!(keyboardModifiers() & Qt::ShiftModifier))
        ClearSelection();
    for (int section : inBand)
        AddSectionToSelection(section);
    update();
    m_band = band;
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
    scene.selection = &SelectedSections;
    scene.demoStartTime = demo->demoStartTime;
    scene.demoEndTime = demo->demoEndTime;
    // Only the project the engines play shows the engine's time.
    const FolderItem dataFolder = demo->GetDataFolder();
    const engines::EngineList &list = engines::EnginesList();
    if (!dataFolder.isNull() && dataFolder.exists() && dataFolder.name() == QLatin1String("data")
        && engines::mainEngine < list.size()) {
        scene.showEngineTime = true;
        scene.engineTime = list.at(engines::mainEngine)->runTime;
    }
    scene.showPasteTarget = CopyPaste::Count() > 0;
    scene.pasteTime = inUseTime;
    scene.pasteLayer = inUseLayer;
    return scene;
}

void classTimeline::paintEvent(QPaintEvent *)
{
    if (!demo) {
        // Nothing to show yet, but the canvas erases nothing itself.
        QPainter(this).fillRect(rect(), palette().window());
        return;
    }
    if (doubleBuffer.size() != size())
        doubleBuffer = QImage(size(), QImage::Format_RGB32);
    if (doubleBuffer.isNull())
        return;
    {
        QPainter painter(&doubleBuffer);
        m_painter.paint(painter, width(), height(), scene(), bundlePictures());
        if (m_band) {
            const PixelCanvas canvas(painter, width(), height());
            const long long x1 = toInt32(m_band->x1), x2 = toInt32(m_band->x2);
            const long long y1 = toInt32(m_band->y1), y2 = toInt32(m_band->y2);
            canvas.frame(std::min(x1, x2),
                         std::min(y1, y2),
                         std::abs(x2 - x1) + 1,
                         std::abs(y2 - y1) + 1,
                         BandInk);
        }
    }
    QPainter(this).drawImage(0, 0, doubleBuffer);
}
