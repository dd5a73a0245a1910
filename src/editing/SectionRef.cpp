/*
 * A SectionRef keeps a row and the ID it held, checking the row first and falling back to a search
 * by ID; HeldSection adds the table it came from, so a replaced table finds nothing.
 */
#include "SectionRef.h"

#include "model/classSections.h"

bool SectionRef::inTable(const classSections &sections, int row)
{
    return row >= 0 && row < sections.Count() && row < sections.IDs.size();
}

SectionRef SectionRef::at(const classSections &sections, int row)
{
    return { row, sections.GetID(row) };
}

bool SectionRef::holds(const classSections &sections) const
{
    return inTable(sections, section) && sections.IDs.at(section) == id;
}

HeldSection::HeldSection(const std::shared_ptr<classSections> &table, int row)
    : m_table(table)
    , m_section(SectionRef::at(*table, row))
{
}

std::optional<int> HeldSection::find(const std::shared_ptr<classSections> &projectTable) const
{
    // An expired or reset table reads as null, which never equals a non-null project table.
    if (!projectTable || m_table.lock() != projectTable)
        return std::nullopt;
    return m_section.find(*projectTable);
}

std::optional<int> SectionRef::find(const classSections &sections) const
{
    if (holds(sections))
        return section;
    const int row = int(sections.IDs.indexOf(id));
    if (!inTable(sections, row))
        return std::nullopt;
    return row;
}
