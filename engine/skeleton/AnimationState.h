#pragma once

#include <string>
#include <vector>

namespace engine {

class Animation;
class Skeleton;
class SkeletonData;
class TrackEntry;

/// Plays animations of one SkeletonData on numbered tracks, each a current entry with a queue behind it (no
/// crossfading). Retains the data. Per frame: update(dt), then apply(skeleton), then
/// skeleton.updateWorldTransform(). A track's non-looping current entry that reaches its end with nothing
/// queued is removed in that update (the track is then empty) and its last frame is posed by the next apply.
/// See TrackEntry for how long returned entries stay valid.
class AnimationState
{
public:
    /// Tracks 0 to kMaxTracks - 1.
    static constexpr int kMaxTracks = 16;

    /// A null data gives a state on which every animation name is unknown.
    explicit AnimationState(SkeletonData* data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    ~AnimationState();

    SkeletonData* getData() const { return m_data; }

    /// Advances every track by dt (seconds) times the time scale and moves to queued entries that are due.
    void update(float dt);
    /// Poses the skeleton: each track's entry at its animation time, track 0 first, higher tracks over it for
    /// the properties they key. The skeleton must be built on this state's data; otherwise one log line.
    void apply(Skeleton& skeleton);

    /// Makes a new entry current at once, dropping the track's current entry and queue. Unknown animation or
    /// bad track: one log line, nullptr, nothing changes.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    /// Queues an entry. On an empty track it starts at once (after `delay` seconds if positive). Otherwise it
    /// starts `delay` seconds after the entry before it started; with delay <= 0, when that entry ends (a looping
    /// one at the end of its current pass) plus delay. Unknown animation or bad track: one log line, nullptr.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    /// Empties the track (current entry and queue); the pose stays as it is.
    void clearTrack(int track);
    void clearTracks();
    /// nullptr when the track is empty.
    TrackEntry* getCurrent(int track) const;

    /// Multiplies every update's dt; negative values act as 0.
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

private:
    struct Track
    {
        TrackEntry* current = nullptr;  // retained, with its queue through TrackEntry::getNext
        TrackEntry* finished = nullptr; // retained: removed in update, its last frame still to be posed
    };

    bool checkTrack(int track, const char* operation) const;
    const Animation* findAnimation(const std::string& name, const char* operation) const;
    Track& trackAt(int track);
    void updateTrack(Track& track, float step);
    /// Hands the state's reference to the autorelease pool (see TrackEntry) and nulls the pointer.
    static void drop(TrackEntry*& entry);

    SkeletonData* m_data = nullptr; // retained
    std::vector<Track> m_tracks;
    float m_timeScale = 1.0f;
};

} // namespace engine
