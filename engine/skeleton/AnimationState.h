#pragma once

#include "base/RefPtr.h"
#include "skeleton/AnimationEvent.h"
#include "skeleton/TrackEntry.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Animation;
class Skeleton;
class SkeletonData;
class Timeline;

/// Plays animations of one SkeletonData on numbered tracks, each a current entry with a queue behind it, and
/// crossfades from one entry to the next over their mix duration. Retains the data. Per frame: update(dt), then
/// apply(skeleton), then skeleton.updateWorldTransform(). Listener events are queued during update, apply and
/// the track operations and delivered when they return, so a listener may set, add or clear. See TrackEntry for
/// how long returned entries stay valid.
class AnimationState
{
public:
    /// Tracks 0 to kMaxTracks - 1.
    static constexpr int kMaxTracks = 16;

    /// What becomes of a non-looping entry that has finished with nothing queued.
    enum class Policy
    {
        /// It stays current, applied at its end each frame, until replaced, cleared or past its trackEnd.
        Hold,
        /// The track empties in that update and the next apply poses the entry's end once more (complete, end,
        /// dispose). States with this policy also drop an entry replaced without a mix at once, without
        /// returning what it alone keyed to the setup pose, and write nothing before a timeline's first key.
        EmptyTrack
    };

    /// A null data gives a state on which every animation name is unknown.
    explicit AnimationState(SkeletonData* data, Policy policy = Policy::Hold);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    /// Ends every entry without telling the listeners.
    ~AnimationState();

    SkeletonData* getData() const { return m_data.get(); }
    Policy getPolicy() const { return m_policy; }

    /// Advances every track by dt (seconds) times the time scale, moves to queued entries that are due and ends
    /// finished mixes.
    void update(float dt);
    /// Poses the skeleton: each track's entry (and the entries it fades in from) at its animation time, track 0
    /// first, higher tracks over it. The skeleton must be built on this state's data; otherwise one log line.
    void apply(Skeleton& skeleton);

    /// Makes a new entry current at once, dropping the track's queue; the current entry fades out over the mix.
    /// Unknown animation or bad track: one log line, nullptr, nothing changes.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    /// Queues an entry. On an empty track it starts at once (after `delay` seconds if positive). Otherwise it
    /// starts `delay` seconds after the entry before it started; with delay <= 0, when that entry ends (a looping
    /// one at the end of its current pass) plus delay, less the mix. Unknown animation or bad track: one log line,
    /// nullptr.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    /// Fades the track's entry out to the lower tracks (the setup pose on track 0) over mixDuration, then
    /// empties the track.
    TrackEntry* setEmptyAnimation(int track, float mixDuration);
    /// The same behind the track's last entry; a delay <= 0 makes the fade end when that entry ends.
    TrackEntry* addEmptyAnimation(int track, float mixDuration, float delay);
    void setEmptyAnimations(float mixDuration);
    /// Empties the track (current entry, the entries it fades from, and queue); the pose stays as it is.
    void clearTrack(int track);
    void clearTracks();
    /// nullptr when the track is empty.
    TrackEntry* getCurrent(int track) const;

    /// Multiplies every update's dt; negative values act as 0.
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    /// Mix duration (seconds) of a new entry after any other; 0 by default.
    float getDefaultMix() const { return m_defaultMix; }
    void setDefaultMix(float seconds) { m_defaultMix = seconds; }
    /// Mix duration from one animation to another, overriding the default. Unknown names: one log line.
    void setMix(const std::string& from, const std::string& to, float seconds);
    float getMix(const Animation& from, const Animation& to) const;

    /// Gets the events of every entry, after the entry's own listener, in the order listeners were added.
    void addListener(TrackEntry::Listener listener);
    void clearListeners() { m_listeners.clear(); }

    /// The animation of the empty entries: no timelines, duration 0.
    static const Animation& emptyAnimation();

private:
    struct Track
    {
        RefPtr<TrackEntry> current;  // with its queue through TrackEntry::m_next
        RefPtr<TrackEntry> finished; // EmptyTrack only: left its track, its end still to be posed
    };
    struct Queued
    {
        EventType type;
        RefPtr<TrackEntry> entry;
        AnimationEvent event;
    };

    bool checkTrack(int track, const char* operation) const;
    const Animation* findAnimation(const std::string& name, const char* operation) const;
    Track& trackAt(int track);
    TrackEntry* makeEntry(int track, const Animation& animation, bool loop, const TrackEntry* last);
    /// A negative mixDuration takes the state's mix.
    TrackEntry* set(int track, const Animation& animation, bool loop, float mixDuration = -1.0f);
    TrackEntry* add(int track, const Animation& animation, bool loop, float delay);
    void setCurrent(int track, TrackEntry* entry, bool interrupt);
    void updateTrack(int index, Track& track, float delta);
    /// True when every mix under `to` is over.
    bool updateMixingFrom(TrackEntry& to, float delta);
    void applyEntry(TrackEntry& entry, Skeleton& skeleton, int trackIndex);
    float applyMixingFrom(TrackEntry& to, Skeleton& skeleton, MixBlend blend);
    void applyRotate(const Timeline& timeline, Skeleton& skeleton, float time, float alpha, MixBlend blend,
                     std::vector<float>& rotations, std::size_t index, bool firstFrame) const;
    void queueEvents(TrackEntry& entry, float animationTime);
    /// Ends the kept finished entry of an EmptyTrack state's track without posing it.
    void dropFinished(Track& track);
    void disposeNext(TrackEntry& entry);
    void endChain(TrackEntry* entry);
    void queue(EventType type, TrackEntry& entry, const AnimationEvent* event = nullptr);
    void drain();
    void computeModes();
    void computeHold(TrackEntry& entry, std::vector<std::uint64_t>& claimed);

    RefPtr<SkeletonData> m_data;
    Policy m_policy;
    std::vector<Track> m_tracks;
    std::vector<AnimationEvent> m_events; // fired during one entry's application
    std::vector<Queued> m_queue;
    std::vector<TrackEntry::Listener> m_listeners;
    std::map<std::pair<const Animation*, const Animation*>, float> m_mixes;
    float m_defaultMix = 0.0f;
    float m_timeScale = 1.0f;
    int m_attachmentStamp = 1;
    bool m_draining = false;
    bool m_modesChanged = false;
};

} // namespace engine
