#pragma once

#include <QString>

// The texts of the main window's time fields and how a typed time is read back: the project
// time fields show "<seconds> sg", the selection time fields a plain time or "-" when nothing
// is selected. Typed text is read leniently; nothing is validated.
namespace TimeFieldText {

// What the window and the timeline write into a project time field: the time as
// |t x 100| / 100 in the program's number text, then " sg".
QString projectTimeText(float t);
// What a commit writes back: the stored time's own text, then " sg".
QString committedProjectTimeText(float t);
// A project time field's text as seconds: every "sg" (in any case) removed, blanks trimmed, a
// decimal comma read as a point, the leading number read; no number reads as 0.
float readProjectTime(const QString &text);

// The text of a selection time field showing no selection.
inline constexpr char NoSelection[] = "-";
// A selection time with at most three decimals and no trailing zeros ("12.5", "3", "0.125").
QString selectionTimeText(float t);
// A selection time field's text as seconds: a decimal comma read as a point, the leading
// number read; no number reads as 0. No "sg" is removed and nothing is trimmed.
float readSelectionTime(const QString &text);

} // namespace TimeFieldText
