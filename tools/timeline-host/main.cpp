#include "engine/engines.h"
#include "model/classDemo.h"
#include "timeline/classTimeline.h"
#include "timeline/wndTools.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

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
    sections.SetVisibility(7, false);
    engines::init(demo);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Timeline"));
    auto *layout = new QVBoxLayout(&window);
    auto *status = new QLabel(&window);
    auto *timeline = new classTimeline(&window);
    layout->addWidget(timeline, 1);
    layout->addWidget(status);
    const auto showSelection = [timeline, status] {
        status->setText(timeline->GetNumSelectedSections() == 0
                            ? QStringLiteral("Selection: -")
                            : QStringLiteral("Selection: %1 sections, %2 s to %3 s")
                                  .arg(timeline->GetNumSelectedSections())
                                  .arg(timeline->GetSelectionStartTime())
                                  .arg(timeline->GetSelectionEndTime()));
    };
    QObject::connect(timeline, &classTimeline::SelectionCleared, status, showSelection);
    QObject::connect(
        timeline, qOverload<>(&classTimeline::AddSectionToSelection), status, showSelection);
    QObject::connect(timeline, &classTimeline::DragSections, status, showSelection);
    timeline->init(demo);
    window.resize(820, 280);
    window.move(140, 20);
    window.show();
    wndTools::instance()->move(20, 20);
    timeline->setFocus();
    return app.exec();
}
