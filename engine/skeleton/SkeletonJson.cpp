/*
 * Builds a SkeletonData from skeleton JSON. readSkeletonDataFile loads the text and hands it to
 * readSkeletonData, which runs readFile with one JsonReader that carries the load scale and the
 * error text. Each section is read in turn and names are resolved to indices at once, so a section
 * can refer only to what has already been added. The first failure returns false through every
 * caller, and the top level logs it and gives nullptr.
 */
#include "skeleton/SkeletonJson.h"

#include "base/Log.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/detail/AnimationReader.h"
#include "skeleton/detail/JsonDocument.h"
#include "skeleton/detail/JsonReader.h"
#include "skeleton/detail/SkinReader.h"
#include "skeleton/detail/TextFile.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

using detail::Json;
using detail::JsonReader;

// A file with no 'skeleton' object or an empty version is accepted unchecked. Otherwise the text
// must start with two numbers joined by a dot, and whatever follows the second one is ignored.
bool readVersion(JsonReader& reader, const Json& root, SkeletonData& data)
{
    const auto skeleton = root.find("skeleton");
    if (!skeleton)
        return true;
    std::string version;
    if (!reader.expectObject(*skeleton, "'skeleton'") || !reader.readString(*skeleton, "spine", version, "'skeleton'"))
        return false;
    // Stored before the range check, so the data carries the version text as it was read.
    data.setVersion(version);
    if (version.empty())
        return true;
    int major = 0;
    int minor = 0;
    // sscanf returns how many numbers it filled in; fewer than two means the minor version could
    // not be read.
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
    // The names are compared exactly, including case, so 'noscale' is refused and does not fall
    // back to Normal.
    for (const auto& [name, value] : kModes)
    {
        if (mode == name)
        {
            data.transformMode = value;
            return true;
        }
    }
    return reader.fail(where + ": unknown transform '" + mode + "'");
}

bool readBone(JsonReader& reader, const Json& bone, SkeletonData& data)
{
    // The name is not known yet, so early errors identify the bone by its position in the list;
    // later ones use its name.
    const std::string where = "bone " + std::to_string(data.getBones().size());
    BoneData result;
    if (!reader.expectObject(bone, where) || !reader.requireString(bone, "name", result.name, where))
        return false;
    const std::string named = "bone '" + result.name + "'";
    // SkeletonData would store a second bone of the same name but look up only the first, leaving
    // references ambiguous, so the load fails here.
    if (data.findBoneIndex(result.name) >= 0)
        return reader.fail(named + " is defined twice");
    std::string parent;
    if (!reader.readString(bone, "parent", parent, named))
        return false;
    // A missing or null parent leaves parentIndex at its initial value. A parent given as text
    // must name a known bone, and that includes an empty text.
    const auto parentField = bone.find("parent");
    if (parentField && !parentField->is_null())
    {
        // The bone itself is added only at the end, so this finds earlier bones only. A parent's
        // index is therefore lower than its child's, and no bone can be its own ancestor.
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
        reader.readNumber(bone, "shearY", result.shearY, named) && readTransformMode(reader, bone, result, named) &&
        reader.readBool(bone, "skin", result.skinRequired, named);
    if (!ok)
        return false;
    // Only distances take the load scale. At scale 0.5 an x of 40 becomes 20, while a rotation of
    // 90 stays 90, as do the scale and shear factors.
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
    // Later sections refer to slots by name, so a repeated name is refused just as for bones.
    if (data.findSlotIndex(result.name) >= 0)
        return reader.fail(named + " is defined twice");
    std::string bone;
    if (!reader.requireString(slot, "bone", bone, named))
        return false;
    // Slots are read after the whole bone list, so here a bone may stand anywhere in that list.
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
    // The dark colour's alpha is forced to 1 whatever the file gives; whether the slot has a dark
    // colour at all is held in hasDarkColor.
    result.darkColor.a = 1.0f;
    data.addSlot(std::move(result));
    return true;
}

/// Reads an optional top-level array with one reader per element.
template <typename ReadOne>
bool readList(JsonReader& reader, const Json& root, const char* key, SkeletonData& data, ReadOne readOne)
{
    // A missing list counts as success and adds nothing. When an element fails, those before it
    // are already in data, which is why the top level gives up the whole object.
    const auto list = root.find(key);
    if (!list)
        return true;
    if (!reader.expectArray(*list, std::string("'") + key + "'"))
        return false;
    for (const Json item : *list)
    {
        if (!readOne(reader, item, data))
            return false;
    }
    return true;
}

/// The constrained bones and the target bone of a constraint.
bool readConstraintBones(JsonReader& reader, const Json& constraint, const SkeletonData& data, std::vector<int>& bones,
                         int& target, const std::string& where, bool targetBone = true)
{
    // Fills bones with indices in the file's order, which readIk relies on to tell parent from
    // child. An empty list is an error, so after success there is at least one index.
    const auto list = constraint.find("bones");
    if (!list || !list->is_array() || list->empty())
        return reader.fail(where + ": 'bones' must list at least one bone");
    for (const Json name : *list)
    {
        if (!name.is_string())
            return reader.fail(where + ": a bone name is not a string");
        const int index = data.findBoneIndex(std::string(name.str()));
        if (index < 0)
            return reader.fail(where + ": unknown bone '" + std::string(name.str()) + "'");
        bones.push_back(index);
    }
    // Path constraints pass false because their target is a slot, which readPath looks up itself;
    // target is then left untouched.
    if (!targetBone)
        return true;
    std::string targetName;
    if (!reader.requireString(constraint, "target", targetName, where))
        return false;
    target = data.findBoneIndex(targetName);
    if (target < 0)
        return reader.fail(where + ": unknown target '" + targetName + "'");
    return true;
}

bool readConstraintHeader(JsonReader& reader, const Json& constraint, std::string& name, int& order, bool& skinRequired,
                          const std::string& where)
{
    float orderNumber = 0.0f;
    if (!reader.expectObject(constraint, where) || !reader.requireString(constraint, "name", name, where) ||
        !reader.readNumber(constraint, "order", orderNumber, where) ||
        !reader.readBool(constraint, "skin", skinRequired, where))
        return false;
    // Checked before the cast, because converting a float that does not fit an int is undefined
    // behaviour. The cast drops the fraction, so an order of 2.7 becomes 2.
    if (orderNumber < -1e6f || orderNumber > 1e6f)
        return reader.fail(where + ": 'order' is out of range");
    order = static_cast<int>(orderNumber);
    return true;
}

bool readIk(JsonReader& reader, const Json& item, SkeletonData& data)
{
    const std::string where = "ik constraint " + std::to_string(data.getIkConstraints().size());
    IkConstraintData ik;
    bool bendPositive = true;
    if (!readConstraintHeader(reader, item, ik.name, ik.order, ik.skinRequired, where) ||
        !readConstraintBones(reader, item, data, ik.bones, ik.target, where) ||
        !reader.readNumber(item, "mix", ik.mix, where) || !reader.readNumber(item, "softness", ik.softness, where) ||
        !reader.readBool(item, "bendPositive", bendPositive, where) ||
        !reader.readBool(item, "compress", ik.compress, where) ||
        !reader.readBool(item, "stretch", ik.stretch, where) || !reader.readBool(item, "uniform", ik.uniform, where))
        return false;
    // The name is checked once the fields are read, against the ik constraints added so far; the
    // other constraint kinds have separate indexes, so they may use the same name.
    if (data.findIkConstraintIndex(ik.name) >= 0)
        return reader.fail(where + ": '" + ik.name + "' is defined twice");
    if (ik.bones.size() > 2)
        return reader.fail(where + ": an IK constraint moves one or two bones");
    // For bones with indices 4 and 7, bone 7 must have parentIndex 4. Listing them as 7 and 4
    // fails, and so does a pair with another bone in between. The size test comes first so that
    // both entries exist.
    if (ik.bones.size() == 2 && data.getBones()[static_cast<std::size_t>(ik.bones[1])].parentIndex != ik.bones[0])
        return reader.fail(where + ": the second bone must be a child of the first");
    // This applies to a single constrained bone, which needs a parent. In a pair the first bone
    // may be a root.
    if (ik.bones.size() == 1 && data.getBones()[static_cast<std::size_t>(ik.bones[0])].parentIndex < 0)
        return reader.fail(where + ": the root bone cannot be constrained");
    // The flag becomes a sign, 1 or -1. Softness takes the load scale because it is a distance,
    // while mix is a proportion and stays as read.
    ik.bendDirection = bendPositive ? 1 : -1;
    ik.softness *= reader.getScale();
    data.addIkConstraint(std::move(ik));
    return true;
}

bool readTransform(JsonReader& reader, const Json& item, SkeletonData& data)
{
    const std::string where = "transform constraint " + std::to_string(data.getTransformConstraints().size());
    TransformConstraintData tc;
    const bool ok =
        readConstraintHeader(reader, item, tc.name, tc.order, tc.skinRequired, where) &&
        readConstraintBones(reader, item, data, tc.bones, tc.target, where) &&
        reader.readBool(item, "local", tc.local, where) && reader.readBool(item, "relative", tc.relative, where) &&
        reader.readNumber(item, "rotation", tc.offsetRotation, where) &&
        reader.readNumber(item, "x", tc.offsetX, where) && reader.readNumber(item, "y", tc.offsetY, where) &&
        reader.readNumber(item, "scaleX", tc.offsetScaleX, where) &&
        reader.readNumber(item, "scaleY", tc.offsetScaleY, where) &&
        reader.readNumber(item, "shearY", tc.offsetShearY, where) &&
        reader.readNumber(item, "rotateMix", tc.rotateMix, where) &&
        reader.readNumber(item, "translateMix", tc.translateMix, where) &&
        reader.readNumber(item, "scaleMix", tc.scaleMix, where) &&
        reader.readNumber(item, "shearMix", tc.shearMix, where);
    if (!ok)
        return false;
    if (data.findTransformConstraintIndex(tc.name) >= 0)
        return reader.fail(where + ": '" + tc.name + "' is defined twice");
    // A constrained bone that is also the target would depend on its own result, so the target may
    // not appear anywhere in the list.
    for (int bone : tc.bones)
    {
        if (bone == tc.target)
            return reader.fail(where + ": a bone cannot follow itself");
    }
    // Of the offsets only x and y are distances; rotation, scale and shear do not depend on the
    // load scale.
    tc.offsetX *= reader.getScale();
    tc.offsetY *= reader.getScale();
    data.addTransformConstraint(std::move(tc));
    return true;
}

/// Looks a text field up among named choices.
template <typename Mode, std::size_t N>
bool readMode(JsonReader& reader, const Json& item, const char* key, const std::pair<const char*, Mode> (&modes)[N],
              Mode& out, const std::string& where)
{
    std::string text;
    if (!reader.readString(item, key, text, where))
        return false;
    // An empty text leaves out as the caller had it, so the constraint's initial mode stands. Any
    // other text must match a name exactly.
    if (text.empty())
        return true;
    for (const auto& [name, mode] : modes)
    {
        if (text == name)
        {
            out = mode;
            return true;
        }
    }
    return reader.fail(where + ": unknown " + key + " '" + text + "'");
}

bool readPath(JsonReader& reader, const Json& item, SkeletonData& data)
{
    static constexpr std::pair<const char*, PositionMode> kPositions[] = {{"fixed", PositionMode::Fixed},
                                                                          {"percent", PositionMode::Percent}};
    static constexpr std::pair<const char*, SpacingMode> kSpacings[] = {
        {"length", SpacingMode::Length}, {"fixed", SpacingMode::Fixed}, {"percent", SpacingMode::Percent}};
    static constexpr std::pair<const char*, RotateMode> kRotates[] = {
        {"tangent", RotateMode::Tangent}, {"chain", RotateMode::Chain}, {"chainScale", RotateMode::ChainScale}};
    const std::string where = "path constraint " + std::to_string(data.getPathConstraints().size());
    PathConstraintData path;
    int unusedTarget = -1;
    std::string slot;
    // Here 'target' is read as a slot name and resolved further down. The last argument of
    // readConstraintBones stops it from looking the same field up among the bones.
    const bool ok = readConstraintHeader(reader, item, path.name, path.order, path.skinRequired, where) &&
                    reader.requireString(item, "target", slot, where) &&
                    readConstraintBones(reader, item, data, path.bones, unusedTarget, where, false) &&
                    readMode(reader, item, "positionMode", kPositions, path.positionMode, where) &&
                    readMode(reader, item, "spacingMode", kSpacings, path.spacingMode, where) &&
                    readMode(reader, item, "rotateMode", kRotates, path.rotateMode, where) &&
                    reader.readNumber(item, "rotation", path.offsetRotation, where) &&
                    reader.readNumber(item, "position", path.position, where) &&
                    reader.readNumber(item, "spacing", path.spacing, where) &&
                    reader.readNumber(item, "rotateMix", path.rotateMix, where) &&
                    reader.readNumber(item, "translateMix", path.translateMix, where);
    if (!ok)
        return false;
    // Slots were read before the constraints, so an unknown name here is an error in the file and
    // not a matter of order.
    path.target = data.findSlotIndex(slot);
    if (path.target < 0)
        return reader.fail(where + ": unknown target slot '" + slot + "'");
    if (data.findPathConstraintIndex(path.name) >= 0)
        return reader.fail(where + ": '" + path.name + "' is defined twice");
    // The position is a distance only in Fixed mode. At scale 0.5 a fixed position of 100 becomes
    // 50, while a percent position of 0.25 stays 0.25.
    if (path.positionMode == PositionMode::Fixed)
        path.position *= reader.getScale();
    // Length and Fixed spacing are both distances and take the scale; Percent does not. The mode
    // must be read before this test, as it is in the chain above.
    if (path.spacingMode != SpacingMode::Percent)
        path.spacing *= reader.getScale();
    data.addPathConstraint(std::move(path));
    return true;
}

// Events are an object keyed by name and not an array, so they have their own loop in place of
// readList, and the key supplies the event's name.
bool readEvents(JsonReader& reader, const Json& root, SkeletonData& data)
{
    const auto events = root.find("events");
    if (!events)
        return true;
    if (!reader.expectObject(*events, "'events'"))
        return false;
    for (const auto& [name, map] : events->items())
    {
        const std::string where = "event '" + name + "'";
        EventData event;
        event.name = name;
        float intValue = 0.0f;
        if (!reader.expectObject(map, where) || !reader.readNumber(map, "int", intValue, where) ||
            !reader.readNumber(map, "float", event.floatValue, where) ||
            !reader.readString(map, "string", event.stringValue, where) ||
            !reader.readString(map, "audio", event.audioPath, where))
            return false;
        // The limit lies just under the largest 32-bit int, 2147483647, so the cast below stays
        // within range for either sign.
        if (std::fabs(intValue) > 2.0e9f)
            return reader.fail(where + ": 'int' out of range");
        event.intValue = static_cast<int>(intValue);
        // Volume and balance are read only for an event with an audio path; without one they keep
        // their initial values and the file's entries are not looked at.
        if (!event.audioPath.empty() && (!reader.readNumber(map, "volume", event.volume, where) ||
                                         !reader.readNumber(map, "balance", event.balance, where)))
            return false;
        data.addEvent(std::move(event));
    }
    return true;
}

bool readFile(JsonReader& reader, const std::string& json, const Atlas* atlas, SkeletonData& data)
{
    detail::JsonDocument document;
    std::string error;
    // The depth limit makes the parser refuse deeply nested input; its message is passed on as the
    // reader's error.
    if (!document.parse(json, JsonReader::kMaxDepth, error))
        return reader.fail(error);
    const Json root = document.root();
    if (!reader.expectObject(root, "the file"))
        return false;
    // The order matters: slots name bones, ik and transform constraints name bones, path
    // constraints name slots, and skins and animations follow once all of these can be looked up.
    // && stops at the first section that fails, so nothing after it is read.
    return readVersion(reader, root, data) && readList(reader, root, "bones", data, readBone) &&
           readList(reader, root, "slots", data, readSlot) && readList(reader, root, "ik", data, readIk) &&
           readList(reader, root, "transform", data, readTransform) && readList(reader, root, "path", data, readPath) &&
           readEvents(reader, root, data) && detail::SkinReader(reader, atlas).read(root, data) &&
           detail::AnimationReader(reader).read(root, data);
}

} // namespace

// The source text is used only to name the skeleton in log lines; nothing is loaded from it.
SkeletonData* SkeletonJson::readSkeletonData(const std::string& json, const std::string& source) const
{
    JsonReader reader(m_scale);
    // Already autoreleased, so the failure path needs no delete: the half-filled object goes when
    // the pool drains, and the caller sees only nullptr. On success, a caller that keeps the data
    // has to retain it.
    SkeletonData* data = SkeletonData::create();
    if (!readFile(reader, json, m_atlas, *data))
    {
        log::error("skeleton", "skeleton " + source + ": " + reader.getError());
        return nullptr;
    }
    // Skipped content does not fail the load; the data is still returned, with one warning that
    // sums it up.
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
        // An unreadable file is logged here and a bad one in readSkeletonData, so each failure
        // gives one error line.
        log::error("skeleton", "skeleton " + path + ": cannot read the file");
        return nullptr;
    }
    return readSkeletonData(text, path);
}

} // namespace engine
