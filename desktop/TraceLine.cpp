/*
 * Appends one trace event to a caller's string as a line of JSON. append() looks for a field named
 * "kind", "f" or "t" first: such a line is built as a document, and the others are written piece
 * by piece through appendText(), appendNumber() and appendValue(). The frame and time come in as
 * text from stamp(), which a caller can reuse for the lines of one frame. Nothing is kept between
 * calls.
 */
#include "TraceLine.h"

#include "JsonValues.h"
#include "TraceJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

namespace desktop {

namespace {

// 24 characters are enough for 64-bit numbers: the longest, -9223372036854775808 and
// 18446744073709551615, take 20. That is why the error code of to_chars goes unchecked.
template <typename T> void appendWhole(std::string& out, T number)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, result.ptr);
}

/// Printable ASCII without '"' or '\\' is written as it is; anything else goes through nlohmann's escaping.
bool isPlain(const std::string& text)
{
    // The table has an entry for all 256 byte values, so the cast to unsigned char below keeps the
    // index in range. Control characters, 0x7F and the bytes of non-ASCII text stay false.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x7F; ++c)
            plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
        return plain;
    }();
    bool plain = true;
    for (const char c : text)
        plain &= kPlain[static_cast<unsigned char>(c)];
    return plain;
}

} // namespace

void TraceLine::append(std::string& out, const std::string& kind, std::uint64_t frame, double seconds,
                       const engine::trace::Fields& fields)
{
    append(out, kind, frame, seconds, stamp(frame, seconds), fields);
}

std::string TraceLine::stamp(std::uint64_t frame, double seconds)
{
    // Frame 120 with a rounded time of 2.0 gives "f":120,"t":2.0 with no brace or outer comma;
    // append() writes those around it.
    std::string text = "\"f\":";
    appendWhole(text, frame);
    text += ",\"t\":";
    appendNumber(text, roundedSeconds(seconds));
    return text;
}

// The stamp must come from the same frame and seconds: the numbers themselves are used only when a
// field takes one of the line's own keys.
void TraceLine::append(std::string& out, const std::string& kind, std::uint64_t frame, double seconds,
                       const std::string& stamp, const engine::trace::Fields& fields)
{
    const bool ownKey = std::any_of(fields.begin(), fields.end(), [](const auto& field) {
        const std::string& name = field.first;
        return (name.size() == 1 && (name[0] == 'f' || name[0] == 't')) || name == "kind";
    });
    if (ownKey)
    {
        // A field that names one of the line's own keys takes that key's place: left to the document.
        nlohmann::ordered_json line;
        // ordered_json keeps insertion order and an assignment to an existing key leaves it in
        // place. Setting these three first keeps them in front even when a field then replaces a
        // value.
        line["kind"] = kind;
        line["f"] = frame;
        line["t"] = roundedSeconds(seconds);
        const nlohmann::json named = traceFieldsToJson(fields);
        for (const auto& [key, value] : named.items())
            line[key] = value;
        out += dumpJson(line);
        out.push_back('\n');
        return;
    }
    out += "{\"kind\":";
    appendText(out, kind);
    out.push_back(',');
    out += stamp;

    // Sorted by name, as a JSON object keeps them; of a name given twice the last one counts.
    const std::size_t count = fields.size();
    // Pointers are sorted because the fields are const and their values need no copy. Up to 16
    // fields stay on the stack; more go to the vector.
    const engine::trace::Fields::value_type* sorted[16];
    std::vector<const engine::trace::Fields::value_type*> many;
    const engine::trace::Fields::value_type** order = sorted;
    if (count > std::size(sorted))
    {
        many.resize(count);
        order = many.data();
    }
    for (std::size_t i = 0; i < count; ++i)
        order[i] = &fields[i];
    // Insertion sort: stable, and a line has a handful of fields.
    for (std::size_t i = 1; i < count; ++i)
    {
        const auto* field = order[i];
        std::size_t at = i;
        // The strict comparison leaves equal names in the order they were given, and the skip
        // below depends on that: b=1, a=2, b=3 becomes a=2, b=1, b=3, and is written as
        // "a":2,"b":3.
        for (; at > 0 && field->first < order[at - 1]->first; --at)
            order[at] = order[at - 1];
        order[at] = field;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + 1 < count && order[i + 1]->first == order[i]->first)
            continue;
        const auto& [name, value] = *order[i];
        // The stamp stands before the first field, so a leading comma is right for all of them,
        // and an event without fields just gets the closing brace.
        out.push_back(',');
        appendText(out, name);
        out.push_back(':');
        appendValue(out, value);
    }
    out += "}\n";
}

void TraceLine::appendValue(std::string& out, const engine::trace::Value& value)
{
    std::visit(
        [&out](const auto& data) {
            using T = std::decay_t<decltype(data)>;
            if constexpr (std::is_same_v<T, bool>)
                out += data ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>)
                appendWhole(out, data);
            else if constexpr (std::is_same_v<T, double>)
                appendNumber(out, data);
            else if constexpr (std::is_same_v<T, std::string>)
                appendText(out, data);
            else
            {
                // Whatever is not one of the types above is taken as a list and written element by
                // element through appendValue(), so lists may nest. An empty list gives [].
                out.push_back('[');
                for (std::size_t i = 0; i < data.size(); ++i)
                {
                    if (i > 0)
                        out.push_back(',');
                    appendValue(out, data[i]);
                }
                out.push_back(']');
            }
        },
        value.data);
}

void TraceLine::appendText(std::string& out, const std::string& text)
{
    if (!isPlain(text))
    {
        out += dumpJson(nlohmann::json(text));
        return;
    }
    // The string grows once by the text and its two quotes. The pointer is taken after resize(),
    // which may move the characters.
    const std::size_t at = out.size();
    out.resize(at + text.size() + 2);
    char* to = out.data() + at;
    to[0] = '"';
    std::memcpy(to + 1, text.data(), text.size());
    to[text.size() + 1] = '"';
}

void TraceLine::appendNumber(std::string& out, double number)
{
    // JSON has no form for NaN or infinity, and nlohmann's to_chars below requires a finite
    // number.
    if (!std::isfinite(number))
    {
        out += "null";
        return;
    }
    // A whole number below 10^15 comes out of nlohmann's form as its digits and ".0": written directly.
    if (number == std::trunc(number) && std::fabs(number) < 1e15 && !(number == 0.0 && std::signbit(number)))
    {
        // The bound keeps the cast within int64 range. Negative zero is kept out because the cast
        // would drop its sign. So 2.0 is written here as "2.0", while 0.5 goes on to the shortest
        // form.
        appendWhole(out, static_cast<std::int64_t>(number));
        out += ".0";
        return;
    }
    // nlohmann's own shortest form ("0.0", "1e+30"), so the lines read as they always have.
    char digits[64];
    // The result is not null-terminated; the returned end pointer gives its length.
    const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, static_cast<std::size_t>(end - digits));
}

} // namespace desktop
