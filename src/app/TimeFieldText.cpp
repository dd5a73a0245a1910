#include "TimeFieldText.h"

#include "platform/NumberText.h"

#include <cmath>

namespace TimeFieldText {

namespace {

const QString Unit = QStringLiteral(" sg");

float readNumber(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return toSingle(Val(text));
}

} // namespace

QString projectTimeText(float t)
{
    // The hundredths step is what the window has always shown; going back to float precision
    // keeps 0.1 from showing every binary digit of its double.
    const double shown = std::abs(static_cast<double>(t) * 100.0) / 100.0;
    return Str(toSingle(shown)) + Unit;
}

QString committedProjectTimeText(float t)
{
    return Str(t) + Unit;
}

float readProjectTime(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QStringLiteral("sg"), Qt::CaseInsensitive);
    return readNumber(cleaned.trimmed());
}

QString selectionTimeText(float t)
{
    return StrThousandths(t);
}

float readSelectionTime(const QString &text)
{
    return readNumber(text);
}

} // namespace TimeFieldText
