#pragma once

#include "platform/NumberText.h"

// The view of the timeline canvas: which time lies at the left edge of the time area, which
// layer at the top of the section area, and the zoom. It maps times to x pixels and layers to
// y pixels and back, so that the drawing, the hit test and the mouse handling agree on where
// everything is. The zoom is kept within bounds so the mapping never divides by zero or
// overflows.
class TimelineGeometry
{
public:
    // The canvas is divided at x = 16 (layer column on the left) and y = 16 (time ruler on top).
    static constexpr int Divider = 16;
    static constexpr float DefaultPixelsPerSecond = 25.0f;
    // Twelve halvings and twelve doublings of the default zoom: from about a day across a
    // screen to about ten microseconds per pixel.
    static constexpr float MinPixelsPerSecond = DefaultPixelsPerSecond / 4096.0f;
    static constexpr float MaxPixelsPerSecond = DefaultPixelsPerSecond * 4096.0f;
    static constexpr int DefaultElementHeight = 16;

    float ruleStartTime() const { return m_ruleStartTime; }
    void setRuleStartTime(float t) { m_ruleStartTime = t; }
    float ruleStartLayer() const { return m_ruleStartLayer; }
    void setRuleStartLayer(float layer) { m_ruleStartLayer = layer; }
    float pixelsPerSecond() const { return m_pixelsPerSecond; }
    // Out-of-range values are brought to the nearest bound; NaN leaves the zoom unchanged.
    void setPixelsPerSecond(float pixelsPerSecond);
    void zoomIn() { setPixelsPerSecond(m_pixelsPerSecond * 2.0f); }
    void zoomOut() { setPixelsPerSecond(m_pixelsPerSecond / 2.0f); }
    int elementHeight() const { return m_elementHeight; }

    // What a new project view starts with: the left edge at 0 s and the default zoom. The
    // vertical scroll position stays, as the window keeps its scroll bar.
    void resetHorizontal();

    int time2coordinate(float t) const;
    float coordinate2time(int x) const;
    // The time at a pixel column before it is rounded to float: at the closest zooms far into
    // a show, neighbouring columns round to the same float.
    double coordinate2seconds(int x) const;
    int layer2coordinate(int layer) const;
    float coordinate2layer(float y) const;

private:
    float m_ruleStartTime = 0.0f;
    float m_ruleStartLayer = 0.0f;
    float m_pixelsPerSecond = DefaultPixelsPerSecond;
    int m_elementHeight = DefaultElementHeight;
};

// Inline: the drawing converts every section's times on every frame.
inline int TimelineGeometry::time2coordinate(float t) const
{
    // Each step is rounded to float on purpose: the pixel a time lands on must not depend on
    // how the compiler keeps intermediates.
    const float offset = t - m_ruleStartTime;
    const float pixels = offset * m_pixelsPerSecond;
    return toInt32(double(Divider) + double(pixels));
}

inline int TimelineGeometry::layer2coordinate(int layer) const
{
    return toInt32(double(Divider + 1)
                   + (double(layer) - double(m_ruleStartLayer)) * double(m_elementHeight));
}
