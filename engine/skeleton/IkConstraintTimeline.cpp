/*
 * Poses an IK constraint from its keys. Mix and softness come interpolated from valuesAt, while
 * the other channels are read straight from the key that keyAt finds, since a blend of two flags
 * would have no meaning.
 */
#include "skeleton/IkConstraintTimeline.h"

#include "skeleton/IkConstraint.h"
#include "skeleton/Skeleton.h"

#include <array>
#include <cassert>

namespace engine {

void IkConstraintTimeline::apply(Skeleton& skeleton, float time) const
{
    assert(m_index >= 0 && static_cast<std::size_t>(m_index) < skeleton.getIkConstraints().size());
    std::array<float, kChannels> values{};
    std::size_t key = 0;
    if (!valuesAt(time, values) || !keyAt(time, key))
        return;
    IkConstraint& constraint = *skeleton.getIkConstraints()[static_cast<std::size_t>(m_index)];
    constraint.setMix(values[0]);
    constraint.setSoftness(values[1]);
    const float* held = keyValues(key);
    // A stored 0 counts as +1, so this never sets a bend of zero.
    constraint.setBendDirection(held[2] < 0.0f ? -1 : 1);
    constraint.setCompress(held[3] != 0.0f);
    constraint.setStretch(held[4] != 0.0f);
}

} // namespace engine
