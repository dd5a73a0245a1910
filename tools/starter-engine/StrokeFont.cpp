/*
 * Draws characters as polylines with whatever pen the caller has set, looking each one up in a
 * fixed table of digit-pair strings. drawCharacter scales the table's integer grid to the box size
 * and draws each run between separators. drawText places the boxes one after another along a
 * single line.
 */
#include "StrokeFont.h"

#include <QHash>
#include <QPolygonF>

namespace StrokeFont {

namespace {

// Each glyph: polylines separated by "|", each a run of points written as two digits, x from
// 0 to 4 and y from 0 (top) to 7.
const QHash<QChar, const char *> &glyphs()
{
    // The table is built once, on the first call. Its keys are upper-case characters, so a lookup
    // must upper-case first.
    static const QHash<QChar, const char *> table = {
        { u'A', "062046|1434" },
        { u'B', "003041423303|334445360600" },
        { u'C', "40000646" },
        { u'D', "00304145360600" },
        { u'E', "40000646|0333" },
        { u'F', "400006|0333" },
        { u'G', "400006464323" },
        { u'H', "0006|4046|0343" },
        { u'I', "0040|2026|0646" },
        { u'J', "4045361605" },
        { u'K', "0006|4003|1246" },
        { u'L', "000646" },
        { u'M', "0600224046" },
        { u'N', "06004640" },
        { u'O', "0040460600" },
        { u'P', "0600404303" },
        { u'Q', "0040460600|2446" },
        { u'R', "0600404303|2346" },
        { u'S', "400003434606" },
        { u'T', "0040|2026" },
        { u'U', "00064640" },
        { u'V', "002640" },
        { u'W', "0016233640" },
        { u'X', "0046|4006" },
        { u'Y', "002340|2326" },
        { u'Z', "00400646" },
        { u'0', "0040460600|0640" },
        { u'1', "112026|0646" },
        { u'2', "004043030646" },
        { u'3', "00404606|0343" },
        { u'4', "000343|4046" },
        { u'5', "400003434606" },
        { u'6', "400006464303" },
        { u'7', "004016" },
        { u'8', "0040460600|0343" },
        { u'9', "430300404606" },
        { u'.', "2526" },
        { u',', "2516" },
        { u':', "2122|2526" },
        { u';', "2122|2516" },
        { u'!', "2024|2526" },
        { u'?', "0040432324|2526" },
        { u'-', "0343" },
        { u'+', "0343|2125" },
        { u'/', "4006" },
        { u'\\', "0046" },
        { u'(', "30121436" },
        { u')', "10323416" },
        { u'\'', "2021" },
        { u'"', "1011|3031" },
        { u'=', "0242|0444" },
        { u'_', "0747" },
        { u'*', "1135|3115|0343" },
        { u'<', "400346" },
        { u'>', "004306" },
        { u'#', "1016|3036|0242|0444" },
        { u'%', "0640|0011|3546" },
        { u'[', "30101636" },
        { u']', "10303616" },
    };
    return table;
}

} // namespace

void drawCharacter(QPainter &painter, QChar character, const QPointF &origin, qreal size)
{
    // Lower case reaches its upper-case entry here. Any character not in the table, space
    // included, draws nothing.
    const char *strokes = glyphs().value(character.toUpper(), nullptr);
    if (!strokes)
        return;
    // One grid step is an eighth of the box, and the four steps of glyph width are centred. With
    // size 32, step is 4 and the corner is the origin plus (8, 2), so a point written 46 lands at
    // the origin plus (24, 26).
    const qreal step = size / 8.0;
    const QPointF corner = origin + QPointF(size / 2.0 - 2.0 * step, step * 0.5);
    QPolygonF line;
    const auto flush = [&] {
        // A run of a single point is dropped rather than drawn as a dot.
        if (line.size() > 1)
            painter.drawPolyline(line);
        line.clear();
    };
    for (const char *p = strokes; *p; ++p) {
        if (*p == '|' || *p == ' ') {
            flush();
            continue;
        }
        // A lone trailing digit has no partner and ends the glyph.
        if (!p[1])
            break;
        line.append(corner + QPointF((p[0] - '0') * step, (p[1] - '0') * step));
        ++p;
    }
    flush();
}

void drawText(QPainter &painter, const QString &text, const QPointF &origin, qreal size)
{
    // Each box advances by three quarters of its size. Since a glyph spans from a quarter to three
    // quarters of its box, neighbouring glyphs keep a gap of size / 4.
    for (qsizetype i = 0; i < text.size(); ++i)
        drawCharacter(painter, text.at(i), origin + QPointF(i * size * 0.75, 0.0), size);
}

} // namespace StrokeFont
