/*
 * Turns the "animations" object of a skeleton's JSON into Animation objects stored in the
 * SkeletonData. Each section of an animation goes to its own reader, which looks names up in that
 * data, so bones, slots, skins, constraints and events have to be there first. Sections whose keys
 * are plain numbers with a curve share readKeyframes and pass it a lambda that fills the channels;
 * draw order, deform, attachment and event keys have their own loops. Key times raise the shared
 * m_duration, which starts again at zero for each animation. A false return from a reader ends the
 * whole read, while unknown key types are skipped.
 */
#include "skeleton/detail/AnimationReader.h"

#include "skeleton/Animation.h"
#include "skeleton/AttachmentTimeline.h"
#include "skeleton/BoneTimeline.h"
#include "skeleton/DeformTimeline.h"
#include "skeleton/DrawOrderTimeline.h"
#include "skeleton/EventTimeline.h"
#include "skeleton/IkConstraintTimeline.h"
#include "skeleton/PathConstraintTimeline.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Skin.h"
#include "skeleton/SlotColorTimeline.h"
#include "skeleton/TransformConstraintTimeline.h"
#include "skeleton/VertexAttachment.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine::detail {

namespace {

// Deep enough for deform keys (skin, slot, attachment, keys); fuzzed files may nest further.
constexpr int kMaxSkippedDepth = 4;

/// Key fields of a bone timeline: names, defaults, and whether the load scale applies.
struct BoneKeyFields
{
    BoneTimeline::Property property;
    // A null name marks a channel the property does not have, as with the second one of Rotate.
    // readKeyframes turns it into an empty name, which matches no field.
    const char* names[2];
    float defaults[2];
    bool scaled;
};

// The rows must stay in the order of kTypes in boneKeyFields, which returns the row at the index
// of the matching name. Scale defaults to 1 because it multiplies; the others default to 0.
// Translation is the one length here, so it alone takes the load scale.
constexpr BoneKeyFields kBoneKeyFields[] = {
    {BoneTimeline::Property::Rotate, {"angle", nullptr}, {0.0f, 0.0f}, false},
    {BoneTimeline::Property::Translate, {"x", "y"}, {0.0f, 0.0f}, true},
    {BoneTimeline::Property::Scale, {"x", "y"}, {1.0f, 1.0f}, false},
    {BoneTimeline::Property::Shear, {"x", "y"}, {0.0f, 0.0f}, false},
};

// Returns null for a type outside the list, which the caller takes as a reason to skip those keys
// rather than to fail.
const BoneKeyFields* boneKeyFields(const std::string& type)
{
    static constexpr const char* kTypes[] = {"rotate", "translate", "scale", "shear"};
    for (std::size_t i = 0; i < std::size(kTypes); ++i)
    {
        if (type == kTypes[i])
            return &kBoneKeyFields[i];
    }
    return nullptr;
}

} // namespace

// Fills a timeline from an array of keys. A value reader can get its numbers in two ways: through
// `picked`, which holds the fields named in valueNames (bone timelines), or by looking them up in
// the key itself, with no names given (slots and constraints). On failure the timeline may already
// hold some keys, so callers return without storing it.
template <typename ValueReader>
bool AnimationReader::readKeyframes(const Json& keys, KeyframeTimeline& timeline, const ValueReader& readValues,
                                    const std::string& where, std::array<const char*, 2> valueNames)
{
    if (!m_reader.expectArray(keys, where))
        return false;
    // Minus infinity lets the first key have any time.
    float previous = -std::numeric_limits<float>::infinity();
    // Timelines have a handful of channels: no allocation per timeline for them.
    std::array<float, 8> buffer{};
    std::vector<float> large;
    if (timeline.getChannelCount() > buffer.size())
        large.resize(timeline.getChannelCount());
    // The same storage serves every key of the timeline, so a value reader has to write each
    // channel, defaults included; one left out would carry over the number of the key before.
    const std::span<float> values =
        large.empty() ? std::span<float>(buffer.data(), timeline.getChannelCount()) : std::span<float>(large);
    timeline.reserve(keys.size());
    const std::string_view named[2] = {valueNames[0] != nullptr ? valueNames[0] : "",
                                       valueNames[1] != nullptr ? valueNames[1] : ""};
    for (const Json key : keys)
    {
        if (!key.is_object())
            return m_reader.fail(where + ": a key is not an object");
        // One pass over the key for the fields every timeline has and those the value reader names; the
        // last of a repeated name counts.
        Json fields[7]; // time, curve, c2, c3, c4, then the values
        for (const auto& [name, value] : key.members())
        {
            // The case label fixes the length of the name, so the comparisons inside never read
            // past its end. `continue` goes on to the next member of the key, while `break` only
            // leaves the switch and lets the name be tested against the value names below.
            switch (name.size())
            {
            case 2:
                if (name[0] == 'c' && name[1] >= '2' && name[1] <= '4')
                {
                    // The digit is the slot in `fields`: "c3" gives '3' - '0' = 3. That is why the
                    // curve's first field sits in slot 1 and the values start at slot 5.
                    fields[name[1] - '0'] = value;
                    continue;
                }
                break;
            case 4:
                // Fixed lengths: compared as one load, not through a library call.
                if (std::memcmp(name.data(), "time", 4) == 0)
                {
                    fields[0] = value;
                    continue;
                }
                break;
            case 5:
                if (std::memcmp(name.data(), "curve", 5) == 0)
                {
                    fields[1] = value;
                    continue;
                }
                break;
            default:
                break;
            }
            // Value names are short ("x", "angle"): the length and first letter settle most of them.
            for (std::size_t i = 0; i < 2; ++i)
            {
                const std::string_view want = named[i];
                // The size and emptiness tests come first so that name[0] is read only when there
                // is a character; an empty wanted name never matches.
                if (name.size() == want.size() && !want.empty() && name[0] == want[0] &&
                    std::equal(name.begin() + 1, name.end(), want.begin() + 1))
                    fields[5 + i] = value;
            }
        }
        float time = 0.0f;
        Curve curve;
        // The order of these calls matters: the time must be read before checkKeyTime compares it
        // and raises `previous` and m_duration. The key is added only when all four have
        // succeeded.
        if (!m_reader.readNumberValue(fields[0], "time", time, where) || !checkKeyTime(previous, time, where) ||
            !readValues(key, std::span<const Json>(fields + 5, 2), values, where) ||
            !m_reader.readCurve(fields[1], fields[2], fields[3], fields[4], curve, where))
            return false;
        timeline.addKey(time, values, curve);
    }
    return true;
}

// A skeleton without "animations" is valid and simply gets none. When one animation fails, those
// read before it stay in `data`, so the caller has to discard the data as a whole.
bool AnimationReader::read(const Json& root, SkeletonData& data)
{
    const auto animations = root.find("animations");
    if (!animations)
        return true;
    if (!m_reader.expectObject(*animations, "'animations'"))
        return false;
    for (const auto& [name, map] : animations->items())
    {
        if (!readAnimation(name, map, data))
            return false;
    }
    return true;
}

bool AnimationReader::readAnimation(const std::string& name, const Json& map, SkeletonData& data)
{
    const std::string where = "animation '" + name + "'";
    if (!m_reader.expectObject(map, where))
        return false;
    // The section readers below raise this as they meet key times, so it must be reset before the
    // first section and is final only after the last. Without the reset an animation would be at
    // least as long as the one before it.
    m_duration = 0.0f;
    Timelines timelines;
    for (const auto& [section, value] : map.items())
    {
        bool ok = true;
        // Several sections are accepted under two spellings, such as "deform" and "ffd", and both
        // lead to the same reader. Timelines are stored in the order in which the sections stand
        // in the file.
        if (section == "bones")
            ok = readBoneTimelines(value, data, timelines);
        else if (section == "slots")
            ok = readSlotTimelines(value, data, timelines);
        else if (section == "drawOrder" || section == "draworder")
            ok = readDrawOrder(value, data, timelines, where + ", draw order");
        else if (section == "deform" || section == "ffd")
            ok = readDeformTimelines(value, data, timelines);
        else if (section == "ik")
            ok = readIkTimelines(value, data, timelines);
        else if (section == "transform")
            ok = readTransformTimelines(value, data, timelines);
        else if (section == "path" || section == "paths")
            ok = readPathTimelines(value, data, timelines);
        else if (section == "events")
            ok = readEventKeys(value, data, timelines, where + ", events");
        else
        {
            m_reader.skip(section + " keys");
            // The keys of an unknown section have no timeline, but their times still count, so the
            // animation keeps its full length.
            scanSkipped(value, 0);
        }
        if (!ok)
            return false;
    }
    // Reached only when every section was read, so a failed animation is never added half built.
    data.addAnimation(std::make_unique<Animation>(name, std::move(timelines), m_duration));
    return true;
}

// An unknown bone is an error, since its keys would have nothing to move, but an unknown key type
// under a known bone is only skipped.
bool AnimationReader::readBoneTimelines(const Json& bones, const SkeletonData& data, Timelines& out)
{
    if (!m_reader.expectObject(bones, "'bones' of an animation"))
        return false;
    // Reused from bone to bone: no allocation per timeline.
    std::string where;
    std::string at;
    for (const auto& [boneName, map] : bones.items())
    {
        where.assign("animation of bone '").append(boneName).append("'");
        const int boneIndex = data.findBoneIndex(boneName);
        if (boneIndex < 0)
            return m_reader.fail(where + ": no such bone");
        if (!m_reader.expectObject(map, where))
            return false;
        for (const auto& [type, keys] : map.items())
        {
            const BoneKeyFields* fields = boneKeyFields(type);
            if (fields == nullptr)
            {
                m_reader.skip("bone " + type + " keys");
                continue;
            }
            const float scale = fields->scaled ? m_reader.getScale() : 1.0f;
            auto timeline = std::make_unique<BoneTimeline>(fields->property, boneIndex);
            // Each channel gets its default first, which stays when the key lacks the field, and
            // is scaled afterwards. At a load scale of 0.5 a translate key with x = 40 and no y
            // gives 20 and 0. Scaling the default is harmless because the scaled property defaults
            // to 0.
            const auto readValues = [this, fields, scale](const Json&, std::span<const Json> picked,
                                                          std::span<float> values, const std::string& at) {
                for (std::size_t i = 0; i < values.size(); ++i)
                {
                    values[i] = fields->defaults[i];
                    if (!m_reader.readNumberValue(picked[i], fields->names[i], values[i], at))
                        return false;
                    values[i] *= scale;
                }
                return true;
            };
            at.assign(where).append(", ").append(type);
            if (!readKeyframes(keys, *timeline, readValues, at, {fields->names[0], fields->names[1]}))
                return false;
            // An empty key array is accepted but leaves no timeline behind, so stored timelines
            // have at least one key.
            if (timeline->getKeyCount() > 0)
                out.push_back(std::move(timeline));
        }
    }
    return true;
}

bool AnimationReader::readSlotTimelines(const Json& slots, const SkeletonData& data, Timelines& out)
{
    if (!m_reader.expectObject(slots, "'slots' of an animation"))
        return false;
    for (const auto& [slotName, map] : slots.items())
    {
        const std::string where = "animation of slot '" + slotName + "'";
        const int slotIndex = data.findSlotIndex(slotName);
        if (slotIndex < 0)
            return m_reader.fail(where + ": no such slot");
        if (!m_reader.expectObject(map, where))
            return false;
        for (const auto& [type, keys] : map.items())
        {
            const std::string at = where + ", " + type;
            if (type == "attachment")
            {
                // Attachment keys hold a name instead of numbers and have no curve, so they do not
                // go through readKeyframes.
                if (!readAttachmentKeys(keys, slotIndex, out, at))
                    return false;
                continue;
            }
            if (type != "color" && type != "twoColor")
            {
                m_reader.skip("slot " + type + " keys");
                continue;
            }
            const bool twoColor = type == "twoColor";
            auto timeline = std::make_unique<SlotColorTimeline>(slotIndex, twoColor);
            const auto readValues = [this, twoColor](const Json& key, std::span<const Json>, std::span<float> v,
                                                     const std::string& w) {
                Color4F light;
                Color4F dark(0.0f, 0.0f, 0.0f, 1.0f);
                bool present = false;
                if (!m_reader.readColor(key, twoColor ? "light" : "color", light, present, w))
                    return false;
                if (twoColor && !m_reader.readColor(key, "dark", dark, present, w))
                    return false;
                // Light comes first with its alpha, then dark without one. The copy takes as many
                // channels as the timeline has, so a one-color timeline gets the leading ones and
                // the dark values are dropped. The timeline must not have more than these seven.
                const float channels[7] = {light.r, light.g, light.b, light.a, dark.r, dark.g, dark.b};
                std::copy(channels, channels + v.size(), v.begin());
                return true;
            };
            if (!readKeyframes(keys, *timeline, readValues, at))
                return false;
            if (timeline->getKeyCount() > 0)
                out.push_back(std::move(timeline));
        }
    }
    return true;
}

// Serves the constraint kinds whose section maps a name straight to an array of keys. `find` is
// the SkeletonData lookup for the same kind as TimelineType; a mismatched pair would compile and
// attach the keys to the wrong constraint. Path constraints have one more level, by property, and
// so have their own reader.
template <typename TimelineType, typename ValueReader>
bool AnimationReader::readConstraintTimelines(const Json& map, const char* section, const char* kind,
                                              int (SkeletonData::*find)(const std::string&) const,
                                              const SkeletonData& data, const ValueReader& readValues, Timelines& out)
{
    if (!m_reader.expectObject(map, std::string("'") + section + "' of an animation"))
        return false;
    for (const auto& [name, keys] : map.items())
    {
        const std::string where = std::string("animation of ") + kind + " '" + name + "'";
        const int index = (data.*find)(name);
        if (index < 0)
            return m_reader.fail(where + ": no such constraint");
        auto timeline = std::make_unique<TimelineType>(index);
        if (!readKeyframes(keys, *timeline, readValues, where))
            return false;
        if (timeline->getKeyCount() > 0)
            out.push_back(std::move(timeline));
    }
    return true;
}

bool AnimationReader::readIkTimelines(const Json& map, const SkeletonData& data, Timelines& out)
{
    const float scale = m_reader.getScale();
    const auto readValues = [this, scale](const Json& key, std::span<const Json>, std::span<float> v,
                                          const std::string& at) {
        // These values stand when a key leaves the field out: full mix, positive bend, and no
        // softness, compression or stretching.
        float mix = 1.0f, softness = 0.0f;
        bool bendPositive = true, compress = false, stretch = false;
        if (!m_reader.readNumber(key, "mix", mix, at) || !m_reader.readNumber(key, "softness", softness, at) ||
            !m_reader.readBool(key, "bendPositive", bendPositive, at) ||
            !m_reader.readBool(key, "compress", compress, at) || !m_reader.readBool(key, "stretch", stretch, at))
            return false;
        // The channels are floats, so the flags become numbers: the bend is 1 or -1, the other two
        // 1 or 0. Softness is a length and takes the load scale: 10 at a scale of 0.5 is stored as
        // 5.
        v[0] = mix;
        v[1] = softness * scale;
        v[2] = bendPositive ? 1.0f : -1.0f;
        v[3] = compress ? 1.0f : 0.0f;
        v[4] = stretch ? 1.0f : 0.0f;
        return true;
    };
    return readConstraintTimelines<IkConstraintTimeline>(map, "ik", "ik constraint",
                                                         &SkeletonData::findIkConstraintIndex, data, readValues, out);
}

bool AnimationReader::readTransformTimelines(const Json& map, const SkeletonData& data, Timelines& out)
{
    const auto readValues = [this](const Json& key, std::span<const Json>, std::span<float> v, const std::string& at) {
        // This order must match the channels of TransformConstraintTimeline, whose apply hands
        // them to setMixes by position.
        static constexpr const char* kMixes[] = {"rotateMix", "translateMix", "scaleMix", "shearMix"};
        for (std::size_t i = 0; i < 4; ++i)
        {
            v[i] = 1.0f;
            if (!m_reader.readNumber(key, kMixes[i], v[i], at))
                return false;
        }
        return true;
    };
    return readConstraintTimelines<TransformConstraintTimeline>(
        map, "transform", "transform constraint", &SkeletonData::findTransformConstraintIndex, data, readValues, out);
}

bool AnimationReader::readPathTimelines(const Json& map, const SkeletonData& data, Timelines& out)
{
    if (!m_reader.expectObject(map, "'path' of an animation"))
        return false;
    for (const auto& [name, timelines] : map.items())
    {
        const std::string where = "animation of path constraint '" + name + "'";
        const int index = data.findPathConstraintIndex(name);
        if (index < 0)
            return m_reader.fail(where + ": no such constraint");
        if (!m_reader.expectObject(timelines, where))
            return false;
        // The constraint's setup decides the unit of its keys, so path constraints must be in
        // `data` before animations are read. A Fixed position is a length and takes the load
        // scale, so 100 at a scale of 0.5 becomes 50; in other modes it stays as written. Spacing
        // is scaled in every mode but Percent.
        const PathConstraintData& constraint = data.getPathConstraints()[static_cast<std::size_t>(index)];
        for (const auto& [type, keys] : timelines.items())
        {
            using Property = PathConstraintTimeline::Property;
            Property property = Property::Mix;
            float scale = 1.0f;
            if (type == "position")
            {
                property = Property::Position;
                if (constraint.positionMode == PositionMode::Fixed)
                    scale = m_reader.getScale();
            }
            else if (type == "spacing")
            {
                property = Property::Spacing;
                if (constraint.spacingMode != SpacingMode::Percent)
                    scale = m_reader.getScale();
            }
            else if (type != "mix")
            {
                m_reader.skip("path " + type + " keys");
                continue;
            }
            auto timeline = std::make_unique<PathConstraintTimeline>(property, index);
            // For Mix this holds "spacing" but is not used, because the lambda reads its two mix
            // fields and returns before it gets to `field`.
            const char* field = property == Property::Position ? "position" : "spacing";
            const auto readValues = [this, property, field, scale](const Json& key, std::span<const Json>,
                                                                   std::span<float> v, const std::string& at) {
                if (property == Property::Mix)
                {
                    v[0] = 1.0f;
                    v[1] = 1.0f;
                    return m_reader.readNumber(key, "rotateMix", v[0], at) &&
                           m_reader.readNumber(key, "translateMix", v[1], at);
                }
                v[0] = 0.0f;
                if (!m_reader.readNumber(key, field, v[0], at))
                    return false;
                v[0] *= scale;
                return true;
            };
            if (!readKeyframes(keys, *timeline, readValues, where + ", " + type))
                return false;
            if (timeline->getKeyCount() > 0)
                out.push_back(std::move(timeline));
        }
    }
    return true;
}

// Draw order keys carry slot moves and no curve, so they are read here without readKeyframes. Each
// move names a slot and how far it shifts; DrawOrderTimeline turns the list into a complete order.
bool AnimationReader::readDrawOrder(const Json& keys, const SkeletonData& data, Timelines& out,
                                    const std::string& where)
{
    if (!m_reader.expectArray(keys, where))
        return false;
    auto timeline = std::make_unique<DrawOrderTimeline>();
    float previous = -std::numeric_limits<float>::infinity();
    for (const Json key : keys)
    {
        float time = 0.0f;
        if (!readKeyTime(key, previous, time, where))
            return false;
        // Stays empty when the key has no "offsets" or a null one, and is added to the timeline
        // that way. An empty array is different: it still goes through orderFromOffsets.
        std::vector<int> order;
        const auto offsets = key.find("offsets");
        if (offsets && !offsets->is_null())
        {
            if (!m_reader.expectArray(*offsets, where + ", offsets"))
                return false;
            std::vector<std::pair<int, int>> moves;
            for (const Json entry : *offsets)
            {
                std::string slot;
                float offset = 0.0f;
                if (!m_reader.expectObject(entry, where + ", offsets") ||
                    !m_reader.requireString(entry, "slot", slot, where) ||
                    !m_reader.readNumber(entry, "offset", offset, where))
                    return false;
                const int slotIndex = data.findSlotIndex(slot);
                if (slotIndex < 0)
                    return m_reader.fail(where + ": no such slot '" + slot + "'");
                // Checked before the cast, because converting a float beyond the range of int is
                // undefined. The cast drops a fraction, so 2.7 moves the slot by 2.
                if (std::abs(offset) > 1e6f)
                    return m_reader.fail(where + ": offset out of range");
                moves.emplace_back(slotIndex, static_cast<int>(offset));
            }
            // Slots and offsets can each be valid and still not combine into an order, which only
            // shows once the moves are put together.
            if (!DrawOrderTimeline::orderFromOffsets(data.getSlots().size(), moves, order))
                return m_reader.fail(where + ": the offsets do not give an order");
        }
        timeline->addKey(time, std::move(order));
    }
    if (timeline->getKeyCount() > 0)
        out.push_back(std::move(timeline));
    return true;
}

// Walks skin, slot and attachment names down to the key arrays. An unknown skin or slot fails the
// read, while an attachment that cannot be deformed is only skipped.
bool AnimationReader::readDeformTimelines(const Json& skins, const SkeletonData& data, Timelines& out)
{
    if (!m_reader.expectObject(skins, "'deform' of an animation"))
        return false;
    for (const auto& [skinName, slots] : skins.items())
    {
        const std::string inSkin = "deform of skin '" + skinName + "'";
        const Skin* skin = data.findSkin(skinName);
        if (skin == nullptr)
            return m_reader.fail(inSkin + ": no such skin");
        if (!m_reader.expectObject(slots, inSkin))
            return false;
        for (const auto& [slotName, attachments] : slots.items())
        {
            const int slotIndex = data.findSlotIndex(slotName);
            if (slotIndex < 0)
                return m_reader.fail(inSkin + ": no such slot '" + slotName + "'");
            if (!m_reader.expectObject(attachments, inSkin))
                return false;
            for (const auto& [attachmentName, keys] : attachments.items())
            {
                const std::string where = inSkin + ", slot '" + slotName + "', attachment '" + attachmentName + "'";
                // The cast gives null both for a null attachment and for one of a kind without
                // vertices, so the two cases are handled alike below.
                const auto* attachment = dynamic_cast<const VertexAttachment*>(
                    skin->getAttachment(static_cast<std::size_t>(slotIndex), attachmentName));
                if (attachment == nullptr)
                {
                    // Nothing to move; the keys still count toward the duration.
                    m_reader.skip("deform keys of attachments without vertices");
                    if (!readKeyTimes(keys, where))
                        return false;
                    continue;
                }
                if (!readDeformKeys(keys, slotIndex, *attachment, out, where))
                    return false;
            }
        }
    }
    return true;
}

// A key may list only a run of the values, beginning at "offset"; the rest of the frame is left
// undeformed. With a length of 8, an offset of 2 and two numbers, entries 2 and 3 are set and the
// other six have no displacement. Every frame has the full deform length, whatever the key lists.
bool AnimationReader::readDeformKeys(const Json& keys, int slotIndex, const VertexAttachment& attachment,
                                     Timelines& out, const std::string& where)
{
    if (!m_reader.expectArray(keys, where))
        return false;
    auto timeline = std::make_unique<DeformTimeline>(slotIndex, attachment);
    const std::size_t length = attachment.getDeformLength();
    const bool weighted = attachment.isWeighted();
    const std::vector<float>& setup = attachment.getVertices();
    float previous = -std::numeric_limits<float>::infinity();
    std::vector<float> vertices;
    for (const Json key : keys)
    {
        float time = 0.0f;
        float offset = 0.0f;
        Curve curve;
        if (!readKeyTime(key, previous, time, where) || !m_reader.readNumber(key, "offset", offset, where) ||
            !m_reader.readNumbers(key, "vertices", vertices, false, where) || !m_reader.readCurve(key, curve, where))
            return false;
        // The negated test also rejects a NaN, which a plain `offset < 0` would let through. The
        // sum is made in double so that float rounding cannot hide an overrun. With a length of 8,
        // offset 6 and three numbers give 9 and fail. The writes below depend on this check.
        if (!(offset >= 0.0f) || offset != std::floor(offset) ||
            static_cast<double>(offset) + static_cast<double>(vertices.size()) > static_cast<double>(length))
            return m_reader.fail(where + ": the key's vertices do not fit the attachment");
        // Unweighted keys hold positions (setup plus the key's offsets), weighted ones the offsets themselves.
        std::vector<float> frame(length, 0.0f);
        const std::size_t start = static_cast<std::size_t>(offset);
        for (std::size_t i = 0; i < vertices.size(); ++i)
            frame[start + i] = vertices[i] * m_reader.getScale();
        // Only unweighted vertices match the frame index for index, as both hold x, y per vertex.
        // Weighted ones are stored as x, y, weight, so adding them here would mix weights into
        // positions. The loop covers the whole frame, so entries the key leaves out become setup
        // positions, not zeros.
        if (!weighted)
        {
            for (std::size_t i = 0; i < length; ++i)
                frame[i] += setup[i];
        }
        timeline->addKey(time, std::move(frame), curve);
    }
    if (timeline->getKeyCount() > 0)
        out.push_back(std::move(timeline));
    return true;
}

bool AnimationReader::readAttachmentKeys(const Json& keys, int slotIndex, Timelines& out, const std::string& where)
{
    if (!m_reader.expectArray(keys, where))
        return false;
    auto timeline = std::make_unique<AttachmentTimeline>(slotIndex);
    float previous = -std::numeric_limits<float>::infinity();
    for (const Json key : keys)
    {
        float time = 0.0f;
        std::string name;
        if (!readKeyTime(key, previous, time, where) || !m_reader.readString(key, "name", name, where))
            return false;
        const auto field = key.find("name");
        // The field itself is examined because `name` is an empty string both when it is missing
        // and when it is given as empty. Only a missing or null name is stored as nullopt.
        const bool empties = !field || field->is_null();
        timeline->addKey(time, empties ? std::nullopt : std::optional<std::string>(name));
    }
    // Each pass of the loop adds a key or returns, so a non-empty array means a timeline with
    // keys.
    if (!keys.empty())
        out.push_back(std::move(timeline));
    return true;
}

// Start of each key for the readers with their own loops. `previous` belongs to the caller, who
// sets it to minus infinity before the first key and passes the same variable for each one after.
bool AnimationReader::readKeyTime(const Json& key, float& previous, float& time, const std::string& where)
{
    if (!key.is_object())
        return m_reader.fail(where + ": a key is not an object");
    return m_reader.readNumber(key, "time", time, where) && checkKeyTime(previous, time, where);
}

bool AnimationReader::checkKeyTime(float& previous, float time, const std::string& where)
{
    // Equal times are allowed, so several keys can share a moment: 0, 0.5, 0.5 passes, while 0.5
    // followed by 0.4 fails.
    if (time < previous)
        return m_reader.fail(where + ": keys go back in time");
    // Updating both here means that a reader which checks its key times also extends the
    // animation, without a step of its own.
    previous = time;
    m_duration = std::max(m_duration, time);
    return true;
}

bool AnimationReader::readEventKeys(const Json& keys, const SkeletonData& data, Timelines& out,
                                    const std::string& where)
{
    if (!m_reader.expectArray(keys, where))
        return false;
    auto timeline = std::make_unique<EventTimeline>();
    float previous = -std::numeric_limits<float>::infinity();
    for (const Json key : keys)
    {
        AnimationEvent event;
        std::string name;
        if (!readKeyTime(key, previous, event.time, where) || !m_reader.requireString(key, "name", name, where))
            return false;
        // The event keeps this pointer, so the skeleton data must outlive the timeline and must
        // not move its events.
        event.data = data.findEvent(name);
        if (event.data == nullptr)
            return m_reader.fail(where + ": no such event '" + name + "'");
        // The event's setup values are the defaults, and a key replaces only the fields it names.
        // The integer passes through a float because it is read with readNumber like the others.
        float intValue = static_cast<float>(event.data->intValue);
        event.floatValue = event.data->floatValue;
        event.stringValue = event.data->stringValue;
        event.volume = event.data->volume;
        event.balance = event.data->balance;
        if (!m_reader.readNumber(key, "int", intValue, where) ||
            !m_reader.readNumber(key, "float", event.floatValue, where) ||
            !m_reader.readString(key, "string", event.stringValue, where))
            return false;
        // The limit lies just below the largest 32-bit int, 2147483647, so the cast that follows
        // is defined.
        if (std::fabs(intValue) > 2.0e9f)
            return m_reader.fail(where + ": 'int' out of range");
        event.intValue = static_cast<int>(intValue);
        // Volume and balance are read only for events with an audio path; for others the key's
        // fields are ignored and the setup values stay.
        if (!event.data->audioPath.empty() && (!m_reader.readNumber(key, "volume", event.volume, where) ||
                                               !m_reader.readNumber(key, "balance", event.balance, where)))
            return false;
        timeline->addKey(std::move(event));
    }
    if (timeline->getKeyCount() > 0)
        out.push_back(std::move(timeline));
    return true;
}

// Used for keys that give no timeline. It only raises m_duration, so the order of the times does
// not matter and is not checked, but a malformed key still fails the read.
bool AnimationReader::readKeyTimes(const Json& keys, const std::string& where)
{
    if (!m_reader.expectArray(keys, where))
        return false;
    for (const Json key : keys)
    {
        float time = 0.0f;
        if (!key.is_object())
            return m_reader.fail(where + ": a key is not an object");
        if (!m_reader.readNumber(key, "time", time, where))
            return false;
        m_duration = std::max(m_duration, time);
    }
    return true;
}

// Finds key times in a section of unknown layout: it descends through objects until it meets an
// array and takes the "time" of each element. It does not look inside the keys themselves. It has
// no way to fail, so an element without a numeric time is just passed over.
void AnimationReader::scanSkipped(const Json& section, int depth)
{
    // The section itself has depth 0, so values up to four objects further down are still
    // examined. The limit bounds the recursion on deeply nested input.
    if (depth > kMaxSkippedDepth)
        return;
    if (section.is_array())
    {
        for (const Json key : section)
        {
            const auto time = key.find("time");
            if (!time || !time->is_number())
                continue;
            const double seconds = time->number();
            // The number is a double and may exceed what a float can hold; such a time is ignored,
            // so it cannot make the duration infinite.
            if (std::isfinite(seconds) && seconds < std::numeric_limits<float>::max())
                m_duration = std::max(m_duration, static_cast<float>(seconds));
        }
        return;
    }
    if (!section.is_object())
        return;
    for (const auto& [key, value] : section.items())
        scanSkipped(value, depth + 1);
}

} // namespace engine::detail
