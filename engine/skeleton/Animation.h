#pragma once

#include "skeleton/Timeline.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A named set of timelines with a duration (seconds: the latest key time of all its keys, including the kinds
/// that are read but not applied).
class Animation
{
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    const std::string& getName() const { return m_name; }
    float getDuration() const { return m_duration; }
    const std::vector<std::unique_ptr<Timeline>>& getTimelines() const { return m_timelines; }
    /// Whether one of its timelines writes the property (Timeline::getPropertyId).
    bool hasTimeline(std::uint64_t propertyId) const;

    /// Applies every timeline at `time` seconds at full weight over whatever the skeleton's pose holds; before a
    /// timeline's first key its property is left alone.
    void apply(Skeleton& skeleton, float time) const;
    /// Applies every timeline with the given weight, blend and times.
    void apply(Skeleton& skeleton, const TimelineApply& apply) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<Timeline>> m_timelines;
    std::vector<std::uint64_t> m_propertyIds; // sorted
    float m_duration;
};

} // namespace engine
