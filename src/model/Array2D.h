#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// A resizable two-dimensional array addressed by (row, column) from 0, as the section table
// keeps its columns. Each dimension is described by its upper bound, -1 when it is empty.
// Resizing keeps every element that still fits; new elements are value-initialised.
// Every access is checked and throws std::out_of_range outside the bounds.
template<typename T> class Array2D
{
public:
    int ubound1() const { return m_rows - 1; }
    int ubound2() const { return m_columns - 1; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

    void redim(int ubound1, int ubound2)
    {
        const int rows = std::max(ubound1 + 1, 0);
        const int columns = std::max(ubound2 + 1, 0);
        if (columns == m_columns) {
            m_cells.resize(std::size_t(rows) * std::size_t(columns));
        } else {
            std::vector<T> cells(std::size_t(rows) * std::size_t(columns));
            const int keptRows = std::min(rows, m_rows);
            const int keptColumns = std::min(columns, m_columns);
            for (int r = 0; r < keptRows; ++r)
                for (int c = 0; c < keptColumns; ++c)
                    cells[index(r, c, columns)] = std::move(m_cells[index(r, c, m_columns)]);
            m_cells = std::move(cells);
        }
        m_rows = rows;
        m_columns = columns;
    }

    void appendRow() { redim(m_rows, m_columns - 1); }

    void removeRow(int row)
    {
        check(row, 0, true);
        const auto first = m_cells.begin() + std::ptrdiff_t(index(row, 0, m_columns));
        m_cells.erase(first, first + m_columns);
        --m_rows;
    }

    T &at(int row, int column)
    {
        check(row, column, false);
        return m_cells[index(row, column, m_columns)];
    }
    const T &at(int row, int column) const
    {
        check(row, column, false);
        return m_cells[index(row, column, m_columns)];
    }

    // The cells of one row, in column order.
    std::span<T> row(int row)
    {
        check(row, 0, true);
        return {m_cells.data() + index(row, 0, m_columns), std::size_t(m_columns)};
    }
    std::span<const T> row(int row) const
    {
        check(row, 0, true);
        return {m_cells.data() + index(row, 0, m_columns), std::size_t(m_columns)};
    }

    bool operator==(const Array2D &other) const = default;

private:
    static std::size_t index(int row, int column, int columns)
    {
        return std::size_t(row) * std::size_t(columns) + std::size_t(column);
    }

    void check(int row, int column, bool rowOnly) const
    {
        if (row < 0 || row >= m_rows || (!rowOnly && (column < 0 || column >= m_columns)))
            throw std::out_of_range("cell (" + std::to_string(row) + ", " + std::to_string(column)
                                    + ") outside an array of upper bounds ("
                                    + std::to_string(ubound1()) + ", " + std::to_string(ubound2())
                                    + ")");
    }

    int m_rows = 0;
    int m_columns = 0;
    std::vector<T> m_cells;
};
