#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "skeleton/Timeline.h"

#include <functional>
#include <limits>
#include <vector>

namespace engine {

class Animation;
class SkeletonData;
struct AnimationEvent;

/// What an animation state reports about an entry (see AnimationState).
enum class EventType
{
    Start,
    Interrupt,
    End,
    Dispose,
    Complete,
    Event
};

/// One animation played on a track of an AnimationState: current, queued, or fading out under a newer entry.
/// Lifetime: the state owns its entries. An entry that leaves its track (replaced, cleared, finished, or its
/// state destroyed) stays valid until the autorelease pool drains at the end of the frame; retain it to keep
/// it longer. An entry retains the data its animation belongs to.
class TrackEntry : public Ref
{
public:
    /// Called with the entry, what happened and, for EventType::Event, the user event.
    using Listener = std::function<void(TrackEntry& entry, EventType type, const AnimationEvent* event)>;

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
    void setDelay(float seconds) { m_delay = seconds; }
    /// Seconds since the entry became current and started, advanced by the state's scaled updates.
    float getTrackTime() const { return m_trackTime; }
    void setTrackTime(float seconds) { m_trackTime = seconds; }
    /// Track time at which the entry is applied a last time at weight 0 and then ends; infinite by default.
    float getTrackEnd() const { return m_trackEnd; }
    void setTrackEnd(float seconds) { m_trackEnd = seconds; }
    /// The played range of the animation, seconds; 0 to its duration by default.
    float getAnimationStart() const { return m_animationStart; }
    void setAnimationStart(float seconds) { m_animationStart = seconds; }
    float getAnimationEnd() const { return m_animationEnd; }
    void setAnimationEnd(float seconds) { m_animationEnd = seconds; }
    /// The time posed: looping, track time modulo the played range; otherwise track time up to its end.
    float getAnimationTime() const;
    /// At least one full pass played.
    bool isComplete() const;
    /// Multiplies the state's updates for this entry.
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }
    /// Weight of the entry over what lower tracks (or the setup pose) hold.
    float getAlpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha; }
    /// Seconds over which it fades in from the entry before it; set from the state's mixes when made.
    float getMixDuration() const { return m_mixDuration; }
    void setMixDuration(float seconds) { m_mixDuration = seconds; }
    float getMixTime() const { return m_mixTime; }
    /// How the entry combines with lower tracks (track 0 always starts from the setup pose).
    MixBlend getMixBlend() const { return m_mixBlend; }
    void setMixBlend(MixBlend blend) { m_mixBlend = blend; }
    /// While it fades out, its events, attachments and draw order count until this fraction of the mix.
    float getEventThreshold() const { return m_eventThreshold; }
    void setEventThreshold(float fraction) { m_eventThreshold = fraction; }
    float getAttachmentThreshold() const { return m_attachmentThreshold; }
    void setAttachmentThreshold(float fraction) { m_attachmentThreshold = fraction; }
    float getDrawOrderThreshold() const { return m_drawOrderThreshold; }
    void setDrawOrderThreshold(float fraction) { m_drawOrderThreshold = fraction; }
    /// The entry it replaces holds its pose at full weight while this one fades in.
    bool getHoldPrevious() const { return m_holdPrevious; }
    void setHoldPrevious(bool hold) { m_holdPrevious = hold; }

    /// The entry queued behind this one, or nullptr.
    TrackEntry* getNext() const { return m_next.get(); }
    /// The entry this one is fading in from, or nullptr.
    TrackEntry* getMixingFrom() const { return m_mixingFrom.get(); }
    /// The entry this one is fading out under, or nullptr.
    TrackEntry* getMixingTo() const { return m_mixingTo; }

    /// Gets this entry's events before the state's listeners do.
    void setListener(Listener listener) { m_listener = std::move(listener); }
    const Listener& getListener() const { return m_listener; }

protected:
    TrackEntry(SkeletonData* data, const Animation& animation, int trackIndex, bool loop, float delay);

private:
    friend class AnimationState;

    /// Timeline modes while mixing.
    enum class Mode : unsigned char
    {
        Subsequent,
        First,
        HoldSubsequent,
        HoldFirst,
        HoldMix
    };

    RefPtr<SkeletonData> m_data;
    const Animation& m_animation;
    int m_trackIndex;
    bool m_loop;
    bool m_holdPrevious = false;
    float m_delay;
    float m_trackTime = 0.0f;
    float m_trackLast = -1.0f;
    float m_nextTrackLast = -1.0f;
    float m_trackEnd = std::numeric_limits<float>::max();
    float m_animationStart = 0.0f;
    float m_animationEnd;
    float m_animationLast = -1.0f;
    float m_nextAnimationLast = -1.0f;
    float m_timeScale = 1.0f;
    float m_alpha = 1.0f;
    float m_mixTime = 0.0f;
    float m_mixDuration = 0.0f;
    float m_interruptAlpha = 1.0f;
    float m_totalAlpha = 0.0f;
    float m_eventThreshold = 0.0f;
    float m_attachmentThreshold = 0.0f;
    float m_drawOrderThreshold = 0.0f;
    MixBlend m_mixBlend = MixBlend::Replace;
    RefPtr<TrackEntry> m_next;
    RefPtr<TrackEntry> m_mixingFrom;
    TrackEntry* m_mixingTo = nullptr; // the newer entry, which holds this one
    std::vector<Mode> m_modes;
    std::vector<TrackEntry*> m_holdMix; // per timeline, for Mode::HoldMix
    std::vector<float> m_rotations;     // per timeline, two floats of rotation memory
    Listener m_listener;
};

} // namespace engine
