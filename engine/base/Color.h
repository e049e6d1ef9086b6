/*
 * Small colour values with byte or float channels. A default-constructed colour is white, and
 * opaque where it has alpha. The byte types compare channel by channel, alpha included.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B
{
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}

    // Declared only, because the struct is still incomplete here and cannot hold a constant of its
    // own type inline.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY, MAGENTA;
};

constexpr bool operator==(Color3B x, Color3B y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b;
}
constexpr bool operator!=(Color3B x, Color3B y)
{
    return !(x == y);
}

struct Color4B
{
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    static const Color4B WHITE, BLACK, RED, GREEN, BLUE;
};

constexpr bool operator==(Color4B x, Color4B y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color4B x, Color4B y)
{
    return !(x == y);
}

/// Channels 0..1.
struct Color4F
{
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Explicit, so that a byte colour never turns into floats unnoticed. Dividing by 255 maps 255
    // to exactly 1, and 127 to about 0.498.
    explicit constexpr Color4F(Color4B c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    static const Color4F WHITE, BLACK, RED, GREEN, BLUE;
};

} // namespace engine
