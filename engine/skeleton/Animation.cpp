/*
 * Poses a skeleton by running a list of timelines in their stored order, and answers which
 * properties they write from an id list built once at construction.
 */
#include "skeleton/Animation.h"

#include <algorithm>

namespace engine {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration)
    : m_name(std::move(name)), m_timelines(std::move(timelines)), m_duration(duration)
{
    m_propertyIds.reserve(m_timelines.size());
    for (const std::unique_ptr<Timeline>& timeline : m_timelines)
        m_propertyIds.push_back(timeline->getPropertyId());
    // The binary search in hasTimeline needs this order; two timelines with the same id simply
    // leave it in twice.
    std::sort(m_propertyIds.begin(), m_propertyIds.end());
}

bool Animation::hasTimeline(std::uint64_t propertyId) const
{
    return std::binary_search(m_propertyIds.begin(), m_propertyIds.end(), propertyId);
}

void Animation::apply(Skeleton& skeleton, float time) const
{
    TimelineApply at;
    at.time = time;
    apply(skeleton, at);
}

void Animation::apply(Skeleton& skeleton, const TimelineApply& apply) const
{
    for (const std::unique_ptr<Timeline>& timeline : m_timelines)
        timeline->apply(skeleton, apply);
}

} // namespace engine
