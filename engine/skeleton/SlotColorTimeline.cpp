/*
 * Poses one slot's light colour, and optionally its dark colour, from keyed channels. The values
 * at the requested time go into one buffer and are then written to the slot outright or blended in
 * by alpha. When there are none, the blend mode decides whether the slot returns to its setup
 * colours or stays as it is.
 */
#include "skeleton/SlotColorTimeline.h"

#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"
#include "skeleton/SlotData.h"

#include <array>
#include <cassert>

namespace engine {

namespace {

constexpr std::size_t kLightChannels = 4;
constexpr std::size_t kTwoColorChannels = 7;

Color4F toward(Color4F from, Color4F to, float alpha)
{
    return Color4F(from.r + (to.r - from.r) * alpha, from.g + (to.g - from.g) * alpha, from.b + (to.b - from.b) * alpha,
                   from.a + (to.a - from.a) * alpha);
}

} // namespace

SlotColorTimeline::SlotColorTimeline(int slotIndex, bool twoColor)
    : KeyframeTimeline(twoColor ? kTwoColorChannels : kLightChannels, false), m_slotIndex(slotIndex),
      m_twoColor(twoColor)
{
}

void SlotColorTimeline::apply(Skeleton& skeleton, const TimelineApply& a) const
{
    assert(m_slotIndex >= 0 && static_cast<std::size_t>(m_slotIndex) < skeleton.getSlots().size());
    Slot& slot = *skeleton.getSlots()[static_cast<std::size_t>(m_slotIndex)];
    if (!slot.getBone().isActive())
        return;
    const SlotData& setup = slot.getData();
    std::array<float, kTwoColorChannels> v{};
    if (!valuesAt(a.time, std::span<float>(v.data(), getChannelCount())))
    {
        if (a.idleBeforeFirstKey)
            return;
        const bool toSetup = a.blend == MixBlend::Setup;
        if (!toSetup && a.blend != MixBlend::First)
            return;
        // Setup jumps straight back whatever the alpha, while First eases from the current colour:
        // a channel at 1.0 with setup 0.5 and alpha 0.5 becomes 0.75.
        slot.setColor(toSetup ? setup.color : toward(slot.getColor(), setup.color, a.alpha));
        if (m_twoColor)
            slot.setDarkColor(toSetup ? setup.darkColor : toward(slot.getDarkColor(), setup.darkColor, a.alpha));
        return;
    }
    const Color4F light(v[0], v[1], v[2], v[3]);
    const Color4F dark(v[4], v[5], v[6], 1.0f);
    if (a.alpha == 1.0f)
    {
        slot.setColor(light);
        if (m_twoColor)
            slot.setDarkColor(dark);
        return;
    }
    // Starting from setup makes repeated applications give the same result; the other modes, Add
    // included, move the current colour toward the absolute key value.
    const bool fromSetup = a.blend == MixBlend::Setup;
    slot.setColor(toward(fromSetup ? setup.color : slot.getColor(), light, a.alpha));
    if (m_twoColor)
        slot.setDarkColor(toward(fromSetup ? setup.darkColor : slot.getDarkColor(), dark, a.alpha));
}

} // namespace engine
