/*
 * Maps between canvas pixels and the view's time and layer, and keeps the zoom within its bounds.
 */
#include "TimelineGeometry.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>

void TimelineGeometry::setPixelsPerSecond(float pixelsPerSecond)
{
    // std::clamp would hand NaN straight back, since every comparison with it is false.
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

float TimelineGeometry::coordinate2time(int x) const
{
    return float(coordinate2seconds(x));
}

double TimelineGeometry::coordinate2seconds(int x) const
{
    // The difference in double: x - 16 overflows an int for the lowest x.
    return double(m_ruleStartTime) + (double(x) - Divider) / double(m_pixelsPerSecond);
}

float TimelineGeometry::coordinate2layer(float y) const
{
    // The floor is taken before the first layer is added: at 16 px a row, y = 40 gives floor(1.5)
    // = 1. Above the ruler, y = 10 gives -1.
    return float(std::floor((double(y) - Divider) / double(m_elementHeight))
                 + double(m_ruleStartLayer));
}
