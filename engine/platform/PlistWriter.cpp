/*
 * Builds an XML document from a ValueMap, then prints it to a string or saves it to a file with
 * the same tab-indented UTF-8 layout. appendMap() and appendValue() call each other down the tree,
 * each adding elements under the parent node it is given. Sorting the keys makes the output
 * independent of the map's own iteration order.
 */
#include "platform/PlistWriter.h"

#include "base/Log.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace engine {

namespace {

// Shortest text that reads back as the same number.
template <typename T> std::string numberText(T number)
{
    // Ample for the longest shortest-form double, such as "-2.2250738585072014e-308" with 24
    // characters.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    // to_chars writes no terminating zero, so `end` has to mark where the text stops.
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Declared early because appendMap() and appendValue() recurse into each other.
void appendValue(pugi::xml_node parent, const Value& value);

void appendMap(pugi::xml_node parent, const ValueMap& map)
{
    pugi::xml_node dict = parent.append_child("dict");
    // Sorts pointers, so no value is copied; they stay valid because the map is not changed
    // meanwhile.
    std::vector<const ValueMap::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : entries)
    {
        dict.append_child("key").text().set(entry->first.c_str());
        appendValue(dict, entry->second);
    }
}

void appendValue(pugi::xml_node parent, const Value& value)
{
    switch (value.getType())
    {
    case Value::Type::Boolean:
        // The element name is the value, so it gets no text.
        parent.append_child(value.asBool() ? "true" : "false");
        break;
    case Value::Type::Integer:
        parent.append_child("integer").text().set(numberText(value.asInt()).c_str());
        break;
    case Value::Type::Float:
        // Formatted as a float, 0.1f gives "0.1"; widened to double first it would give
        // "0.10000000149011612".
        parent.append_child("real").text().set(numberText(value.asFloat()).c_str());
        break;
    case Value::Type::Double:
        parent.append_child("real").text().set(numberText(value.asDouble()).c_str());
        break;
    case Value::Type::String:
        parent.append_child("string").text().set(value.asString().c_str());
        break;
    case Value::Type::Vector:
    {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& item : value.asValueVector())
            appendValue(array, item);
        break;
    }
    case Value::Type::Map:
        appendMap(parent, value.asValueMap());
        break;
    case Value::Type::None:
        // Something must follow the <key>, or PlistReader would refuse the dict or pair the key
        // with the wrong element.
        parent.append_child("string");
        break;
    }
}

pugi::xml_document buildDocument(const ValueMap& map)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    appendMap(plist, map);
    return document;
}

} // namespace

std::string PlistWriter::toText(const ValueMap& map)
{
    std::ostringstream out;
    buildDocument(map).save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool PlistWriter::writeValueMap(const ValueMap& map, const std::string& path)
{
    if (!buildDocument(map).save_file(path.c_str(), "\t", pugi::format_default, pugi::encoding_utf8))
    {
        log::warn("PlistWriter", "cannot write " + path);
        return false;
    }
    return true;
}

} // namespace engine
