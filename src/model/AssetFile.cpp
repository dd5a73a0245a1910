#include "AssetFile.h"

#include "platform/WholeFile.h"
#include "trace/DebugTrace.h"

#include <algorithm>

namespace AssetFile {

namespace {

const QString NoFile = QStringLiteral("No file is named.");
constexpr qint64 Megabyte = 1024 * 1024;

// The character at the place, and in size how many units it takes: a surrogate pair is one
// character, a half of one without the other is one too.
char32_t characterAt(QStringView text, qsizetype at, qsizetype &size)
{
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        size = 2;
        return QChar::surrogateToUcs4(text[at], text[at + 1]);
    }
    size = 1;
    return text[at].unicode();
}

// Characters as a message names them: in quotes where they show, else by their codes, since a
// byte-order mark or a blank would show as nothing.
QString named(QStringView characters)
{
    QStringList codes;
    bool shows = true;
    for (qsizetype at = 0, size = 1; at < characters.size(); at += size) {
        const char32_t character = characterAt(characters, at, size);
        shows = shows && QChar::isPrint(character) && !QChar::isSpace(character);
        codes.append(
            QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper());
    }
    return shows ? u'"' + characters.toString() + u'"' : codes.join(u' ');
}

// The first character of a text that the encoding could not hold.
Misreading unheld(QStringView text, FileEncoding::Form form)
{
    for (qsizetype at = 0, size = 1; at < text.size(); at += size) {
        characterAt(text, at, size);
        const QString character = text.sliced(at, size).toString();
        if (bytesOfFile(character, { form, false }))
            continue;
        const QString why = form == FileEncoding::Latin1
            ? QStringLiteral("The file is not UTF-8: it holds one character in each byte "
                             "(Latin-1), which cannot be %1.")
                  .arg(named(character))
            : QStringLiteral("%1 is half of a character without its other half, which %2 "
                             "cannot hold.")
                  .arg(named(character), nameOf(form));
        return { Misreading::Unheld, named(character), why };
    }
    Q_UNREACHABLE();
}

// The encoding whose byte-order mark a file has: a file read one byte per character after a
// mark has UTF-8's.
FileEncoding::Form markForm(const FileEncoding &encoding)
{
    return encoding.form == FileEncoding::Latin1 ? FileEncoding::Utf8 : encoding.form;
}

qsizetype markSize(FileEncoding::Form form)
{
    switch (form) {
    case FileEncoding::Utf16LE:
    case FileEncoding::Utf16BE:
        return 2;
    case FileEncoding::Utf32LE:
    case FileEncoding::Utf32BE:
        return 4;
    default:
        return 3;
    }
}

bool sameMark(const FileEncoding &a, const FileEncoding &b)
{
    return a.byteOrderMark == b.byteOrderMark && (!a.byteOrderMark || markForm(a) == markForm(b));
}

// The text begins with characters whose bytes, after the file's own mark if it has one, would
// be read as the mark that reading found.
Misreading markMisread(const QString &text, const FileEncoding &encoding, const FileEncoding &read)
{
    qsizetype bytes
        = markSize(markForm(read)) - (encoding.byteOrderMark ? markSize(markForm(encoding)) : 0);
    qsizetype end = 0;
    for (qsizetype size = 1; bytes > 0 && end < text.size(); end += size) {
        characterAt(text, end, size);
        bytes -= bytesOfFile(text.sliced(end, size), { encoding.form, false })->size();
    }
    const QString characters = named(QStringView(text).first(end));
    return { Misreading::Mark,
             characters,
             QStringLiteral("At the start of a file, the bytes of %1 are read as the byte-order "
                            "mark of %2, not as characters of the text.")
                 .arg(characters, nameOf(markForm(read))) };
}

// The characters around the place up to the blanks, Tabs or line ends on either side, twenty at
// most each way.
QString wordAt(QStringView text, qsizetype at)
{
    constexpr qsizetype Reach = 20;
    const auto separates
        = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype from = at;
    qsizetype to = at;
    while (from > 0 && at - from < Reach && !separates(text[from - 1]))
        --from;
    while (to < text.size() && to - at < Reach && !separates(text[to]))
        ++to;
    return text.sliced(from, to - from).toString();
}

Misreading allUtf8(const QString &text, const QString &back)
{
    const qsizetype at
        = std::mismatch(text.begin(), text.end(), back.begin(), back.end()).first - text.begin();
    const QString written = named(wordAt(text, at));
    return { Misreading::AllUtf8,
             written,
             QStringLiteral("The file was read one byte per character, as not all its bytes "
                            "were UTF-8. Saved so, they would all be UTF-8, and it would be read "
                            "as UTF-8: %1 would come back as %2.")
                 .arg(written, named(wordAt(back, at))) };
}

// The bytes of the text as that part of a file, and why a file would not give them back as the
// text, if it would not.
std::optional<Misreading>
encoded(const QString &text, const FileEncoding &encoding, Part part, QByteArray &bytes)
{
    // Further in, the file's mark lies behind.
    const FileEncoding written
        = part == Part::Inside ? FileEncoding { encoding.form, false } : encoding;
    std::optional<QByteArray> held = bytesOfFile(text, written);
    if (!held)
        return unheld(text, encoding.form);
    bytes = std::move(*held);
    if (part == Part::Inside)
        return std::nullopt;
    FileEncoding read;
    QString error;
    const std::optional<QString> back = textOfFile(bytes, read, error);
    if (!sameMark(read, encoding))
        return markMisread(text, encoding, read);
    // Behind the same mark the bytes are whole characters of their encoding; what remains is
    // whether they are all UTF-8, which the rest of the file decides.
    if (part == Part::Start || *back == text)
        return std::nullopt;
    return allUtf8(text, *back);
}

} // namespace

std::optional<Text> read(const FolderItem &file, QString &error, qint64 maxBytes)
{
    if (file.isNull()) {
        error = NoFile;
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = WholeFile::read(file.absolutePath(), maxBytes, error);
    if (!bytes)
        return std::nullopt;
    Text result;
    std::optional<QString> text = textOfFile(*bytes, result.encoding, error);
    if (!text)
        return std::nullopt;
    result.text = std::move(*text);
    result.bytes = *bytes;
    if (result.encoding.form == FileEncoding::Latin1)
        DebugTrace::trace(QStringLiteral("AssetFile: %1 is not UTF-8; it was read one byte per "
                                         "character and is saved back so")
                              .arg(file.absolutePath()),
                          DebugTrace::Warning);
    return result;
}

std::optional<QByteArray> write(const FolderItem &file,
                                const QString &text,
                                const FileEncoding &encoding,
                                QString &error,
                                qint64 maxBytes)
{
    if (file.isNull()) {
        error = NoFile;
        return std::nullopt;
    }
    QByteArray bytes;
    if (const std::optional<Misreading> misread = encoded(text, encoding, Part::Whole, bytes)) {
        error = misread->why;
        return std::nullopt;
    }
    if (bytes.size() > maxBytes) {
        error = QStringLiteral("It would be larger than %1 MB, and larger files are not read.")
                    .arg(maxBytes / Megabyte);
        return std::nullopt;
    }
    if (!WholeFile::write(file.absolutePath(), bytes, error))
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray>
write(const FolderItem &file, const QString &text, Origin &origin, QString &error, qint64 maxBytes)
{
    const bool back = file.isItem(origin.file);
    std::optional<QByteArray> written
        = write(file, text, back ? origin.encoding : FileEncoding(), error, maxBytes);
    if (written && back)
        origin.file = file.identity();
    return written;
}

std::optional<Misreading> misreading(const QString &text, const FileEncoding &encoding, Part part)
{
    QByteArray bytes;
    return encoded(text, encoding, part, bytes);
}

QString withUnixLineEnds(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

} // namespace AssetFile
