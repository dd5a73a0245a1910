#pragma once

#include <optional>

class classSections;

// A section as an edit in progress holds it: its row in the section table and its section ID.
// Rows move up when a section before them is deleted, and the whole table changes when a
// project is read again; the ID finds the section wherever it went, or tells that it is gone.
struct SectionRef
{
    int section = -1;
    int id = 0;

    // Whether the table has that row, with its ID.
    static bool inTable(const classSections &sections, int row);
    // The section in that row now; the row must be in the table.
    static SectionRef at(const classSections &sections, int row);

    // Whether the row still holds this section.
    bool holds(const classSections &sections) const;
    // The section's row now; none once it is gone.
    std::optional<int> find(const classSections &sections) const;
};
