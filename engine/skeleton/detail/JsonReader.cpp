#include "skeleton/detail/JsonReader.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Needs at + 2 <= text.size(), which readColor() ensures by testing the length first. "80" gives 8
// * 16 + 0 = 128, so about 0.502.
bool hexByte(const std::string& text, std::size_t at, float& out)
{
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i)
    {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + digit;
    }
    out = static_cast<float>(value) / 255.0f;
    return true;
}

/// The member, or a missing view when it is absent or null.
Json field(const Json& object, const char* key)
{
    const Json found = object.find(key);
    return found.is_null() ? Json() : found;
}

} // namespace

bool JsonReader::fail(const std::string& message)
{
    if (m_error.empty())
        m_error = message;
    return false;
}

std::string JsonReader::describeSkipped() const
{
    std::string text;
    // The set iterates in sorted order, so the list does not follow the order of the skip() calls.
    for (const std::string& feature : m_skipped)
        text += (text.empty() ? "" : ", ") + feature;
    return text;
}

bool JsonReader::failNumber(const char* key, const std::string& where)
{
    return fail(where + ": '" + key + "' is not a finite number");
}

bool JsonReader::readNumber(const Json& object, const char* key, float& out, const std::string& where)
{
    const Json value = field(object, key);
    if (value && !finiteNumber(*value, out))
        return fail(where + ": '" + key + "' is not a finite number");
    return true;
}

bool JsonReader::readNumbers(const Json& object, const char* key, std::vector<float>& out, bool required,
                             const std::string& where)
{
    out.clear();
    const Json value = field(object, key);
    if (!value)
        return !required || fail(where + ": '" + key + "' is missing");
    if (!value->is_array())
        return fail(where + ": '" + key + "' is not a list of numbers");
    out.reserve(value->size());
    for (const Json item : *value)
    {
        float number = 0.0f;
        if (!finiteNumber(item, number))
            return fail(where + ": '" + key + "' holds something that is not a finite number");
        out.push_back(number);
    }
    return true;
}

bool JsonReader::readIndices(const Json& object, const char* key, std::vector<int>& out, int limit,
                             const std::string& where)
{
    std::vector<float> numbers;
    if (!readNumbers(object, key, numbers, true, where))
        return false;
    out.clear();
    out.reserve(numbers.size());
    for (float number : numbers)
    {
        // The range is tested before the cast to int. With limit 4, 3 passes while 4, -1 and 2.5
        // fail; with limit 0 only an empty list passes.
        if (!(number >= 0.0f && number < static_cast<float>(limit)) || number != std::floor(number))
            return fail(where + ": '" + key + "' holds an index out of range");
        out.push_back(static_cast<int>(number));
    }
    return true;
}

bool JsonReader::readString(const Json& object, const char* key, std::string& out, const std::string& where)
{
    const Json value = field(object, key);
    if (!value)
        return true;
    if (!value->is_string())
        return fail(where + ": '" + key + "' is not a string");
    out = std::string(value->str());
    return true;
}

bool JsonReader::readBool(const Json& object, const char* key, bool& out, const std::string& where)
{
    const Json value = field(object, key);
    if (!value)
        return true;
    if (!value->is_boolean())
        return fail(where + ": '" + key + "' is not a boolean");
    out = value->boolean();
    return true;
}

bool JsonReader::readColor(const Json& object, const char* key, Color4F& out, bool& present, const std::string& where)
{
    present = false;
    std::string text;
    if (!readString(object, key, text, where))
        return false;
    if (!field(object, key))
        return true;
    Color4F color;
    const bool ok = (text.size() == 8 || text.size() == 6) && hexByte(text, 0, color.r) && hexByte(text, 2, color.g) &&
                    hexByte(text, 4, color.b) && (text.size() == 6 || hexByte(text, 6, color.a));
    if (!ok)
        return fail(where + ": '" + key + "' is not an RRGGBBAA colour");
    out = color;
    present = true;
    return true;
}

bool JsonReader::readCurve(const Json& key, Curve& out, const std::string& where)
{
    return readCurve(field(key, "curve"), field(key, "c2"), field(key, "c3"), field(key, "c4"), out, where);
}

bool JsonReader::readCurveValue(const Json& curve, const Json& c2, const Json& c3, const Json& c4, Curve& out,
                                const std::string& where)
{
    out = Curve::linear();
    if (curve->is_string())
    {
        const std::string name(curve->str());
        if (name == "stepped")
            out = Curve::stepped();
        else if (name != "linear")
            return fail(where + ": unknown curve '" + name + "'");
        return true;
    }
    float c[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    if (curve->is_array())
    {
        if (curve->size() != 4)
            return fail(where + ": a bezier curve needs 4 numbers");
        for (std::size_t i = 0; i < 4; ++i)
        {
            if (!finiteNumber((*curve)[i], c[i]))
                return fail(where + ": a bezier curve needs 4 numbers");
        }
    }
    else
    {
        const Json* handles[] = {&c2, &c3, &c4};
        if (!finiteNumber(curve, c[0]))
            return fail(where + ": 'curve' is not a curve");
        for (std::size_t i = 0; i < 3; ++i)
        {
            if (!handles[i]->is_null() && !finiteNumber(*handles[i], c[i + 1]))
                return fail(where + ": 'curve' is not a curve");
        }
    }
    out = Curve::bezier(c[0], c[1], c[2], c[3]);
    return true;
}

bool JsonReader::requireString(const Json& object, const char* key, std::string& out, const std::string& where)
{
    const Json value = field(object, key);
    if (!value || !value->is_string())
        return fail(where + ": '" + key + "' must be a string");
    out = std::string(value->str());
    return true;
}

bool JsonReader::expectObject(const Json& value, const std::string& where)
{
    return value.is_object() || fail(where + " is not an object");
}

bool JsonReader::expectArray(const Json& value, const std::string& where)
{
    return value.is_array() || fail(where + " is not an array");
}

} // namespace engine::detail
