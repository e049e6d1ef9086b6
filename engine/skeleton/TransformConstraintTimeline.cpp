/*
 * Blends a transform constraint's four mixes toward the values keyed at the given time and writes
 * them back with setMixes, leaving an inactive constraint untouched.
 */
#include "skeleton/TransformConstraintTimeline.h"

#include "skeleton/Skeleton.h"
#include "skeleton/TransformConstraint.h"

#include <array>
#include <cassert>

namespace engine {

void TransformConstraintTimeline::apply(Skeleton& skeleton, const TimelineApply& a) const
{
    assert(m_index >= 0 && static_cast<std::size_t>(m_index) < skeleton.getTransformConstraints().size());
    TransformConstraint& constraint = *skeleton.getTransformConstraints()[static_cast<std::size_t>(m_index)];
    if (!constraint.isActive())
        return;
    const TransformConstraintData& setup = constraint.getData();
    const std::array<float, kChannels> setupMixes{setup.rotateMix, setup.translateMix, setup.scaleMix, setup.shearMix};
    const std::array<float, kChannels> current{constraint.getRotateMix(), constraint.getTranslateMix(),
                                               constraint.getScaleMix(), constraint.getShearMix()};
    std::array<float, kChannels> values{};
    std::array<float, kChannels> result{};
    if (!valuesAt(a.time, values))
    {
        // Without a keyed value only Setup and First write. Setup takes the setup mixes outright;
        // First moves there by alpha: from 0.2 toward 1 at alpha 0.5 it gives 0.6.
        if (a.idleBeforeFirstKey || (a.blend != MixBlend::Setup && a.blend != MixBlend::First))
            return;
        for (std::size_t i = 0; i < kChannels; ++i)
            result[i] =
                a.blend == MixBlend::Setup ? setupMixes[i] : current[i] + (setupMixes[i] - current[i]) * a.alpha;
    }
    else
    {
        // Setup starts from the setup mixes, so what was applied before has no effect. The other
        // modes start from the current mixes and build on earlier results.
        const std::array<float, kChannels>& from = a.blend == MixBlend::Setup ? setupMixes : current;
        for (std::size_t i = 0; i < kChannels; ++i)
            result[i] = from[i] + (values[i] - from[i]) * a.alpha;
    }
    constraint.setMixes(result[0], result[1], result[2], result[3]);
}

} // namespace engine
