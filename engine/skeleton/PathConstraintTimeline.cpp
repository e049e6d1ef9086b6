/*
 * Drives one property of a path constraint from keys. apply() collects the constraint's setup and
 * current values, asks valuesAt for the keyed ones, blends them by alpha and writes the result
 * back. It changes just the constraint's settings; bones move when PathConstraint::apply() next
 * runs.
 */
#include "skeleton/PathConstraintTimeline.h"

#include "skeleton/PathConstraint.h"
#include "skeleton/Skeleton.h"

#include <array>
#include <cassert>

namespace engine {

TimelineType PathConstraintTimeline::getType() const
{
    switch (m_property)
    {
    case Property::Position:
        return TimelineType::PathPosition;
    case Property::Spacing:
        return TimelineType::PathSpacing;
    case Property::Mix:
        return TimelineType::PathMix;
    }
    return TimelineType::PathMix;
}

void PathConstraintTimeline::apply(Skeleton& skeleton, const TimelineApply& a) const
{
    assert(m_index >= 0 && static_cast<std::size_t>(m_index) < skeleton.getPathConstraints().size());
    PathConstraint& constraint = *skeleton.getPathConstraints()[static_cast<std::size_t>(m_index)];
    if (!constraint.isActive())
        return;
    const PathConstraintData& data = constraint.getData();
    std::array<float, 2> setup{};
    std::array<float, 2> current{};
    switch (m_property)
    {
    case Property::Position:
        setup[0] = data.position;
        current[0] = constraint.getPosition();
        break;
    case Property::Spacing:
        setup[0] = data.spacing;
        current[0] = constraint.getSpacing();
        break;
    case Property::Mix:
        setup = {data.rotateMix, data.translateMix};
        current = {constraint.getRotateMix(), constraint.getTranslateMix()};
        break;
    }
    // Two slots fit the largest case, the pair of mixes; position and spacing have one channel and
    // use the first.
    std::array<float, 2> values{};
    std::array<float, 2> result = current;
    const std::span<float> channels(values.data(), getChannelCount());
    if (!valuesAt(a.time, channels))
    {
        if (a.idleBeforeFirstKey || (a.blend != MixBlend::Setup && a.blend != MixBlend::First))
            return;
        // Before the first key, Setup jumps to the setup value whatever the alpha, while First
        // eases towards it: current 10, setup 0, alpha 0.25 gives 7.5.
        for (std::size_t i = 0; i < getChannelCount(); ++i)
            result[i] = a.blend == MixBlend::Setup ? setup[i] : current[i] + (setup[i] - current[i]) * a.alpha;
    }
    else
    {
        // Setup discards the current value. With setup 0, current 10, key 20 and alpha 0.5 it
        // gives 10; the other blends give 15.
        const std::array<float, 2>& from = a.blend == MixBlend::Setup ? setup : current;
        for (std::size_t i = 0; i < getChannelCount(); ++i)
            result[i] = from[i] + (values[i] - from[i]) * a.alpha;
    }
    switch (m_property)
    {
    case Property::Position:
        constraint.setPosition(result[0]);
        break;
    case Property::Spacing:
        constraint.setSpacing(result[0]);
        break;
    case Property::Mix:
        constraint.setRotateMix(result[0]);
        constraint.setTranslateMix(result[1]);
        break;
    }
}

} // namespace engine
