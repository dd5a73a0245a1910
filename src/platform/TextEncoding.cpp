/*
 * Converts between bytes and text in two ways. A single text is UTF-8, or Latin-1 when its bytes
 * are no valid UTF-8. A whole file is first matched against a table of byte-order marks, which
 * picks its form and strips the mark. A file with no mark or the UTF-8 mark then takes the
 * single-text path, while a UTF-16 or UTF-32 file is decoded unit by unit and refused with a byte
 * offset at the first bad unit. Writing reverses this: the form's mark goes first when the
 * encoding had one, then the text is encoded in the form's byte order.
 */
#include "TextEncoding.h"

#include <QList>
#include <QStringDecoder>

namespace {

// Serves as the UTF-8 entry of the mark table and lets textOfBytes spot a leading mark that
// fromUtf8 would drop.
constexpr QByteArrayView ByteOrderMark("\xef\xbb\xbf");

} // namespace

QString textOfBytes(QByteArrayView bytes, bool *latin1)
{
    // Validity alone picks the encoding: one invalid sequence anywhere makes the whole text
    // Latin-1, so each byte becomes the character of the same number.
    const bool utf8 = bytes.isValidUtf8();
    if (latin1)
        *latin1 = !utf8;
    if (!utf8)
        return QString::fromLatin1(bytes);
    // fromUtf8 drops a leading byte-order mark; it is kept as the character it is, and so is a
    // second one right after it.
    if (bytes.startsWith(ByteOrderMark)) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

std::optional<QByteArray> bytesOfText(const QString &text, bool latin1)
{
    // The UTF-8 path never returns nothing; only Latin-1 can refuse a character.
    if (!latin1)
        return text.toUtf8();
    // Every character is checked before converting, so a text that Latin-1 cannot hold yields
    // nothing rather than altered bytes.
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
    }
    return text.toLatin1();
}

namespace {

struct Mark
{
    FileEncoding::Form form;
    QByteArrayView bytes;
};

// Longer marks first: FF FE 00 00 opens UTF-32 LE, not UTF-16 LE text that begins with NUL,
// which no one writes. The bytes are given with their size, as they hold NULs.
constexpr Mark Marks[] = {
    { FileEncoding::Utf32LE, QByteArrayView("\xff\xfe\x00\x00", 4) },
    { FileEncoding::Utf32BE, QByteArrayView("\x00\x00\xfe\xff", 4) },
    { FileEncoding::Utf8, ByteOrderMark },
    { FileEncoding::Utf16LE, QByteArrayView("\xff\xfe", 2) },
    { FileEncoding::Utf16BE, QByteArrayView("\xfe\xff", 2) },
};

// Gives the bytes written before text of the form when the encoding keeps a mark; Latin-1 is the
// only form missing from the table.
QByteArrayView markOf(FileEncoding::Form form)
{
    for (const Mark &mark : Marks) {
        if (mark.form == form)
            return mark.bytes;
    }
    // Latin-1 came after a UTF-8 mark.
    return ByteOrderMark;
}

bool isBigEndian(FileEncoding::Form form)
{
    return form == FileEncoding::Utf16BE || form == FileEncoding::Utf32BE;
}

bool isUtf16(FileEncoding::Form form)
{
    return form == FileEncoding::Utf16LE || form == FileEncoding::Utf16BE;
}

// Upper-case hex padded with zeros to the width: 0xD800 with 4 digits gives D800, and 0x110000
// with 8 gives 00110000.
QString hex(char32_t value, int digits)
{
    return QStringLiteral("%1").arg(uint(value), digits, 16, QLatin1Char('0')).toUpper();
}

// The units after the mark, each of the given size, in the given byte order.
class Units
{
public:
    Units(QByteArrayView bytes, qsizetype unitSize, bool bigEndian)
        : m_bytes(bytes)
        , m_size(unitSize)
        , m_bigEndian(bigEndian)
    {
    }
    // Trailing bytes that do not fill a unit are not counted; wideText refuses such input before
    // it builds Units.
    qsizetype count() const { return m_bytes.size() / m_size; }
    // Builds one unit from its bytes: with size 2, the bytes 0x34 0x12 give 0x1234 little-endian
    // and 0x3412 big-endian, because the shift decides which byte is most significant.
    char32_t at(qsizetype index) const
    {
        char32_t value = 0;
        for (qsizetype byte = 0; byte < m_size; ++byte) {
            const qsizetype shift = m_bigEndian ? m_size - 1 - byte : byte;
            // The uchar cast keeps a byte above 0x7F from sign-extending into the higher bits.
            value |= char32_t(uchar(m_bytes[index * m_size + byte])) << (8 * shift);
        }
        return value;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_size;
    bool m_bigEndian;
};

// The text of the bytes after a UTF-16 or UTF-32 mark; nothing, with why in error, when they are
// not whole characters of that encoding. Places count bytes from the start of the file.
std::optional<QString> wideText(QByteArrayView bytes, FileEncoding::Form form, QString &error)
{
    // Only the four wide forms reach this function from textOfFile, so any form that is not UTF-16
    // is UTF-32.
    const qsizetype unitSize = isUtf16(form) ? 2 : 4;
    const auto refuse = [&](const QString &why) {
        error = QStringLiteral("it opens with the byte-order mark of %1, but %2")
                    .arg(nameOf(form), why);
        return std::nullopt;
    };
    // Checked before decoding, so a trailing partial unit is reported instead of being dropped by
    // Units::count.
    if (bytes.size() % unitSize != 0)
        return refuse(QStringLiteral("the bytes after the mark (%1) are not a whole number of "
                                     "%2-byte units.")
                          .arg(bytes.size())
                          .arg(unitSize));
    const Units units(bytes, unitSize, isBigEndian(form));
    // Gives an offset in the whole file: for UTF-16 with its 2-byte mark, unit 3 is at 2 + 3 * 2 =
    // 8.
    const auto place = [&](qsizetype unit) {
        return QString::number(markOf(form).size() + unit * unitSize);
    };
    QString text;
    // One QChar per unit for UTF-16; for UTF-32, characters above U+FFFF take two, so the reserve
    // is only a lower bound.
    text.reserve(units.count());
    for (qsizetype i = 0; i < units.count(); ++i) {
        char32_t unit = units.at(i);
        if (unitSize == 4) {
            // In UTF-32 a value above U+10FFFF or in the surrogate range is no character; fromUcs4
            // turns a valid one into one QChar or a surrogate pair.
            if (unit > 0x10FFFF || QChar::isSurrogate(unit))
                return refuse(QStringLiteral("%1 bytes into the file it holds %2, which is no "
                                             "Unicode character.")
                                  .arg(place(i), hex(unit, 8)));
            text.append(QChar::fromUcs4(unit));
            continue;
        }
        // A high half must be followed at once by a low half; a low half first, a high half as the
        // last unit, or a high half before anything else is refused at this unit's place.
        if (QChar::isSurrogate(unit)) {
            if (!QChar::isHighSurrogate(unit) || i + 1 == units.count()
                || !QChar::isLowSurrogate(units.at(i + 1)))
                return refuse(QStringLiteral("%1 bytes into the file it holds %2, half of a "
                                             "character without its other half.")
                                  .arg(place(i), hex(unit, 4)));
            // Both halves are appended and i is moved onto the low half, so the loop's ++i goes on
            // to the unit after the pair.
            text.append(QChar(char16_t(unit)));
            unit = units.at(++i);
        }
        text.append(QChar(char16_t(unit)));
    }
    return text;
}

bool holdsHalfACharacter(QStringView text)
{
    // Valid pairs are skipped as a whole; any surrogate left over, a high half without a low one
    // after it or a low half alone, counts as half a character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// Inverse of Units::at: 0x1234 in 2 bytes gives 34 12 little-endian and 12 34 big-endian.
void appendUnit(QByteArray &bytes, char32_t unit, qsizetype unitSize, bool bigEndian)
{
    for (qsizetype byte = 0; byte < unitSize; ++byte) {
        const qsizetype shift = bigEndian ? unitSize - 1 - byte : byte;
        bytes.append(char((unit >> (8 * shift)) & 0xFF));
    }
}

} // namespace

QString nameOf(FileEncoding::Form form)
{
    switch (form) {
    case FileEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case FileEncoding::Latin1:
        return QStringLiteral("Latin-1");
    case FileEncoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case FileEncoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case FileEncoding::Utf32LE:
        return QStringLiteral("UTF-32 LE");
    case FileEncoding::Utf32BE:
        return QStringLiteral("UTF-32 BE");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

std::optional<QString> textOfFile(QByteArrayView bytes, FileEncoding &encoding, QString &error)
{
    // Reset first, so a file with no mark reads as UTF-8 without one.
    encoding = {};
    // The first mark the bytes begin with is taken, which is why the table lists each four-byte
    // mark before the two-byte mark it starts with.
    for (const Mark &mark : Marks) {
        if (bytes.startsWith(mark.bytes)) {
            encoding = { mark.form, true };
            bytes = bytes.sliced(mark.bytes.size());
            break;
        }
    }
    // Files with no mark and files with the UTF-8 mark both come here; invalid UTF-8 turns the
    // form into Latin-1 while byteOrderMark stays as found.
    if (encoding.form == FileEncoding::Utf8) {
        bool latin1 = false;
        const QString text = textOfBytes(bytes, &latin1);
        if (latin1)
            encoding.form = FileEncoding::Latin1;
        return text;
    }
    return wideText(bytes, encoding.form, error);
}

std::optional<QByteArray> bytesOfFile(const QString &text, const FileEncoding &encoding)
{
    // The mark comes from markOf, so a Latin-1 file with byteOrderMark set gets the UTF-8 mark
    // back.
    QByteArray bytes = encoding.byteOrderMark ? markOf(encoding.form).toByteArray() : QByteArray();
    if (encoding.form == FileEncoding::Latin1) {
        const std::optional<QByteArray> latin1 = bytesOfText(text, true);
        return latin1 ? std::optional(bytes + *latin1) : std::nullopt;
    }
    // Checked for every remaining form, UTF-8 included, so one lone surrogate refuses the whole
    // write.
    if (holdsHalfACharacter(text))
        return std::nullopt;
    const bool bigEndian = isBigEndian(encoding.form);
    switch (encoding.form) {
    case FileEncoding::Utf16LE:
    case FileEncoding::Utf16BE:
        // UTF-16 output is the QString's own 16-bit units, pairs included, in the chosen byte
        // order.
        for (const QChar c : text)
            appendUnit(bytes, c.unicode(), 2, bigEndian);
        return bytes;
    case FileEncoding::Utf32LE:
    case FileEncoding::Utf32BE:
        // toUcs4 joins each surrogate pair into one code point; lone halves were already refused
        // above.
        for (const uint c : text.toUcs4())
            appendUnit(bytes, c, 4, bigEndian);
        return bytes;
    default:
        // Only UTF-8 lands here, since Latin-1 returned earlier.
        return bytes + text.toUtf8();
    }
}
