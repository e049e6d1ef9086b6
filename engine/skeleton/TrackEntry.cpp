/*
 * Builds track entries and turns their running track time into the animation time to pose.
 */
#include "skeleton/TrackEntry.h"

#include "skeleton/Animation.h"
#include "skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace engine {

TrackEntry* TrackEntry::create(SkeletonData* data, const Animation& animation, int trackIndex, bool loop, float delay)
{
    TrackEntry* entry = new TrackEntry(data, animation, trackIndex, loop, delay);
    entry->autorelease();
    return entry;
}

TrackEntry::TrackEntry(SkeletonData* data, const Animation& animation, int trackIndex, bool loop, float delay)
    : m_data(data), m_animation(animation), m_trackIndex(trackIndex), m_loop(loop), m_delay(delay),
      m_animationEnd(animation.getDuration())
{
}

TrackEntry::~TrackEntry() = default;

float TrackEntry::getAnimationTime() const
{
    if (m_loop)
    {
        const float duration = m_animationEnd - m_animationStart;
        // An empty range has no length to wrap in, and fmod by zero would give NaN.
        if (duration <= 0.0f)
            return m_animationStart;
        // With a range of 1 to 3, track time 5 gives fmod(5, 2) + 1 = 2, and track time 2 wraps
        // back to 1.
        return std::fmod(m_trackTime, duration) + m_animationStart;
    }
    return std::min(m_trackTime + m_animationStart, m_animationEnd);
}

bool TrackEntry::isComplete() const
{
    // Track time is not wrapped here, so a looping entry still counts as complete during later
    // passes.
    return m_trackTime >= m_animationEnd - m_animationStart;
}

} // namespace engine
