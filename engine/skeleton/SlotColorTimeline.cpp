/*
 * Applies colour keys to one slot, with the key layout of four or seven channels chosen at
 * construction.
 */
#include "skeleton/SlotColorTimeline.h"

#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"

#include <array>
#include <cassert>

namespace engine {

namespace {

constexpr std::size_t kLightChannels = 4;
constexpr std::size_t kTwoColorChannels = 7;

} // namespace

SlotColorTimeline::SlotColorTimeline(int slotIndex, bool twoColor)
    : KeyframeTimeline(twoColor ? kTwoColorChannels : kLightChannels, false), m_slotIndex(slotIndex),
      m_twoColor(twoColor)
{
}

void SlotColorTimeline::apply(Skeleton& skeleton, float time) const
{
    assert(m_slotIndex >= 0 && static_cast<std::size_t>(m_slotIndex) < skeleton.getSlots().size());
    // The buffer fits the larger layout, and the span narrows it to the channels this timeline
    // has. When valuesAt gives no values, the slot keeps its colours.
    std::array<float, kTwoColorChannels> v{};
    if (!valuesAt(time, std::span<float>(v.data(), getChannelCount())))
        return;
    Slot& slot = *skeleton.getSlots()[static_cast<std::size_t>(m_slotIndex)];
    slot.setColor(Color4F(v[0], v[1], v[2], v[3]));
    // Dark keys carry no alpha, so 1 is filled in.
    if (m_twoColor)
        slot.setDarkColor(Color4F(v[4], v[5], v[6], 1.0f));
}

} // namespace engine
