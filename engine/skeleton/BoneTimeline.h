#pragma once

#include "skeleton/KeyframeTimeline.h"

namespace engine {

/// Animates one local property of one bone, relative to its setup pose: rotate adds degrees, translate adds
/// skeleton units, scale multiplies, shear adds degrees.
class BoneTimeline : public KeyframeTimeline
{
public:
    enum class Property
    {
        Rotate,
        Translate,
        Scale,
        Shear
    };

    BoneTimeline(Property property, int boneIndex);

    Property getProperty() const { return m_property; }
    int getBoneIndex() const { return m_boneIndex; }
    TimelineType getType() const override;
    std::uint64_t getPropertyId() const override { return propertyId(getType(), m_boneIndex); }
    void apply(Skeleton& skeleton, const TimelineApply& apply) const override;
    /// The keyed value (relative to setup) at `time`; false before the first key.
    bool valueAt(float time, float& first, float& second) const;

private:
    Property m_property;
    int m_boneIndex;
};

} // namespace engine
