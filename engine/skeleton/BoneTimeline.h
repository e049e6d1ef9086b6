#pragma once

#include "skeleton/KeyframeTimeline.h"

namespace engine {

/// Animates one local property of one bone, relative to its setup pose: rotate adds degrees, translate adds
/// skeleton units, scale multiplies, shear adds degrees.
class BoneTimeline : public KeyframeTimeline
{
public:
    enum class Property { Rotate, Translate, Scale, Shear };

    BoneTimeline(Property property, int boneIndex);

    void apply(Skeleton& skeleton, float time) const override;

private:
    Property m_property;
    int m_boneIndex;
};

} // namespace engine
