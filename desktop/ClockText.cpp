/*
 * Turns a date and time text of fixed form into epoch seconds: hasShape() checks the form first,
 * so that field() may read digits at fixed places.
 */
#include "ClockText.h"

#include <cctype>
#include <charconv>
#include <ctime>

namespace desktop {

namespace {

bool hasShape(const std::string& text)
{
    // A 'd' stands for one digit; each other character, the T included, must match itself.
    static constexpr char kShape[] = "dddd-dd-ddTdd:dd";
    if (text.size() != sizeof(kShape) - 1)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i])
            return false;
    }
    return true;
}

int field(const std::string& text, std::size_t at, std::size_t length)
{
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + length, value);
    return value;
}

} // namespace

std::optional<std::int64_t> parseClockText(const std::string& text)
{
    if (!hasShape(text))
        return std::nullopt;
    std::tm parts{};
    // tm counts years from 1900 and months from 0, so 2024-03 gives 124 and 2.
    parts.tm_year = field(text, 0, 4) - 1900;
    parts.tm_mon = field(text, 5, 2) - 1;
    parts.tm_mday = field(text, 8, 2);
    parts.tm_hour = field(text, 11, 2);
    parts.tm_min = field(text, 14, 2);
    // timegm rewrites parts in place, so the fields as asked are kept for the comparison.
    const std::tm asked = parts;
    const std::time_t seconds = timegm(&parts);
    // timegm normalises out-of-range fields (February 30th, 25:00); such a text names no real time.
    if (parts.tm_year != asked.tm_year || parts.tm_mon != asked.tm_mon || parts.tm_mday != asked.tm_mday ||
        parts.tm_hour != asked.tm_hour || parts.tm_min != asked.tm_min)
        return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

} // namespace desktop
