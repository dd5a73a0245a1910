#pragma once

#include <QString>

// Text rules of the section blocks, shared with the other writers of engine files.
namespace SectionBlocks {

// The line end of every engine file.
inline constexpr QLatin1String EndOfLine("\r\n");

// A value that must stay on one line (element names, file names): each CR, LF or NUL becomes
// a blank, so a value can neither add a line to an engine file nor split a network frame.
QString singleLine(const QString &value);

// Every line end of a text (CR LF, CR or LF) as CR LF.
QString withEngineLineEnds(const QString &text);

} // namespace SectionBlocks
