/*
 * Holds a colour as three integer channels. Fractions become channels by multiplying by 255, and
 * channels become fractions by dividing by 255. The press only claims the mouse; the release opens
 * the picker, stores whatever was picked, and emits ColorChanged every time.
 */
#include "ColorSelector.h"

#include "platform/Dialogs.h"
#include "platform/NumberText.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

float fraction(int channel)
{
    // 255 gives 1.0; 128 gives about 0.502.
    return float(double(channel) / 255.0);
}

int channel(float fraction)
{
    // 0.5 gives whatever integer toInt32 makes of 127.5.
    return toInt32(double(fraction) * 255.0);
}

} // namespace

ColorSelector::ColorSelector(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ColorSelector::SetColor(float red, float green, float blue)
{
    Red = channel(red);
    Green = channel(green);
    Blue = channel(blue);
    update();
}

void ColorSelector::SetColor(Color c)
{
    Red = redOf(c);
    Green = greenOf(c);
    Blue = blueOf(c);
    update();
}

float ColorSelector::GetColorRed() const
{
    return fraction(Red);
}

float ColorSelector::GetColorGreen() const
{
    return fraction(Green);
}

float ColorSelector::GetColorBlue() const
{
    return fraction(Blue);
}

Color ColorSelector::GetColor() const
{
    return RGB(Red, Green, Blue);
}

QString ColorSelector::channels() const
{
    return QStringLiteral("%1 %2 %3").arg(Red).arg(Green).arg(Blue);
}

void ColorSelector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(GetColor()));
}

void ColorSelector::mousePressEvent(QMouseEvent *event)
{
    // Taking the press makes the release come here wherever the mouse is let go.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ColorSelector::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Color c = GetColor();
    // Cancelling the picker leaves c as it was, but ColorChanged is still emitted below.
    if (const auto chosen = Dialogs::current().chooseColor(QStringLiteral("Select a Color"), c)) {
        c = *chosen;
        Red = redOf(c);
        Green = greenOf(c);
        Blue = blueOf(c);
        // repaint draws the new colour at once, before the signal goes out.
        repaint();
    }
    emit ColorChanged(c);
}
