#pragma once

#include "skeleton/Timeline.h"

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
    /// Applies every timeline at `time` seconds, over whatever the skeleton's pose holds.
    void apply(Skeleton& skeleton, float time) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<Timeline>> m_timelines;
    float m_duration;
};

} // namespace engine
