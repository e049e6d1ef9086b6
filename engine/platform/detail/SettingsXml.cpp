#include "platform/detail/SettingsXml.h"

#include "platform/detail/SettingCodec.h"

#include <pugixml.hpp>

#include <cstring>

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
        if (!entry.attribute("key") || !decodeText(entry.attribute("key").value(), key) ||
            !parseSetting(entry.attribute("type").value(), entry.attribute("value").value(), value))
        {
            error = "bad entry at offset " + std::to_string(entry.offset_debug());
            return false;
        }
        out[std::move(key)] = std::move(value);
    }
    return true;
}

std::string writeSettingsXml(const SettingMap& settings)
{
    // Written as text rather than through a document: the bytes are those pugixml writes for the same
    // settings (attributes escape '&', '<' and '"'; encoded texts hold no other special byte).
    auto appendAttribute = [](std::string& out, const std::string& text) {
        for (const char c : text)
        {
            switch (c)
            {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out.push_back(c);
            }
        }
    };
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (settings.empty())
        return out + "<" + kRootName + " />\n";
    out.reserve(out.size() + 24 + settings.size() * 56);
    out += "<";
    out += kRootName;
    out += ">\n";
    for (const auto& [key, value] : settings)
    {
        out += "\t<entry key=\"";
        appendAttribute(out, encodeText(key));
        out += "\" type=\"";
        out += settingTypeName(value);
        out += "\" value=\"";
        const std::string text = settingText(value);
        appendAttribute(out, std::holds_alternative<std::string>(value) ? encodeText(text) : text);
        out += "\" />\n";
    }
    out += "</";
    out += kRootName;
    out += ">\n";
    return out;
}

} // namespace engine::detail
