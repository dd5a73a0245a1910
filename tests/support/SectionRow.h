/*
 * Copies a section's ID and every column of its script, strings, blendings and parameters tables
 * into one value that compares field by field. A test can then compare a row before and after an
 * edit. PrintTo gives gtest a readable form on failure, with the ID, strings, blendings and
 * parameters.
 */
#pragma once

#include "model/classSections.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

// Every slot of one section row, to show that an editor changed only the slots it owns.
struct SectionRow
{
    int id = 0;
    QList<float> script;
    QStringList strings;
    QList<int> blendings;
    QList<float> parameters;

    // Loops each table from column 0 up to its column count, so the lists follow the table's shape
    // and two rows of one table compare slot by slot.
    static SectionRow of(const classSections &table, int row)
    {
        SectionRow r;
        r.id = table.GetID(row);
        for (int c = 0; c < table.script.columns(); ++c)
            r.script.append(table.script.at(row, c));
        for (int c = 0; c < table.strings.columns(); ++c)
            r.strings.append(table.strings.at(row, c));
        for (int c = 0; c < table.blendings.columns(); ++c)
            r.blendings.append(table.blendings.at(row, c));
        for (int c = 0; c < table.parameters.columns(); ++c)
            r.parameters.append(table.parameters.at(row, c));
        return r;
    }
    bool operator==(const SectionRow &) const = default;
};

// Strings are joined with '|' so that empty slots still show as gaps.
inline void PrintTo(const SectionRow &r, std::ostream *out)
{
    *out << "id " << r.id << " strings " << r.strings.join(u'|').toStdString() << " blendings";
    for (int b : r.blendings)
        *out << ' ' << b;
    *out << " parameters";
    for (float p : r.parameters)
        *out << ' ' << p;
}
