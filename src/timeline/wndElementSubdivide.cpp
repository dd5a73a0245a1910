#include "wndElementSubdivide.h"

#include "editing/SectionEditors.h"
#include "editing/TimelineEditor.h"
#include "engine/engines.h"
#include "model/classDemo.h"
#include "platform/NumberText.h"
#include "platform/SharedInstance.h"
#include "ui_wndElementSubdivide.h"
#include "uikit/WindowLook.h"
#include "uikit/WindowPlacement.h"

#include <QApplication>

#include <limits>

wndElementSubdivide *wndElementSubdivide::instance()
{
    return SharedInstance<wndElementSubdivide>::get([] { return new wndElementSubdivide; });
}

wndElementSubdivide::wndElementSubdivide(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , ui(std::make_unique<Ui::wndElementSubdivide>())
{
    ui->setupUi(this);
    WindowLook::dressSurface(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size());

    connect(ui->btnOK, &QPushButton::clicked, this, &wndElementSubdivide::btnOK_Action);
    connect(ui->btnCancel, &QPushButton::clicked, this, &wndElementSubdivide::btnCancel_Action);
    connect(ui->btnDown, &QToolButton::clicked, this, &wndElementSubdivide::UpDownArrows1_Down);
    connect(ui->btnUp, &QToolButton::clicked, this, &wndElementSubdivide::UpDownArrows1_Up);
}

wndElementSubdivide::~wndElementSubdivide() = default;

void wndElementSubdivide::init(const std::shared_ptr<classDemo> &demo,
                               int section,
                               TimelineEditor *timeLine)
{
    m_demo = demo;
    m_watched = timeLine != nullptr;
    m_timeLine = timeLine;
    m_sectionID = demo->sections->GetID(section);
    // Placed when it opens; asked again while open, it stays where the user put it.
    if (!isVisible())
        WindowPlacement::centreOnScreen(*this, QApplication::activeWindow());
    show();
    raise();
}

int wndElementSubdivide::count() const
{
    return toInt32(Val(ui->lblElementsNum->text()));
}

void wndElementSubdivide::UpDownArrows1_Down()
{
    const int lower = count() - 1;
    if (lower > 1)
        ui->lblElementsNum->setText(CStr(lower));
}

void wndElementSubdivide::UpDownArrows1_Up()
{
    if (count() < std::numeric_limits<int>::max())
        ui->lblElementsNum->setText(CStr(count() + 1));
}

void wndElementSubdivide::btnCancel_Action()
{
    close();
}

void wndElementSubdivide::btnOK_Action()
{
    // The section is looked up by its ID: rows shift as sections are deleted meanwhile, and a
    // row must never name another section than the one the user chose.
    const std::shared_ptr<classDemo> demo = m_demo.lock();
    if (demo && !(m_watched && m_timeLine.isNull())) {
        const int row = int(demo->sections->IDs.indexOf(m_sectionID));
        if (row >= 0) {
            subdivide(*demo, row, count());
            // An editor of the section split closes; the timeline and the custom pane show the
            // pieces at once.
            SectionEditors::sectionsGone(*demo, SectionEditor::SectionsGone::Deleted);
            if (m_timeLine)
                emit m_timeLine->sectionsChanged();
        }
    }
    close();
}

void wndElementSubdivide::subdivide(classDemo &demo, int section, int pieces)
{
    classSections &sections = *demo.sections;
    const int type = sections.GetType(section);
    const int layer = sections.GetLayer(section);
    const float start = sections.GetStartTime(section);
    const float length = float(double(sections.GetEndTime(section) - start) / pieces);
    float pieceStart = start;
    float pieceEnd = start + length;
    for (int k = 1; k <= pieces; ++k) {
        const int piece = sections.Create(type, layer, pieceStart, pieceEnd);
        sections.CopyContents(section, piece);
        // The pieces are what the section was: a disabled one is split into disabled pieces.
        sections.SetVisibility(piece, sections.GetVisibility(section));
        engines::createSection(demo, piece);
        pieceStart = pieceEnd;
        pieceEnd = pieceStart + length;
    }
    demo.DeleteSection(section);
}
