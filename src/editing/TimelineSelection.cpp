/*
 * Keeps the selected sections as a list of rows in selection order plus a set of their indexes;
 * add, remove, clear and follow change both together, so the two always name the same sections.
 * After the table changes, follow finds each row's section again by ID. The gesture code then
 * addresses rows by row number through setMove and refresh. The time setters and idList walk the
 * rows in order to build the engine's ID lists. clampBand and sectionsInBand are static and serve
 * the rubber band without touching the selection.
 */
#include "TimelineSelection.h"

#include "TimelineGeometry.h"
#include "model/classSections.h"
#include "platform/NumberText.h"

#include <QHash>

#include <algorithm>
#include <utility>

bool TimelineSelection::add(int section, const classSections &sections)
{
    // Checking contains first is what keeps a section from being held twice.
    if (contains(section) || !SectionRef::inTable(sections, section))
        return false;
    SelectionRow row;
    row.section = section;
    // The ID is stored beside the index so that follow can find the section after deletions shift
    // the indexes.
    row.id = sections.GetID(section);
    row.start = sections.GetStartTime(section);
    row.end = sections.GetEndTime(section);
    row.layer = float(sections.GetLayer(section));
    m_rows.append(row);
    m_selected.insert(section);
    return true;
}

void TimelineSelection::remove(int section)
{
    // QSet::remove reports whether the section was there, so an unselected section costs no scan
    // of the rows.
    if (!m_selected.remove(section))
        return;
    // removeIf keeps the other rows in their selection order.
    m_rows.removeIf([section](const SelectionRow &row) { return row.section == section; });
}

void TimelineSelection::clear()
{
    m_rows.clear();
    m_selected.clear();
}

void TimelineSelection::follow(const classSections &sections)
{
    const auto inPlace = [&sections](const SelectionRow &row) { return row.holds(sections); };
    // Fast path: when every row's holds check passes against the table, nothing is rebuilt.
    if (std::all_of(m_rows.cbegin(), m_rows.cend(), inPlace))
        return;
    // One look-up table for all rows: after a deletion every later row has moved.
    QHash<int, int> rowOfId;
    rowOfId.reserve(sections.IDs.size());
    // Only indexes present in both the ID list and the table are looked up, so a shorter ID list
    // is never read past its end.
    const int rows = std::min(int(sections.IDs.size()), sections.Count());
    // Walking backwards lets a lower index overwrite a higher one for the same ID: IDs 5 at
    // indexes 7 and 2 give insert(5,7), then insert(5,2), so ID 5 maps to 2.
    for (int i = rows - 1; i >= 0; --i)
        rowOfId.insert(sections.IDs.at(i), i);
    QList<SelectionRow> kept;
    m_selected.clear();
    for (SelectionRow row : std::as_const(m_rows)) {
        const auto found = rowOfId.constFind(row.id);
        // A row whose ID is gone is dropped, and so is a row whose new index an earlier row
        // already took, so no section ends up held twice.
        if (found == rowOfId.cend() || m_selected.contains(*found))
            continue;
        // row is a copy from the loop, so the updated index goes only into kept.
        row.section = *found;
        m_selected.insert(row.section);
        kept.append(row);
    }
    m_rows = std::move(kept);
}

int TimelineSelection::sectionAt(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(row).section : -1;
}

void TimelineSelection::setMove(int row, float newStart, float newEnd, float newLayer)
{
    // operator[] does no range check, so row must be from 0 to count() - 1.
    SelectionRow &r = m_rows[row];
    r.newStart = newStart;
    r.newEnd = newEnd;
    r.newLayer = newLayer;
}

void TimelineSelection::refresh(int row, const classSections &sections)
{
    // Reads through the stored index, so follow must run first if the table has changed.
    SelectionRow &r = m_rows[row];
    r.start = sections.GetStartTime(r.section);
    r.end = sections.GetEndTime(r.section);
    r.layer = float(sections.GetLayer(r.section));
}

void TimelineSelection::Bounds::take(float s, float e)
{
    start = std::min(start, s);
    end = std::max(end, e);
}

TimelineSelection::Bounds TimelineSelection::bounds(const classSections &sections) const
{
    if (m_rows.isEmpty())
        return { 0.0f, 0.0f };
    const int first = m_rows.first().section;
    // Seeds the result from the first row rather than from extreme values; take then sees that row
    // a second time, which changes nothing. Rows (2,5) and (1,4) give start 1 and end 5.
    Bounds read { sections.GetStartTime(first), sections.GetEndTime(first) };
    for (const SelectionRow &row : m_rows)
        read.take(sections.GetStartTime(row.section), sections.GetEndTime(row.section));
    return read;
}

float TimelineSelection::startTime(const classSections &sections) const
{
    // startTime and endTime each make their own full pass over the rows.
    return bounds(sections).start;
}

float TimelineSelection::endTime(const classSections &sections) const
{
    return bounds(sections).end;
}

QString TimelineSelection::setStartTime(classSections &sections, float t) const
{
    // Every selected section gets the same time t, in row order.
    for (const SelectionRow &row : m_rows)
        sections.SetStartTime(row.section, t);
    return idList(sections);
}

QString TimelineSelection::setEndTime(classSections &sections, float t) const
{
    for (const SelectionRow &row : m_rows)
        sections.SetEndTime(row.section, t);
    return idList(sections);
}

QString TimelineSelection::idList(const classSections &sections) const
{
    QString list;
    for (const SelectionRow &row : m_rows)
        list += Str(sections.GetID(row.section)) + QLatin1Char(',');
    return list;
}

TimelineSelection::Band TimelineSelection::clampBand(double x1, double y1, double x2, double y2)
{
    const auto atLeastDivider = [](double v) {
        // Any value at or below Divider becomes Divider; larger values pass unchanged.
        return v <= TimelineGeometry::Divider ? double(TimelineGeometry::Divider) : v;
    };
    return { atLeastDivider(x1), atLeastDivider(y1), atLeastDivider(x2), atLeastDivider(y2) };
}

QList<int> TimelineSelection::sectionsInBand(const TimelineGeometry &geometry,
                                             const classSections &sections,
                                             const Band &band)
{
    float t1 = geometry.coordinate2time(toInt32(band.x1));
    float t2 = geometry.coordinate2time(toInt32(band.x2));
    // A drag to the left gives t2 < t1; swapping lets the tests below assume t1 <= t2.
    if (t2 < t1)
        std::swap(t1, t2);
    float l1 = geometry.coordinate2layer(float(band.y1));
    float l2 = geometry.coordinate2layer(float(band.y2));
    if (l2 < l1)
        std::swap(l1, l2);

    QList<int> inBand;
    for (int i = 0; i < sections.Count(); ++i) {
        const float s = sections.GetStartTime(i);
        const float e = sections.GetEndTime(i);
        const float layer = float(sections.GetLayer(i));
        // The section counts when its start lies in the band, its end lies in it, or it covers the
        // whole band. For a band from 2 to 4, a section from 1 to 6 counts by the third test, and
        // one from 5 to 6 matches none.
        const bool inTime = (t1 <= s && s <= t2) || (t1 <= e && e <= t2) || (s <= t1 && e >= t2);
        if (inTime && l1 <= layer && layer <= l2)
            inBand.append(i);
    }
    return inBand;
}
