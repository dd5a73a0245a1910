#pragma once

#include <QString>

#include <ostream>

// Failure messages show texts as text. Every file of this test program that compares texts
// includes it: the printer of a type must be the same in all of them.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
