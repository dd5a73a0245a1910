#include "AssetEditorWindow.h"

#include "uikit/MenuRouter.h"
#include "uikit/WindowLook.h"
#include "uikit/WindowPlacement.h"
#include "uikit/mnuMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

AssetEditorWindow::AssetEditorWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMenuBar(mnuMain::instance().buildMenuBar(this));
    MenuRouter::instance().bind(
        this, this, { { "FileClose", &AssetEditorWindow::_FileClose_Action } });
}

AssetEditorWindow::~AssetEditorWindow() = default;

void AssetEditorWindow::dress(QSize content,
                              QSize minimum,
                              QColor ground,
                              QPushButton *defaultButton,
                              QPushButton *cancelButton)
{
    QWidget *surface = centralWidget();
    WindowLook::dressSurface(*surface, ground);
    surface->resize(content);
    const int bar = menuBar()->sizeHint().height();
    setMinimumSize(minimum.width(), minimum.height() + bar);
    resize(content.width(), content.height() + bar);
    // In the middle of the screen of the window in front, as the other windows open.
    WindowPlacement::centreOnScreen(*this, QApplication::activeWindow());
    m_defaultButton = defaultButton;
    m_cancelButton = cancelButton;
}

void AssetEditorWindow::disconnectControls()
{
    for (const QObject *control : findChildren<QObject *>())
        disconnect(control, nullptr, this, nullptr);
}

// A main window has no default or cancel button of its own: the keys that no control took
// press them here.
void AssetEditorWindow::keyPressEvent(QKeyEvent *event)
{
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QPushButton *button = returnKey                             ? m_defaultButton
        : event->key() == Qt::Key_Escape && !event->modifiers() ? m_cancelButton
                                                                : nullptr;
    if (!button) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (button->isEnabled())
        button->click();
    event->accept();
}

bool AssetEditorWindow::_FileClose_Action()
{
    close();
    return false;
}
