#pragma once

#include "model/Color.h"

#include <QWidget>

// A colour swatch: shows one colour as a filled rectangle and lets the user change it with the
// colour picker. The colour fader editor keeps a section's start and end colours in two, the
// Loader Settings window the loading bar's colours. Owners hand colours in and out as three
// fractions from 0 to 1, the form the sections store, or as a project colour.
class ColorSelector : public QWidget
{
    Q_OBJECT
    // The three channels as text, the value that the window holding the swatch shows.
    Q_PROPERTY(QString channels READ channels USER true)
public:
    explicit ColorSelector(QWidget *parent = nullptr);

    // Each fraction times 255 becomes a channel; nothing is limited to 0..1, so 2 gives 510.
    void SetColor(float red, float green, float blue);
    void SetColor(Color c);
    // A channel divided by 255.
    float GetColorRed() const;
    float GetColorGreen() const;
    float GetColorBlue() const;
    Color GetColor() const;
    QString channels() const;

signals:
    // After every click on the swatch, once the picker has closed: the picked colour, or the
    // unchanged one when the user cancelled.
    void ColorChanged(Color c);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int Red = 0;
    int Green = 0;
    int Blue = 0;
};
