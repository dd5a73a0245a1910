#include "platform/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string hexOf(const std::optional<QByteArray> &bytes)
{
    return bytes ? bytes->toHex(' ').toStdString() : "nothing";
}

std::u16string unitsOf(const std::optional<QString> &text)
{
    return text ? text->toStdU16String() : u"nothing";
}

TEST(TextEncoding, TextOfAnyBytesWithoutAWideMarkIsWrittenBackByteForByte)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString text;
        bool byteOrderMark;
        FileEncoding::Form form;
    };
    constexpr FileEncoding::Form Utf8 = FileEncoding::Utf8;
    constexpr FileEncoding::Form Latin1 = FileEncoding::Latin1;
    // clang-format off
    const Case cases[] = {
        { "ASCII", "a\tb\nc\n", QStringLiteral("a\tb\nc\n"), false, Utf8 },
        { "UTF-8", "caf\xc3\xa9 \xe2\x82\xac\n", QStringLiteral(u"caf\u00e9 \u20ac\n"), false, Utf8 },
        { "Latin-1", "caf\xe9\n\xa0\xff", QStringLiteral(u"caf\u00e9\n\u00a0\u00ff"), false, Latin1 },
        { "UTF-8 cut inside a character", "a\xe2\x82", QStringLiteral(u"a\u00e2\u0082"), false, Latin1 },
        { "a NUL byte", QByteArray("a\0b", 3), QStringLiteral("a") + QChar(0) + u'b', false, Utf8 },
        // The mark is the encoding's: the text begins after it.
        { "a byte-order mark", "\xef\xbb\xbfx\n", QStringLiteral("x\n"), true, Utf8 },
        { "a byte-order mark alone", "\xef\xbb\xbf", QString(), true, Utf8 },
        { "a byte-order mark before bytes that are not UTF-8", "\xef\xbb\xbf;H\xf6he",
          QStringLiteral(u";H\u00f6he"), true, Latin1 },
        { "two byte-order marks: the second is a character", "\xef\xbb\xbf\xef\xbb\xbfx",
          QStringLiteral(u"\uFEFFx"), true, Utf8 },
        { "a byte-order mark cut short", "\xef\xbbx", QStringLiteral(u"\u00ef\u00bbx"), false, Latin1 },
        { "the mark's character after the start", "x\xef\xbb\xbf", QStringLiteral(u"x\uFEFF"), false, Utf8 },
        // The start of a wide mark that is not one.
        { "NUL, NUL, FE", QByteArray("\0\0\xfe", 3), QStringView(u"\0\0\u00fe", 3).toString(), false, Latin1 },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FileEncoding encoding { FileEncoding::Utf32BE, !c.byteOrderMark };
        QString error;
        const std::optional<QString> text = textOfFile(c.bytes, encoding, error);
        EXPECT_EQ(unitsOf(text), c.text.toStdU16String());
        EXPECT_EQ(encoding, (FileEncoding { c.form, c.byteOrderMark }));
        EXPECT_EQ(bytesOfFile(c.text, encoding), c.bytes);
        EXPECT_EQ(error, QString());
    }
    // An edited text goes back behind its mark.
    EXPECT_EQ(bytesOfFile(QStringLiteral(u"\u00e9"), { Utf8, true }), "\xef\xbb\xbf\xc3\xa9");
    EXPECT_EQ(bytesOfFile(QStringLiteral(u"\u00e9"), { Latin1, true }), "\xef\xbb\xbf\xe9");
    EXPECT_EQ(bytesOfFile(QStringLiteral(u"caf\u00e9 \u20ac"), { Latin1, true }), std::nullopt);
    // In one text of a file, such as a field of the project file, the mark is a character.
    EXPECT_EQ(textOfBytes("\xef\xbb\xbfx"), QStringLiteral(u"\uFEFFx"));
    EXPECT_EQ(bytesOfText(QStringLiteral(u"caf\u00e9 \u20ac"), true), std::nullopt);
}

QStringConverter::Encoding qtEncoding(FileEncoding::Form form)
{
    switch (form) {
    case FileEncoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case FileEncoding::Utf16BE:
        return QStringConverter::Utf16BE;
    case FileEncoding::Utf32LE:
        return QStringConverter::Utf32LE;
    case FileEncoding::Utf32BE:
        return QStringConverter::Utf32BE;
    default:
        return QStringConverter::Utf8;
    }
}

// The whole file, mark first, as Qt's own encoder writes it.
QByteArray qtBytes(FileEncoding::Form form, const QString &text)
{
    QStringEncoder encoder(qtEncoding(form), QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// A file in UTF-16 or UTF-32, as text editors save "Unicode", is read as Qt's own decoder reads
// it, marks found as Qt finds them, and written back with its mark as Qt's own encoder writes it.
TEST(TextEncoding, WideFilesAreKnownByTheirMarkAndKeepIt)
{
    struct Case
    {
        const char *name;
        FileEncoding::Form form;
        QString text;
    };
    const QString path = QStringLiteral(";A\tB\r\n1\t2\r\n3\t4\r\n");
    const QString beyond = QStringLiteral(u";A\tB\n\U0001F600\t\u00e9\n\u20ac\t\U00010348\n");
    const QString secondMark = QStringLiteral(u"\uFEFFx\r\n");
    const QString startsWithNul = QStringView(u"\0x", 2).toString();
    // clang-format off
    const Case cases[] = {
        { "UTF-16 LE, CR LF", FileEncoding::Utf16LE, path },
        { "UTF-16 LE, LF and characters beyond U+FFFF", FileEncoding::Utf16LE, beyond },
        { "UTF-16 LE, a second mark is a character", FileEncoding::Utf16LE, secondMark },
        { "UTF-16 LE, the mark alone", FileEncoding::Utf16LE, QString() },
        { "UTF-16 BE, CR LF", FileEncoding::Utf16BE, path },
        { "UTF-16 BE, LF and characters beyond U+FFFF", FileEncoding::Utf16BE, beyond },
        { "UTF-16 BE, the mark alone", FileEncoding::Utf16BE, QString() },
        { "UTF-32 LE, CR LF", FileEncoding::Utf32LE, path },
        { "UTF-32 LE, LF and characters beyond U+FFFF", FileEncoding::Utf32LE, beyond },
        { "UTF-32 LE, a second mark is a character", FileEncoding::Utf32LE, secondMark },
        { "UTF-32 LE, the mark alone", FileEncoding::Utf32LE, QString() },
        { "UTF-32 LE, first a NUL", FileEncoding::Utf32LE, startsWithNul },
        { "UTF-32 BE, CR LF", FileEncoding::Utf32BE, path },
        { "UTF-32 BE, LF and characters beyond U+FFFF", FileEncoding::Utf32BE, beyond },
        { "UTF-32 BE, the mark alone", FileEncoding::Utf32BE, QString() },
        { "UTF-32 BE, first a NUL", FileEncoding::Utf32BE, startsWithNul },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = qtBytes(c.form, c.text);
        ASSERT_EQ(QStringConverter::encodingForData(bytes), qtEncoding(c.form));
        QStringDecoder decoder(qtEncoding(c.form));
        const QString qtText = decoder.decode(bytes);
        ASSERT_FALSE(decoder.hasError());
        ASSERT_EQ(qtText.toStdU16String(), c.text.toStdU16String());

        FileEncoding encoding;
        QString error;
        const std::optional<QString> text = textOfFile(bytes, encoding, error);
        EXPECT_EQ(unitsOf(text), qtText.toStdU16String()) << error.toStdString();
        EXPECT_EQ(encoding, (FileEncoding { c.form, true }));
        EXPECT_EQ(hexOf(bytesOfFile(c.text, encoding)), hexOf(bytes));
        // An edit changes the bytes of the edited characters only.
        const QString edited = QStringLiteral(u"\U0001F600") + c.text + u'x';
        EXPECT_EQ(hexOf(bytesOfFile(edited, encoding)), hexOf(qtBytes(c.form, edited)));
    }
    // The bytes themselves, once: the path file of a text editor's "Unicode" save.
    FileEncoding encoding;
    QString error;
    const QByteArray unicode("\xff\xfe;\0A\0\t\0B\0\r\0\n\0" "1\0\t\0" "2\0\r\0\n\0" "3\0\t\0" "4\0\r\0\n\0", 34);
    EXPECT_EQ(textOfFile(unicode, encoding, error), path);
    EXPECT_EQ(bytesOfFile(path, encoding), unicode);
    EXPECT_EQ(bytesOfFile(QStringLiteral(u"\U0001F600"), { FileEncoding::Utf32BE, true }),
              QByteArray("\0\0\xfe\xff\0\x01\xf6\0", 8));
    EXPECT_EQ(bytesOfFile(QStringLiteral(u"\U0001F600"), { FileEncoding::Utf16BE, true }),
              QByteArray("\xfe\xff\xd8\x3d\xde\0", 6));
}

// Bytes after a wide mark that are not whole characters of its encoding are refused with why,
// never taken one per character: a grid or text field would show noise and Save write it back.
TEST(TextEncoding, WideFilesThatAreNotWholeCharactersAreRefusedWithWhy)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *why;
    };
    // clang-format off
    const Case cases[] = {
        { "UTF-16 LE, an odd count", QByteArray("\xff\xfe;\0A", 5),
          "it opens with the byte-order mark of UTF-16 LE, but the bytes after the mark ("
          "3) are not a whole number of 2-byte units." },
        { "UTF-16 BE, one byte", QByteArray("\xfe\xff\0", 3),
          "it opens with the byte-order mark of UTF-16 BE, but the bytes after the mark ("
          "1) are not a whole number of 2-byte units." },
        { "UTF-16 LE, a first half at the end", QByteArray("\xff\xfe" "a\0\x3d\xd8", 6),
          "it opens with the byte-order mark of UTF-16 LE, but 4 bytes into the file it holds "
          "D83D, half of a character without its other half." },
        { "UTF-16 LE, a first half before a character", QByteArray("\xff\xfe\x3d\xd8" "a\0", 6),
          "it opens with the byte-order mark of UTF-16 LE, but 2 bytes into the file it holds "
          "D83D, half of a character without its other half." },
        { "UTF-16 BE, a second half alone", QByteArray("\xfe\xff\0a\xde\0", 6),
          "it opens with the byte-order mark of UTF-16 BE, but 4 bytes into the file it holds "
          "DE00, half of a character without its other half." },
        { "UTF-16 BE, two first halves", QByteArray("\xfe\xff\xd8\x3d\xd8\x3d\xde\0", 8),
          "it opens with the byte-order mark of UTF-16 BE, but 2 bytes into the file it holds "
          "D83D, half of a character without its other half." },
        // FF FE 00 00 is the UTF-32 mark even where the bytes would be UTF-16 with a NUL first.
        { "UTF-32 LE, a count not a multiple of 4", QByteArray("\xff\xfe\0\0" "a\0", 6),
          "it opens with the byte-order mark of UTF-32 LE, but the bytes after the mark ("
          "2) are not a whole number of 4-byte units." },
        { "UTF-32 BE, a count not a multiple of 4", QByteArray("\0\0\xfe\xff\0\0\0a\0", 9),
          "it opens with the byte-order mark of UTF-32 BE, but the bytes after the mark ("
          "5) are not a whole number of 4-byte units." },
        { "UTF-32 LE, above U+10FFFF", QByteArray("\xff\xfe\0\0" "a\0\0\0\0\0\x11\0", 12),
          "it opens with the byte-order mark of UTF-32 LE, but 8 bytes into the file it holds "
          "00110000, which is no Unicode character." },
        { "UTF-32 BE, all bits", QByteArray("\0\0\xfe\xff\xff\xff\xff\xff", 8),
          "it opens with the byte-order mark of UTF-32 BE, but 4 bytes into the file it holds "
          "FFFFFFFF, which is no Unicode character." },
        { "UTF-32 LE, half of a UTF-16 pair", QByteArray("\xff\xfe\0\0\0\xd8\0\0", 8),
          "it opens with the byte-order mark of UTF-32 LE, but 4 bytes into the file it holds "
          "0000D800, which is no Unicode character." },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FileEncoding encoding;
        QString error;
        EXPECT_EQ(unitsOf(textOfFile(c.bytes, encoding, error)), u"nothing");
        EXPECT_EQ(error.toStdString(), c.why);
    }
}

// No encoding of Unicode holds half of a surrogate pair: a text that holds one is not written,
// in place of a file that could not be read back.
TEST(TextEncoding, HalfACharacterIsWrittenInNoEncodingOfUnicode)
{
    const QString half = QStringLiteral(u"a") + QChar(0xD83D) + u'b';
    for (const FileEncoding::Form form : { FileEncoding::Utf8,
                                           FileEncoding::Utf16LE,
                                           FileEncoding::Utf16BE,
                                           FileEncoding::Utf32LE,
                                           FileEncoding::Utf32BE }) {
        SCOPED_TRACE(nameOf(form).toStdString());
        EXPECT_EQ(bytesOfFile(half, { form, true }), std::nullopt);
        EXPECT_EQ(bytesOfFile(QChar(0xDE00), { form, false }), std::nullopt);
    }
}

} // namespace
