#pragma once

#include <memory>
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

// A section as a window that edits it holds it: by its ID in the table it was found in. A table
// read anew (Undo numbers the sections afresh) or put in the project's place holds other
// sections, whatever IDs they share, and the section is gone then.
class HeldSection
{
public:
    // None.
    HeldSection() = default;
    // The section at the row of the table.
    HeldSection(const std::shared_ptr<classSections> &table, int row);

    int id() const { return m_section.id; }
    // The section's row in the project's table now; none once it is gone.
    std::optional<int> find(const std::shared_ptr<classSections> &projectTable) const;
    // The section is gone for good: the table was read anew, or it went from it.
    void forget() { m_table.reset(); }

private:
    std::weak_ptr<const classSections> m_table;
    SectionRef m_section;
};
