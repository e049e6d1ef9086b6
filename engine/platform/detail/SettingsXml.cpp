/*
 * Maps the settings to an XML document and back with pugixml, leaving the form of each key and
 * value to the setting codec. Because the map is sorted by key, the same settings give the same
 * text.
 */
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
    // Elements with other names are skipped, but one bad entry fails the whole file. `out` may
    // then already hold earlier entries, so the caller must drop it.
    for (const pugi::xml_node entry : root.children("entry"))
    {
        std::string key;
        UserDefault::Setting value;
        // The key's presence is tested apart from its text because an empty key is valid. A
        // missing type matches no type name, and a missing value reads as empty text, which only a
        // string accepts.
        if (!entry.attribute("key") || !decodeText(entry.attribute("key").value(), key) ||
            !parseSetting(entry.attribute("type").value(), entry.attribute("value").value(), value))
        {
            error = "bad entry at offset " + std::to_string(entry.offset_debug());
            return false;
        }
        // If a key occurs twice, the later entry wins.
        out[std::move(key)] = std::move(value);
    }
    return true;
}

std::string writeSettingsXml(const SettingMap& settings)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child(kRootName);
    for (const auto& [key, value] : settings)
    {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key") = encodeText(key).c_str();
        entry.append_attribute("type") = settingTypeName(value);
        const std::string text = settingText(value);
        const bool isText = std::holds_alternative<std::string>(value);
        // The encoded temporary lives until the end of this statement, and the assignment copies
        // its text into the document.
        entry.append_attribute("value") = isText ? encodeText(text).c_str() : text.c_str();
    }
    struct StringWriter : pugi::xml_writer
    {
        std::string text;
        // Appends, since save() may hand over the text in several pieces.
        void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return std::move(writer.text);
}

} // namespace engine::detail
