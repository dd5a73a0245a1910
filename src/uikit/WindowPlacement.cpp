#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

void showInFront(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

void centreOnScreen(QWidget &window, const QWidget *near)
{
    if (const QScreen *screen = near ? near->screen() : QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace WindowPlacement
