#include "skeleton/detail/SkinReader.h"

#include "skeleton/Atlas.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Skin.h"

#include <array>
#include <utility>

namespace engine::detail {

bool SkinReader::read(const Json& root, SkeletonData& data)
{
    const auto skins = root.find("skins");
    if (skins == root.end())
        return true;
    if (skins->is_object())
    {
        for (const auto& [name, attachments] : skins->items())
        {
            if (!readSkin(name, attachments, data))
                return false;
        }
    }
    else if (skins->is_array())
    {
        for (const Json& skin : *skins)
        {
            std::string name;
            if (!m_reader.expectObject(skin, "a skin") || !m_reader.requireString(skin, "name", name, "a skin"))
                return false;
            const auto found = skin.find("attachments");
            const Json none = Json::object();
            if (!readSkin(name, found == skin.end() ? none : *found, data))
                return false;
        }
    }
    else
    {
        return m_reader.fail("'skins' is neither an object nor an array");
    }
    if (m_missingRegions > 0)
        m_reader.skip(std::to_string(m_missingRegions) + " region attachment(s) not in the atlas (first '" +
                      m_firstMissingRegion + "')");
    return true;
}

bool SkinReader::readSkin(const std::string& name, const Json& attachments, SkeletonData& data)
{
    const std::string where = "skin '" + name + "'";
    if (data.findSkin(name) != nullptr)
        return m_reader.fail(where + " is defined twice");
    if (!m_reader.expectObject(attachments, where))
        return false;
    auto skin = std::make_unique<Skin>(name, data.getSlots().size());
    for (const auto& [slotName, slotAttachments] : attachments.items())
    {
        const int slotIndex = data.findSlotIndex(slotName);
        if (slotIndex < 0)
            return m_reader.fail(where + ": unknown slot '" + slotName + "'");
        if (!readSlotAttachments(slotAttachments, static_cast<std::size_t>(slotIndex), *skin,
                                 where + ", slot '" + slotName + "'"))
            return false;
    }
    data.addSkin(std::move(skin));
    return true;
}

bool SkinReader::readSlotAttachments(const Json& attachments, std::size_t slotIndex, Skin& skin,
                                     const std::string& where)
{
    if (!m_reader.expectObject(attachments, where))
        return false;
    for (const auto& [key, map] : attachments.items())
    {
        Attachment* attachment = readAttachment(key, map, where + ", attachment '" + key + "'");
        if (attachment == nullptr)
            return false;
        skin.setAttachment(slotIndex, key, attachment);
    }
    return true;
}

Attachment* SkinReader::readAttachment(const std::string& key, const Json& map, const std::string& where)
{
    static constexpr std::array<std::pair<const char*, AttachmentType>, 6> kPlaceholders = {{
        {"mesh", AttachmentType::Mesh},
        {"linkedmesh", AttachmentType::LinkedMesh},
        {"boundingbox", AttachmentType::BoundingBox},
        {"path", AttachmentType::Path},
        {"point", AttachmentType::Point},
        {"clipping", AttachmentType::Clipping},
    }};
    std::string name = key;
    std::string type = "region";
    if (!m_reader.expectObject(map, where) || !m_reader.readString(map, "name", name, where) ||
        !m_reader.readString(map, "type", type, where))
        return nullptr;
    if (type == "region")
        return readRegion(name, map, where);
    for (const auto& [typeName, value] : kPlaceholders)
    {
        if (type == typeName)
        {
            m_reader.skip(type + " attachments");
            return Attachment::create(name, value);
        }
    }
    m_reader.fail(where + ": unknown type '" + type + "'");
    return nullptr;
}

Attachment* SkinReader::readRegion(const std::string& name, const Json& map, const std::string& where)
{
    std::string path = name;
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    float width = 0.0f, height = 0.0f;
    Color4F color;
    bool hasColor = false;
    const bool ok =
        m_reader.readString(map, "path", path, where) && m_reader.readNumber(map, "x", x, where) &&
        m_reader.readNumber(map, "y", y, where) && m_reader.readNumber(map, "rotation", rotation, where) &&
        m_reader.readNumber(map, "scaleX", scaleX, where) && m_reader.readNumber(map, "scaleY", scaleY, where) &&
        m_reader.readNumber(map, "width", width, where) && m_reader.readNumber(map, "height", height, where) &&
        m_reader.readColor(map, "color", color, hasColor, where);
    if (!ok)
        return nullptr;
    if (!map.contains("width") || !map.contains("height"))
    {
        m_reader.fail(where + ": a region needs 'width' and 'height'");
        return nullptr;
    }
    const float scale = m_reader.getScale();
    RegionAttachment* region = RegionAttachment::create(name);
    region->setPath(path);
    region->setPosition(x * scale, y * scale);
    region->setRotation(rotation);
    region->setScale(scaleX, scaleY);
    region->setSize(width * scale, height * scale);
    region->setColor(color);
    // Without an atlas the caller wants sizes only, so nothing is missing.
    const AtlasRegion* atlasRegion = m_atlas != nullptr ? m_atlas->findRegion(path) : nullptr;
    if (atlasRegion != nullptr)
        region->setRegion(*atlasRegion);
    else if (m_atlas != nullptr && m_missingRegions++ == 0)
        m_firstMissingRegion = path;
    region->updateOffset();
    return region;
}

} // namespace engine::detail
