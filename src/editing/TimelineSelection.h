#pragma once

#include "SectionRef.h"

#include <QList>
#include <QSet>
#include <QString>

class classSections;
class TimelineGeometry;

// One selected section: its index in the section table and its ID, its place when it was
// selected or when the last gesture ended, and the place a move in progress would give it.
struct SelectionRow : SectionRef
{
    float start = 0.0f;
    float end = 0.0f;
    float newStart = 0.0f;
    float newEnd = 0.0f;
    float layer = 0.0f;
    float newLayer = 0.0f;
};

// The sections selected on the timeline canvas, in the order they were selected: that order
// is the order of the engine messages and of the section ID lists. A section is never held
// twice, which the deletion of the selected sections relies on. Rows hold section indexes for
// speed and section IDs to find their sections again: after anything deleted sections or read
// the table anew, follow brings the indexes up to date before they are used.
class TimelineSelection
{
public:
    // The rubber band between the press point and the current point, each coordinate brought
    // to at least 16 so that the band never reaches into the ruler or the layer column.
    struct Band
    {
        double x1, y1, x2, y2;
    };

    // Appends a row for the section; false, and nothing changes, when it is already selected
    // or not in the table.
    bool add(int section, const classSections &sections);
    bool contains(int section) const { return m_selected.contains(section); }
    // Drops the section's row, keeping the order of the others; an unselected section is
    // ignored.
    void remove(int section);
    void clear();
    // Each row takes its section's index now, and the rows of sections that are gone go.
    // One comparison per row when nothing moved.
    void follow(const classSections &sections);

    int count() const { return int(m_rows.size()); }
    const SelectionRow &row(int row) const { return m_rows.at(row); }
    // The section index of a row as last followed; -1 when the row does not exist.
    int sectionAt(int row) const;

    // The move that a drag in progress would make of a row.
    void setMove(int row, float newStart, float newEnd, float newLayer);
    // Takes the row's start, end and layer afresh from the table, as after a gesture.
    void refresh(int row, const classSections &sections);

    // The earliest start and the latest end of the selected sections, read from the table in
    // one pass over the rows; 0 for an empty selection.
    float startTime(const classSections &sections) const;
    float endTime(const classSections &sections) const;

    // Gives every selected section the time and returns the section ID list that names them
    // in one engine message.
    QString setStartTime(classSections &sections, float t) const;
    QString setEndTime(classSections &sections, float t) const;

    // The section IDs of the rows, in row order, each followed by "," ("3,7,"); empty for an
    // empty selection.
    QString idList(const classSections &sections) const;

    static Band clampBand(double x1, double y1, double x2, double y2);
    // The sections the band covers, in index order: those that start, end or span within the
    // band's times (edges included) and lie on a layer within its rows.
    static QList<int> sectionsInBand(const TimelineGeometry &geometry,
                                     const classSections &sections,
                                     const Band &band);

private:
    struct Bounds
    {
        float start;
        float end;
        // Widened by one more row's times, as one pass over the rows in their order does.
        void take(float s, float e);
    };
    Bounds bounds(const classSections &sections) const;

    QList<SelectionRow> m_rows;
    // The same sections as m_rows, so that the drawing can ask for each section cheaply.
    QSet<int> m_selected;
};
