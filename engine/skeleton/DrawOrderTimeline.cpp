/*
 * Sets the skeleton's draw order from the latest key reached, or back to the setup order, which is
 * passed as an empty list. Orders switch whole, so alpha plays no part. The static helper turns a
 * list of slot offsets into the full order that addKey stores.
 */
#include "skeleton/DrawOrderTimeline.h"

#include "skeleton/Skeleton.h"

#include <algorithm>

namespace engine {

void DrawOrderTimeline::addKey(float time, std::vector<int> order)
{
    m_times.push_back(time);
    m_orders.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, const TimelineApply& a) const
{
    static const std::vector<int> kSetupOrder;
    // This comes before any look at the keys, so it restores the setup order at every time.
    if (a.direction == MixDirection::Out && a.blend == MixBlend::Setup)
    {
        skeleton.setDrawOrder(kSetupOrder);
        return;
    }
    if (m_times.empty() || !(a.time >= m_times.front()))
    {
        if (!a.idleBeforeFirstKey && (a.blend == MixBlend::Setup || a.blend == MixBlend::First))
            skeleton.setDrawOrder(kSetupOrder);
        return;
    }
    const std::size_t key =
        static_cast<std::size_t>(std::upper_bound(m_times.begin(), m_times.end(), a.time) - m_times.begin()) - 1;
    skeleton.setDrawOrder(m_orders[key]);
}

bool DrawOrderTimeline::orderFromOffsets(std::size_t slotCount, const std::vector<std::pair<int, int>>& offsets,
                                         std::vector<int>& order)
{
    const int count = static_cast<int>(slotCount);
    // -1 marks a free place. For four slots and the single offset (0, +2), slot 0 takes place 2
    // and the result is 1, 2, 0, 3. On failure the array is left partly filled.
    order.assign(slotCount, -1);
    std::vector<int> unchanged;
    int original = 0;
    for (const auto& [slot, offset] : offsets)
    {
        // `original` has already moved past each handled slot, so this rejects duplicates and
        // unsorted entries as well as negative indices.
        if (slot < original || slot >= count)
            return false;
        while (original != slot)
            unchanged.push_back(original++);
        // The wider type keeps a huge offset from overflowing before the range check.
        const long long place = static_cast<long long>(original) + offset;
        if (place < 0 || place >= count || order[static_cast<std::size_t>(place)] != -1)
            return false;
        order[static_cast<std::size_t>(place)] = original++;
    }
    while (original < count)
        unchanged.push_back(original++);
    // Gaps are filled front to back with the unlisted slots in setup order.
    std::size_t next = 0;
    for (int& place : order)
    {
        if (place == -1)
        {
            if (next >= unchanged.size())
                return false;
            place = unchanged[next++];
        }
    }
    return true;
}

} // namespace engine
