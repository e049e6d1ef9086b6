#pragma once

#include "skeleton/detail/JsonReader.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class KeyframeTimeline;
class SkeletonData;
class Timeline;
class VertexAttachment;
} // namespace engine

namespace engine::detail {

/// Reads the animations of a skeleton file: bone rotate/translate/scale/shear and slot attachment/colour
/// timelines. Other timelines are read past but count towards the duration. Bones and slots must already be
/// in the data.
class AnimationReader
{
public:
    explicit AnimationReader(JsonReader& reader) : m_reader(reader) {}

    bool read(const Json& root, SkeletonData& data);

private:
    using Timelines = std::vector<std::unique_ptr<Timeline>>;

    bool readAnimation(const std::string& name, const Json& map, SkeletonData& data);
    bool readBoneTimelines(const Json& bones, const SkeletonData& data, Timelines& out);
    bool readSlotTimelines(const Json& slots, const SkeletonData& data, Timelines& out);
    bool readDrawOrder(const Json& keys, const SkeletonData& data, Timelines& out, const std::string& where);
    bool readDeformTimelines(const Json& skins, const SkeletonData& data, Timelines& out);
    bool readDeformKeys(const Json& keys, int slotIndex, const VertexAttachment& attachment, Timelines& out,
                        const std::string& where);
    bool readEventKeys(const Json& keys, const SkeletonData& data, Timelines& out, const std::string& where);
    bool readIkTimelines(const Json& map, const SkeletonData& data, Timelines& out);
    bool readTransformTimelines(const Json& map, const SkeletonData& data, Timelines& out);
    bool readPathTimelines(const Json& map, const SkeletonData& data, Timelines& out);
    /// The timelines of one constraint kind: `map` names each constraint (looked up by `find`), each holding
    /// the keys of one `TimelineType`. `section` and `kind` name them in errors.
    template <typename TimelineType, typename ValueReader>
    bool readConstraintTimelines(const Json& map, const char* section, const char* kind,
                                 int (SkeletonData::*find)(const std::string&) const, const SkeletonData& data,
                                 const ValueReader& readValues, Timelines& out);
    /// `readValues(key, picked, values, where)` reads one key's channel values; `picked` holds the values of
    /// the key's members named by `valueNames` (missing views for the rest).
    template <typename ValueReader>
    bool readKeyframes(const Json& keys, KeyframeTimeline& timeline, const ValueReader& readValues,
                       const std::string& where, std::array<const char*, 2> valueNames = {});
    bool readAttachmentKeys(const Json& keys, int slotIndex, Timelines& out, const std::string& where);
    /// Reads a key's time, which must not go back, into the duration.
    bool readKeyTime(const Json& key, float& previous, float& time, const std::string& where);
    /// A key time must not go back; it counts towards the duration.
    bool checkKeyTime(float& previous, float time, const std::string& where);
    /// A list of keys that is read only for its times (draw order, events).
    bool readKeyTimes(const Json& keys, const std::string& where);
    /// The latest "time" anywhere in a skipped section, a few levels deep.
    void scanSkipped(const Json& section, int depth);

    JsonReader& m_reader;
    float m_duration = 0.0f;
};

} // namespace engine::detail
