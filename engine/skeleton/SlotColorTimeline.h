#pragma once

#include "skeleton/KeyframeTimeline.h"

namespace engine {

/// Sets one slot's colour (and with two colours its dark colour too) to absolute key values, 0..1 per channel.
class SlotColorTimeline : public KeyframeTimeline
{
public:
    /// Keys hold r, g, b, a; with `twoColor`, then the dark r, g, b.
    SlotColorTimeline(int slotIndex, bool twoColor);

    TimelineType getType() const override { return m_twoColor ? TimelineType::TwoColor : TimelineType::Color; }
    std::uint64_t getPropertyId() const override { return propertyId(getType(), m_slotIndex); }
    void apply(Skeleton& skeleton, const TimelineApply& apply) const override;

private:
    int m_slotIndex;
    bool m_twoColor;
};

} // namespace engine
