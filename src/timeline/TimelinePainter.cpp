#include "TimelinePainter.h"

#include "PixelCanvas.h"
#include "editing/TimelineGeometry.h"
#include "editing/TimelineSelection.h"
#include "model/classSections.h"
#include "platform/NumberText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QColor ProjectTime(255, 255, 255);
const QColor OutsideProject(238, 238, 238);
const QColor RulerBackground(240, 240, 240);
const QColor RuleFrame(175, 175, 175);
const QColor RulerInk(0, 0, 0);
const QColor GridLine(220, 220, 220);
const QColor LayerColumn(200, 200, 200);
const QColor ProjectMarker(0, 102, 0);
const QColor EngineMarker(102, 0, 0);
const QColor LabelInk(255, 255, 255);

struct BoxColours
{
    QColor fill;
    QColor frame;
};

const BoxColours &boxColours(bool selected, bool enabled)
{
    static const BoxColours colours[2][2] = {
        { { QColor(50, 50, 100), QColor(150, 0, 0) },
          { QColor(100, 100, 100), QColor(200, 200, 200) } },
        { { QColor(50, 25, 25), QColor(128, 0, 0) }, { QColor(100, 25, 25), QColor(255, 0, 0) } },
    };
    return colours[selected][enabled];
}

QString builtInLabel(int type)
{
    switch (type) {
    case classSections::ColorFader:
        return QStringLiteral("Color Fader");
    case classSections::Sound:
        return QStringLiteral("Sound");
    case classSections::Background:
        return QStringLiteral("Background");
    case classSections::Camera:
        return QStringLiteral("Camera");
    case classSections::Image3D:
        return QStringLiteral("3D image");
    case classSections::Custom:
        return QStringLiteral("Custom");
    case classSections::Image2D:
        return QStringLiteral("2D image");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace

size_t qHash(const TimelinePainter::LabelKey &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.text, key.width);
}

namespace {

// Corner arcs five pixels wide and high: the outline leaves out two pixels at each end of the
// straight edges and takes one pixel diagonally in from each corner.
void roundedBox(const PixelCanvas &canvas,
                long long x,
                long long y,
                long long w,
                long long h,
                const BoxColours &colours)
{
    // Every pixel is written once: the boxes are wide at the usual zooms.
    const QColor &frame = colours.frame;
    canvas.fill(x + 2, y, w - 4, 1, frame);
    canvas.fill(x + 2, y + h - 1, w - 4, 1, frame);
    for (const long long row : { y + 1, y + h - 2 }) {
        canvas.fill(x + 1, row, 1, 1, frame);
        canvas.fill(x + 2, row, w - 4, 1, colours.fill);
        canvas.fill(x + w - 2, row, 1, 1, frame);
    }
    canvas.fill(x, y + 2, 1, h - 4, frame);
    canvas.fill(x + 1, y + 2, w - 2, h - 4, colours.fill);
    canvas.fill(x + w - 1, y + 2, 1, h - 4, frame);
}

// The ruler's labelled ticks lie this many pixels apart.
constexpr int RulerTickSpacing = 25;
// Finer than the closest zoom needs: a label is never longer than this after the point.
constexpr int MaxRulerDecimals = 9;
// A box too narrow for its corner arcs is drawn square.
constexpr long long MinRoundedWidth = 5;
// A column of a layer row where no box lies yet (see TimelinePainter::m_open).
constexpr std::uint8_t OpenColumn = 3;

} // namespace

QString TimelinePainter::sectionLabel(const classSections &sections, int section)
{
    const int type = sections.GetType(section);
    if (type == classSections::Custom) {
        const QString element = sections.GetString(section, 1);
        if (!element.isEmpty())
            return element;
    }
    return builtInLabel(type);
}

QString TimelinePainter::rulerText(double seconds, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return Str(Round(seconds * scale) / scale);
}

int TimelinePainter::rulerDecimals(float pixelsPerSecond)
{
    // Rounded to half the spacing or finer, neighbouring times can never read the same.
    const double halfSpacing = RulerTickSpacing / double(pixelsPerSecond) / 2.0;
    int decimals = 2;
    while (decimals < MaxRulerDecimals && std::pow(10.0, -decimals) > halfSpacing)
        ++decimals;
    return decimals;
}

QList<TimelinePainter::RulerLabel> TimelinePainter::rulerLabels(const TimelineGeometry &geometry,
                                                                int width)
{
    // Room left between two labels, so that their digits never read as one number.
    constexpr long long Gap = 4;
    const int decimals = rulerDecimals(geometry.pixelsPerSecond());
    QList<RulerLabel> labels;
    long long shownUpTo = std::numeric_limits<long long>::min();
    for (int x = geometry.time2coordinate(geometry.ruleStartTime()); x < width;
         x += RulerTickSpacing) {
        const QString text = rulerText(geometry.coordinate2seconds(x), decimals);
        const Label &label = rulerLabel(text);
        const long long left = (long long)x + label.offset.x();
        if (left < shownUpTo + Gap)
            continue;
        shownUpTo = left + label.image.width();
        labels.append({ x, text });
    }
    return labels;
}

TimelinePainter::TimelinePainter()
    : m_rulerFont(QStringLiteral("Helvetica"))
    , m_sectionFont(QStringLiteral("Helvetica"))
{
    m_rulerFont.setPixelSize(9);
    m_sectionFont.setPixelSize(10);
    const QFontMetrics metrics(m_sectionFont);
    m_minLabelRoom = metrics.horizontalAdvance(QChar(0x2026));
    for (int type = classSections::ColorFader; type <= classSections::Image2D; ++type) {
        if (type != classSections::Custom)
            m_minLabelRoom
                = std::min(m_minLabelRoom, metrics.horizontalAdvance(builtInLabel(type)));
    }
}

namespace {

// A marker's head picture hangs from the top of its line.
QPoint markerHead(long long x)
{
    return QPoint(int(std::clamp<long long>(x - 5, INT_MIN, INT_MAX)), 5);
}

// The x of the engine's time marker; none while it is not shown or lies left of the time area.
std::optional<int> engineMarker(const TimelineScene &scene)
{
    if (!scene.showEngineTime)
        return std::nullopt;
    const int x = scene.geometry->time2coordinate(float(scene.engineTime));
    if (x < TimelineGeometry::Divider)
        return std::nullopt;
    return x;
}

// The top-left corners of the paste-target pictures: in the layer column beside the row Paste
// inserts at, and on the ruler above its time.
struct PasteTarget
{
    QPoint layer;
    QPoint time;
};

std::optional<PasteTarget> pasteTarget(const TimelineScene &scene)
{
    if (!scene.showPasteTarget || scene.pasteLayer < 0)
        return std::nullopt;
    const TimelineGeometry &g = *scene.geometry;
    const long long y = (long long)g.layer2coordinate(scene.pasteLayer) + 2;
    return PasteTarget { QPoint(3, int(std::min<long long>(y, INT_MAX))),
                         markerHead(g.time2coordinate(scene.pasteTime)) };
}

} // namespace

void TimelinePainter::paint(QPainter &painter,
                            int width,
                            int height,
                            const QRect &exposed,
                            const TimelineScene &scene,
                            const TimelinePictures &pictures)
{
    const PixelCanvas canvas(painter, width, height, exposed);
    m_width = canvas.width();
    m_height = canvas.height();

    drawBackground(canvas, scene, pictures);
    drawTimeRule(canvas, scene);
    drawEffects(canvas, scene);
    drawTrackRule(canvas, scene);

    const TimelineGeometry &g = *scene.geometry;
    drawMarker(canvas, g.time2coordinate(scene.demoEndTime), ProjectMarker, pictures.markergreen);
    if (const std::optional<int> x = engineMarker(scene))
        drawMarker(canvas, *x, EngineMarker, pictures.markerred);
    const int start = g.time2coordinate(scene.demoStartTime);
    if (start >= TimelineGeometry::Divider)
        drawMarker(canvas, start, ProjectMarker, pictures.markergreen);
    if (const std::optional<PasteTarget> target = pasteTarget(scene)) {
        canvas.picture(target->layer.x(), target->layer.y(), pictures.markeryellowhorizontal);
        canvas.picture(target->time.x(), target->time.y(), pictures.markeryellowvertical);
    }
}

QRegion TimelinePainter::followedMarkers(const TimelineScene &scene,
                                         const TimelinePictures &pictures,
                                         int width,
                                         int height)
{
    // The markers' coordinates may lie at the ends of the int range: their rectangles are
    // clipped in 64-bit arithmetic, as they are drawn.
    const QRect canvas(0, 0, width, height);
    const auto picture = [&canvas](QPoint at, const QPixmap &picture) {
        return PixelCanvas::clipped(canvas, at.x(), at.y(), picture.width(), picture.height());
    };
    QRegion region;
    if (const std::optional<int> x = engineMarker(scene)) {
        region += PixelCanvas::clipped(canvas, *x, 0, 1, height);
        region += picture(markerHead(*x), pictures.markerred);
    }
    if (const std::optional<PasteTarget> target = pasteTarget(scene)) {
        region += picture(target->layer, pictures.markeryellowhorizontal);
        region += picture(target->time, pictures.markeryellowvertical);
    }
    return region;
}

void TimelinePainter::drawBackground(const PixelCanvas &canvas,
                                     const TimelineScene &scene,
                                     const TimelinePictures &pictures)
{
    const TimelineGeometry &g = *scene.geometry;
    const long long end = g.time2coordinate(scene.demoEndTime);
    const long long start = g.time2coordinate(scene.demoStartTime);
    const int divider = TimelineGeometry::Divider;
    canvas.fill(divider, 0, end - divider, m_height, ProjectTime);
    // To the right edge: a width of W - 16 from the end falls short of it once the view has
    // scrolled more than 16 pixels past the end, and would show the previous frame there.
    canvas.fill(end, 0, m_width - end, m_height, OutsideProject);
    canvas.fill(divider, 0, start - divider, m_height, OutsideProject);
    // Under the zoom-out button, which may be missing.
    canvas.fill(0, 0, divider, divider, ProjectTime);
    canvas.picture(0, 0, pictures.lesszoom);
}

void TimelinePainter::drawTimeRule(const PixelCanvas &canvas, const TimelineScene &scene)
{
    const TimelineGeometry &g = *scene.geometry;
    const int divider = TimelineGeometry::Divider;
    canvas.fill(divider, 0, m_width - divider, divider, RulerBackground);
    canvas.frame(divider, 0, m_width - divider, divider, RuleFrame);

    // The ticks are fixed to the pixel grid from the ruler's left edge, whatever the zoom;
    // each label tells the time at its tick.
    const int first = g.time2coordinate(g.ruleStartTime());
    for (int x = first; x < m_width; x += RulerTickSpacing) {
        canvas.line(x, 1, x, 5, RulerInk);
        canvas.line(x, divider, x, m_height, GridLine);
    }
    for (const RulerLabel &shown : rulerLabels(g, m_width)) {
        const Label &text = rulerLabel(shown.text);
        canvas.picture(shown.x + text.offset.x(), 13 + text.offset.y(), text.image);
    }
    for (int x = first; x < m_width; x += 5)
        canvas.line(x, 1, x, 3, RulerInk);
}

void TimelinePainter::drawEffects(const PixelCanvas &canvas, const TimelineScene &scene)
{
    collectVisibleBoxes(scene, canvas.clip());
    // The lowest section index is drawn last, on top, as the hit test picks it.
    for (auto box = m_boxes.rbegin(); box != m_boxes.rend(); ++box)
        drawSection(canvas, scene, *box);
}

void TimelinePainter::collectVisibleBoxes(const TimelineScene &scene, const QRect &exposed)
{
    const TimelineGeometry &g = *scene.geometry;
    const classSections &sections = *scene.sections;
    const int rowHeight = g.elementHeight();
    const int rows = std::max(m_height - TimelineGeometry::Divider, 0) / rowHeight + 2;
    m_open.assign(std::size_t(rows) * std::size_t(std::max(m_width, 0)), OpenColumn);
    m_boxes.clear();

    const int count = sections.Count();
    for (int i = 0; i < count; ++i) {
        // Most sections of a long show start beyond the right edge: that is tested first.
        const int x1 = g.time2coordinate(sections.script.at(i, classSections::ColStart));
        if (x1 > m_width)
            continue;
        const int x2 = g.time2coordinate(sections.script.at(i, classSections::ColEnd));
        if (x2 < TimelineGeometry::Divider)
            continue;
        const int y = g.layer2coordinate(toInt32(sections.script.at(i, classSections::ColLayer)));
        if (y < TimelineGeometry::Divider || y > m_height)
            continue;
        const long long w = (long long)x2 - x1;
        if (w <= 0)
            continue;
        if (x1 > exposed.right() || x2 <= exposed.left() || y > exposed.bottom()
            || y + rowHeight - 1 <= exposed.top())
            continue;
        // The boxes of one layer share their row, and rows never overlap.
        if (!hideUnder((y - TimelineGeometry::Divider) / rowHeight, x1, w))
            m_boxes.push_back({ i, x1, y, w });
    }
}

bool TimelinePainter::hideUnder(int row, long long x, long long width)
{
    // A rounded box leaves its corners open: two pixel rows at its outer columns, one row at
    // the next ones; a square box hides all of its columns.
    const bool rounded = width >= MinRoundedWidth;
    const auto openAt = [&](long long column) -> std::uint8_t {
        if (!rounded)
            return 0;
        const long long fromEdge = std::min(column - x, x + width - 1 - column);
        return std::uint8_t(std::max(2 - fromEdge, 0LL));
    };
    std::uint8_t *open = m_open.data() + std::size_t(row) * std::size_t(m_width);
    const long long first = std::max(x, 0LL);
    const long long last = std::min(x + width - 1, (long long)m_width - 1);
    bool hidden = true;
    for (long long c = first; c <= last; ++c) {
        const std::uint8_t boxOpen = openAt(c);
        if (open[c] > boxOpen) {
            hidden = false;
            open[c] = boxOpen;
        }
    }
    return hidden;
}

void TimelinePainter::drawSection(const PixelCanvas &canvas,
                                  const TimelineScene &scene,
                                  const Box &box)
{
    const classSections &sections = *scene.sections;
    const BoxColours &colours
        = boxColours(scene.selection && scene.selection->contains(box.section),
                     sections.GetVisibility(box.section));
    const long long height = scene.geometry->elementHeight() - 1;
    if (box.width >= MinRoundedWidth) {
        roundedBox(canvas, box.x, box.y, box.width, height, colours);
    } else {
        canvas.fill(box.x, box.y, box.width, height, colours.fill);
        canvas.frame(box.x, box.y, box.width, height, colours.frame);
    }

    const long long room = box.width - 4;
    const long long left = box.x + 2;
    if (room <= 0 || left >= m_width)
        return;
    // Below this room a built-in label shrinks to nothing; a custom name may be shorter.
    if (room < m_minLabelRoom && sections.GetType(box.section) != classSections::Custom)
        return;
    // No label is wider than this; a wider room needs no shortening and no own cache entry.
    constexpr long long WidestLabel = 4096;
    const Label &text
        = label(sectionLabel(sections, box.section), int(std::min(room, WidestLabel)));
    canvas.picture(left + text.offset.x(), box.y + 11 + text.offset.y(), text.image);
}

void TimelinePainter::drawTrackRule(const PixelCanvas &canvas, const TimelineScene &scene)
{
    const int divider = TimelineGeometry::Divider;
    canvas.fill(0, divider, divider, m_height, LayerColumn);
    canvas.frame(0, divider, divider, m_height, RuleFrame);
    for (int y = divider; y < m_height; y += scene.geometry->elementHeight())
        canvas.line(divider, y, m_width, y, GridLine);
}

void TimelinePainter::drawMarker(const PixelCanvas &canvas,
                                 int x,
                                 const QColor &colour,
                                 const QPixmap &head)
{
    canvas.line(x, 0, x, m_height, colour);
    const QPoint corner = markerHead(x);
    canvas.picture(corner.x(), corner.y(), head);
}

TimelinePainter::Label
TimelinePainter::renderLabel(const QString &text, const QFont &font, const QColor &ink)
{
    // The ink's own bounds around the baseline origin: some glyphs reach left of the origin
    // or below the descent.
    const QRect bounds = QFontMetrics(font).boundingRect(text);
    Label label;
    label.offset = bounds.topLeft();
    if (text.isEmpty() || bounds.isEmpty())
        return label;
    label.image = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    label.image.fill(Qt::transparent);
    QPainter p(&label.image);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(-bounds.topLeft(), text);
    return label;
}

const TimelinePainter::Label &TimelinePainter::label(const QString &text, int width)
{
    // Bounded: the keys follow the zoom and the custom names, and need not be kept for ever.
    constexpr qsizetype MaxCached = 2048;
    const LabelKey key { text, width };
    auto found = m_sectionLabels.constFind(key);
    if (found != m_sectionLabels.cend())
        return *found;
    if (m_sectionLabels.size() >= MaxCached)
        m_sectionLabels.clear();
    const QString shortened = QFontMetrics(m_sectionFont).elidedText(text, Qt::ElideRight, width);
    return *m_sectionLabels.insert(key, renderLabel(shortened, m_sectionFont, LabelInk));
}

const TimelinePainter::Label &TimelinePainter::rulerLabel(const QString &text)
{
    constexpr qsizetype MaxCached = 2048;
    auto found = m_rulerLabels.constFind(text);
    if (found != m_rulerLabels.cend())
        return *found;
    if (m_rulerLabels.size() >= MaxCached)
        m_rulerLabels.clear();
    return *m_rulerLabels.insert(text, renderLabel(text, m_rulerFont, RulerInk));
}
