#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <vector>

class PixelCanvas;
class QPainter;
class classSections;
class TimelineGeometry;
class TimelineSelection;

// Everything one frame of the timeline shows, gathered by the canvas from its project, the
// engine link and the clipboard just before it paints.
struct TimelineScene
{
    const TimelineGeometry *geometry = nullptr;
    const classSections *sections = nullptr;
    const TimelineSelection *selection = nullptr;
    float demoStartTime = 0.0f;
    float demoEndTime = 0.0f;
    // The engine's time marker is shown only for the project the engines play.
    bool showEngineTime = false;
    double engineTime = 0.0;
    // The paste-target markers are shown only while the clipboard holds sections.
    bool showPasteTarget = false;
    float pasteTime = 0.0f;
    int pasteLayer = 0;
};

// The bundle pictures the timeline draws; a null picture draws nothing.
struct TimelinePictures
{
    QPixmap lesszoom;
    QPixmap markergreen;
    QPixmap markerred;
    QPixmap markeryellowvertical;
    QPixmap markeryellowhorizontal;
};

// Paints the timeline: background, time ruler, section boxes, layer column, the project's
// start and end markers, the engine's time marker and the paste-target markers, in that order,
// within the part of the canvas that is exposed. Work is bounded by what can be seen: sections
// outside the exposed part, and sections wholly hidden under the boxes drawn on top of them,
// cost no drawing. It keeps the drawn label texts between frames, as they repeat from one
// frame to the next.
class TimelinePainter
{
public:
    TimelinePainter();

    // The text of a section's box: its type's name, or a custom section's element name.
    static QString sectionLabel(const classSections &sections, int section);
    // A ruler label: the time with at most that many decimals, without trailing zeros.
    static QString rulerText(double seconds, int decimals);
    // The decimals that tell neighbouring labelled ticks apart at a zoom: two at the usual
    // zooms, more once 25 pixels span less than a fiftieth of a second.
    static int rulerDecimals(float pixelsPerSecond);

    // A label of the ruler: the x of its tick and its text.
    struct RulerLabel
    {
        int x;
        QString text;
    };
    // The labels the ruler shows on a canvas of that width: each tells the time at its tick,
    // and a label that would run into the one shown before it is left out.
    QList<RulerLabel> rulerLabels(const TimelineGeometry &geometry, int width);

    void paint(QPainter &painter,
               int width,
               int height,
               const QRect &exposed,
               const TimelineScene &scene,
               const TimelinePictures &pictures);

    // Where the engine's time marker and the paste-target markers lie on a canvas of that
    // size: the parts of the picture that follow what changes without the timeline being told
    // (the engine's reports and the clipboard). Empty while none is shown.
    static QRegion followedMarkers(const TimelineScene &scene,
                                   const TimelinePictures &pictures,
                                   int width,
                                   int height);

private:
    struct Box
    {
        int section;
        int x, y;
        long long width;
    };
    struct LabelKey
    {
        QString text;
        int width;
        bool operator==(const LabelKey &other) const = default;
    };
    friend size_t qHash(const LabelKey &key, size_t seed) noexcept;

    void drawBackground(const PixelCanvas &canvas,
                        const TimelineScene &scene,
                        const TimelinePictures &pictures);
    void drawTimeRule(const PixelCanvas &canvas, const TimelineScene &scene);
    void drawEffects(const PixelCanvas &canvas, const TimelineScene &scene);
    void drawSection(const PixelCanvas &canvas, const TimelineScene &scene, const Box &box);
    void drawTrackRule(const PixelCanvas &canvas, const TimelineScene &scene);
    void drawMarker(const PixelCanvas &canvas, int x, const QColor &colour, const QPixmap &head);

    // The boxes that can be seen within the exposed part, lowest section index first.
    void collectVisibleBoxes(const TimelineScene &scene, const QRect &exposed);
    // Whether every pixel of a box is already hidden under the boxes of lower index on its
    // row; if not, the box is recorded as hiding what lies under it from now on.
    bool hideUnder(int row, long long x, long long width);

    // A text drawn once, then copied onto every frame that shows it: much cheaper than
    // laying out and drawing its glyphs each time. The offset leads from the text's
    // baseline origin to the picture's top-left corner.
    struct Label
    {
        QImage image;
        QPoint offset;
    };
    static Label renderLabel(const QString &text, const QFont &font, const QColor &ink);
    // A section's label, shortened to the width.
    const Label &label(const QString &text, int width);
    const Label &rulerLabel(const QString &text);

    int m_width = 0;
    int m_height = 0;
    QFont m_rulerFont;
    QFont m_sectionFont;
    int m_minLabelRoom = 0;
    QHash<LabelKey, Label> m_sectionLabels;
    QHash<QString, Label> m_rulerLabels;
    std::vector<Box> m_boxes;
    // Per layer row and canvas column, how many pixel rows at the top and at the bottom of
    // the row's boxes are still open: 0 when the column is hidden under a box already, 1 or 2
    // next to a box's rounded corners, 3 where no box lies.
    std::vector<std::uint8_t> m_open;
};
