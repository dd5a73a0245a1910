#pragma once

#include "model/Color.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

class QDrag;

// Shows one picture at its natural size over a solid background inside a thin two-tone frame,
// pans it when dragged with the open hand and drags it out with the Option key held. Each
// repaint draws background, picture and frame and then raises Refreshed with its painter, so
// that the window holding it (the Loader Settings window) draws over them in the same pass.
// The control's cursor is the mode of the mouse: only the closed hand pans.
class ClassCanvasPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ClassCanvasPreview(QWidget *parent = nullptr);

    // setPicture, then refreshPicture; a null picture empties the preview.
    void showPicture(const QImage &picture);
    // Schedules the repaint of background, picture, frame and the window's overlay.
    void refreshPicture();
    void clearPicture();
    // Keeps the picture for the next repaint; the origin and the drag start stay as they are.
    void setPicture(const QImage &picture);

    // The picture's size; -1 without a picture.
    int getImageWidth() const;
    int getImageHeight() const;
    // The picture's size; 0 without a picture.
    int getWidth() const;
    int getHeight() const;

    // Where the picture's top-left corner is drawn, in the control's pixels; no limits.
    QPoint getOrigin() const { return m_origin; }
    void setOrigin(int x, int y) { m_origin = QPoint(x, y); }
    // The mouse point of the press or of the last drag step.
    QPoint getDragStart() const { return m_dragStart; }
    void setDragStart(int x, int y) { m_dragStart = QPoint(x, y); }
    // The colour of the next repaint's background.
    Color getBackgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(Color color) { m_backgroundColor = color; }

signals:
    // At the end of every repaint, to draw above the picture and the frame.
    void Refreshed(QPainter &painter);
    // At the end of every drag step with the left button held, whatever the cursor.
    void MouseDrag(int x, int y);
    // The mouse moved over the control with no button held.
    void MouseMove(int x, int y);
    void MouseExit();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // Runs the drag of the picture out of the control; tests look at it here, since a drag
    // offscreen ends at once.
    virtual void execDrag(QDrag &drag);

private:
    void drawFrame(QPainter &painter) const;
    void dragPictureOut(QPoint press);

    // The caller's picture itself, shared: a picture is held once, however large.
    QImage m_picture;
    Color m_backgroundColor = 0;
    QPoint m_dragStart;
    QPoint m_origin;
};
