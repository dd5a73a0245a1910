#include "ClassCanvasPreview.h"

#include "uikit/OptionKey.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

ClassCanvasPreview::ClassCanvasPreview(QWidget *parent)
    : QWidget(parent)
{
    // The window sets the cursor by what lies under the mouse.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClassCanvasPreview::showPicture(const QImage &picture)
{
    setPicture(picture);
    refreshPicture();
}

void ClassCanvasPreview::refreshPicture()
{
    update();
}

void ClassCanvasPreview::clearPicture()
{
    showPicture(QImage());
}

void ClassCanvasPreview::setPicture(const QImage &picture)
{
    m_picture = picture;
}

int ClassCanvasPreview::getImageWidth() const
{
    return m_picture.isNull() ? -1 : m_picture.width();
}

int ClassCanvasPreview::getImageHeight() const
{
    return m_picture.isNull() ? -1 : m_picture.height();
}

int ClassCanvasPreview::getWidth() const
{
    return m_picture.isNull() ? 0 : m_picture.width();
}

int ClassCanvasPreview::getHeight() const
{
    return m_picture.isNull() ? 0 : m_picture.height();
}

// Only the exposed part is drawn, and converted for the screen as it is drawn, so a repaint costs
// the same whatever the picture's size.
// Transparent parts of the picture show the background.
void ClassCanvasPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, QColor::fromRgb(m_backgroundColor));
    if (!m_picture.isNull()) {
        const QRect shown = QRect(m_origin, m_picture.size()) & exposed;
        if (!shown.isEmpty())
            painter.drawImage(shown.topLeft(), m_picture, shown.translated(-m_origin));
    }
    // The window's overlay gets the painter as it was before the frame's pens.
    painter.save();
    drawFrame(painter);
    painter.restore();
    emit Refreshed(painter);
}

void ClassCanvasPreview::drawFrame(QPainter &painter) const
{
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(QColor(140, 140, 140));
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, bottom, 0, 0);
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(right, 1, right, bottom);
    painter.drawLine(1, bottom, right, bottom);
}

void ClassCanvasPreview::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || m_picture.isNull())
        return;
    const QPoint point = event->position().toPoint();
    if (isOptionKey(event->modifiers())) {
        dragPictureOut(point);
        return;
    }
    if (cursor().shape() == Qt::OpenHandCursor)
        setCursor(Qt::ClosedHandCursor);
    setDragStart(point.x(), point.y());
}

void ClassCanvasPreview::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (event->buttons() == Qt::NoButton) {
        emit MouseMove(point.x(), point.y());
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (cursor().shape() == Qt::ClosedHandCursor) {
        m_origin += point - m_dragStart;
        m_dragStart = point;
        refreshPicture();
    }
    emit MouseDrag(point.x(), point.y());
}

// Only the right and the bottom side are tested: a release left of or above the control
// gives the open hand too.
void ClassCanvasPreview::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const bool beyond = point.x() > width() || point.y() > height();
    setCursor(beyond ? Qt::ArrowCursor : Qt::OpenHandCursor);
}

void ClassCanvasPreview::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit MouseExit();
}

void ClassCanvasPreview::execDrag(QDrag &drag)
{
    drag.exec(Qt::CopyAction);
}

// The drag carries the picture as it was set; what it shows under the mouse is the picture
// scaled down to the control's size at most.
void ClassCanvasPreview::dragPictureOut(QPoint press)
{
    auto *data = new QMimeData;
    data->setImageData(m_picture);
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    QImage shown = m_picture;
    if (shown.width() > width() || shown.height() > height())
        shown = shown.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    drag->setPixmap(QPixmap::fromImage(shown));
    drag->setHotSpot(
        QPoint(qBound(0, press.x(), shown.width() - 1), qBound(0, press.y(), shown.height() - 1)));
    execDrag(*drag);
}
