#pragma once

#include <QByteArray>
#include <QHash>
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
    ProjectFileBuilder &chunks(std::initializer_list<QByteArray> pieces)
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
