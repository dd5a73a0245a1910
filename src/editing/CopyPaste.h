#pragma once

#include <QList>

class classSections;

// The section clipboard: copies of sections that the timeline's Copy took, kept in memory
// for the whole run and shared by every project window, so sections copied in one project
// can be pasted into another. The system clipboard is not used.
namespace CopyPaste {

// The clipboard's section table; null until the first copy.
const classSections *sections();

// Replaces the clipboard with cell-for-cell copies of the rows named by indices, in the
// order given (an index given twice is copied twice). The source is only read.
void CopySections(const QList<int> &indices, const classSections &source);

// Appends every clipboard row to dest, shifted so that the earliest start lands on t and the
// lowest layer on layer; each pasted row gets a new section ID from dest. The clipboard is
// left as it is. Does nothing while the clipboard holds no row.
void PasteSections(classSections &dest, float t, int layer);

// The number of rows on the clipboard; 0 before the first copy.
int Count();

// Empties the clipboard, as at start-up.
void Clear();

} // namespace CopyPaste
