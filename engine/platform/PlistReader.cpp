/*
 * Turns property list text into a tree of Values. readRoot() lets pugixml parse the XML, steps
 * inside <plist> and gives the first element there to a Parser, which recurses through dicts and
 * arrays. A failure at any level stores its message and returns false all the way up, where
 * readRoot() logs it with the source name, so a partly read tree never gets out. The public
 * readers then check that the root has the container type they promise.
 */
#include "platform/PlistReader.h"

#include "base/Base64.h"
#include "base/Log.h"

#include <pugixml.hpp>

#include <charconv>
#include <climits>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Deeper nesting than any real property list; stops hostile input from exhausting the stack.
constexpr int kMaxDepth = 200;

std::string_view trimmed(const char* text)
{
    // The result points into `text` instead of copying it, so it must not outlive that buffer.
    std::string_view view(text);
    const std::size_t first = view.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = view.find_last_not_of(" \t\r\n");
    return view.substr(first, last - first + 1);
}

// Accepts a leading '+', which from_chars does not.
template <typename T> bool parseNumber(const char* text, T& out)
{
    std::string_view view = trimmed(text);
    // A lone "+" leaves an empty view, which the next check refuses.
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    if (view.empty())
        return false;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), out);
    // Both tests are needed: "12abc" gives 12 without an error but stops at the "a", while a
    // number too large for T is consumed whole and reported only through `error`.
    return error == std::errc() && end == view.data() + view.size();
}

// Reads one element and everything below it. `out` is assigned only on success; after a false
// return, error() says why.
class Parser
{
public:
    bool parse(const pugi::xml_node& node, int depth, Value& out)
    {
        // The root has depth 0, so an element 200 levels below it is still read and one at 201
        // fails the whole document.
        if (depth > kMaxDepth)
            return fail("nesting too deep");
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0)
            return parseDict(node, depth, out);
        if (std::strcmp(name, "array") == 0)
            return parseArray(node, depth, out);
        return parseScalar(node, out);
    }

    const std::string& error() const { return m_error; }

private:
    bool fail(const std::string& error)
    {
        m_error = error;
        return false;
    }

    bool parseDict(const pugi::xml_node& node, int depth, Value& out)
    {
        ValueMap map;
        // Holds the <key> waiting for its value. While it is empty the next element must be a
        // <key>; once set, the next element is read as the value, whatever its name.
        pugi::xml_node key;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        {
            // Text lying between the elements is skipped, not reported as an error.
            if (child.type() != pugi::node_element)
                continue;
            if (!key)
            {
                if (std::strcmp(child.name(), "key") != 0)
                    return fail(std::string("<") + child.name() + "> where a <key> belongs");
                key = child;
                continue;
            }
            Value value;
            if (!parse(child, depth + 1, value))
                return false;
            // A repeated key overwrites the earlier value, so the last one wins.
            map[key.child_value()] = std::move(value);
            key = pugi::xml_node();
        }
        if (key)
            return fail(std::string("key \"") + key.child_value() + "\" has no value");
        out = Value(std::move(map));
        return true;
    }

    bool parseArray(const pugi::xml_node& node, int depth, Value& out)
    {
        ValueVector vector;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        {
            if (child.type() != pugi::node_element)
                continue;
            Value value;
            if (!parse(child, depth + 1, value))
                return false;
            vector.push_back(std::move(value));
        }
        out = Value(std::move(vector));
        return true;
    }

    bool parseScalar(const pugi::xml_node& node, Value& out)
    {
        const std::string name = node.name();
        // Yields an empty string when the element has no text, so <string/> is a valid empty
        // string while <integer/> fails in parseNumber().
        const char* text = node.child_value();
        if (name == "string" || name == "date")
            out = Value(std::string(text));
        else if (name == "true" || name == "false")
            out = Value(name == "true");
        else if (name == "integer")
            return parseInteger(text, out);
        else if (name == "real")
            return parseReal(text, out);
        else if (name == "data")
            return parseData(text, out);
        else
            return fail("unknown element <" + name + ">");
        return true;
    }

    bool parseInteger(const char* text, Value& out)
    {
        // 3000000000 fits here but not in an int, so it comes out as the double 3000000000.0. A
        // number too wide even for long long is refused as a bad integer, and one beyond 2^53 may
        // lose its low digits in the double.
        long long number = 0;
        if (!parseNumber(text, number))
            return fail(std::string("bad integer \"") + text + "\"");
        // Value holds int; a wider integer keeps its magnitude as a double.
        if (number >= INT_MIN && number <= INT_MAX)
            out = Value(static_cast<int>(number));
        else
            out = Value(static_cast<double>(number));
        return true;
    }

    bool parseReal(const char* text, Value& out)
    {
        double number = 0.0;
        // from_chars ignores the locale, so the decimal separator is a point on every system.
        if (!parseNumber(text, number))
            return fail(std::string("bad real \"") + text + "\"");
        out = Value(number);
        return true;
    }

    bool parseData(const char* text, Value& out)
    {
        std::vector<unsigned char> bytes;
        if (!decodeBase64(text, bytes))
            return fail("bad base64 data");
        // Built from a range, not a C string, so zero bytes in the data survive.
        out = Value(std::string(bytes.begin(), bytes.end()));
        return true;
    }

    std::string m_error;
};

} // namespace

ValueMap PlistReader::readValueMap(const std::string& text, const std::string& source)
{
    Value root = readRoot(text, source);
    // readRoot() has already logged the reason, so a null root returns quietly; a second message
    // here would break the one-line rule.
    if (root.isNull())
        return {};
    if (root.getType() != Value::Type::Map)
    {
        log::warn("PlistReader", source + ": the root is not a dict");
        return {};
    }
    return std::move(root.asValueMap());
}

ValueVector PlistReader::readValueVector(const std::string& text, const std::string& source)
{
    Value root = readRoot(text, source);
    if (root.isNull())
        return {};
    if (root.getType() != Value::Type::Vector)
    {
        log::warn("PlistReader", source + ": the root is not an array");
        return {};
    }
    return std::move(root.asValueVector());
}

Value PlistReader::readRoot(const std::string& text, const std::string& source)
{
    pugi::xml_document document;
    // Keeps "<string> </string>" as one space instead of dropping it.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // Naming the encoding stops pugixml from detecting it, so the text is read as UTF-8 whatever
    // its XML declaration says.
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result)
    {
        log::warn("PlistReader", source + ": not well-formed XML (" + result.description() + " at offset " +
                                     std::to_string(result.offset) + ")");
        return {};
    }
    pugi::xml_node root = document.document_element();
    // The <plist> wrapper is optional: a document whose root is a bare <dict> is read as well.
    // Inside the wrapper only the first element counts and later ones are ignored.
    if (std::strcmp(root.name(), "plist") == 0)
        root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    // Reached with a null node when <plist> holds no element.
    if (!root)
    {
        log::warn("PlistReader", source + ": empty property list");
        return {};
    }
    Parser parser;
    Value value;
    if (!parser.parse(root, 0, value))
    {
        log::warn("PlistReader", source + ": " + parser.error());
        return {};
    }
    return value;
}

} // namespace engine
