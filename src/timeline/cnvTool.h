#pragma once

#include <QPixmap>
#include <QWidget>

// A button of the tool palette: it shows one of three pictures by its state (normal, mouse
// over, selected) and reports a click. It knows nothing of its tool: the palette tells the
// tool from the button's object name.
class cnvTool : public QWidget
{
    Q_OBJECT
public:
    explicit cnvTool(QWidget *parent = nullptr);

    bool Selected = false;
    QPixmap icoNormal;
    QPixmap icoOver;
    QPixmap icoSelected;

    // Gives the button its three faces, and shows the normal one.
    void setPictures(const QPixmap &normal, const QPixmap &over, const QPixmap &selected);
    // Makes the picture the button's face; nothing recomputes it from the mouse position.
    void showFace(const QPixmap &face);
    const QPixmap &face() const { return m_face; }

signals:
    // A press on the button followed by a release anywhere.
    void clicked(cnvTool *button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_face;
};
