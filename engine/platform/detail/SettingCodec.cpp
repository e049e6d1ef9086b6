/*
 * Converts a setting between its typed value, its text in the file and the other types a caller
 * may ask for. settingText() and parseSetting() are a pair, except that string values must pass
 * through encodeText() in between, which is left to the caller. toNumber() and toInt() serve reads
 * as another type, and sameSetting() decides whether a write is a change.
 */
#include "platform/detail/SettingCodec.h"

#include "platform/detail/FloatText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine::detail {

namespace {

// In the order of UserDefault::Setting's alternatives.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "double", "string"};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

const char* settingTypeName(const UserDefault::Setting& setting)
{
    return kTypeNames[setting.index()];
}

// Quotes, '<' and '&' pass through unchanged, so the XML writer must still escape them.
std::string encodeText(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        // char may be signed, so without the cast a byte such as 0xC3 could turn negative and fail
        // both the range test and the table index. "é" in UTF-8 becomes "%C3%A9", and a plain "%"
        // becomes "%25".
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || byte == '%')
        {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
        else
            out.push_back(c);
    }
    return out;
}

bool decodeText(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text: in "%4" the index i + 2 is 2, equal to the size,
        // so it is refused. "%0A" gives 0 * 16 + 10, a line feed.
        const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return false;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

std::string settingText(const UserDefault::Setting& setting)
{
    switch (setting.index())
    {
    case 0:
        return std::get<bool>(setting) ? "true" : "false";
    case 1:
        return std::to_string(std::get<int>(setting));
    case 2:
        return floatText(std::get<float>(setting));
    case 3:
        return floatText(std::get<double>(setting));
    default:
        return std::get<std::string>(setting);
    }
}

// `out` is assigned only on success, and the type of the assigned local picks the variant's
// alternative. Numbers must fill the whole text and fit their type, so "12x" and "2147483648" both
// fail as an int.
bool parseSetting(std::string_view type, std::string_view text, UserDefault::Setting& out)
{
    if (type == "bool" && (text == "true" || text == "false"))
    {
        out = text == "true";
        return true;
    }
    if (int number = 0; type == "int" && parseWhole(text, number))
    {
        out = number;
        return true;
    }
    if (float number = 0; type == "float" && parseFloatText(text, number))
    {
        out = number;
        return true;
    }
    if (double number = 0; type == "double" && parseFloatText(text, number))
    {
        out = number;
        return true;
    }
    if (std::string decoded; type == "string" && decodeText(text, decoded))
    {
        out = std::move(decoded);
        return true;
    }
    return false;
}

double toNumber(const UserDefault::Setting& setting)
{
    switch (setting.index())
    {
    case 0:
        return std::get<bool>(setting) ? 1.0 : 0.0;
    case 1:
        return std::get<int>(setting);
    case 2:
        return std::get<float>(setting);
    case 3:
        return std::get<double>(setting);
    default:
    {
        const std::string& text = std::get<std::string>(setting);
        double number = 0.0;
        // from_chars skips no spaces and leaves the number at 0 when it finds none or the value is
        // out of range: "12px" gives 12, while " 12" and "true" give 0.
        std::from_chars(text.data(), text.data() + text.size(), number);
        return number;
    }
    }
}

int toInt(double number)
{
    if (std::isnan(number))
        return 0;
    // Casting a double outside int's range is undefined, so the limits, infinities included, are
    // handled before the cast.
    if (number >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (number <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(number);
}

bool sameSetting(const UserDefault::Setting& a, const UserDefault::Setting& b)
{
    if (a.index() != b.index())
        return false;
    // Bits are compared because == would call a NaN different from itself, making each repeated
    // write a change, and would call 0.0 and -0.0 the same.
    if (a.index() == 2)
        return std::memcmp(&std::get<float>(a), &std::get<float>(b), sizeof(float)) == 0;
    if (a.index() == 3)
        return std::memcmp(&std::get<double>(a), &std::get<double>(b), sizeof(double)) == 0;
    return a == b;
}

} // namespace engine::detail
