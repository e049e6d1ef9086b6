#pragma once

#include "skeleton/AnimationEvent.h"
#include "skeleton/Timeline.h"

#include <vector>

namespace engine {

/// Fires user events at the times of its keys: every key passed since the last application, in time order,
/// once; across a loop's wrap, the keys to the end and then those from the start.
class EventTimeline : public Timeline
{
public:
    /// Keys must come in ascending time.
    void addKey(AnimationEvent event);
    std::size_t getKeyCount() const { return m_events.size(); }
    TimelineType getType() const override { return TimelineType::Event; }
    std::uint64_t getPropertyId() const override { return propertyId(TimelineType::Event, 0); }
    void apply(Skeleton& skeleton, const TimelineApply& apply) const override;

private:
    /// Keys with last < time <= now.
    void fire(float last, float now, std::vector<AnimationEvent>& out) const;

    std::vector<AnimationEvent> m_events;
};

} // namespace engine
