/*
 * Declares a keyframe timeline that drives the mixes of one transform constraint, chosen by its
 * index.
 */
#pragma once

#include "skeleton/KeyframeTimeline.h"

namespace engine {

/// Keys a transform constraint's rotate, translate, scale and shear mixes.
class TransformConstraintTimeline : public KeyframeTimeline
{
public:
    // Channel order is rotate, translate, scale, shear; apply and the animation reader both depend
    // on it.
    static constexpr std::size_t kChannels = 4;

    explicit TransformConstraintTimeline(int constraintIndex)
        : KeyframeTimeline(kChannels, false), m_index(constraintIndex)
    {
    }

    TimelineType getType() const override { return TimelineType::TransformConstraint; }
    std::uint64_t getPropertyId() const override { return propertyId(TimelineType::TransformConstraint, m_index); }
    void apply(Skeleton& skeleton, const TimelineApply& apply) const override;

private:
    int m_index;
};

} // namespace engine
