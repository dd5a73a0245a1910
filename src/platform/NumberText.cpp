/*
 * Converts between numbers and locale-independent text. Floats and doubles are written with
 * std::to_chars in fixed form, and text is read by collecting a decimal prefix into bytes and
 * handing it to std::from_chars. Narrowing from double clamps instead of overflowing.
 */
#include "NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

template<typename F> QString shortestFixed(F value)
{
    // Comparing with zero also catches -0, so it prints as "0".
    if (std::isnan(value) || value == F(0))
        return QStringLiteral("0");
    if (std::isinf(value))
        value = std::copysign(std::numeric_limits<F>::max(), value);
    // The largest double in fixed notation has 309 digits.
    std::array<char, 400> buffer;
    // Without a precision, to_chars picks the shortest digits that read back exactly: 0.1f gives
    // "0.1", not the longer expansion of the float as a double.
    const auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString Str(float value)
{
    return shortestFixed(value);
}

QString Str(double value)
{
    return shortestFixed(value);
}

QString Str(int value)
{
    return QString::number(value);
}

QString CStr(int value)
{
    return QString::number(value);
}

QString CStr(double value)
{
    return shortestFixed(value);
}

double Val(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    // Collect the longest prefix that has the shape of a decimal number.
    QByteArray number;
    // Only a minus is kept, since from_chars accepts no leading plus.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    bool mantissaDigits = false;
    while (i < text.size() && isDigit(text[i])) {
        number += char(text[i++].unicode());
        mantissaDigits = true;
    }
    if (i < text.size() && text[i] == u'.') {
        qsizetype j = i + 1;
        QByteArray fraction;
        while (j < text.size() && isDigit(text[j]))
            fraction += char(text[j++].unicode());
        if (mantissaDigits || !fraction.isEmpty()) {
            // A bare fraction gets a leading zero, so ".5" becomes "0.5"; a lone "." leaves i
            // before it and nothing is read.
            if (!mantissaDigits)
                number += '0';
            number += '.' + fraction;
            mantissaDigits = true;
            i = j;
        }
    }
    if (!mantissaDigits)
        return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        QByteArray exponent("e");
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++].unicode());
        const qsizetype firstDigit = j;
        while (j < text.size() && isDigit(text[j]))
            exponent += char(text[j++].unicode());
        // An exponent without digits is left unread: "2e+" reads as 2.
        if (j > firstDigit)
            number += exponent;
    }

    double value = 0.0;
    const auto result = std::from_chars(
        number.constData(), number.constData() + number.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched; tell overflow from underflow by the exponent.
        const bool negative = number.startsWith('-');
        const qsizetype e = number.indexOf('e');
        // An exponent is appended only with digits, so a character always follows the e; "1e-999"
        // gives 0 and "-1e999" the negative maximum.
        const bool underflow = e >= 0 && number.at(e + 1) == '-';
        if (underflow)
            return negative ? -0.0 : 0.0;
        const double max = std::numeric_limits<double>::max();
        return negative ? -max : max;
    }
    return value;
}

int toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    // Comparing as doubles keeps 3e9 from an out-of-range cast; within the bounds the cast drops
    // the fraction, -2.7 giving -2.
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float toSingle(double value)
{
    if (std::isnan(value))
        return 0.0f;
    constexpr double max = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -max, max));
}

double Round(double value)
{
    return std::round(value);
}

QString StrThousandths(double value)
{
    // 12.3456 becomes 12345.6, rounds to 12346, then gives 12.346.
    return Str(Round(value * 1000.0) / 1000.0);
}
