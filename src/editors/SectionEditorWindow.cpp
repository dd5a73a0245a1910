#include "SectionEditorWindow.h"

#include "engine/engines.h"
#include "model/classDemo.h"
#include "uikit/FocusedWheel.h"
#include "uikit/WindowLook.h"
#include "uikit/WindowPlacement.h"

#include <QApplication>

SectionEditorWindow::SectionEditorWindow(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowMinimizeButtonHint)
    , UnconfirmedValues(static_cast<QDialog &>(*this))
{
    // Modal from the first show on: a window shown before it became modal stays modeless.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    WindowLook::dressSurface(*this);
}

QWidget *SectionEditorWindow::frontWindow()
{
    return QApplication::activeWindow();
}

void SectionEditorWindow::ShowModal()
{
    exec();
}

void SectionEditorWindow::sectionsGone(SectionsGone how)
{
    // After a read anew an ID may name another section: the section is gone whatever it finds.
    if (how == SectionsGone::TableReadAnew)
        m_section.forget();
    sectionRow();
}

void SectionEditorWindow::keep(std::shared_ptr<classDemo> project, int row)
{
    demo = std::move(project);
    m_section = HeldSection(demo->sections, row);
}

std::optional<int> SectionEditorWindow::sectionRow()
{
    const std::optional<int> row = m_section.find(demo->sections);
    if (!row) {
        // Gone for good: a table that took its place later holds other sections.
        m_section.forget();
        close();
    }
    return row;
}

classSections &SectionEditorWindow::sections() const
{
    return *demo->sections;
}

void SectionEditorWindow::updateInEngines(int row)
{
    engines::updateSection(*demo, row);
    valuesConfirmed(*demo);
}

void SectionEditorWindow::showCentred()
{
    WindowPlacement::centreOnScreen(*this, parentWidget());
    show();
    valuesConfirmed(*demo);
}

void SectionEditorWindow::showEvent(QShowEvent *event)
{
    // The editor has made all its controls by its first show.
    if (!m_shown) {
        m_shown = true;
        new FocusedWheel(this);
    }
    QDialog::showEvent(event);
}
