#pragma once

#include "skeleton/Timeline.h"

#include <vector>

namespace engine {

/// Changes the order in which slots are drawn, held from each key to the next.
class DrawOrderTimeline : public Timeline
{
public:
    /// Keys must come in ascending time; `order` maps each place (back to front) to a setup slot index, and
    /// an empty order means the setup order.
    void addKey(float time, std::vector<int> order);
    std::size_t getKeyCount() const { return m_times.size(); }
    TimelineType getType() const override { return TimelineType::DrawOrder; }
    std::uint64_t getPropertyId() const override { return propertyId(TimelineType::DrawOrder, 0); }
    /// Before the first key, and when fading out from the setup pose, Setup and First restore the setup order.
    void apply(Skeleton& skeleton, const TimelineApply& apply) const override;

    /// The order a key's offsets give: each listed slot (setup index, offset; in setup order) moves to its
    /// index + offset, the others fill the gaps in setup order. False when the offsets do not fit.
    static bool orderFromOffsets(std::size_t slotCount, const std::vector<std::pair<int, int>>& offsets,
                                 std::vector<int>& order);

private:
    std::vector<float> m_times;
    std::vector<std::vector<int>> m_orders;
};

} // namespace engine
