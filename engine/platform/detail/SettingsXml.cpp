/*
 * Converts between a map of settings and the text of the settings file. Reading lets pugixml parse
 * the whole text, then decodes one entry after another into the map; writing builds the text
 * directly, in the map's key order. Both rely on SettingCodec for type names and values.
 */
#include "platform/detail/SettingsXml.h"

#include "platform/detail/SettingCodec.h"

#include <pugixml.hpp>

#include <cstring>
#include <string_view>

namespace engine::detail {

namespace {
constexpr const char* kRootName = "settings";
} // namespace

bool parseSettingsXml(const std::string& text, SettingMap& out, std::string& error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
    {
        error = std::string("not well-formed XML: ") + result.description();
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), kRootName) != 0)
    {
        error = "no <settings> root";
        return false;
    }
    for (const pugi::xml_node entry : root.children("entry"))
    {
        std::string key;
        UserDefault::Setting value;
        // The key attribute must exist, whereas a missing type or value reaches parseSetting as
        // empty text.
        if (!entry.attribute("key") || !decodeText(entry.attribute("key").value(), key) ||
            !parseSetting(entry.attribute("type").value(), entry.attribute("value").value(), value))
        {
            error = "bad entry at offset " + std::to_string(entry.offset_debug());
            return false;
        }
        // A key that occurs twice keeps its last value. Entries are stored as they are read, so
        // those before a bad entry are already in `out` when the parse fails.
        out[std::move(key)] = std::move(value);
    }
    return true;
}

std::string writeSettingsXml(const SettingMap& settings)
{
    // Written as text rather than through a document: the bytes are those pugixml writes for the same
    // settings. Keys and texts are percent-encoded first (see encodeText), then '&', '<' and '"' escaped as
    // in any attribute; nothing else an encoded text holds needs escaping.
    static constexpr char kHex[] = "0123456789ABCDEF";
    // With `encode`, a tab becomes %09, '%' becomes %25 and the two UTF-8 bytes of é become
    // %C3%A9; '&' is inside the plain range and falls through to the XML escape.
    auto appendAttribute = [](std::string& out, std::string_view text, bool encode) {
        for (const char c : text)
        {
            // Unsigned, because a byte above 0x7F may be negative as a char, which would upset the
            // range tests and the index into kHex.
            const auto byte = static_cast<unsigned char>(c);
            if (encode && (byte < 0x20 || byte > 0x7E || byte == '%'))
            {
                out.push_back('%');
                out.push_back(kHex[byte >> 4]);
                out.push_back(kHex[byte & 0x0F]);
            }
            else if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '"')
                out += "&quot;";
            else
                out.push_back(c);
        }
    };
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (settings.empty())
        return out + "<" + kRootName + " />\n";
    // 24 covers the opening and closing root lines (11 and 12 characters). 64 per entry is an
    // estimate; longer entries merely make the string grow.
    out.reserve(out.size() + 24 + settings.size() * 64);
    out += "<";
    out += kRootName;
    out += ">\n";
    for (const auto& [key, value] : settings)
    {
        out += "\t<entry key=\"";
        appendAttribute(out, key, true);
        out += "\" type=\"";
        out += settingTypeName(value);
        out += "\" value=\"";
        // Only strings are percent-encoded, which is the form parseSetting expects for them.
        if (const std::string* text = std::get_if<std::string>(&value))
            appendAttribute(out, *text, true);
        else
            appendAttribute(out, settingText(value), false);
        out += "\" />\n";
    }
    out += "</";
    out += kRootName;
    out += ">\n";
    return out;
}

} // namespace engine::detail
