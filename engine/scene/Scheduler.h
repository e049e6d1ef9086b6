#pragma once

#include "base/Ref.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

/// Member-function callback of a timer, so that one class can cancel another's timer by naming it.
using SEL_SCHEDULE = void (Ref::*)(float);
#define schedule_selector(_SELECTOR) static_cast<::engine::SEL_SCHEDULE>(&_SELECTOR)

constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max() - 1;

/// Identifies a timer of a target: a member-function pointer or a text key.
struct TimerKey
{
    SEL_SCHEDULE selector = nullptr;
    std::string name;

    bool operator==(const TimerKey& other) const { return selector == other.selector && name == other.name; }
};

/// Runs per-frame updates and timers. Targets are not retained: a target unschedules itself when it dies.
/// Changes made from inside a callback (scheduling, unscheduling) are safe and apply from the next frame.
class Scheduler
{
public:
    using Callback = std::function<void(float)>;

    /// Schedules or, when the key is already scheduled on the target, only sets its interval again.
    /// repeat is the number of extra runs after the first (kRepeatForever for ever). Seconds.
    void schedule(Callback callback, void* target, const TimerKey& key, float interval, unsigned repeat, float delay,
                  bool paused);
    void scheduleOnce(Callback callback, void* target, const TimerKey& key, float delay, bool paused);
    void unschedule(const TimerKey& key, void* target);
    bool isScheduled(const TimerKey& key, const void* target) const;
    /// Lower priorities run first; ties in the order scheduled. One update per target.
    void scheduleUpdate(Callback callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    /// Timers and the update of the target.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;
    /// Forgets a dead target's pause state.
    void forgetTarget(void* target);

    /// One frame: updates by priority, then timers in the order scheduled.
    void update(float dt, std::uint64_t frame);
    std::uint64_t getCurrentFrame() const { return m_frame; }

private:
    struct Timer
    {
        Callback callback;
        void* target = nullptr;
        TimerKey key;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = 0;
        std::uint64_t timesExecuted = 0;
        std::uint64_t createdFrame = 0;
        bool useDelay = false;
        bool alive = true;
    };
    struct UpdateEntry
    {
        Callback callback;
        void* target = nullptr;
        int priority = 0;
        std::uint64_t order = 0;
        std::uint64_t createdFrame = 0;
        bool alive = true;
    };

    void runUpdates(float dt);
    void runTimers(float dt);
    void runTimer(Timer& timer, float dt);
    Timer* findTimer(const TimerKey& key, const void* target) const;
    void compact();

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;
    std::unordered_set<const void*> m_pausedTargets;
    std::uint64_t m_frame = 0;
    std::uint64_t m_updateOrder = 0;
    bool m_updatesDirty = false;
    bool m_inTick = false;
};

} // namespace engine
