/*
 * Plays queues of animations on numbered tracks and writes their poses into a skeleton. A track's
 * current entry links through m_next to those waiting behind it; update moves time along and
 * promotes them, and apply then poses the skeleton in track order. A one-shot entry that ends with
 * nothing queued moves to the finished slot, where the next apply shows it once and drops it.
 */
#include "skeleton/AnimationState.h"

#include "base/Log.h"
#include "skeleton/Animation.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// When an entry that is current or queued will end its current pass, in seconds of its own track time.
float endOfPass(const TrackEntry& entry, bool started)
{
    const float duration = entry.getAnimation().getDuration();
    if (duration <= 0.0f)
        return 0.0f;
    if (!entry.getLoop() || !started)
        return duration;
    // A 2 s loop at track time 5 gives 6, the end of its third pass.
    return duration * (std::floor(entry.getTrackTime() / duration) + 1.0f);
}

} // namespace

AnimationState::AnimationState(SkeletonData* data) : m_data(data)
{
    if (m_data != nullptr)
        m_data->retain();
}

AnimationState::~AnimationState()
{
    clearTracks();
    safeRelease(m_data);
}

void AnimationState::update(float dt)
{
    float step = dt * m_timeScale;
    // A negative or non-finite step counts as no time, so tracks never run backwards.
    if (!std::isfinite(step) || step < 0.0f)
        step = 0.0f;
    for (Track& track : m_tracks)
        updateTrack(track, step);
}

void AnimationState::updateTrack(Track& track, float step)
{
    TrackEntry* entry = track.current;
    if (entry == nullptr)
        return;
    // For the current entry m_delay is the wait still left: with 0.1 s left, a step of 0.25 starts
    // it 0.15 s in.
    if (entry->m_delay > 0.0f)
    {
        entry->m_delay -= step;
        if (entry->m_delay > 0.0f)
            return;
        step = -entry->m_delay;
        entry->m_delay = 0.0f;
    }
    entry->m_trackTime += step;
    // Several short entries may end within one update; each carries the overshoot to the next.
    while (entry->m_next != nullptr && entry->m_trackTime >= entry->m_next->m_delay)
    {
        TrackEntry* next = entry->m_next;
        // The queue's reference to next passes to the track without a retain or release, so the
        // link is cut before the old entry is let go.
        entry->m_next = nullptr;
        // A queued entry's m_delay is a point on the previous entry's track time: with 1.0 there
        // and 1.2 reached, next starts at 0.2.
        next->m_trackTime = entry->m_trackTime - next->m_delay;
        next->m_delay = 0.0f;
        drop(entry);
        entry = next;
    }
    track.current = entry;
    // An ended entry with a follower stays current until the follower's start time; only one
    // without a follower leaves the track empty.
    if (!entry->m_loop && entry->m_next == nullptr && entry->isComplete())
    {
        drop(track.finished);
        track.finished = entry;
        track.current = nullptr;
    }
}

void AnimationState::apply(Skeleton& skeleton)
{
    if (skeleton.getData() != m_data)
    {
        log::error("skeleton", "apply: the skeleton is not built on this animation state's data");
        return;
    }
    for (Track& track : m_tracks)
    {
        if (track.finished != nullptr)
        {
            track.finished->getAnimation().apply(skeleton, track.finished->getAnimationTime());
            drop(track.finished);
        }
        const TrackEntry* entry = track.current;
        if (entry != nullptr && entry->m_delay <= 0.0f)
            entry->getAnimation().apply(skeleton, entry->getAnimationTime());
    }
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop)
{
    if (!checkTrack(track, "setAnimation"))
        return nullptr;
    // Looked up before anything is dropped, so an unknown name leaves the track playing as it was.
    const Animation* animation = findAnimation(name, "setAnimation");
    if (animation == nullptr)
        return nullptr;
    Track& slot = trackAt(track);
    drop(slot.current);
    drop(slot.finished);
    slot.current = TrackEntry::create(m_data, *animation, track, loop, 0.0f);
    slot.current->retain();
    return slot.current;
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    if (!checkTrack(track, "addAnimation"))
        return nullptr;
    const Animation* animation = findAnimation(name, "addAnimation");
    if (animation == nullptr)
        return nullptr;
    if (!std::isfinite(delay))
        delay = 0.0f;
    Track& slot = trackAt(track);
    TrackEntry* entry = TrackEntry::create(m_data, *animation, track, loop, 0.0f);
    entry->retain();
    // With no entry to follow, the delay is a plain wait, and a negative one means none.
    if (slot.current == nullptr)
    {
        entry->m_delay = std::max(delay, 0.0f);
        slot.current = entry;
        return entry;
    }
    TrackEntry* last = slot.current;
    while (last->m_next != nullptr)
        last = last->m_next;
    const bool started = last == slot.current && last->m_delay <= 0.0f;
    // A positive delay counts from the previous entry's start; zero or less counts from the end of
    // its pass, so -0.5 after a 2 s one-shot gives 1.5.
    if (delay <= 0.0f)
        delay += endOfPass(*last, started);
    // A start already past happens at the next update.
    entry->m_delay = std::max(delay, started ? last->m_trackTime : 0.0f);
    last->m_next = entry;
    return entry;
}

void AnimationState::clearTrack(int track)
{
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size())
        return;
    drop(m_tracks[static_cast<std::size_t>(track)].current);
    drop(m_tracks[static_cast<std::size_t>(track)].finished);
}

void AnimationState::clearTracks()
{
    for (Track& track : m_tracks)
    {
        drop(track.current);
        drop(track.finished);
    }
}

TrackEntry* AnimationState::getCurrent(int track) const
{
    // A track whose last entry has finished gives null as well, while an entry still waiting out
    // its delay is returned.
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size())
        return nullptr;
    return m_tracks[static_cast<std::size_t>(track)].current;
}

bool AnimationState::checkTrack(int track, const char* operation) const
{
    if (track >= 0 && track < kMaxTracks)
        return true;
    log::warn("skeleton", std::string(operation) + ": no track " + std::to_string(track));
    return false;
}

const Animation* AnimationState::findAnimation(const std::string& name, const char* operation) const
{
    const Animation* animation = m_data != nullptr ? m_data->findAnimation(name) : nullptr;
    if (animation == nullptr)
        log::warn("skeleton", std::string(operation) + ": no animation '" + name + "'");
    return animation;
}

AnimationState::Track& AnimationState::trackAt(int track)
{
    const std::size_t index = static_cast<std::size_t>(track);
    // The index must have passed checkTrack. Growing may move the tracks, so a reference from an
    // earlier call must not be kept across this one.
    if (index >= m_tracks.size())
        m_tracks.resize(index + 1);
    return m_tracks[index];
}

// Nulls the caller's slot too. Going through the pool means a pointer handed out earlier does not
// dangle the moment its entry is dropped.
void AnimationState::drop(TrackEntry*& entry)
{
    if (entry == nullptr)
        return;
    // The state's reference goes to the pool.
    entry->autorelease();
    entry = nullptr;
}

} // namespace engine
