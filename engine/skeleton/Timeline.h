#pragma once

namespace engine {

class Skeleton;

/// One animated property of an animation: a list of keys applied to a skeleton instance.
class Timeline
{
public:
    Timeline() = default;
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;
    virtual ~Timeline() = default;

    /// Poses the skeleton at `time` (seconds into the animation). Before the first key it changes nothing; at or
    /// after the last it holds the last key. The skeleton must be built on the data the timeline was read with.
    virtual void apply(Skeleton& skeleton, float time) const = 0;
};

} // namespace engine
