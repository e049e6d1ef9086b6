/*
 * Turns text into colours and picks a readable ink for them. A name is hashed, separate parts of
 * the hash choose hue, saturation and brightness, and the result is converted to RGB. Nothing is
 * stored between calls.
 */
#include "Palette.h"

#include <cmath>

namespace assetgen {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// h in [0, 360), s and v in [0, 1].
Rgb fromHsv(double h, double s, double v)
{
    const double c = v * s;
    // For h = 30 with s and v at 1, c is 1, x is 0.5 and m is 0, which gives 255, 128, 0.
    const double x = c * (1.0 - std::fabs(std::fmod(h / 60.0, 2.0) - 1.0));
    const double m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    auto channel = [m](double value) { return static_cast<std::uint8_t>(std::lround((value + m) * 255.0)); };
    return {channel(r), channel(g), channel(b)};
}

} // namespace

bool Palette::parse(const std::string& text, Rgb& out)
{
    if (text.size() != 7 || text[0] != '#')
        return false;
    int bytes[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        const int high = hexDigit(text[1 + 2 * i]);
        const int low = hexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = high * 16 + low;
    }
    // Written only after all six digits have passed, so a bad text leaves the caller's colour
    // alone.
    out = {static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
           static_cast<std::uint8_t>(bytes[2])};
    return true;
}

std::uint32_t Palette::hash(const std::string& text)
{
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps the hash equal where plain char is signed; the
    // multiplication wraps at 32 bits on purpose.
    for (unsigned char c : text)
    {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Rgb Palette::forName(const std::string& name)
{
    const std::uint32_t h = hash(name);
    const double hue = static_cast<double>(h % 360u);
    // Saturation runs from 0.45 to 0.75 and value from 0.75 to 0.95. Changing a shift or a bound
    // recolours the named placeholders.
    const double saturation = 0.45 + 0.3 * static_cast<double>((h >> 9) % 100u) / 99.0;
    const double value = 0.75 + 0.2 * static_cast<double>((h >> 17) % 100u) / 99.0;
    return fromHsv(hue, saturation, value);
}

Rgb Palette::inkFor(Rgb background)
{
    // The weights add up to 1000, so the limit is 140 on a scale of 255. Pure green gives 149685
    // and gets black ink, pure red 76245 and gets white.
    const int luma = 299 * background.r + 587 * background.g + 114 * background.b;
    return luma > 140000 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
}

} // namespace assetgen
