#include "skeleton/TrackEntry.h"

#include "skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace engine {

TrackEntry* TrackEntry::create(const Animation& animation, int trackIndex, bool loop, float delay)
{
    TrackEntry* entry = new TrackEntry(animation, trackIndex, loop, delay);
    entry->autorelease();
    return entry;
}

TrackEntry::TrackEntry(const Animation& animation, int trackIndex, bool loop, float delay)
    : m_animation(animation), m_trackIndex(trackIndex), m_loop(loop), m_delay(delay)
{
}

TrackEntry::~TrackEntry()
{
    safeRelease(m_next);
}

float TrackEntry::getAnimationTime() const
{
    const float duration = m_animation.getDuration();
    if (m_loop && duration > 0.0f)
        return std::fmod(m_trackTime, duration);
    return std::min(m_trackTime, duration);
}

bool TrackEntry::isComplete() const
{
    return m_trackTime >= m_animation.getDuration();
}

} // namespace engine
