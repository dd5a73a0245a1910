#include "TimelineGeometry.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>

void TimelineGeometry::setPixelsPerSecond(float pixelsPerSecond)
{
    if (std::isnan(pixelsPerSecond))
        return;
    m_pixelsPerSecond = std::clamp(pixelsPerSecond, MinPixelsPerSecond, MaxPixelsPerSecond);
}

void TimelineGeometry::resetHorizontal()
{
    m_ruleStartTime = 0.0f;
    m_pixelsPerSecond = DefaultPixelsPerSecond;
    m_elementHeight = DefaultElementHeight;
}

int TimelineGeometry::time2coordinate(float t) const
{
    // Each step is rounded to float on purpose: the pixel a time lands on must not depend on
    // how the compiler keeps intermediates.
    const float offset = t - m_ruleStartTime;
    const float pixels = offset * m_pixelsPerSecond;
    return toInt32(double(Divider) + double(pixels));
}

float TimelineGeometry::coordinate2time(int x) const
{
    // The difference in double: x - 16 overflows an int for the lowest x.
    return float(double(m_ruleStartTime) + (double(x) - Divider) / double(m_pixelsPerSecond));
}

int TimelineGeometry::layer2coordinate(int layer) const
{
    return toInt32(double(Divider + 1)
                   + (double(layer) - double(m_ruleStartLayer)) * double(m_elementHeight));
}

float TimelineGeometry::coordinate2layer(float y) const
{
    return float(std::floor((double(y) - Divider) / double(m_elementHeight))
                 + double(m_ruleStartLayer));
}
