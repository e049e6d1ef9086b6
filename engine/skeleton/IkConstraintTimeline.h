#pragma once

#include "skeleton/KeyframeTimeline.h"

namespace engine {

/// Keys an IK constraint: mix and softness interpolated; bend direction (+1/-1), compress and stretch (0/1)
/// held from each key to the next.
class IkConstraintTimeline : public KeyframeTimeline
{
public:
    static constexpr std::size_t kChannels = 5; // mix, softness, bend, compress, stretch

    explicit IkConstraintTimeline(int constraintIndex) : KeyframeTimeline(kChannels, false), m_index(constraintIndex) {}

    TimelineType getType() const override { return TimelineType::IkConstraint; }
    std::uint64_t getPropertyId() const override { return propertyId(TimelineType::IkConstraint, m_index); }
    void apply(Skeleton& skeleton, const TimelineApply& apply) const override;

private:
    int m_index;
};

} // namespace engine
