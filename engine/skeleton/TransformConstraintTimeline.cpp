/*
 * Samples the four keyed mixes at a time and writes them to the skeleton's constraint at m_index.
 */
#include "skeleton/TransformConstraintTimeline.h"

#include "skeleton/Skeleton.h"
#include "skeleton/TransformConstraint.h"

#include <array>
#include <cassert>

namespace engine {

void TransformConstraintTimeline::apply(Skeleton& skeleton, float time) const
{
    assert(m_index >= 0 && static_cast<std::size_t>(m_index) < skeleton.getTransformConstraints().size());
    std::array<float, kChannels> values{};
    // Without values for this time, the constraint keeps the mixes it already has.
    if (!valuesAt(time, values))
        return;
    skeleton.getTransformConstraints()[static_cast<std::size_t>(m_index)]->setMixes(values[0], values[1], values[2],
                                                                                    values[3]);
}

} // namespace engine
