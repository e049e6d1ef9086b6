#include "FieldReader.h"

#include "NamePattern.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

FieldReader::FieldReader(const nlohmann::json& object, std::string where, std::string& error)
    : m_object(object), m_where(std::move(where)), m_error(error)
{
}

bool FieldReader::fail(const std::string& what)
{
    // The first message wins, so a later failure cannot hide the cause. Nothing here clears the
    // text, so an error left by an earlier reader stays.
    if (m_error.empty())
        m_error = m_where + ": " + what;
    return false;
}

bool FieldReader::allowOnly(std::initializer_list<const char*> allowed)
{
    if (!m_object.is_object())
        return fail("expected an object");
    for (const auto& item : m_object.items())
    {
        const bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* key) { return item.key() == key; });
        if (!known)
            return fail("unknown key \"" + item.key() + "\"");
    }
    return true;
}

bool FieldReader::has(const char* key) const
{
    return m_object.is_object() && m_object.contains(key);
}

bool FieldReader::text(const char* key, std::string& out)
{
    if (!has(key) || !m_object.at(key).is_string())
        return fail(std::string("\"") + key + "\" must be a text");
    out = m_object.at(key).get<std::string>();
    return true;
}

bool FieldReader::number(const char* key, double& out)
{
    if (!has(key) || !m_object.at(key).is_number())
        return fail(std::string("\"") + key + "\" must be a number");
    out = m_object.at(key).get<double>();
    return true;
}

bool FieldReader::optionalNumber(const char* key, double& out)
{
    // An absent key leaves `out` alone, so the caller's initial value serves as the default.
    return !has(key) || number(key, out);
}

bool FieldReader::optionalInteger(const char* key, int& out)
{
    if (!has(key))
        return true;
    // A value written as 5.0 counts as floating point in nlohmann's JSON and is refused here.
    if (!m_object.at(key).is_number_integer())
        return fail(std::string("\"") + key + "\" must be a whole number");
    out = m_object.at(key).get<int>();
    return true;
}

bool FieldReader::optionalFlag(const char* key, bool& out)
{
    if (!has(key))
        return true;
    if (!m_object.at(key).is_boolean())
        return fail(std::string("\"") + key + "\" must be true or false");
    out = m_object.at(key).get<bool>();
    return true;
}

bool FieldReader::pair(const char* key, double& first, double& second)
{
    if (!has(key))
        return fail(std::string("\"") + key + "\" is missing");
    const nlohmann::json& value = m_object.at(key);
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return fail(std::string("\"") + key + "\" must be two numbers");
    first = value[0].get<double>();
    second = value[1].get<double>();
    return true;
}

bool FieldReader::optionalPair(const char* key, double& first, double& second)
{
    return !has(key) || pair(key, first, second);
}

bool FieldReader::size(const char* key, int& width, int& height)
{
    double w = 0, h = 0;
    if (!pair(key, w, h))
        return false;
    // pair delivers doubles, so 64.0 passes as 64 while 64.5 fails the floor test. The range is
    // checked before the casts to int.
    if (w < 1 || h < 1 || std::floor(w) != w || std::floor(h) != h || w > 8192 || h > 8192)
        return fail(std::string("\"") + key + "\" must be two whole numbers from 1 to 8192");
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool FieldReader::optionalColour(const char* key, Rgb& out)
{
    if (!has(key))
        return true;
    std::string value;
    if (!text(key, value))
        return false;
    if (!Palette::parse(value, out))
        return fail(std::string("\"") + key + "\" must look like \"#RRGGBB\"");
    return true;
}

bool FieldReader::texts(const char* key, std::vector<std::string>& out)
{
    if (!has(key) || !m_object.at(key).is_array())
        return fail(std::string("\"") + key + "\" must be an array of texts");
    // Items are appended, not replaced, so one list can gather texts from several objects. After a
    // failure it may hold the items before the bad one.
    for (const nlohmann::json& item : m_object.at(key))
    {
        if (!item.is_string())
            return fail(std::string("\"") + key + "\" must be an array of texts");
        out.push_back(item.get<std::string>());
    }
    return true;
}

bool FieldReader::names(std::vector<std::string>& out)
{
    // Equal answers mean both keys or neither, and both cases are refused.
    if (has("name") == has("pattern"))
        return fail("give either \"name\" or \"pattern\" with \"ranges\"");
    if (has("name"))
    {
        std::string name;
        if (!text("name", name))
            return false;
        if (name.empty())
            return fail("\"name\" is empty");
        out.push_back(name);
        return true;
    }
    std::string pattern;
    if (!text("pattern", pattern))
        return false;
    const nlohmann::json* ranges = has("ranges") ? &m_object.at("ranges") : nullptr;
    if (ranges == nullptr || !ranges->is_array())
        return fail("\"ranges\" must be an array of [first, last] pairs");
    // Bounds are only type-checked here; whether they suit the pattern is left to
    // NamePattern::isValid.
    std::vector<std::pair<int, int>> bounds;
    for (const nlohmann::json& range : *ranges)
    {
        if (!range.is_array() || range.size() != 2 || !range[0].is_number_integer() || !range[1].is_number_integer())
            return fail("\"ranges\" must be an array of [first, last] pairs");
        bounds.emplace_back(range[0].get<int>(), range[1].get<int>());
    }
    const NamePattern expansion(pattern, bounds);
    if (!expansion.isValid())
        return fail("pattern \"" + pattern + "\" needs one ascending range per %d");
    // Names are added only after the whole pattern has passed, so a failed call leaves `out`
    // untouched.
    for (std::string& name : expansion.expand())
        out.push_back(std::move(name));
    return true;
}

} // namespace assetgen
