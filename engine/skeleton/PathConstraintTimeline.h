#pragma once

#include "skeleton/KeyframeTimeline.h"

namespace engine {

/// Keys a path constraint's position, its spacing, or its rotate and translate mixes.
class PathConstraintTimeline : public KeyframeTimeline
{
public:
    enum class Property
    {
        Position,
        Spacing,
        Mix
    };

    PathConstraintTimeline(Property property, int constraintIndex)
        : KeyframeTimeline(property == Property::Mix ? 2 : 1, false), m_property(property), m_index(constraintIndex)
    {
    }

    TimelineType getType() const override;
    std::uint64_t getPropertyId() const override { return propertyId(getType(), m_index); }
    void apply(Skeleton& skeleton, const TimelineApply& apply) const override;

private:
    Property m_property;
    int m_index;
};

} // namespace engine
