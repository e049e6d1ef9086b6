/*
 * Turns floats and doubles into text and back without losing a bit: ordinary numbers go through
 * shortestText and parseWhole, while a NaN travels as its raw bits in hex.
 */
#include "platform/detail/FloatText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace engine::detail {

namespace {

template <typename Float, typename Bits> std::string nanOrShortest(Float number)
{
    if (!std::isnan(number))
        return shortestText(number);
    Bits bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    char buffer[32];
    // Zero-padded to two digits per byte, because the reader insists on the exact width: a float
    // with the bits 0x7FC00000 becomes "nan:7fc00000", and a double gets 16 digits.
    std::snprintf(buffer, sizeof buffer, "nan:%0*llx", static_cast<int>(2 * sizeof bits),
                  static_cast<unsigned long long>(bits));
    return buffer;
}

template <typename Float, typename Bits> bool parseNanOrNumber(std::string_view text, Float& out)
{
    constexpr std::string_view kNanPrefix = "nan:";
    if (text.substr(0, kNanPrefix.size()) != kNanPrefix)
        return parseWhole(text, out);
    Bits bits = 0;
    const std::string_view digits = text.substr(kNanPrefix.size());
    if (digits.size() != 2 * sizeof bits || !parseWhole(digits, bits, 16))
        return false;
    std::memcpy(&out, &bits, sizeof out);
    // Bits that are no NaN are refused, such as "nan:3f800000", which is 1.0f; `out` has been set
    // by then.
    return std::isnan(out);
}

} // namespace

std::string floatText(float number)
{
    return nanOrShortest<float, std::uint32_t>(number);
}

std::string floatText(double number)
{
    return nanOrShortest<double, std::uint64_t>(number);
}

bool parseFloatText(std::string_view text, float& out)
{
    return parseNanOrNumber<float, std::uint32_t>(text, out);
}

bool parseFloatText(std::string_view text, double& out)
{
    return parseNanOrNumber<double, std::uint64_t>(text, out);
}

} // namespace engine::detail
