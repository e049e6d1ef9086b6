#include "skeleton/SkeletonJson.h"

#include "base/Log.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/detail/AnimationReader.h"
#include "skeleton/detail/JsonReader.h"
#include "skeleton/detail/SkinReader.h"
#include "skeleton/detail/TextFile.h"

#include <array>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

using detail::Json;
using detail::JsonReader;

bool readVersion(JsonReader& reader, const Json& root, SkeletonData& data)
{
    const auto skeleton = root.find("skeleton");
    if (skeleton == root.end())
        return true;
    std::string version;
    if (!reader.expectObject(*skeleton, "'skeleton'") || !reader.readString(*skeleton, "spine", version, "'skeleton'"))
        return false;
    data.setVersion(version);
    if (version.empty())
        return true;
    int major = 0;
    int minor = 0;
    if (std::sscanf(version.c_str(), "%d.%d", &major, &minor) != 2)
        return reader.fail("unreadable version '" + version + "'");
    if (major != 3 || minor < 5 || minor > 8)
        return reader.fail("version " + version + " is not supported (3.5 to 3.8 are)");
    return true;
}

bool readTransformMode(JsonReader& reader, const Json& bone, BoneData& data, const std::string& where)
{
    static constexpr std::array<std::pair<const char*, TransformMode>, 5> kModes = {{
        {"normal", TransformMode::Normal},
        {"onlyTranslation", TransformMode::OnlyTranslation},
        {"noRotationOrReflection", TransformMode::NoRotationOrReflection},
        {"noScale", TransformMode::NoScale},
        {"noScaleOrReflection", TransformMode::NoScaleOrReflection},
    }};
    std::string mode = "normal";
    if (!reader.readString(bone, "transform", mode, where))
        return false;
    for (const auto& [name, value] : kModes)
    {
        if (mode == name)
        {
            data.transformMode = value;
            if (value != TransformMode::Normal)
                reader.skip("bone transform modes (posed as normal)");
            return true;
        }
    }
    return reader.fail(where + ": unknown transform '" + mode + "'");
}

bool readBone(JsonReader& reader, const Json& bone, SkeletonData& data)
{
    const std::string where = "bone " + std::to_string(data.getBones().size());
    BoneData result;
    if (!reader.expectObject(bone, where) || !reader.requireString(bone, "name", result.name, where))
        return false;
    const std::string named = "bone '" + result.name + "'";
    if (data.findBoneIndex(result.name) >= 0)
        return reader.fail(named + " is defined twice");
    std::string parent;
    if (!reader.readString(bone, "parent", parent, named))
        return false;
    const auto parentField = bone.find("parent");
    if (parentField != bone.end() && !parentField->is_null())
    {
        result.parentIndex = data.findBoneIndex(parent);
        if (result.parentIndex < 0)
            return reader.fail(named + ": unknown parent '" + parent + "'");
    }
    const bool ok =
        reader.readNumber(bone, "length", result.length, named) && reader.readNumber(bone, "x", result.x, named) &&
        reader.readNumber(bone, "y", result.y, named) && reader.readNumber(bone, "rotation", result.rotation, named) &&
        reader.readNumber(bone, "scaleX", result.scaleX, named) &&
        reader.readNumber(bone, "scaleY", result.scaleY, named) &&
        reader.readNumber(bone, "shearX", result.shearX, named) &&
        reader.readNumber(bone, "shearY", result.shearY, named) && readTransformMode(reader, bone, result, named);
    if (!ok)
        return false;
    const float scale = reader.getScale();
    result.length *= scale;
    result.x *= scale;
    result.y *= scale;
    data.addBone(std::move(result));
    return true;
}

bool readBlendMode(JsonReader& reader, const Json& slot, SlotData& data, const std::string& where)
{
    static constexpr std::array<std::pair<const char*, BlendMode>, 4> kModes = {{
        {"normal", BlendMode::Normal},
        {"additive", BlendMode::Additive},
        {"multiply", BlendMode::Multiply},
        {"screen", BlendMode::Screen},
    }};
    std::string mode = "normal";
    if (!reader.readString(slot, "blend", mode, where))
        return false;
    for (const auto& [name, value] : kModes)
    {
        if (mode == name)
        {
            data.blendMode = value;
            return true;
        }
    }
    return reader.fail(where + ": unknown blend '" + mode + "'");
}

bool readSlot(JsonReader& reader, const Json& slot, SkeletonData& data)
{
    const std::string where = "slot " + std::to_string(data.getSlots().size());
    SlotData result;
    if (!reader.expectObject(slot, where) || !reader.requireString(slot, "name", result.name, where))
        return false;
    const std::string named = "slot '" + result.name + "'";
    if (data.findSlotIndex(result.name) >= 0)
        return reader.fail(named + " is defined twice");
    std::string bone;
    if (!reader.requireString(slot, "bone", bone, named))
        return false;
    result.boneIndex = data.findBoneIndex(bone);
    if (result.boneIndex < 0)
        return reader.fail(named + ": unknown bone '" + bone + "'");
    bool hasColor = false;
    const bool ok = reader.readColor(slot, "color", result.color, hasColor, named) &&
                    reader.readColor(slot, "dark", result.darkColor, result.hasDarkColor, named) &&
                    reader.readString(slot, "attachment", result.attachmentName, named) &&
                    readBlendMode(reader, slot, result, named);
    if (!ok)
        return false;
    result.darkColor.a = 1.0f;
    data.addSlot(std::move(result));
    return true;
}

/// Reads an optional top-level array with one reader per element.
template <typename ReadOne>
bool readList(JsonReader& reader, const Json& root, const char* key, SkeletonData& data, ReadOne readOne)
{
    const auto list = root.find(key);
    if (list == root.end())
        return true;
    if (!reader.expectArray(*list, std::string("'") + key + "'"))
        return false;
    for (const Json& item : *list)
    {
        if (!readOne(reader, item, data))
            return false;
    }
    return true;
}

void noteConstraints(JsonReader& reader, const Json& root)
{
    for (const char* key : {"ik", "transform", "path"})
    {
        const auto found = root.find(key);
        if (found != root.end() && !found->empty())
            reader.skip(std::string(key) + " constraints");
    }
}

bool readFile(JsonReader& reader, const std::string& json, const Atlas* atlas, SkeletonData& data)
{
    if (JsonReader::nestingDepth(json, JsonReader::kMaxDepth) > JsonReader::kMaxDepth)
        return reader.fail("nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
    Json root;
    try
    {
        root = Json::parse(json, nullptr, false);
    }
    catch (const nlohmann::json::exception& error)
    {
        return reader.fail(std::string("not valid JSON: ") + error.what());
    }
    if (root.is_discarded())
        return reader.fail("not valid JSON");
    if (!reader.expectObject(root, "the file"))
        return false;
    noteConstraints(reader, root);
    return readVersion(reader, root, data) && readList(reader, root, "bones", data, readBone) &&
           readList(reader, root, "slots", data, readSlot) && detail::SkinReader(reader, atlas).read(root, data) &&
           detail::AnimationReader(reader).read(root, data);
}

} // namespace

SkeletonData* SkeletonJson::readSkeletonData(const std::string& json, const std::string& source) const
{
    JsonReader reader(m_scale);
    SkeletonData* data = SkeletonData::create();
    if (!readFile(reader, json, m_atlas, *data))
    {
        log::error("skeleton", "skeleton " + source + ": " + reader.getError());
        return nullptr;
    }
    const std::string skipped = reader.describeSkipped();
    if (!skipped.empty())
        log::warn("skeleton", "skeleton " + source + ": skipped " + skipped);
    return data;
}

SkeletonData* SkeletonJson::readSkeletonDataFile(const std::string& path) const
{
    std::string text;
    if (!detail::readTextFile(path, text))
    {
        log::error("skeleton", "skeleton " + path + ": cannot read the file");
        return nullptr;
    }
    return readSkeletonData(text, path);
}

} // namespace engine
