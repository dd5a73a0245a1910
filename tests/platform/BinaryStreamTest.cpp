/*
 * Checks BinaryWriter and BinaryReader, which write and read floats, doubles, booleans, 64-bit
 * integers and length-prefixed texts, big-endian unless little-endian is asked for, and
 * textOfBytes, which reads bytes as UTF-8 and falls back to Latin-1. A text field is one length
 * byte and then at most 255 UTF-8 bytes, cut at a character boundary. Once a read runs past the
 * end, the reader reports failure and returns zero values.
 */
#include "platform/BinaryStream.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(BinaryStream, WritesBigEndianFields)
{
    BinaryWriter writer;
    writer.writeSingle(1.0);
    writer.writeDouble(-2.0);
    writer.writeBoolean(true);
    writer.writeBoolean(false);
    writer.writeInt64(258);
    writer.writePString(QStringLiteral("ab"));
    // 1.0 as a float is 3f800000 and -2.0 as a double is c000000000000000; 258 is 0x102 over eight
    // bytes; "ab" is its length 02, then 61 62.
    EXPECT_EQ(writer.data().toHex(),
              "3f800000"
              "c000000000000000"
              "01"
              "00"
              "0000000000000102"
              "026162");
}

TEST(BinaryStream, LittleEndianOrder)
{
    BinaryWriter writer(ByteOrder::LittleEndian);
    writer.writeSingle(1.0);
    writer.writeInt64(258);
    // The same values with their bytes reversed.
    EXPECT_EQ(writer.data().toHex(), "0000803f0201000000000000");

    BinaryReader reader(writer.data(), ByteOrder::LittleEndian);
    EXPECT_EQ(reader.readSingle(), 1.0f);
    EXPECT_EQ(reader.readUInt64(), 258u);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.failed());
}

TEST(BinaryStream, SinglesInOneStepEqualOneByOne)
{
    // Negative zero, a subnormal and 2 to the 24th must come out bit for bit as in single writes;
    // the leading boolean puts every float at an odd offset.
    const float values[] = { 1.0f, -0.0f, 3.5e-41f, 16777216.0f, -1.0f };
    for (const ByteOrder order : { ByteOrder::BigEndian, ByteOrder::LittleEndian }) {
        BinaryWriter oneByOne(order);
        oneByOne.writeBoolean(true);
        for (const float value : values)
            oneByOne.writeSingle(value);
        BinaryWriter together(order);
        together.writeBoolean(true);
        together.writeSingles(values);
        // An empty list adds no bytes.
        together.writeSingles({});
        EXPECT_EQ(together.data(), oneByOne.data());
    }
}

TEST(BinaryStream, RoundTripOfEveryKind)
{
    BinaryWriter writer;
    writer.writeSingle(0.42);
    writer.writeDouble(128.0 / 255.0);
    writer.writeBoolean(true);
    writer.writeInt64(-1);
    writer.writePString(QString::fromUtf8("Grüße"));
    writer.writePString(QString());

    BinaryReader reader(writer.data());
    EXPECT_EQ(reader.readSingle(), 0.42f);
    EXPECT_EQ(reader.readDouble(), 128.0 / 255.0);
    EXPECT_TRUE(reader.readBoolean());
    // The -1 written comes back as a 64-bit value with every bit set.
    EXPECT_EQ(reader.readUInt64(), ~quint64(0));
    EXPECT_EQ(reader.readPString(), QString::fromUtf8("Grüße"));
    // A null text is read back as an empty text, and the reader then stands at the end.
    EXPECT_EQ(reader.readPString(), QString());
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.failed());
}

TEST(BinaryStream, LongTextIsCutAtACharacterBoundary)
{
    const struct Case
    {
        QString text;
        qsizetype writtenBytes;
        bool fits;
    } cases[] = {
        { QString(255, u'a'), 255, true },
        { QString(256, u'a'), 255, false },
        // 127 two-byte characters take 254 bytes; the 128th does not fit whole.
        { QString(200, QChar(0x00E9)), 254, false },
        // Three-byte characters: 85 of them fill 255 bytes exactly.
        { QString(85, QChar(0x20AC)), 255, true },
        { QString(86, QChar(0x20AC)), 255, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.size());
        BinaryWriter writer;
        // writePString returns whether the whole text fit; the field is the length byte plus the
        // bytes written, and the text read back is a prefix of the original.
        EXPECT_EQ(writer.writePString(c.text), c.fits);
        ASSERT_EQ(writer.data().size(), c.writtenBytes + 1);
        EXPECT_EQ(quint8(writer.data().at(0)), c.writtenBytes);
        BinaryReader reader(writer.data());
        const QString read = reader.readPString();
        EXPECT_TRUE(c.text.startsWith(read));
        EXPECT_EQ(read.toUtf8().size(), c.writtenBytes);
    }
}

// Texts that are no UTF-8 come from programs that wrote one byte per character: each byte is
// kept as the character of that code, so nothing is lost and a save writes it as UTF-8.
TEST(BinaryStream, TextThatIsNoUtf8IsReadAsLatin1)
{
    const struct Case
    {
        const char *name;
        QByteArray bytes;
        QString text;
        bool latin1;
    } cases[] = {
        { "ASCII", "plain", QStringLiteral("plain"), false },
        { "UTF-8",
          "Gr\xc3\xbc\xc3\x9f"
          "e",
          QStringLiteral("Grüße"),
          false },
        { "UTF-8 mark kept",
          "\xef\xbb\xbf"
          "a",
          QStringLiteral("\ufeffa"),
          false },
        { "two UTF-8 marks both kept",
          "\xef\xbb\xbf\xef\xbb\xbf"
          "a",
          QStringLiteral("\ufeff\ufeffa"),
          false },
        { "NUL", QByteArray("a\0b", 3), QStringLiteral("a") + QChar(0) + u'b', false },
        { "one byte per character",
          "Gr\xfc\xdf"
          "e",
          QStringLiteral("Grüße"),
          true },
        { "cut character", "caf\xc3", QStringLiteral("caf\u00c3"), true },
        { "overlong", "\xc0\xaf", QStringLiteral("\u00c0\u00af"), true },
        { "surrogate", "\xed\xa0\x80", QStringLiteral("\u00ed\u00a0\u0080"), true },
        { "beyond U+10FFFF", "\xf4\x90\x80\x80", QStringLiteral("\u00f4\u0090\u0080\u0080"), true },
    };
    // Any invalid sequence, whether cut, overlong, a surrogate or beyond U+10FFFF, makes every
    // byte of the text read as Latin-1.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The flag starts opposite to the expected value, so the check shows that textOfBytes sets
        // it either way.
        bool latin1 = !c.latin1;
        EXPECT_EQ(textOfBytes(c.bytes, &latin1), c.text);
        EXPECT_EQ(latin1, c.latin1);

        // The same bytes behind a length byte, read through readPString, give the same text.
        const QByteArray field = char(c.bytes.size()) + c.bytes;
        BinaryReader reader(field);
        EXPECT_EQ(reader.readPString(), c.text);
        EXPECT_TRUE(reader.atEnd());
    }
    QByteArray everyByte;
    // All 256 byte values together are not valid UTF-8, so each comes back as the character of its
    // own code.
    for (int b = 0; b < 256; ++b)
        everyByte.append(char(b));
    const QString read = textOfBytes(everyByte);
    ASSERT_EQ(read.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(read.at(b).unicode(), b);
}

TEST(BinaryStream, ReadingPastTheEndFailsSafely)
{
    const QByteArray bytes = QByteArray::fromHex("05616263"); // announces 5 bytes, holds 3
    BinaryReader reader(bytes);
    // The field fails whole, returning none of its three bytes, and failed() stays set for every
    // read after it.
    EXPECT_EQ(reader.readPString(), QString());
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.readSingle(), 0.0f);
    EXPECT_EQ(reader.readUInt64(), 0u);
    EXPECT_FALSE(reader.readBoolean());
    EXPECT_TRUE(reader.failed());

    // A float needs four bytes, and two are not enough.
    BinaryReader shortSingle(QByteArray::fromHex("3f80"));
    EXPECT_EQ(shortSingle.readSingle(), 0.0f);
    EXPECT_TRUE(shortSingle.failed());
}

} // namespace
