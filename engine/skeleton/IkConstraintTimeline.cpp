/*
 * Mixes keyed values into an IK constraint's current settings, which the constraint uses when it
 * is next solved. Mix and softness are interpolated and blended by alpha, while bend direction,
 * compress and stretch switch whole.
 */
#include "skeleton/IkConstraintTimeline.h"

#include "skeleton/IkConstraint.h"
#include "skeleton/Skeleton.h"

#include <array>
#include <cassert>

namespace engine {

void IkConstraintTimeline::apply(Skeleton& skeleton, const TimelineApply& a) const
{
    assert(m_index >= 0 && static_cast<std::size_t>(m_index) < skeleton.getIkConstraints().size());
    IkConstraint& constraint = *skeleton.getIkConstraints()[static_cast<std::size_t>(m_index)];
    if (!constraint.isActive())
        return;
    const IkConstraintData& setup = constraint.getData();
    // These settings have no halfway state, so they return to setup at once even when alpha is
    // partial.
    const auto holdSetup = [&] {
        constraint.setBendDirection(setup.bendDirection);
        constraint.setCompress(setup.compress);
        constraint.setStretch(setup.stretch);
    };
    std::array<float, kChannels> values{};
    std::size_t key = 0;
    if (!valuesAt(a.time, values) || !keyAt(a.time, key))
    {
        if (a.idleBeforeFirstKey)
            return;
        if (a.blend == MixBlend::Setup)
        {
            constraint.setMix(setup.mix);
            constraint.setSoftness(setup.softness);
            holdSetup();
        }
        else if (a.blend == MixBlend::First)
        {
            constraint.setMix(constraint.getMix() + (setup.mix - constraint.getMix()) * a.alpha);
            constraint.setSoftness(constraint.getSoftness() + (setup.softness - constraint.getSoftness()) * a.alpha);
            holdSetup();
        }
        return;
    }
    // Setup starts from the setup data and the other modes from the current values. A start of 1,
    // a key of 0.5 and alpha 0.5 give 0.75.
    const bool fromSetup = a.blend == MixBlend::Setup;
    const float mix = fromSetup ? setup.mix : constraint.getMix();
    const float softness = fromSetup ? setup.softness : constraint.getSoftness();
    constraint.setMix(mix + (values[0] - mix) * a.alpha);
    constraint.setSoftness(softness + (values[1] - softness) * a.alpha);
    // While mixing out, the key's switches are not taken: Setup restores its own and the other
    // modes keep the current ones.
    if (a.direction == MixDirection::Out)
    {
        if (fromSetup)
            holdSetup();
        return;
    }
    // The switches are read from the key itself, because interpolating between bend +1 and -1
    // would pass through meaningless fractions.
    const float* held = keyValues(key);
    constraint.setBendDirection(held[2] < 0.0f ? -1 : 1);
    constraint.setCompress(held[3] != 0.0f);
    constraint.setStretch(held[4] != 0.0f);
}

} // namespace engine
