#pragma once

#include "base/Ref.h"

namespace engine {

class Animation;
class SkeletonData;

/// One animation played on a track of an AnimationState, current or queued.
/// Lifetime: the state owns its entries. An entry that leaves its track (replaced, cleared, finished, or its
/// state destroyed) stays valid until the autorelease pool drains at the end of the frame; retain it to keep
/// it longer. An entry retains the data its animation belongs to.
class TrackEntry : public Ref
{
public:
    /// Autoreleased; AnimationState makes entries. `animation` belongs to `data`, which may be null.
    static TrackEntry* create(SkeletonData* data, const Animation& animation, int trackIndex, bool loop, float delay);
    ~TrackEntry() override;

    const Animation& getAnimation() const { return m_animation; }
    int getTrackIndex() const { return m_trackIndex; }
    bool getLoop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    /// Seconds: for a queued entry, how long after the entry before it started this one starts; for a current
    /// entry, how long it still waits before it starts (0 once started).
    float getDelay() const { return m_delay; }
    /// Seconds since the entry became current and started, advanced by the state's scaled updates.
    float getTrackTime() const { return m_trackTime; }
    void setTrackTime(float seconds) { m_trackTime = seconds; }
    /// The time posed: looping, track time modulo the duration; otherwise track time up to the duration.
    float getAnimationTime() const;
    /// At least one full pass played.
    bool isComplete() const;
    /// The entry queued behind this one, or nullptr.
    TrackEntry* getNext() const { return m_next; }

protected:
    TrackEntry(SkeletonData* data, const Animation& animation, int trackIndex, bool loop, float delay);

private:
    friend class AnimationState;

    SkeletonData* m_data; // retained
    const Animation& m_animation;
    int m_trackIndex;
    bool m_loop;
    float m_delay;
    float m_trackTime = 0.0f;
    TrackEntry* m_next = nullptr; // retained
};

} // namespace engine
