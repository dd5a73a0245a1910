/*
 * Draws the button's current face and swaps faces with the mouse: entering shows the over picture,
 * and leaving restores the selected or the normal one by the Selected flag. A left release emits
 * clicked with the button itself.
 */
#include "cnvTool.h"

#include "uikit/BundlePictures.h"

#include <QMouseEvent>
#include <QPainter>

cnvTool::cnvTool(QWidget *parent)
    : QWidget(parent)
{
    // Clicking a palette button leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // The plain faces, which the palette replaces on the buttons that stand for a tool.
    setPictures(icoButtonNormal(), icoButtonOver(), icoButtonSelected());
}

void cnvTool::setPictures(const QPixmap &normal, const QPixmap &over, const QPixmap &selected)
{
    icoNormal = normal;
    icoOver = over;
    icoSelected = selected;
    showFace(icoNormal);
}

void cnvTool::showFace(const QPixmap &face)
{
    m_face = face;
    update();
}

void cnvTool::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_face);
}

void cnvTool::enterEvent(QEnterEvent *)
{
    showFace(icoOver);
}

void cnvTool::leaveEvent(QEvent *)
{
    showFace(Selected ? icoSelected : icoNormal);
}

void cnvTool::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this button receive the release of that press, even when it ends
    // outside.
    event->accept();
}

void cnvTool::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The button is passed along so one slot can serve every button.
    emit clicked(this);
}
