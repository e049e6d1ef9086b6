/*
 * Drives per-frame updates and timed callbacks from one update call per frame. Both kinds of entry
 * are matched to their owner by a bare target pointer. Cancelling only marks an entry dead;
 * compact erases the dead ones, at once outside a tick or when the tick ends, so the run loops
 * never index into a shrunken list. Pausing is kept per target in a separate set, so it outlasts
 * cancelling until resumeTarget or forgetTarget lifts it.
 */
#include "scene/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Accumulated frame steps of 1/60 s must reach a whole second after 60 frames, not 61.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

void Scheduler::schedule(Callback callback, void* target, const TimerKey& key, float interval, unsigned repeat,
                         float delay, bool paused)
{
    // Pauses the whole target, its other timers and its update included; passing false does not
    // resume a paused one.
    if (paused)
        m_pausedTargets.insert(target);
    // A live timer with this key keeps its callback, delay, repeat count and elapsed time.
    if (Timer* existing = findTimer(key, target))
    {
        existing->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = interval;
    timer->delay = delay;
    timer->useDelay = delay > 0.0f;
    timer->repeat = repeat;
    // The run loops skip entries stamped with the current frame, so a timer made inside a callback
    // first counts time in the next frame.
    timer->createdFrame = m_frame;
    m_timers.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(Callback callback, void* target, const TimerKey& key, float delay, bool paused)
{
    schedule(std::move(callback), target, key, 0.0f, 0, delay, paused);
}

void Scheduler::unschedule(const TimerKey& key, void* target)
{
    if (Timer* timer = findTimer(key, target))
        timer->alive = false;
    if (!m_inTick)
        compact();
}

bool Scheduler::isScheduled(const TimerKey& key, const void* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool paused)
{
    if (paused)
        m_pausedTargets.insert(target);
    // A second call for a target with a live update changes nothing, not even its priority.
    for (const auto& entry : m_updates)
    {
        if (entry->alive && entry->target == target)
            return;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->order = m_updateOrder++;
    entry->createdFrame = m_frame;
    m_updates.push_back(std::move(entry));
    m_updatesDirty = true;
}

void Scheduler::unscheduleUpdate(void* target)
{
    for (auto& entry : m_updates)
    {
        if (entry->target == target)
            entry->alive = false;
    }
    if (!m_inTick)
        compact();
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    for (auto& timer : m_timers)
    {
        if (timer->target == target)
            timer->alive = false;
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll()
{
    for (auto& timer : m_timers)
        timer->alive = false;
    for (auto& entry : m_updates)
        entry->alive = false;
    if (!m_inTick)
        compact();
}

void Scheduler::pauseTarget(void* target)
{
    m_pausedTargets.insert(target);
}

void Scheduler::resumeTarget(void* target)
{
    m_pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return m_pausedTargets.count(target) != 0;
}

void Scheduler::forgetTarget(void* target)
{
    unscheduleAllForTarget(target);
    // The set is keyed by address, so a stale entry would leave a new object at the same address
    // paused.
    m_pausedTargets.erase(target);
}

void Scheduler::update(float dt, std::uint64_t frame)
{
    // Set before any callback runs, so that whatever the callbacks schedule carries this frame's
    // number.
    m_frame = frame;
    m_inTick = true;
    runUpdates(dt);
    runTimers(dt);
    m_inTick = false;
    compact();
}

void Scheduler::runUpdates(float dt)
{
    if (m_updatesDirty)
    {
        std::stable_sort(m_updates.begin(), m_updates.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
        m_updatesDirty = false;
    }
    // Entries added during the loop are appended and wait for the next frame.
    const std::size_t count = m_updates.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        UpdateEntry& entry = *m_updates[i];
        if (!entry.alive || entry.createdFrame == m_frame || isTargetPaused(entry.target))
            continue;
        Callback callback = entry.callback;
        callback(dt);
    }
}

void Scheduler::runTimers(float dt)
{
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Timer& timer = *m_timers[i];
        if (!timer.alive || timer.createdFrame == m_frame || isTargetPaused(timer.target))
            continue;
        runTimer(timer, dt);
    }
}

void Scheduler::runTimer(Timer& timer, float dt)
{
    timer.elapsed += dt;
    const bool forever = timer.repeat == kRepeatForever;
    auto fire = [&timer](double sinceLast) {
        ++timer.timesExecuted;
        // The callback may unschedule this timer or schedule others; copy it first.
        Callback callback = timer.callback;
        callback(static_cast<float>(sinceLast));
    };
    // repeat counts the extra runs: with repeat 2 this turns true after the third run.
    auto exhausted = [&timer, forever]() { return !forever && timer.timesExecuted > timer.repeat; };

    if (timer.useDelay)
    {
        if (timer.elapsed + kTimeEpsilon < timer.delay)
            return;
        timer.useDelay = false;
        // Time past the delay counts toward the first interval: with delay 0.5, interval 0.2 and
        // 0.6 s elapsed, 0.1 s is carried over.
        timer.elapsed -= timer.delay;
        fire(timer.delay);
        if (exhausted())
        {
            timer.alive = false;
            return;
        }
    }
    // Interval 0 means every frame.
    const double interval = timer.interval > 0.0 ? timer.interval : timer.elapsed;
    // One long frame can fire several times: interval 0.1 with 0.25 s elapsed gives two calls,
    // each passed 0.1, and leaves 0.05. The local interval is fixed for this loop, so a change
    // made by the callback counts from the next frame.
    while (timer.alive && timer.elapsed + kTimeEpsilon >= interval)
    {
        timer.elapsed -= interval;
        if (timer.elapsed < 0.0)
            timer.elapsed = 0.0;
        fire(interval);
        if (exhausted())
        {
            timer.alive = false;
            return;
        }
        // Without this exit, an every-frame timer that repeats for ever would never leave the loop
        // in a frame with dt 0.
        if (timer.elapsed <= 0.0)
            break;
    }
}

Scheduler::Timer* Scheduler::findTimer(const TimerKey& key, const void* target) const
{
    for (const auto& timer : m_timers)
    {
        // Dead timers are passed over, so a key cancelled during a tick can be scheduled afresh in
        // that same tick.
        if (timer->alive && timer->target == target && timer->key == key)
            return timer.get();
    }
    return nullptr;
}

void Scheduler::compact()
{
    std::erase_if(m_timers, [](const auto& t) { return !t->alive; });
    std::erase_if(m_updates, [](const auto& u) { return !u->alive; });
}

} // namespace engine
