#pragma once

#include "platform/detail/SettingsXml.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine::detail {

/// Writes the settings file behind the frame: the store hands over what changed and returns; one thread
/// keeps its own copy of every setting, applies the changes and replaces the file atomically, taking all
/// the changes that arrived while it was writing into its next write. Driven from one thread (the store's);
/// the writing thread touches only what it is handed.
///
/// Waking a sleeping thread is a system call that costs the frame more than the hand-over itself, so
/// while settings keep changing the thread looks for work every few milliseconds on its own, and only
/// after a second without any does it sleep until woken.
class SettingsWriter
{
public:
    SettingsWriter() = default;
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;
    /// Writes what is still pending, then stops the thread.
    ~SettingsWriter();

    /// Waits for the writes in flight, then writes to `path` from now on, starting from `contents` (what
    /// the file holds). The thread starts here, once.
    void start(const std::string& path, const SettingMap& contents);
    bool isStarted() const { return m_state != nullptr; }
    /// Hands over the changes (emptied) and wakes the thread unless writes are held. With no changes, the
    /// file is written again (after a failed write).
    void submit(SettingMap& changes);
    /// Held writes gather every submission into one write, which starts when they are released.
    void hold();
    void release();
    /// Blocks until everything submitted is written (or its write failed), held or not.
    void wait();
    /// True from a failed write until a write succeeds.
    bool isFailing() const { return m_state != nullptr && m_state->failing.load(std::memory_order_relaxed); }
    /// The reason of the first failure of a run of failed writes, once.
    std::optional<std::string> takeError();
    /// In a child made by fork the thread is gone: the state it shared is left as it is (a lock may be
    /// held), and start() must be called again.
    void forgetAfterFork();

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        // Under the mutex.
        SettingMap pending;
        bool wanted = false; // a write is due
        bool held = false;
        bool busy = false;
        bool stopping = false;
        bool asleep = false; // until woken, rather than looking on its own
        std::string error;
        bool failedBefore = false;
        std::atomic<bool> failing = false;
        std::atomic<bool> errorWaiting = false;
        // The thread's own while it runs; set only while it is idle.
        std::string path;
        SettingMap contents;
        bool folderReady = false;
        std::thread thread;
    };

    static void run(State& state);
    static bool write(State& state, std::string& error);

    std::unique_ptr<State> m_state;
    static inline State* s_abandoned = nullptr; // a parent's writer, in a child made by fork
};

} // namespace engine::detail
