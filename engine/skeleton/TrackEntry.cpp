/*
 * Creates track entries, manages the references they hold and turns track time into animation
 * time.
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

// Retaining the data keeps the referenced animation alive; with null data the caller must see to
// that.
TrackEntry::TrackEntry(SkeletonData* data, const Animation& animation, int trackIndex, bool loop, float delay)
    : m_data(data), m_animation(animation), m_trackIndex(trackIndex), m_loop(loop), m_delay(delay)
{
    if (m_data != nullptr)
        m_data->retain();
}

TrackEntry::~TrackEntry()
{
    safeRelease(m_next);
    safeRelease(m_data);
}

float TrackEntry::getAnimationTime() const
{
    const float duration = m_animation.getDuration();
    // With a duration of 2, track time 5 gives 1 when looping and 2 otherwise. The zero check
    // avoids fmod by 0, which yields NaN.
    if (m_loop && duration > 0.0f)
        return std::fmod(m_trackTime, duration);
    return std::min(m_trackTime, duration);
}

bool TrackEntry::isComplete() const
{
    // For a looping entry this stays true after the first pass, as track time is not wrapped.
    return m_trackTime >= m_animation.getDuration();
}

} // namespace engine
