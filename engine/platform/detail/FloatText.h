#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

// Numbers as text that reads back to the same bits.
namespace engine::detail {

/// The shortest text that reads back as the same number; empty if it cannot be written.
template <typename T> std::string shortestText(T number)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

/// The whole of `text` as a number (in `base` for whole numbers); false for empty text or anything left over.
template <typename T> bool parseWhole(std::string_view text, T& out, int base = 10)
{
    if (text.empty())
        return false;
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(text.data(), text.data() + text.size(), out);
    else
        result = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

/// The shortest text, except that a NaN, which has many bit patterns, is written "nan:" and its bits.
std::string floatText(float number);
std::string floatText(double number);
/// Reads what floatText wrote, NaN bits included.
bool parseFloatText(std::string_view text, float& out);
bool parseFloatText(std::string_view text, double& out);

} // namespace engine::detail
