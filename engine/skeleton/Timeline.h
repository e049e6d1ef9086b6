#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Skeleton;
struct AnimationEvent;

/// How a timeline's value combines with what the property holds: from the setup pose, from the current value
/// (returning to setup before the first key), from the current value (leaving it before the first key), or added
/// to it as an offset from setup.
enum class MixBlend
{
    Setup,
    First,
    Replace,
    Add
};

/// Whether the entry applying the timeline is fading in (or current) or fading out under a newer one.
enum class MixDirection
{
    In,
    Out
};

/// What a timeline animates; with an index, one property that mixing keeps track of.
enum class TimelineType : std::uint8_t
{
    Rotate,
    Translate,
    Scale,
    Shear,
    Attachment,
    Color,
    TwoColor,
    Deform,
    Event,
    DrawOrder,
    IkConstraint,
    TransformConstraint,
    PathPosition,
    PathSpacing,
    PathMix
};

/// One application of a timeline.
struct TimelineApply
{
    /// Animation time of the previous application (-1 on the first) and of this one, seconds.
    float lastTime = -1.0f;
    float time = 0.0f;
    /// Where event timelines put the events they fire; null fires none.
    std::vector<AnimationEvent>* events = nullptr;
    float alpha = 1.0f;
    MixBlend blend = MixBlend::Replace;
    MixDirection direction = MixDirection::In;
    /// Before a timeline's first key nothing is written, whatever the blend (the game's players did so).
    bool idleBeforeFirstKey = false;
    /// Attachment bookkeeping of AnimationState: this application's stamp (negative: none) and whether the
    /// keyed attachment claims its slot.
    int attachmentStamp = -1;
    bool claimAttachments = true;
};

/// One animated property of an animation: a list of keys applied to a skeleton instance.
class Timeline
{
public:
    Timeline() = default;
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;
    virtual ~Timeline() = default;

    virtual TimelineType getType() const = 0;
    /// The property written: type, index and, for deform, the attachment. Equal ids write the same property.
    virtual std::uint64_t getPropertyId() const = 0;
    /// Poses the skeleton at `apply.time`. The skeleton must be built on the data the timeline was read with.
    virtual void apply(Skeleton& skeleton, const TimelineApply& apply) const = 0;

    static std::uint64_t propertyId(TimelineType type, int index, std::uint32_t extra = 0)
    {
        return (static_cast<std::uint64_t>(type) << 56) | ((static_cast<std::uint64_t>(index) & 0xFFFFFFu) << 32) |
               extra;
    }
};

} // namespace engine
