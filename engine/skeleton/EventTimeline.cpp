/*
 * Copies the events passed between the previous and current time into the caller's list, without
 * using blend or alpha.
 */
#include "skeleton/EventTimeline.h"

#include <algorithm>
#include <limits>

namespace engine {

void EventTimeline::addKey(AnimationEvent event)
{
    m_events.push_back(std::move(event));
}

void EventTimeline::fire(float last, float now, std::vector<AnimationEvent>& out) const
{
    // The search skips keys exactly at `last`, which the previous call already fired, and needs
    // ascending times.
    auto it = std::upper_bound(m_events.begin(), m_events.end(), last,
                               [](float time, const AnimationEvent& event) { return time < event.time; });
    for (; it != m_events.end() && it->time <= now; ++it)
        out.push_back(*it);
}

void EventTimeline::apply(Skeleton&, const TimelineApply& a) const
{
    if (a.events == nullptr || m_events.empty())
        return;
    float last = a.lastTime;
    if (last > a.time)
    {
        // The loop wrapped: to its end, then from its start.
        fire(last, std::numeric_limits<float>::max(), *a.events);
        // Starting below zero lets a key at time 0 fire after the wrap.
        last = -1.0f;
    }
    else if (last >= m_events.back().time)
        return;
    fire(last, a.time, *a.events);
}

} // namespace engine
