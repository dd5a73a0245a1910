/*
 * Keeps one section table for the whole run behind clipboard(): CopySections builds a complete new
 * table from rows of a source and only then puts it in place, and PasteSections reads it and
 * appends its rows to a destination table. Each table holds a section per row in four arrays
 * (blendings, parameters, script, strings), copied row for row alike; only the pasted script rows
 * are then shifted in time and layer.
 */
#include "CopyPaste.h"

#include "model/classSections.h"

#include <algorithm>
#include <memory>

namespace CopyPaste {

namespace {

std::unique_ptr<classSections> &clipboard()
{
    // Null until the first copy and again after Clear; each copy replaces the table as a whole.
    static std::unique_ptr<classSections> table;
    return table;
}

// Copies as many columns as from has, so to must have that row and at least as many columns.
template<typename T> void copyRow(const Array2D<T> &from, int fromRow, Array2D<T> &to, int toRow)
{
    for (int c = 0; c < from.columns(); ++c)
        to.at(toRow, c) = from.at(fromRow, c);
}

// Sizes an array to rows rows and at least the given columns, keeping every value it holds.
template<typename T> void widen(Array2D<T> &cells, int rows, int columns)
{
    // redim takes upper bounds, hence the minus ones: 5 rows and 4 columns on an array of at most
    // 4 columns give bounds 4 and 3.
    cells.redim(rows - 1, std::max(cells.columns(), columns) - 1);
}

} // namespace

const classSections *sections()
{
    return clipboard().get();
}

void CopySections(const QList<int> &indices, const classSections &source)
{
    auto copy = std::make_unique<classSections>();
    const int n = int(indices.size());
    copy->IDs.resize(n);
    // The copy takes the source's column bounds; an empty selection gives row bound -1, a table
    // without rows.
    copy->blendings.redim(n - 1, source.blendings.ubound2());
    copy->parameters.redim(n - 1, source.parameters.ubound2());
    copy->script.redim(n - 1, source.script.ubound2());
    copy->strings.redim(n - 1, source.strings.ubound2());
    for (int i = 0; i < n; ++i) {
        copy->IDs[i] = i;
        copyRow(source.blendings, indices[i], copy->blendings, i);
        copyRow(source.parameters, indices[i], copy->parameters, i);
        copyRow(source.script, indices[i], copy->script, i);
        copyRow(source.strings, indices[i], copy->strings, i);
    }
    clipboard() = std::move(copy);
}

void PasteSections(classSections &dest, float t, int layer)
{
    const classSections *copied = sections();
    // A copy of an empty selection leaves a clipboard without rows: there is no earliest
    // start to shift by, and nothing to paste.
    if (!copied || copied->Count() == 0)
        return;
    const int n = copied->Count();
    const int first = dest.Count();
    dest.touch();

    // Rows for the pasted sections are added before any is written, and columns widen where the
    // clipboard has more, so every copyRow below stays within bounds.
    widen(dest.blendings, first + n, copied->blendings.columns());
    widen(dest.parameters, first + n, copied->parameters.columns());
    widen(dest.script, first + n, copied->script.columns());
    widen(dest.strings, first + n, copied->strings.columns());

    float earliestStart = copied->script.at(0, classSections::ColStart);
    double lowestLayer = copied->script.at(0, classSections::ColLayer);
    for (int i = 1; i < n; ++i) {
        earliestStart = std::min(earliestStart, copied->script.at(i, classSections::ColStart));
        lowestLayer = std::min(lowestLayer, double(copied->script.at(i, classSections::ColLayer)));
    }

    for (int i = 0; i < n; ++i) {
        const int r = first + i;
        dest.IDs.append(dest.newID());
        copyRow(copied->blendings, i, dest.blendings, r);
        copyRow(copied->parameters, i, dest.parameters, r);
        copyRow(copied->strings, i, dest.strings, r);
        copyRow(copied->script, i, dest.script, r);

        float &start = dest.script.at(r, classSections::ColStart);
        float &end = dest.script.at(r, classSections::ColEnd);
        // Start and end move by the same amount, so each length is kept: rows starting at 4
        // (ending at 6) and 2.5, pasted at t 10, start at 11.5 (ending at 13.5) and 10.
        start = (start - earliestStart) + t;
        end = (end - earliestStart) + t;
        float &rowLayer = dest.script.at(r, classSections::ColLayer);
        // Layers 3 and 5 pasted at layer 1 land on 1 and 3.
        rowLayer = float((double(rowLayer) - lowestLayer) + double(layer));
    }
}

int Count()
{
    const classSections *copied = sections();
    return copied ? int(copied->IDs.size()) : 0;
}

void Clear()
{
    clipboard().reset();
}

} // namespace CopyPaste
