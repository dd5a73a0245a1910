#pragma once

#include <QString>

class classSections;

// The section blocks: the text by which the engine learns one section. The block of a row is
// the content of its numbered script file and the payload of the live section commands. The
// text rules here are shared with the other writers of engine files.
namespace SectionBlocks {

// The line end of every engine file.
inline constexpr QLatin1String EndOfLine("\r\n");

// The block of the row's section, by its type; ";No script" for a type that has none. A row
// outside the table throws std::out_of_range.
QString GetScript(const classSections &sections, int row);

// A value that must stay on one line (element names, file names): each CR, LF or NUL becomes
// a blank, so a value can neither add a line to an engine file nor split a network frame.
QString singleLine(const QString &value);

// How an engine file names a pool file: "data/pool/" and its pool-relative name, without the
// name when it could lead outside the pool.
QString poolFile(const QString &name);

// Every line end of a text (CR LF, CR or LF) as CR LF.
QString withEngineLineEnds(const QString &text);

} // namespace SectionBlocks
