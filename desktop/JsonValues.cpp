/*
 * Gives floats, seconds and settings a readable JSON form and writes JSON out as text.
 */
#include "JsonValues.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace desktop {

double shortFloat(float value)
{
    // JSON has no infinity or NaN, so they become 0.
    if (!std::isfinite(value))
        return 0.0;
    char text[32] = {};
    // One byte is held back for the terminator that strtod needs.
    const auto result = std::to_chars(text, text + sizeof(text) - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

double roundedSeconds(double seconds)
{
    return std::round(seconds * 1e6) / 1e6;
}

nlohmann::json settingToJson(const engine::UserDefault::Setting& setting)
{
    // Taken first, because the visit below would widen the float with its binary digits.
    if (const float* f = std::get_if<float>(&setting))
        return shortFloat(*f);
    return std::visit([](const auto& value) { return nlohmann::json(value); }, setting);
}

std::string dumpJson(const nlohmann::json& value, int indent)
{
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string dumpJson(const nlohmann::ordered_json& value)
{
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace desktop
