#include "skeleton/Animation.h"

namespace engine {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration)
    : m_name(std::move(name)), m_timelines(std::move(timelines)), m_duration(duration)
{
    for (const std::unique_ptr<Timeline>& timeline : m_timelines)
        m_propertyIds.insert(timeline->getPropertyId());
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
