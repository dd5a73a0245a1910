/*
 * Builds one review image from the picture files already written to a folder. Each file of the
 * picture set is read back and drawn five times enlarged in a six-column grid, labelled with its
 * name and size. The splash is the exception and is drawn at real size below the grid. Under the
 * grid sit a mock-up of the timeline's ruler corner, assembled from the zoom and marker files, and
 * the tool buttons laid out as a palette at twice their size. All placement comes from fixed
 * constants.
 */
#include "ContactSheet.h"

#include "PictureSet.h"

#include <QDir>
#include <QFont>
#include <QPainter>

namespace {

const int zoom = 5;
// Each cell fits a 32 x 25 picture enlarged five times plus its label: 160 + 24 = 184 wide, 125 +
// 34 = 159 high.
const int cellWidth = 32 * zoom + 24;
const int cellHeight = 25 * zoom + 34;
const int columns = 6;

// Turns pure white pixels fully transparent, so marker files drawn on white show the ruler beneath
// them; any other colour is kept as it is.
QImage whiteRemoved(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            if (result.pixel(x, y) == qRgb(255, 255, 255))
                result.setPixel(x, y, qRgba(0, 0, 0, 0));
    return result;
}

// The ruler and layer column of the timeline, in its colours, with the zoom corner and the
// marker heads where the timeline draws them, at five times their size.
QImage timelineCorner(const QString &folder)
{
    const QDir dir(folder);
    // Drawn at real size, 160 x 48, with a 16-pixel ruler row along the top right and a 16-pixel
    // layer column down the left, then enlarged at the end.
    QImage strip(160, 48, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    p.fillRect(16, 0, 144, 16, QColor(240, 240, 240));
    p.setPen(QColor(175, 175, 175));
    p.drawRect(16, 0, 143, 15);
    p.fillRect(0, 16, 16, 32, QColor(200, 200, 200));
    p.drawRect(0, 16, 15, 31);
    p.setPen(QColor(220, 220, 220));
    p.drawLine(16, 32, 160, 32);
    // The zoom-out button fills the 16 x 16 corner where the ruler row and the layer column meet.
    p.drawImage(0, 0, QImage(dir.filePath(QStringLiteral("less zoom.bmp"))));
    const struct
    {
        const char *file;
        QColor line;
        int x;
    } markers[] = {
        { "markergreen.tiff", QColor(0, 102, 0), 40 },
        { "markerred.tiff", QColor(102, 0, 0), 80 },
        { "markeryellowvertical.tiff", QColor(), 120 },
    };
    for (const auto &m : markers) {
        // The yellow entry has an invalid QColor, so it gets a head but no line.
        if (m.line.isValid()) {
            p.setPen(m.line);
            p.drawLine(m.x, 0, m.x, 48);
        }
        // Shifted left by 5 so the point, at column 5 of the 11-wide head, lands on the line at x.
        p.drawImage(m.x - 5, 5, whiteRemoved(QImage(dir.filePath(QString::fromLatin1(m.file)))));
    }
    // The right-pointing yellow head goes in the layer column, just below the ruler row.
    p.drawImage(3,
                32 + 2,
                whiteRemoved(QImage(dir.filePath(QStringLiteral("markeryellowhorizontal.tiff")))));
    p.end();
    // The default fast transformation keeps each pixel as a hard 5 x 5 block, giving 800 x 240.
    return strip.scaled(strip.size() * zoom);
}

QImage palette(const QString &folder)
{
    const QDir dir(folder);
    const char *tools[] = { "Pointer", "Delete",  "ColorFade", "Sound",  "Background",
                            "Camera",  "3Dimage", "Hand",      "2Dimage" };
    const char *states[] = { "Normal", "Over", "Selected" };
    // Three state columns of 34 and nine tool rows of 27, each holding a 32 x 25 button with a
    // 2-pixel gap, plus margins: 108 x 249.
    QImage image(3 * 34 + 6, 9 * 27 + 6, QImage::Format_RGB32);
    image.fill(QColor(0xec, 0xec, 0xec));
    QPainter p(&image);
    // Rows follow `tools` and columns follow `states`; the file names are built with the same
    // pattern PictureSet uses.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawImage(4 + column * 34,
                        4 + row * 27,
                        QImage(dir.filePath(
                            QStringLiteral("%1 (%2).bmp").arg(tools[row], states[column]))));
    p.end();
    return image;
}

} // namespace

QImage contactSheet(const QString &folder)
{
    const QList<PictureFile> set = pictureSet();
    // The splash is left out of the count, so 40 files give 39 grid pictures: (39 + 5) / 6 = 7
    // rows.
    const int rows = (int(set.size()) - 1 + columns - 1) / columns; // the splash has its own place
    const QImage corner = timelineCorner(folder);
    const QImage tools = palette(folder);
    const int gridHeight = rows * cellHeight;
    const int width = columns * cellWidth + 40;
    // Below the grid come 20 pixels, the corner strip, 20 more pixels, the 480-high splash and 20
    // pixels of margin.
    const int height = gridHeight + corner.height() + 40 + 480 + 40;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x9a, 0xa0, 0xa8));
    QPainter p(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    const QDir dir(folder);
    int index = 0;
    for (const PictureFile &picture : set) {
        const QImage image(dir.filePath(picture.fileName));
        // The splash does not advance `index`, so the grid has no hole where it falls in the list.
        if (picture.fileName == QStringLiteral("loading.bmp")) {
            p.drawImage(20, gridHeight + corner.height() + 40, image);
            continue;
        }
        // For example, index 7 goes to column 1, row 1: x = 20 + 184 = 204, y = 10 + 159 = 169.
        const int x = 20 + (index % columns) * cellWidth, y = 10 + (index / columns) * cellHeight;
        p.setPen(Qt::black);
        p.drawText(x,
                   y + 10,
                   QStringLiteral("%1  %2x%3")
                       .arg(picture.fileName)
                       .arg(image.width())
                       .arg(image.height()));
        // The enlarged picture starts below the 16-pixel label band.
        p.drawImage(x, y + 16, image.scaled(image.size() * zoom));
        ++index;
    }
    p.drawImage(20, gridHeight + 20, corner);
    // The splash spans x 20 to 660, so the palette starts 40 pixels to its right, at x 700,
    // enlarged to twice its size.
    p.drawImage(20 + 660 + 20, gridHeight + corner.height() + 40, tools.scaled(tools.size() * 2));
    return sheet;
}
