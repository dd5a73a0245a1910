#include "SectionEditorWindow.h"

#include "engine/engines.h"
#include "model/classDemo.h"

#include <QApplication>
#include <QScreen>

SectionEditorWindow::SectionEditorWindow(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowMinimizeButtonHint)
{
    // Modal from the first show on: a window shown before it became modal stays modeless.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls are placed for Helvetica's metrics at 12 pixels.
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPixelSize(12);
    setFont(helvetica);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xF3, 0xF3, 0xF3));
    setPalette(colours);
}

QWidget *SectionEditorWindow::frontWindow()
{
    return QApplication::activeWindow();
}

void SectionEditorWindow::ShowModal()
{
    exec();
}

void SectionEditorWindow::keep(std::shared_ptr<classDemo> project, int row)
{
    demo = std::move(project);
    section = row;
}

classSections &SectionEditorWindow::sections() const
{
    return *demo->sections;
}

void SectionEditorWindow::updateInEngines() const
{
    engines::updateSection(*demo, section);
}

void SectionEditorWindow::showCentred()
{
    const QWidget *owner = parentWidget();
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    show();
}
