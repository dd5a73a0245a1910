#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace WindowPlacement {

namespace {

bool framed(Qt::WindowFlags flags)
{
    const Qt::WindowType type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    return !(flags & Qt::FramelessWindowHint) && type != Qt::SplashScreen && type != Qt::Popup
        && type != Qt::ToolTip;
}

// The window manager puts a window's frame around it once it is shown; before that, the frame
// of a window already on screen is the best guess.
QMargins frameOf(const QWidget &window)
{
    if (!framed(window.windowFlags()))
        return {};
    if (const QWindow *own = window.windowHandle(); own && !own->frameMargins().isNull())
        return own->frameMargins();
    for (const QWindow *shown : QGuiApplication::topLevelWindows()) {
        if (shown->isVisible() && framed(shown->flags()) && !shown->frameMargins().isNull())
            return shown->frameMargins();
    }
    return {};
}

} // namespace

void showInFront(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

void centreOnScreen(QWidget &window, const QWidget *near)
{
    // The position of a window is that of its frame.
    if (const QScreen *screen = near ? near->screen() : QGuiApplication::primaryScreen())
        window.move(centredFrame(screen->availableGeometry(), window.size(), frameOf(window)));
}

QPoint centredFrame(const QRect &area, QSize content, const QMargins &frame)
{
    const QSize outer = content.grownBy(frame);
    return area.topLeft()
        + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
}

} // namespace WindowPlacement
