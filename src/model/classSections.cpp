/*
 * Implements the section table as four parallel two-dimensional arrays and an ID list that all
 * share the same row index. The script array holds the numeric columns; parameters, blendings and
 * strings hold the typed slots, with slot k in column k−1. Create appends to every array together
 * and Delete removes from every array together, which keeps the rows aligned. Every setter,
 * Create, Delete and widenToTypes draws a new revision from one process-wide counter, while the
 * getters only read.
 */
#include "classSections.h"

#include "ErrorHandler.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

struct SlotCounts
{
    int parameters;
    int blendings;
    int strings;
};

SlotCounts slotCounts(int type)
{
    // Indexed by Type value in enum order: each entry gives the parameter, blending and string
    // slots of that type; any other type number has none.
    static constexpr SlotCounts byType[] = {
        { 8, 2, 0 }, // colour fader
        { 0, 0, 1 }, // sound
        { 0, 0, 1 }, // background
        { 1, 0, 1 }, // camera
        { 3, 2, 2 }, // 3D image
        { 0, 2, 3 }, // custom
        { 4, 2, 3 }, // 2D image
    };
    return type >= 0 && type < int(std::size(byType)) ? byType[type] : SlotCounts { 0, 0, 0 };
}

// Widens the array when a row needs more slots than it has columns: to one more column than
// the slots, as every table that Create builds is.
template<typename T> void fitSlots(Array2D<T> &cells, int count)
{
    // Only widens: a count of 3 on a table whose upper column bound is 2 redims it to bound 3, and
    // a wider table is left alone.
    if (count > cells.ubound2())
        cells.redim(cells.ubound1(), count);
}

template<typename T> void appendSlots(Array2D<T> &cells, int count)
{
    // The row is appended at the current width first, so a type with fewer slots than the table
    // still gets a row of the full width.
    cells.appendRow();
    fitSlots(cells, count);
}

// The array column of a slot numbered from 1. Slot 0 and below have none; mapping them to -1
// keeps INT_MIN from overflowing on its way to the bounds check.
int slotColumn(int slot)
{
    // Slot 1 maps to column 0 and slot 8 to column 7; -1 is outside every array, so at throws.
    return slot > 0 ? slot - 1 : -1;
}

} // namespace

void classSections::SetBlending(int index, int slot, int code)
{
    // touch runs before the bounds check, so a call that throws still gives the table a new
    // revision.
    touch();
    blendings.at(index, slotColumn(slot)) = code;
}

void classSections::SetParameter(int index, int slot, float value)
{
    touch();
    parameters.at(index, slotColumn(slot)) = value;
}

void classSections::SetLayer(int index, int layer)
{
    touch();
    script.at(index, ColLayer) = float(layer);
}

void classSections::SetVisibility(int index, bool visible)
{
    touch();
    // An older table without the hidden column gets it here, before the row's flag is written.
    if (script.ubound2() < ColHidden)
        script.redim(script.ubound1(), ColHidden);
    script.at(index, ColHidden) = visible ? 0.0f : 1.0f;
}

void classSections::SetEndTime(int index, float t)
{
    touch();
    script.at(index, ColEnd) = t;
}

void classSections::SetString(int index, int slot, const QString &text)
{
    touch();
    strings.at(index, slotColumn(slot)) = text;
}

void classSections::SetStartTime(int index, float t)
{
    touch();
    script.at(index, ColStart) = t;
}

int classSections::GetBlending(int index, int slot) const
{
    return blendings.at(index, slotColumn(slot));
}

int classSections::GetID(int index) const
{
    // Checked here so the message names the index; DeleteSection relies on this throw happening
    // before anything changes.
    if (index < 0 || index >= IDs.size())
        throw std::out_of_range("section index " + std::to_string(index) + " has no ID");
    return IDs.at(index);
}

bool classSections::GetVisibility(int index) const
{
    // A table from an older project file has no hidden column: everything is shown.
    if (script.ubound2() != ColHidden)
        return true;
    return script.at(index, ColHidden) == 0.0f;
}

QString classSections::GetString(int index, int slot) const
{
    return strings.at(index, slotColumn(slot));
}

int classSections::GetType(int index) const
{
    return toInt32(script.at(index, ColType));
}

float classSections::GetParameter(int index, int slot) const
{
    return parameters.at(index, slotColumn(slot));
}

float classSections::GetStartTime(int index) const
{
    return script.at(index, ColStart);
}

float classSections::GetEndTime(int index) const
{
    return script.at(index, ColEnd);
}

QString classSections::GetName(float index) const
{
    const int row = toInt32(index);
    switch (GetType(row)) {
    case ColorFader:
        return QStringLiteral("efxColorFader");
    case Sound:
        return QStringLiteral("genSound");
    case Background:
        return QStringLiteral("background");
    case Camera:
        return QStringLiteral("camera");
    case Image3D:
        return QStringLiteral("3Dimage");
    case Custom: {
        // A custom section is named by its first string slot, falling back to "Custom" when that
        // slot is empty.
        const QString element = GetString(row, 1);
        return element.isEmpty() ? QStringLiteral("Custom") : element;
    }
    default:
        return QStringLiteral("Unknown");
    }
}

int classSections::GetSections() const
{
    // One less than Count, as Count adds one to the same bound.
    return script.ubound1();
}

int classSections::Create(int type, int layer, float start, float end)
{
    touch();
    // Grows script by one row at the full width, columns 0 to ColHidden, so the new row's index is
    // the new upper bound.
    script.redim(script.ubound1() + 1, ColHidden);
    const int r = script.ubound1();
    script.at(r, ColType) = float(type);
    script.at(r, ColStart) = start;
    script.at(r, ColEnd) = end;
    script.at(r, ColLayer) = float(layer);

    // Appended in step with the new row, so IDs stays as long as the arrays.
    IDs.append(newID());

    const SlotCounts counts = slotCounts(type);
    appendSlots(parameters, counts.parameters);
    // The type's slot count goes into the row's own count column; a type number outside the table
    // gets 0 and no slots.
    script.at(r, ColParameterCount) = float(counts.parameters);
    appendSlots(blendings, counts.blendings);
    script.at(r, ColBlendingCount) = float(counts.blendings);
    appendSlots(strings, counts.strings);
    script.at(r, ColStringCount) = float(counts.strings);

    script.at(r, ColHidden) = 0.0f;
    return r;
}

int classSections::GetLayer(int index) const
{
    return toInt32(script.at(index, ColLayer));
}

int classSections::GetParametersCount(int type) const
{
    return slotCounts(type).parameters;
}

int classSections::GetBlendingsCount(int type) const
{
    return slotCounts(type).blendings;
}

int classSections::GetStringsCount(int type) const
{
    return slotCounts(type).strings;
}

std::span<const int> classSections::poolFileSlots(int type)
{
    static constexpr int first[] = { 1 };
    // The picture, then the path file.
    static constexpr int pictureAndPath[] = { 1, 2 };
    switch (type) {
    case Sound:
    case Background:
    case Camera:
        return first;
    case Image3D:
    case Image2D:
        return pictureAndPath;
    default:
        return {};
    }
}

int classSections::Count() const
{
    return script.ubound1() + 1;
}

void classSections::CopyContents(int fromIndex, int toIndex)
{
    const int type = GetType(fromIndex);
    // Sections of different types have different slots, so nothing is copied: the user hears a
    // beep and gets an error, and both rows stay as they were.
    if (type != GetType(toIndex)) {
        Dialogs::current().beep();
        ErrorHandler::RaiseError(QStringLiteral("Cannot copy section contents"),
                                 QStringLiteral("Original section type is different of "
                                                "destination section type"));
        return;
    }
    // Only the slots are copied; the destination keeps its own start, end, layer and hidden flag.
    // Each Set call draws its own revision.
    for (int k = 1; k <= GetBlendingsCount(type); ++k)
        SetBlending(toIndex, k, GetBlending(fromIndex, k));
    for (int k = 1; k <= GetParametersCount(type); ++k)
        SetParameter(toIndex, k, GetParameter(fromIndex, k));
    for (int k = 1; k <= GetStringsCount(type); ++k)
        SetString(toIndex, k, GetString(fromIndex, k));
}

void classSections::widenToTypes()
{
    // A table read from a file is put in place cell by cell; this step ends every such load.
    touch();
    if (Count() == 0)
        return;
    // Older files have seven columns, without the hidden flag: such rows are all shown.
    if (script.ubound2() < ColStringCount)
        script.redim(script.ubound1(), ColStringCount);
    // The widest need of any row sets each array's width: a Sound row and a colour fader row give
    // 8 parameters, 2 blendings and 1 string.
    SlotCounts most { 0, 0, 0 };
    for (int row = 0; row < Count(); ++row) {
        const SlotCounts counts = slotCounts(GetType(row));
        most.parameters = std::max(most.parameters, counts.parameters);
        most.blendings = std::max(most.blendings, counts.blendings);
        most.strings = std::max(most.strings, counts.strings);
    }
    fitSlots(parameters, most.parameters);
    fitSlots(blendings, most.blendings);
    fitSlots(strings, most.strings);
}

void classSections::touch()
{
    m_revision = nextRevision();
}

std::uint64_t classSections::nextRevision()
{
    // Atomic, so tables on different threads still get distinct numbers; the first revision handed
    // out is 1.
    static std::atomic<std::uint64_t> last { 0 };
    return ++last;
}

void classSections::Delete(int index)
{
    // Every array must hold the row before anything changes, so a failing call leaves the revision
    // and all arrays untouched and still aligned.
    const bool inTable = index >= 0 && index < IDs.size() && index < script.rows()
        && index < parameters.rows() && index < blendings.rows() && index < strings.rows();
    if (!inTable)
        throw std::out_of_range("no section in row " + std::to_string(index));
    touch();
    IDs.removeAt(index);
    script.removeRow(index);
    parameters.removeRow(index);
    blendings.removeRow(index);
    strings.removeRow(index);
}

int classSections::newID()
{
    // Hands out the current value and then moves on: with lastsectionID at 5, the section gets 5
    // and the next one gets 6.
    if (lastsectionID < std::numeric_limits<int>::max())
        return lastsectionID++;
    // Of the IDs from 0 to the number of rows, one at least is held by no row.
    std::vector<bool> held(std::size_t(IDs.size()) + 1);
    for (const int id : std::as_const(IDs)) {
        if (id >= 0 && std::size_t(id) < held.size())
            held[std::size_t(id)] = true;
    }
    return int(std::find(held.cbegin(), held.cend(), false) - held.cbegin());
}

bool classSections::operator==(const classSections &other) const
{
    // The revision is left out, so a copy with the same cells compares equal.
    return IDs == other.IDs && strings == other.strings && blendings == other.blendings
        && parameters == other.parameters && script == other.script
        && lastsectionID == other.lastsectionID;
}

QString classSections::GetBlendingMode(int code) const
{
    static const char *const words[] = { "ZERO",
                                         "ONE",
                                         "SRC_COLOR",
                                         "ONE_MINUS_SRC_COLOR",
                                         "DST_COLOR",
                                         "ONE_MINUS_DST_COLOR",
                                         "SRC_ALPHA",
                                         "ONE_MINUS_SRC_ALPHA",
                                         "DST_ALPHA",
                                         "ONE_MINUS_DST_ALPHA",
                                         "SRC_ALPHA_SATURATE" };
    // The code indexes the eleven names in order, 0 giving ZERO and 10 SRC_ALPHA_SATURATE; any
    // other code gives the invalid text instead of throwing.
    if (code >= 0 && code < int(std::size(words)))
        return QString::fromLatin1(words[code]);
    return QStringLiteral("Invalid blending mode");
}

QString classSections::GetAlphaMode(int code) const
{
    static const char *const words[]
        = { "NEVER", "LESS", "EQUAL", "LEQUAL", "GREATER", "NOTEQUAL", "GEQUAL", "ALWAYS" };
    if (code >= 0 && code < int(std::size(words)))
        return QString::fromLatin1(words[code]);
    return QStringLiteral("Invalid alpha mode");
}
