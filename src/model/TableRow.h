#pragma once

#include "platform/TextEncoding.h"

#include <QString>
#include <QStringList>

#include <optional>

// Whether a row of values, written as one line of a table file (a path or a camera file),
// reads back as the same values, through the bytes of the line in the file's encoding. The files
// differ in what their readers do with a line; each format says so in a Reading, and the editors
// refuse a value that would not come back.
namespace TableRow {

// How a format's reader takes a line apart. Every reader ends a line at CR and LF, separates
// values at Tabs and takes a line that begins with ";" for a comment.
struct Reading
{
    // The file's name in messages: "path file".
    QString fileKind;
    // Blanks separate values as Tabs do.
    bool blanksSeparate;
    // A run of separators counts once, so an empty value is no value: the values after it move
    // one column to the left, and a line of empty values is skipped.
    bool dropsEmptyValues;
};

// What the user is told of a row that would not come back: the title of the box, and why.
struct Refusal
{
    QString title;
    QString text;
};

// Where the line stands: in a file of the encoding, first or further in.
struct Line
{
    FileEncoding encoding;
    bool first = false;
};

// Why the values, written as one line joined by Tabs, would not read back as the same values;
// nothing when they would. Whether the file's bytes are all UTF-8 is the whole file's to tell,
// and is not looked at here.
std::optional<Refusal> refusal(const QStringList &values, const Reading &reading, const Line &line);

} // namespace TableRow
