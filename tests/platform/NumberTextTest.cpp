/*
 * Tests the number helpers. Str and CStr write floats, doubles and ints as plain decimals with no
 * exponent, and Val reads back a lenient decimal prefix. toInt32 and toSingle clamp doubles that
 * are out of range, and Round rounds halves away from zero. Each table loops with SCOPED_TRACE so
 * that a failure names its case. The round-trip test joins Str and Val: the text written for any
 * finite float must read back as that same float.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

TEST(NumberText, SingleText)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Expected texts are the shortest decimal that reads back exactly, and the exact value wins a
    // tie: 123456789.0f is stored as 123456792. Both zeros and NaN give "0", and an infinity gives
    // the float maximum written out in full, with its sign.
    const struct Case
    {
        float value;
        const char *text;
    } cases[] = {
        {0.42f, "0.42"},
        {1.0f, "1"},
        {-0.0f, "0"},
        {0.0f, "0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1e-7f, "0.0000001"},
        {123456789.0f, "123456792"}, // as short as "123456790" and exact
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
        {std::numeric_limits<float>::denorm_min(),
         "0.000000000000000000000000000000000000000000001"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {inf, "340282346638528859811704183484516925440"},
        {-inf, "-340282346638528859811704183484516925440"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Str(c.value), QString::fromLatin1(c.text));
    }
}

TEST(NumberText, DoubleText)
{
    // Doubles get as many digits as a read-back needs: 0.1 + 0.2 needs 17 significant digits, and
    // a widened 0.42f shows the float's error.
    const struct Case
    {
        double value;
        const char *text;
    } cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {double(0.42f), "0.41999998688697815"},
        {128.0 / 255.0, "0.5019607843137255"},
        {1e21, "1000000000000000000000"},
        {-0.0, "0"},
        {12.0, "12"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Str(c.value), QString::fromLatin1(c.text));
        // CStr must give the same text as Str for every case.
        EXPECT_EQ(CStr(c.value), QString::fromLatin1(c.text));
    }
    // Infinity is written as the double maximum, about 1.797e308, which has 309 integer digits.
    EXPECT_EQ(Str(std::numeric_limits<double>::infinity()).size(), 309);
}

TEST(NumberText, IntegerText)
{
    EXPECT_EQ(Str(-1), "-1");
    EXPECT_EQ(CStr(2147483647), "2147483647");
    // The most negative int keeps its full magnitude with the sign.
    EXPECT_EQ(CStr(std::numeric_limits<int>::min()), "-2147483648");
}

TEST(NumberText, SingleTextReadsBackToTheSameSingle)
{
    // Walk the float bit patterns in large steps, both signs, all exponents.
    for (quint64 bits = 0; bits <= 0xFFFFFFFFull; bits += 0x000F4243ull) {
        // bits is 64-bit, so the step past 0xFFFFFFFF ends the loop instead of wrapping. A step of
        // 1000003 gives about 4295 patterns.
        const float value = std::bit_cast<float>(quint32(bits));
        // NaN and infinities cannot round-trip, since they are written as "0" and as the float
        // maximum.
        if (!std::isfinite(value))
            continue;
        const QString text = Str(value);
        ASSERT_FALSE(text.contains(u'e')) << text.toStdString();
        // The double from Val must narrow to exactly the float that was written.
        ASSERT_EQ(float(Val(text)), value) << text.toStdString();
    }
}

TEST(NumberText, ValReadsLenientDecimalPrefixes)
{
    const double max = std::numeric_limits<double>::max();
    // Val skips leading whitespace and reads the longest decimal prefix. A comma or letter ends
    // it, and an exponent counts only when digits follow. nan, inf and hex give 0, overflow clamps
    // to the double maximum and underflow gives 0.
    const struct Case
    {
        const char *text;
        double value;
    } cases[] = {
        {"12,5", 12.0},
        {" 3.25sg", 3.25},
        {"\t4", 4.0},
        {"abc", 0.0},
        {"", 0.0},
        {"1e3", 1000.0},
        {"2.5E-1x", 0.25},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"nan", 0.0},
        {"inf", 0.0},
        {"-inf", 0.0},
        {"0x10", 0.0},
        {"-2", -2.0},
        {"+7", 7.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {".", 0.0},
        {"-", 0.0},
        {"1e999", max},
        {"-1e999", -max},
        {"1e-999", 0.0},
        {"8.5", 8.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(NumberText, ToInt32Saturates)
{
    const double inf = std::numeric_limits<double>::infinity();
    // toInt32 truncates toward zero and maps NaN to 0. Values past the int range saturate, so
    // 2147483648.0 gives INT_MAX while -2147483647.9 truncates to -2147483647.
    const struct Case
    {
        double value;
        int result;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.5, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<int>::min()},
        {inf, std::numeric_limits<int>::max()},
        {-inf, std::numeric_limits<int>::min()},
        {2147483647.0, 2147483647},
        {2147483648.0, std::numeric_limits<int>::max()},
        {-2147483648.0, std::numeric_limits<int>::min()},
        {-2147483647.9, -2147483647},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toInt32(c.value), c.result);
    }
}

TEST(NumberText, ToSingleSaturates)
{
    const double inf = std::numeric_limits<double>::infinity();
    const float max = std::numeric_limits<float>::max();
    // toSingle rounds to the nearest float but clamps to the float maximum instead of giving
    // infinity. 1e-300 underflows to 0 and NaN gives 0.
    const struct Case
    {
        double value;
        float result;
    } cases[] = {
        {0.1, 0.1f},
        {-2.5, -2.5f},
        {1e20, 1e20f},
        {1e-5, 1e-5f},
        {1e-300, 0.0f},
        {std::numeric_limits<double>::quiet_NaN(), 0.0f},
        {1e39, max},
        {-1e39, -max},
        {std::numeric_limits<double>::max(), max},
        {inf, max},
        {-inf, -max},
        {double(max), max},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toSingle(c.value), c.result);
    }
}

TEST(NumberText, RoundBreaksTiesAwayFromZero)
{
    // Ties go away from zero, so -2.5 gives -3, not banker's -2.
    EXPECT_EQ(Round(2.5), 3.0);
    EXPECT_EQ(Round(-2.5), -3.0);
    EXPECT_EQ(Round(2.4), 2.0);
}

} // namespace
