#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <bit>
#include <cstdint>

// Builds project file bytes field by field, independently of the program's own writer, so that
// tests can state the exact bytes a file must have and forge damaged ones. Named marks record
// where a field begins.
class ProjectFileBuilder
{
public:
    explicit ProjectFileBuilder(bool bigEndian = true)
        : big(bigEndian)
    {
    }

    ProjectFileBuilder &single(float value) { return raw(std::bit_cast<std::uint32_t>(value), 4); }
    ProjectFileBuilder &real(double value) { return raw(std::bit_cast<std::uint64_t>(value), 8); }
    ProjectFileBuilder &int64(std::uint64_t value) { return raw(value, 8); }
    ProjectFileBuilder &boolean(bool value)
    {
        bytes.append(value ? '\1' : '\0');
        return *this;
    }
    ProjectFileBuilder &pstring(const QByteArray &text)
    {
        bytes.append(char(quint8(text.size())));
        bytes.append(text);
        return *this;
    }
    // A table text as the format stores it from version 2 on: a count and its pieces.
    ProjectFileBuilder &chunks(const QList<QByteArray> &pieces)
    {
        single(float(pieces.size() - 1));
        for (const QByteArray &piece : pieces)
            pstring(piece);
        return *this;
    }
    ProjectFileBuilder &mark(const char *name)
    {
        marks.insert(QString::fromLatin1(name), bytes.size());
        return *this;
    }

    QByteArray bytes;
    QHash<QString, qsizetype> marks;

private:
    ProjectFileBuilder &raw(std::uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i) {
            const int shift = big ? 8 * (width - 1 - i) : 8 * i;
            bytes.append(char(value >> shift & 0xFF));
        }
        return *this;
    }

    bool big;
};

// A project file of one version (2 or later) around forged section tables: the numeric rows as
// given (each row as wide as the first), and slot tables of the given widths whose first
// column holds the given values; every other record is empty or 0.
struct ForgedTables
{
    float version = 8.0f;
    QList<QList<float>> script;
    int parameterColumns = 1;
    int blendingColumns = 1;
    int stringColumns = 1;
    float firstParameter = 0.0f;
    float firstBlending = 0.0f;
    // The pieces of the first string cell of each row.
    QList<QByteArray> firstString = { QByteArray() };
    QByteArray demoName = "Forged";
    QList<QByteArray> usedPoolFiles;
};

inline QByteArray forgedProjectFile(const ForgedTables &f)
{
    const float v = f.version;
    const int rows = int(f.script.size());
    ProjectFileBuilder b;
    b.pstring(QByteArray::number(v));
    if (v >= 5)
        b.pstring("VQK");
    b.single(20).single(0).boolean(false).boolean(false);
    b.single(9).single(10).single(480).single(640).single(5);
    if (v >= 8)
        b.single(-1); // no render targets
    b.single(120).pstring("").pstring("").single(1);
    b.real(0).real(0).real(0);
    if (v > 3)
        b.single(0).single(0).single(0).single(0);
    b.single(float(rows - 1)).single(rows > 0 ? float(f.script.first().size() - 1) : 0.0f);
    for (const QList<float> &row : f.script) {
        for (const float cell : row)
            b.single(cell);
    }
    if (v > 5) {
        b.single(float(rows - 1));
        for (int r = 0; r < rows; ++r)
            b.single(float(r));
    }
    const auto numbers = [&](int columns, float first) {
        b.single(float(rows - 1)).single(float(columns - 1));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                b.single(c == 0 ? first : 0.0f);
        }
    };
    numbers(f.parameterColumns, f.firstParameter);
    numbers(f.blendingColumns, f.firstBlending);
    b.single(float(rows - 1)).single(float(f.stringColumns - 1));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < f.stringColumns; ++c)
            b.chunks(c == 0 ? f.firstString : QList<QByteArray> { QByteArray() });
    }
    b.pstring(f.demoName).boolean(false);
    if (v > 6) {
        b.int64(std::uint64_t(f.usedPoolFiles.size()));
        for (const QByteArray &entry : f.usedPoolFiles)
            b.pstring(entry);
    }
    return b.bytes;
}
