#pragma once

#include <QPainter>
#include <QPointF>

// A small font of straight strokes, drawn from our own table: enough for the font texture and
// the words on the loading pictures, with no outside glyphs involved.
namespace StrokeFont {

// Draws the character in a box of the given size whose top-left corner is at the origin; the
// glyph sits on a grid of 5 by 7 points inside the box. Lower case is drawn as upper case.
// Characters without a glyph draw nothing.
void drawCharacter(QPainter &painter, QChar character, const QPointF &origin, qreal size);
// Draws a line of text, one box per character.
void drawText(QPainter &painter, const QString &text, const QPointF &origin, qreal size);

} // namespace StrokeFont
