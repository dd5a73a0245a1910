#pragma once

#include <QString>
#include <QStringView>

// The one place where numbers become the engine's text and text becomes numbers again.
// Every script file, engine command and text field goes through these, so the format is
// the same everywhere and independent of the user's locale.

// Shortest text that reads back to the same float, fixed notation, no trailing zeros,
// whole numbers without a decimal point, "-0" written as "0". NaN is written as "0" and an
// infinity as the largest finite value of its sign.
QString Str(float value);
// The same rules for a double.
QString Str(double value);
// Plain decimal digits, with a minus sign for negative values.
QString Str(int value);
QString CStr(int value);
QString CStr(double value);
// Rounded to the thousandth, then as Str: at most three decimals, no trailing zeros ("12.5",
// "3", "0.125"); how times are shown to the user.
QString StrThousandths(double value);

// Reads the decimal number at the start of a text, after leading blanks and tabs: an
// optional sign, digits with an optional fraction and an optional exponent. Gives 0 when
// the text starts with no number; never reads "inf", "nan" or hexadecimal. Values beyond
// the range of a double give the largest finite value of their sign.
double Val(QStringView text);

// Truncates toward zero; NaN gives 0 and values outside the Int32 range the nearest limit.
int toInt32(double value);
// The nearest Single; NaN gives 0 and values beyond the Single's range its largest finite value
// of their sign, since narrowing such a double is undefined.
float toSingle(double value);

// Rounds half away from zero, like the engine's own rounding.
double Round(double value);
