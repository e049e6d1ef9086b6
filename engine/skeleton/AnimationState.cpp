/*
 * Plays animations on numbered tracks, queues followers and cross-fades between entries. Each
 * frame, update moves the clocks, starts followers and retires finished mixes; apply then poses
 * the skeleton track by track from 0 up, within a track from the oldest entry being mixed out to
 * the current one. Entries on a track form two chains: m_next for those waiting, m_mixingFrom for
 * those fading out. Events are only queued while tracks are being walked, and drain hands them to
 * listeners afterwards. A change to a mix chain marks the timeline modes stale, and the next apply
 * recomputes them before posing.
 */
#include "skeleton/AnimationState.h"

#include "base/Log.h"
#include "skeleton/Animation.h"
#include "skeleton/AttachmentTimeline.h"
#include "skeleton/Bone.h"
#include "skeleton/BoneData.h"
#include "skeleton/BoneTimeline.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Slot.h"
#include "skeleton/SlotData.h"
#include "skeleton/detail/SkeletonMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using detail::wrapDegrees;

float signOf(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

// These switch between values instead of blending, so computeHold never holds them through a mix.
bool isStepped(TimelineType type)
{
    return type == TimelineType::Attachment || type == TimelineType::DrawOrder || type == TimelineType::Event;
}

} // namespace

AnimationState::AnimationState(SkeletonData* data, Policy policy) : m_data(data), m_policy(policy) {}

AnimationState::~AnimationState()
{
    // Listeners go first because clearTracks still queues End and Dispose and drains them; with
    // the listeners gone, that drain calls nobody while the object is being destroyed.
    m_listeners.clear();
    for (Track& track : m_tracks)
    {
        for (TrackEntry* entry = track.current.get(); entry != nullptr; entry = entry->m_next.get())
            entry->m_listener = nullptr;
        for (TrackEntry* entry = track.current.get(); entry != nullptr; entry = entry->m_mixingFrom.get())
            entry->m_listener = nullptr;
        if (track.finished)
            track.finished->m_listener = nullptr;
    }
    clearTracks();
}

const Animation& AnimationState::emptyAnimation()
{
    // Entries refer to their animation without owning it, and mixes are looked up by address, so
    // one static instance serves them all.
    static const Animation empty("<empty>", {}, 0.0f);
    return empty;
}

// ---- mixes and listeners

void AnimationState::setMix(const std::string& from, const std::string& to, float seconds)
{
    const Animation* a = findAnimation(from, "setMix");
    const Animation* b = a != nullptr ? findAnimation(to, "setMix") : nullptr;
    // The pair is directional: a mix from walk to run says nothing about run to walk. An unknown
    // name is logged by findAnimation and leaves the table as it was.
    if (b != nullptr)
        m_mixes[{a, b}] = seconds;
}

float AnimationState::getMix(const Animation& from, const Animation& to) const
{
    const auto it = m_mixes.find({&from, &to});
    return it != m_mixes.end() ? it->second : m_defaultMix;
}

void AnimationState::addListener(TrackEntry::Listener listener)
{
    if (listener)
        m_listeners.push_back(std::move(listener));
}

void AnimationState::queue(EventType type, TrackEntry& entry, const AnimationEvent* event)
{
    // The event is copied because m_events is cleared right after queueEvents, and the reference
    // keeps an entry alive that has already left its track.
    m_queue.push_back(Queued{type, RefPtr<TrackEntry>(&entry), event != nullptr ? *event : AnimationEvent{}});
    // Start and End are the points where a mix chain gains or loses an entry, so the modes have to
    // be worked out again.
    if (type == EventType::Start || type == EventType::End)
        m_modesChanged = true;
}

void AnimationState::drain()
{
    // A listener that calls setAnimation or clearTrack gets here again. Returning leaves its
    // events to the outer loop, which keeps the order and avoids nested delivery.
    if (m_draining)
        return;
    m_draining = true;
    // Listeners may queue more; the loop reaches them too.
    for (std::size_t i = 0; i < m_queue.size(); ++i)
    {
        // Copies, not references: a listener may queue more events, and the growing vector would
        // move its elements.
        const RefPtr<TrackEntry> entry = m_queue[i].entry;
        const EventType type = m_queue[i].type;
        const AnimationEvent event = m_queue[i].event;
        const AnimationEvent* user = type == EventType::Event ? &event : nullptr;
        if (entry->m_listener)
        {
            // Called through a copy, since the listener may replace or clear the entry's listener
            // while it runs.
            const TrackEntry::Listener listener = entry->m_listener;
            listener(*entry, type, user);
        }
        // Also a copy, so that addListener from inside a callback does not disturb this loop; the
        // added listener first hears the next event.
        const std::vector<TrackEntry::Listener> listeners = m_listeners;
        for (const TrackEntry::Listener& listener : listeners)
            listener(*entry, type, user);
        if (type == EventType::Dispose)
        {
            entry->m_listener = nullptr;
            // Readable until the pool drains, whoever let it go.
            entry->retain();
            entry->autorelease();
        }
    }
    m_queue.clear();
    m_draining = false;
}

// ---- update

void AnimationState::update(float dt)
{
    float delta = dt * m_timeScale;
    // A NaN, infinite or negative step counts as no time passing, so track times are never run
    // backwards or spoiled from here.
    if (!std::isfinite(delta) || delta < 0.0f)
        delta = 0.0f;
    for (std::size_t i = 0; i < m_tracks.size(); ++i)
        updateTrack(static_cast<int>(i), m_tracks[i], delta);
    drain();
}

// Advances one track in a fixed order: take over the times of the last apply, use up the delay,
// switch to the next entry or end the track, advance the mixes, then the entry's own time. The
// switch and the ending return early, so what follows is skipped in that frame.
void AnimationState::updateTrack(int index, Track& track, float delta)
{
    TrackEntry* current = track.current.get();
    if (current == nullptr)
        return;
    // apply records where it got to in the m_next… fields, and they become the start of the event
    // window only here. Several applies after one update therefore cover the same span.
    current->m_animationLast = current->m_nextAnimationLast;
    current->m_trackLast = current->m_nextTrackLast;
    float currentDelta = delta * current->m_timeScale;
    if (current->m_delay > 0.0f)
    {
        current->m_delay -= currentDelta;
        if (current->m_delay > 0.0f)
            return;
        // Time beyond the delay is not lost: with 0.05 s of delay left and a step of 0.08 s, the
        // entry starts 0.03 s in.
        currentDelta = -current->m_delay;
        current->m_delay = 0.0f;
    }
    TrackEntry* next = current->m_next.get();
    if (next != nullptr)
    {
        // Switch once the entry has been applied at or past the next one's start, carrying the overshoot.
        const float nextTime = current->m_trackLast - next->m_delay;
        if (nextTime >= 0.0f)
        {
            next->m_delay = 0.0f;
            // The overshoot is turned back from the old entry's time into real seconds, then
            // scaled for the new one. With both scales 1, a last applied time of 1.02, a delay of
            // 1.0 and a step of 0.016, the next entry starts at 0.02 + 0.016 = 0.036.
            next->m_trackTime +=
                current->m_timeScale == 0.0f ? 0.0f : (nextTime / current->m_timeScale + delta) * next->m_timeScale;
            current->m_trackTime += currentDelta;
            // Clearing m_next drops the chain's reference, so this one keeps the entry alive until
            // setCurrent has stored it.
            const RefPtr<TrackEntry> keep(next);
            current->m_next = nullptr;
            setCurrent(index, next, true);
            // setCurrent has just set the new entry's mix time to 0, and the return below skips
            // updateMixingFrom, so this frame's step is added to every mix in the chain here.
            for (TrackEntry* mixing = next; mixing->m_mixingFrom; mixing = mixing->m_mixingFrom.get())
                mixing->m_mixTime += delta;
            return;
        }
    }
    else if (current->m_trackLast >= current->m_trackEnd && !current->m_mixingFrom)
    {
        // The test uses the last applied time, so the entry has already been applied at or past
        // its end, with weight 0 by applyEntry, before the track is emptied.
        const RefPtr<TrackEntry> keep = std::move(track.current);
        queue(EventType::End, *keep);
        queue(EventType::Dispose, *keep);
        return;
    }
    if (current->m_mixingFrom && updateMixingFrom(*current, delta))
    {
        // Every mix under this entry is over.
        RefPtr<TrackEntry> from = std::move(current->m_mixingFrom);
        if (from)
            from->m_mixingTo = nullptr;
        endChain(from.get());
    }
    current->m_trackTime += currentDelta;
    // Under this policy a completed one-shot leaves the track at once, so getCurrent returns null,
    // while apply still poses its end from track.finished.
    if (m_policy == Policy::EmptyTrack && !current->m_loop && !current->m_next && !current->m_mixingFrom &&
        current->isComplete())
    {
        // An earlier finished entry may still be waiting if apply has not run since; it gets its
        // End and Dispose before its place is taken.
        dropFinished(track);
        track.finished = std::move(track.current);
    }
}

// Advances the mixes below `to`, oldest first. Returns true only when this mix and all older ones
// are over, which lets updateTrack end the whole chain in one go.
bool AnimationState::updateMixingFrom(TrackEntry& to, float delta)
{
    TrackEntry* from = to.m_mixingFrom.get();
    if (from == nullptr)
        return true;
    const bool finished = updateMixingFrom(*from, delta);
    from->m_animationLast = from->m_nextAnimationLast;
    from->m_trackLast = from->m_nextTrackLast;
    // setCurrent starts a mix at time 0, so a zero-length mix is not over before it has been
    // stepped once; the outgoing entry gets its last apply in between.
    if (to.m_mixTime > 0.0f && to.m_mixTime >= to.m_mixDuration)
    {
        // Unlink at once when it no longer shows; otherwise it ends with the rest of the chain.
        if (from->m_totalAlpha == 0.0f || to.m_mixDuration == 0.0f)
        {
            const RefPtr<TrackEntry> keep = std::move(to.m_mixingFrom);
            to.m_mixingFrom = std::move(keep->m_mixingFrom);
            if (to.m_mixingFrom)
                to.m_mixingFrom->m_mixingTo = &to;
            // The entry below moves up one place in the chain, so `to` takes over the weight
            // factor that applied to it.
            to.m_interruptAlpha = keep->m_interruptAlpha;
            keep->m_mixingTo = nullptr;
            queue(EventType::End, *keep);
            queue(EventType::Dispose, *keep);
        }
        return finished;
    }
    from->m_trackTime += delta * from->m_timeScale;
    to.m_mixTime += delta;
    return false;
}

// Queues End and then Dispose for the entry and each one it was mixing from, from newest to
// oldest.
void AnimationState::endChain(TrackEntry* entry)
{
    while (entry != nullptr)
    {
        const RefPtr<TrackEntry> keep(entry);
        queue(EventType::End, *entry);
        queue(EventType::Dispose, *entry);
        RefPtr<TrackEntry> older = std::move(entry->m_mixingFrom);
        entry->m_mixingTo = nullptr;
        entry = older.get();
        if (older)
            older->m_mixingTo = nullptr;
        // `older` stays alive through the queue's reference.
    }
}

// ---- apply

void AnimationState::apply(Skeleton& skeleton)
{
    // Timelines address bones and slots by index into the skeleton data, so a skeleton built on
    // other data would have the wrong ones posed.
    if (skeleton.getData() != m_data.get())
    {
        log::error("skeleton", "apply: the skeleton is not built on this animation state's data");
        return;
    }
    if (m_modesChanged)
        computeModes();
    for (std::size_t i = 0; i < m_tracks.size(); ++i)
    {
        Track& track = m_tracks[i];
        if (track.finished)
        {
            // Its end is posed once more, then it goes.
            const RefPtr<TrackEntry> finished = std::move(track.finished);
            applyEntry(*finished, skeleton, static_cast<int>(i));
            queue(EventType::End, *finished);
            queue(EventType::Dispose, *finished);
        }
        TrackEntry* current = track.current.get();
        // An entry that is still waiting out its delay leaves the pose alone.
        if (current == nullptr || current->m_delay > 0.0f)
            continue;
        applyEntry(*current, skeleton, static_cast<int>(i));
    }
    // A slot that a timeline touched but none claimed shows its setup attachment.
    const int touched = m_attachmentStamp + AttachmentTimeline::kTouched;
    for (const std::unique_ptr<Slot>& slot : skeleton.getSlots())
    {
        if (slot->getAttachmentState() == touched)
        {
            // An empty setup name means the slot shows nothing.
            const std::string& name = slot->getData().attachmentName;
            slot->setAttachment(name.empty() ? nullptr : skeleton.getAttachment(slot->getData().index, name));
        }
    }
    // Moving the stamp on makes the marks of this pass stale, so slots need no reset before the
    // next one.
    m_attachmentStamp += AttachmentTimeline::kClaimed;
    drain();
}

void AnimationState::applyEntry(TrackEntry& current, Skeleton& skeleton, int trackIndex)
{
    // Track 0 has no track below it to blend with, so the entry's own blend setting counts only on
    // higher tracks.
    const MixBlend blend = trackIndex == 0 ? MixBlend::First : current.m_mixBlend;
    float mix = current.m_alpha;
    // The outgoing entries are posed first and this one goes over them. With alpha 1 and a mix 0.1
    // s into 0.2 s, its weight is 0.5.
    if (current.m_mixingFrom)
        mix *= applyMixingFrom(current, skeleton, blend);
    else if (current.m_trackTime >= current.m_trackEnd && !current.m_next)
        mix = 0.0f;

    TimelineApply at;
    at.lastTime = current.m_animationLast;
    at.time = current.getAnimationTime();
    at.events = &m_events;
    at.alpha = mix;
    at.blend = blend;
    at.idleBeforeFirstKey = m_policy == Policy::EmptyTrack;
    at.attachmentStamp = m_attachmentStamp;
    const auto& timelines = current.m_animation.getTimelines();
    // At full weight on track 0, or when adding, the modes and the remembered rotation directions
    // make no difference, so every timeline is applied directly.
    if ((trackIndex == 0 && mix == 1.0f) || blend == MixBlend::Add)
    {
        for (const auto& timeline : timelines)
            timeline->apply(skeleton, at);
    }
    else
    {
        // Each timeline has two floats here, the running rotation total and the last difference. A
        // wrong size means that no direction has been remembered yet; setCurrent clears the list
        // to force this.
        const bool firstFrame = current.m_rotations.size() != timelines.size() * 2;
        if (firstFrame)
            current.m_rotations.assign(timelines.size() * 2, 0.0f);
        for (std::size_t i = 0; i < timelines.size(); ++i)
        {
            const Timeline& timeline = *timelines[i];
            const bool subsequent = i >= current.m_modes.size() || current.m_modes[i] == TrackEntry::Mode::Subsequent;
            // The first timeline in apply order to write a property starts from the setup pose;
            // later ones blend over what is already posed.
            at.blend = subsequent ? blend : MixBlend::Setup;
            if (timeline.getType() == TimelineType::Rotate)
                applyRotate(timeline, skeleton, at.time, mix, at.blend, current.m_rotations, i * 2, firstFrame);
            else
                timeline.apply(skeleton, at);
        }
    }
    queueEvents(current, at.time);
    m_events.clear();
    current.m_nextAnimationLast = at.time;
    current.m_nextTrackLast = current.m_trackTime;
}

// Poses the outgoing entry, after any older ones it is itself mixing from, and returns how far the
// mix has come, from 0 to 1. The caller uses that as the incoming entry's weight.
float AnimationState::applyMixingFrom(TrackEntry& to, Skeleton& skeleton, MixBlend blend)
{
    TrackEntry& from = *to.m_mixingFrom;
    if (from.m_mixingFrom)
        applyMixingFrom(from, skeleton, blend);

    float mix = 1.0f;
    if (to.m_mixDuration == 0.0f)
    {
        if (blend == MixBlend::First)
            blend = MixBlend::Setup;
    }
    else
    {
        mix = std::min(1.0f, to.m_mixTime / to.m_mixDuration);
        if (blend != MixBlend::First)
            blend = from.m_mixBlend;
    }
    const bool drawOrder = mix < from.m_drawOrderThreshold;
    // Held timelines keep alphaHold; the others fade. With alpha 1, an interrupt factor of 0.5 and
    // a mix of 0.25, that is 0.5 held and 0.375 fading.
    const float alphaHold = from.m_alpha * to.m_interruptAlpha;
    const float alphaMix = alphaHold * (1.0f - mix);

    TimelineApply at;
    at.lastTime = from.m_animationLast;
    at.time = from.getAnimationTime();
    // Events, attachments and draw order do not fade; each is cut off once the mix reaches the
    // outgoing entry's threshold for it.
    at.events = mix < from.m_eventThreshold ? &m_events : nullptr;
    at.direction = MixDirection::Out;
    at.idleBeforeFirstKey = m_policy == Policy::EmptyTrack;
    at.attachmentStamp = m_attachmentStamp;
    at.claimAttachments = mix < from.m_attachmentThreshold;
    const auto& timelines = from.m_animation.getTimelines();
    if (blend == MixBlend::Add)
    {
        at.alpha = alphaMix;
        at.blend = blend;
        for (const auto& timeline : timelines)
            timeline->apply(skeleton, at);
    }
    else
    {
        const bool firstFrame = from.m_rotations.size() != timelines.size() * 2;
        if (firstFrame)
            from.m_rotations.assign(timelines.size() * 2, 0.0f);
        from.m_totalAlpha = 0.0f;
        for (std::size_t i = 0; i < timelines.size(); ++i)
        {
            const Timeline& timeline = *timelines[i];
            const TrackEntry::Mode mode = i < from.m_modes.size() ? from.m_modes[i] : TrackEntry::Mode::Subsequent;
            at.direction = MixDirection::Out;
            switch (mode)
            {
            case TrackEntry::Mode::Subsequent:
                if (!drawOrder && timeline.getType() == TimelineType::DrawOrder)
                    continue;
                at.blend = blend;
                at.alpha = alphaMix;
                break;
            case TrackEntry::Mode::First:
                at.blend = MixBlend::Setup;
                at.alpha = alphaMix;
                break;
            // Holding avoids a dip when both entries key the property. If both turn a bone by 40
            // degrees, halfway through a fade would give 20 and then 30; held, the outgoing one
            // gives 40 and the incoming one leaves it there.
            case TrackEntry::Mode::HoldSubsequent:
                at.blend = blend;
                at.alpha = alphaHold;
                break;
            case TrackEntry::Mode::HoldFirst:
                at.blend = MixBlend::Setup;
                at.alpha = alphaHold;
                break;
            case TrackEntry::Mode::HoldMix:
            {
                const TrackEntry* hold = from.m_holdMix[i];
                at.blend = MixBlend::Setup;
                // Held under its direct successor, but fading with the later entry that does not
                // key the property. computeHold picks only entries whose mix duration is above 0,
                // so the division is defined.
                at.alpha = alphaHold * std::max(0.0f, 1.0f - hold->m_mixTime / hold->m_mixDuration);
                break;
            }
            }
            from.m_totalAlpha += at.alpha;
            if (timeline.getType() == TimelineType::Rotate)
                applyRotate(timeline, skeleton, at.time, at.alpha, at.blend, from.m_rotations, i * 2, firstFrame);
            else
            {
                // Below the threshold, a draw order that starts from setup is applied as if it
                // were coming in; past it, it is applied as going out.
                if (drawOrder && timeline.getType() == TimelineType::DrawOrder && at.blend == MixBlend::Setup)
                    at.direction = MixDirection::In;
                timeline.apply(skeleton, at);
            }
        }
    }
    // An entry replaced without a mix reports no more events or completion.
    if (to.m_mixDuration > 0.0f)
        queueEvents(from, at.time);
    m_events.clear();
    from.m_nextAnimationLast = at.time;
    from.m_nextTrackLast = from.m_trackTime;
    return mix;
}

// Blends one bone's rotation while remembering which way round it is turning. At weight 1 there is
// nothing to blend, so the timeline sets the bone itself.
void AnimationState::applyRotate(const Timeline& timeline, Skeleton& skeleton, float time, float alpha, MixBlend blend,
                                 std::vector<float>& rotations, std::size_t index, bool firstFrame) const
{
    if (firstFrame)
        rotations[index] = 0.0f;
    TimelineApply at;
    at.time = time;
    at.alpha = alpha;
    at.blend = blend;
    at.idleBeforeFirstKey = m_policy == Policy::EmptyTrack;
    if (alpha == 1.0f)
    {
        timeline.apply(skeleton, at);
        return;
    }
    const auto& rotate = static_cast<const BoneTimeline&>(timeline);
    Bone& bone = *skeleton.getBones()[static_cast<std::size_t>(rotate.getBoneIndex())];
    if (!bone.isActive())
        return;
    const float setup = bone.getData().rotation;
    float r1 = 0.0f;
    float r2 = 0.0f;
    float value = 0.0f;
    float unused = 0.0f;
    // There is no value before the first key: Setup returns the bone to its setup angle at once,
    // First mixes it there from the current angle, and other blends leave it alone.
    if (!rotate.valueAt(time, value, unused))
    {
        if (at.idleBeforeFirstKey)
            return;
        if (blend == MixBlend::Setup)
        {
            bone.setRotation(setup);
            return;
        }
        if (blend != MixBlend::First)
            return;
        r1 = bone.getRotation();
        r2 = setup;
    }
    else
    {
        r1 = blend == MixBlend::Setup ? setup : bone.getRotation();
        r2 = wrapDegrees(setup + value);
    }
    // Mix along the direction the mix started in, so that it does not flip when the difference passes 180.
    float total = 0.0f;
    const float diff = wrapDegrees(r2 - r1);
    if (diff == 0.0f)
        total = rotations[index];
    else
    {
        float lastTotal = firstFrame ? 0.0f : rotations[index];
        const float lastDiff = firstFrame ? diff : rotations[index + 1];
        const bool up = diff > 0.0f;
        bool dir = lastTotal >= 0.0f;
        // A change of sign with a small last difference is a real crossing of zero, so the
        // direction may turn. With a large one the target has passed the far side, and the old
        // direction is kept.
        if (signOf(lastDiff) != signOf(diff) && std::fabs(lastDiff) <= 90.0f)
        {
            if (std::fabs(lastTotal) > 180.0f)
                lastTotal += 360.0f * signOf(lastTotal);
            dir = up;
        }
        // Say the target goes from 170 to 190 degrees away from the base. The difference jumps
        // from 170 to -170, but the remembered total of 170 brings it to -170 + 360 = 190. At
        // weight 0.5 the bone moves on from 85 to 95 instead of jumping to -85.
        total = diff + lastTotal - std::fmod(lastTotal, 360.0f);
        if (dir != up)
            total += 360.0f * signOf(lastTotal);
        rotations[index] = total;
    }
    rotations[index + 1] = diff;
    bone.setRotation(wrapDegrees(r1 + total * alpha));
}

// Sorts the gathered events around the loop point. In a one-second loop going from 0.9 to 1.1, an
// event at 0.95 comes first, then Complete, then one at 0.05.
void AnimationState::queueEvents(TrackEntry& entry, float animationTime)
{
    const float start = entry.m_animationStart;
    const float end = entry.m_animationEnd;
    const float duration = end - start;
    const float trackLastWrapped = duration > 0.0f ? std::fmod(entry.m_trackLast, duration) : entry.m_trackLast;
    std::size_t i = 0;
    // Events before the loop's wrap, then the completion, then those after it.
    for (; i < m_events.size(); ++i)
    {
        const AnimationEvent& event = m_events[i];
        if (event.time < trackLastWrapped)
            break;
        if (event.time > end)
            continue;
        queue(EventType::Event, entry, &event);
    }
    bool complete = false;
    // A loop has wrapped when its position is smaller than last time; a loop of zero length
    // completes at every apply. A one-shot completes only on the apply that first reaches its end.
    if (entry.m_loop)
        complete = duration <= 0.0f || trackLastWrapped > std::fmod(entry.m_trackTime, duration);
    else
        complete = animationTime >= end && entry.m_animationLast < end;
    if (complete)
        queue(EventType::Complete, entry);
    for (; i < m_events.size(); ++i)
    {
        if (m_events[i].time >= start)
            queue(EventType::Event, entry, &m_events[i]);
    }
}

// ---- track operations

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop)
{
    if (!checkTrack(track, "setAnimation"))
        return nullptr;
    const Animation* animation = findAnimation(name, "setAnimation");
    if (animation == nullptr)
        return nullptr;
    return set(track, *animation, loop);
}

// Replaces whatever the track plays and drops all entries queued behind it. A negative mixDuration
// keeps the duration found by makeEntry; 0 or more overrides it.
TrackEntry* AnimationState::set(int index, const Animation& animation, bool loop, float mixDuration)
{
    Track& track = trackAt(index);
    dropFinished(track);
    bool interrupt = true;
    RefPtr<TrackEntry> current = track.current;
    if (current)
    {
        // -1 marks an entry that apply has not reached yet. Fading from it would show a pose that
        // never appeared.
        if (current->m_nextTrackLast == -1.0f)
        {
            // Never applied: dropped, and the new entry fades from what it faded from.
            RefPtr<TrackEntry> older = std::move(current->m_mixingFrom);
            if (older)
                older->m_mixingTo = nullptr;
            track.current = older;
            queue(EventType::Interrupt, *current);
            queue(EventType::End, *current);
            disposeNext(*current);
            queue(EventType::Dispose, *current);
            current = older;
            // The older entry was already interrupted when the dropped one replaced it, so it must
            // not hear Interrupt twice.
            interrupt = false;
        }
        else
            disposeNext(*current);
    }
    TrackEntry* entry = makeEntry(index, animation, loop, current.get());
    // Set before setCurrent, which reads the duration to decide whether there is a mix at all.
    if (mixDuration >= 0.0f)
        entry->m_mixDuration = mixDuration;
    setCurrent(index, entry, interrupt);
    drain();
    return entry;
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    if (!checkTrack(track, "addAnimation"))
        return nullptr;
    const Animation* animation = findAnimation(name, "addAnimation");
    if (animation == nullptr)
        return nullptr;
    return add(track, *animation, loop, delay);
}

// Appends to the end of the track's queue. The stored delay is counted in the previous entry's
// track time, which is what updateTrack compares it with.
TrackEntry* AnimationState::add(int index, const Animation& animation, bool loop, float delay)
{
    if (!std::isfinite(delay))
        delay = 0.0f;
    Track& track = trackAt(index);
    dropFinished(track);
    TrackEntry* last = track.current.get();
    while (last != nullptr && last->m_next)
        last = last->m_next.get();
    TrackEntry* entry = makeEntry(index, animation, loop, last);
    if (last == nullptr)
    {
        // With nothing to wait for, the entry becomes current at once and sits out its delay
        // there; a negative delay counts as 0.
        entry->m_delay = std::max(delay, 0.0f);
        setCurrent(index, entry, true);
        drain();
        return entry;
    }
    last->m_next = RefPtr<TrackEntry>(entry);
    // Zero or less means relative to the end of the previous entry, less the mix. For a 2 s loop
    // at track time 3 with a mix of 0.2 and delay 0, that is 2 × (1 + 1) - 0.2 = 3.8, so the fade
    // ends with the current round.
    if (delay <= 0.0f)
    {
        const float duration = last->m_animationEnd - last->m_animationStart;
        if (duration != 0.0f)
        {
            if (last->m_loop)
                delay += duration * (1.0f + std::floor(last->m_trackTime / duration));
            else
                delay += std::max(duration, last->m_trackTime);
            delay -= getMix(last->m_animation, animation);
        }
        else
            delay = last->m_trackTime;
    }
    entry->m_delay = delay;
    return entry;
}

TrackEntry* AnimationState::setEmptyAnimation(int track, float mixDuration)
{
    if (!checkTrack(track, "setEmptyAnimation"))
        return nullptr;
    TrackEntry* entry = set(track, emptyAnimation(), false, std::max(mixDuration, 0.0f));
    // The empty animation has no timelines, so the old entry just fades out; ending the track time
    // with the fade then frees the track.
    entry->m_trackEnd = mixDuration;
    return entry;
}

TrackEntry* AnimationState::addEmptyAnimation(int track, float mixDuration, float delay)
{
    if (!checkTrack(track, "addEmptyAnimation"))
        return nullptr;
    // The start moves forward by the length of the fade.
    if (delay <= 0.0f)
        delay -= mixDuration;
    TrackEntry* entry = add(track, emptyAnimation(), false, delay);
    entry->m_mixDuration = mixDuration;
    entry->m_trackEnd = mixDuration;
    return entry;
}

void AnimationState::setEmptyAnimations(float mixDuration)
{
    // The size is read again on each pass because setEmptyAnimation drains, and a listener may add
    // tracks.
    for (std::size_t i = 0; i < m_tracks.size(); ++i)
    {
        if (m_tracks[i].current)
            setEmptyAnimation(static_cast<int>(i), mixDuration);
    }
}

void AnimationState::setCurrent(int index, TrackEntry* entry, bool interrupt)
{
    Track& track = trackAt(index);
    RefPtr<TrackEntry> from = std::move(track.current);
    track.current = RefPtr<TrackEntry>(entry);
    if (from)
    {
        if (interrupt)
            queue(EventType::Interrupt, *from);
        // Only this policy skips the chain; otherwise even a zero-length mix links the old entry,
        // so that it is applied once more on its way out.
        if (m_policy == Policy::EmptyTrack && entry->m_mixDuration == 0.0f)
        {
            // Replaced without a mix: gone at once, leaving the pose as it is.
            endChain(from.get());
        }
        else
        {
            // m_mixingFrom keeps the older entry alive, while m_mixingTo is only a back pointer,
            // so code that breaks the link has to clear it.
            entry->m_mixingFrom = from;
            from->m_mixingTo = entry;
            entry->m_mixTime = 0.0f;
            // The old entry may itself be only partly faded in. At 0.1 s into a 0.4 s mix it goes
            // on from a quarter of its weight instead of jumping to full.
            if (from->m_mixingFrom && from->m_mixDuration > 0.0f)
                entry->m_interruptAlpha *= std::min(1.0f, from->m_mixTime / from->m_mixDuration);
            // The remembered directions belong to the mix in; the mix out starts afresh.
            from->m_rotations.clear();
        }
    }
    queue(EventType::Start, *entry);
}

TrackEntry* AnimationState::makeEntry(int track, const Animation& animation, bool loop, const TrackEntry* last)
{
    TrackEntry* entry = TrackEntry::create(m_data.get(), animation, track, loop, 0.0f);
    entry->m_mixDuration = last != nullptr ? getMix(last->m_animation, animation) : 0.0f;
    return entry;
}

// Queued entries never started, so they get Dispose without an End.
void AnimationState::disposeNext(TrackEntry& entry)
{
    RefPtr<TrackEntry> next = std::move(entry.m_next);
    while (next)
    {
        queue(EventType::Dispose, *next);
        next = std::move(next->m_next);
    }
}

// Ends a finished entry without its last pose, because something else is taking over the track.
void AnimationState::dropFinished(Track& track)
{
    if (!track.finished)
        return;
    const RefPtr<TrackEntry> finished = std::move(track.finished);
    queue(EventType::End, *finished);
    queue(EventType::Dispose, *finished);
}

// Ends everything on the track without touching the skeleton, which keeps its last pose. An index
// without a track is ignored.
void AnimationState::clearTrack(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_tracks.size())
        return;
    Track& track = m_tracks[static_cast<std::size_t>(index)];
    dropFinished(track);
    const RefPtr<TrackEntry> current = std::move(track.current);
    if (current)
    {
        queue(EventType::End, *current);
        disposeNext(*current);
        queue(EventType::Dispose, *current);
        RefPtr<TrackEntry> from = std::move(current->m_mixingFrom);
        if (from)
            from->m_mixingTo = nullptr;
        endChain(from.get());
    }
    drain();
}

void AnimationState::clearTracks()
{
    for (std::size_t i = 0; i < m_tracks.size(); ++i)
        clearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::getCurrent(int track) const
{
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size())
        return nullptr;
    return m_tracks[static_cast<std::size_t>(track)].current.get();
}

// ---- timeline modes

void AnimationState::computeModes()
{
    m_modesChanged = false;
    // Shared by all tracks and filled in the order apply poses them, lower tracks and older
    // entries first, so the first to claim a property is also the first to write it.
    std::vector<std::uint64_t> claimed;
    for (Track& track : m_tracks)
    {
        TrackEntry* entry = track.current.get();
        if (entry == nullptr)
            continue;
        while (entry->m_mixingFrom)
            entry = entry->m_mixingFrom.get();
        for (; entry != nullptr; entry = entry->m_mixingTo)
        {
            // Additive entries on their way out are passed over and claim nothing.
            if (entry->m_mixingTo == nullptr || entry->m_mixBlend != MixBlend::Add)
                computeHold(*entry, claimed);
        }
    }
}

// Decides for each timeline whether it starts from setup or blends over earlier ones, and whether
// it fades or is held while its entry is mixed out.
void AnimationState::computeHold(TrackEntry& entry, std::vector<std::uint64_t>& claimed)
{
    using Mode = TrackEntry::Mode;
    const TrackEntry* to = entry.m_mixingTo;
    const auto& timelines = entry.m_animation.getTimelines();
    entry.m_modes.assign(timelines.size(), Mode::First);
    entry.m_holdMix.assign(timelines.size(), nullptr);
    const auto claim = [&claimed](std::uint64_t id) {
        if (std::find(claimed.begin(), claimed.end(), id) != claimed.end())
            return false;
        claimed.push_back(id);
        return true;
    };
    for (std::size_t i = 0; i < timelines.size(); ++i)
    {
        const Timeline& timeline = *timelines[i];
        const std::uint64_t id = timeline.getPropertyId();
        const bool claims = claim(id);
        // A successor with this flag keeps the whole outgoing entry at its held weight, whatever
        // it keys itself.
        if (to != nullptr && to->m_holdPrevious)
        {
            entry.m_modes[i] = claims ? Mode::HoldFirst : Mode::HoldSubsequent;
            continue;
        }
        if (!claims)
        {
            entry.m_modes[i] = Mode::Subsequent;
            continue;
        }
        if (to == nullptr || isStepped(timeline.getType()) || !to->m_animation.hasTimeline(id))
        {
            entry.m_modes[i] = Mode::First;
            continue;
        }
        // The successor keys it too: held under it, faded by the first later entry that does not key it.
        entry.m_modes[i] = Mode::HoldFirst;
        // If A and B key a bone and C, which replaces B, does not, A is held under B but fades
        // with C's mix. If every later entry keys it, or C has no mix time, A stays plainly held.
        for (const TrackEntry* next = to->m_mixingTo; next != nullptr; next = next->m_mixingTo)
        {
            if (next->m_animation.hasTimeline(id))
                continue;
            if (next->m_mixDuration > 0.0f)
            {
                entry.m_modes[i] = Mode::HoldMix;
                entry.m_holdMix[i] = const_cast<TrackEntry*>(next);
            }
            break;
        }
    }
}

// ---- helpers

bool AnimationState::checkTrack(int track, const char* operation) const
{
    // trackAt grows the list to reach any index it is given, so this bound keeps a stray number
    // from creating a huge list and a negative one from being cast.
    if (track >= 0 && track < kMaxTracks)
        return true;
    log::warn("skeleton", std::string(operation) + ": no track " + std::to_string(track));
    return false;
}

const Animation* AnimationState::findAnimation(const std::string& name, const char* operation) const
{
    const Animation* animation = m_data ? m_data->findAnimation(name) : nullptr;
    if (animation == nullptr)
        log::warn("skeleton", std::string(operation) + ": no animation '" + name + "'");
    return animation;
}

AnimationState::Track& AnimationState::trackAt(int track)
{
    const std::size_t index = static_cast<std::size_t>(track);
    // Growing may move the tracks, so a Track reference must not be kept across a call with a
    // higher index.
    if (index >= m_tracks.size())
        m_tracks.resize(index + 1);
    return m_tracks[index];
}

} // namespace engine
