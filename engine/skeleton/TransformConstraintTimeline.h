#pragma once

#include "skeleton/KeyframeTimeline.h"

namespace engine {

/// Keys a transform constraint's rotate, translate, scale and shear mixes.
class TransformConstraintTimeline : public KeyframeTimeline
{
public:
    static constexpr std::size_t kChannels = 4;

    explicit TransformConstraintTimeline(int constraintIndex)
        : KeyframeTimeline(kChannels, false), m_index(constraintIndex)
    {
    }

    void apply(Skeleton& skeleton, float time) const override;

private:
    int m_index;
};

} // namespace engine
