#pragma once

#include <QtGlobal>

#include <algorithm>

// A colour as the project keeps it: red in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
using Color = quint32;

// Channels outside 0 to 255 are clamped, so a fraction slightly above 1.0 gives full intensity
// instead of spilling into the next channel.
constexpr Color RGB(int red, int green, int blue)
{
    const auto channel = [](int value) { return Color(std::clamp(value, 0, 255)); };
    return channel(red) << 16 | channel(green) << 8 | channel(blue);
}

constexpr int redOf(Color color)
{
    return int(color >> 16 & 255);
}
constexpr int greenOf(Color color)
{
    return int(color >> 8 & 255);
}
constexpr int blueOf(Color color)
{
    return int(color & 255);
}
