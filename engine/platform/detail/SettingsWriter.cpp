/*
 * Moves changed settings from the caller's thread to one writing thread. submit merges them into
 * `pending` and raises `wanted` under the mutex; run swaps them out, applies them to its own
 * `contents` and writes the file with the lock released, so a submission does not wait for the
 * disk. A failure comes back through `failing` and `errorWaiting`, and takeError collects its
 * reason. start must come before submit, which uses the state without a check.
 */
#include "platform/detail/SettingsWriter.h"

#include "platform/detail/AtomicFile.h"

#include <chrono>

namespace engine::detail {

namespace {
// A flush reaches the file within this much, plus the write itself.
constexpr auto kLookInterval = std::chrono::milliseconds(4);
// 250 looks of 4 ms each make about one second without work before the thread sleeps until it is
// notified.
constexpr int kLooksBeforeSleep = 250;
} // namespace

SettingsWriter::~SettingsWriter()
{
    if (!m_state)
        return;
    {
        const std::lock_guard lock(m_state->mutex);
        // Makes work due even while writes are held: run writes what is still wanted, then finds
        // nothing wanted and returns, which lets the join finish.
        m_state->stopping = true;
    }
    m_state->wake.notify_one();
    m_state->thread.join();
}

void SettingsWriter::start(const std::string& path, const SettingMap& contents)
{
    if (m_state)
    {
        // The thread uses `path` and `contents` without the lock while it writes, so they may be
        // replaced only once it is idle.
        wait();
        const std::lock_guard lock(m_state->mutex);
        m_state->pending.clear();
        m_state->path = path;
        m_state->contents = contents;
        m_state->folderReady = false;
        m_state->failedBefore = false;
        m_state->failing = false;
        m_state->errorWaiting = false;
        m_state->error.clear();
        return;
    }
    m_state = std::make_unique<State>();
    m_state->path = path;
    m_state->contents = contents;
    m_state->thread = std::thread(&SettingsWriter::run, std::ref(*m_state));
}

void SettingsWriter::submit(SettingMap& changes)
{
    State& state = *m_state;
    bool wake = false;
    {
        const std::lock_guard lock(state.mutex);
        // An empty `pending` takes the whole map by swap, which also empties `changes`. Otherwise
        // the newer value wins: a=1 and then a=2 before a write leaves only a=2.
        if (state.pending.empty())
            state.pending.swap(changes);
        else
        {
            for (auto& [key, value] : changes)
                state.pending.insert_or_assign(key, std::move(value));
            changes.clear();
        }
        state.wanted = true;
        wake = !state.held && state.asleep;
    }
    if (wake)
        state.wake.notify_one();
}

void SettingsWriter::hold()
{
    if (!m_state)
        return;
    const std::lock_guard lock(m_state->mutex);
    m_state->held = true;
}

void SettingsWriter::release()
{
    if (!m_state)
        return;
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->held = false;
    }
    m_state->wake.notify_one();
}

void SettingsWriter::wait()
{
    if (!m_state)
        return;
    State& state = *m_state;
    std::unique_lock lock(state.mutex);
    // The hold is lifted for the wait and put back afterwards; under a hold run would not see the
    // write as due, and this call would block.
    const bool held = state.held;
    state.held = false;
    state.wake.notify_one();
    // Both flags are needed: `wanted` drops when the write begins, and `busy` covers the time
    // until it ends.
    state.idle.wait(lock, [&state] { return !state.wanted && !state.busy; });
    state.held = held;
}

std::optional<std::string> SettingsWriter::takeError()
{
    if (!m_state || !m_state->errorWaiting.load(std::memory_order_relaxed))
        return std::nullopt;
    const std::lock_guard lock(m_state->mutex);
    m_state->errorWaiting = false;
    return std::move(m_state->error);
}

void SettingsWriter::forgetAfterFork()
{
    // Its mutex may be locked by a thread that does not exist here: never touch it again, nor free it (its
    // thread object cannot be destroyed). Kept where a leak check still finds it.
    s_abandoned = m_state.release();
}

void SettingsWriter::run(State& state)
{
    std::unique_lock lock(state.mutex);
    const auto due = [&state] { return state.stopping || (state.wanted && !state.held); };
    int looks = 0;
    for (;;)
    {
        if (!due())
        {
            if (looks < kLooksBeforeSleep)
            {
                ++looks;
                state.wake.wait_for(lock, kLookInterval);
                continue;
            }
            state.asleep = true;
            state.wake.wait(lock, due);
            state.asleep = false;
        }
        looks = 0;
        // Due with nothing wanted can only mean stopping.
        if (!state.wanted)
            return;
        SettingMap changes;
        changes.swap(state.pending);
        // Cleared before the lock is released, so a submission that arrives during the write
        // raises it again and gets another pass.
        state.wanted = false;
        state.busy = true;
        lock.unlock();

        for (auto& [key, value] : changes)
            state.contents.insert_or_assign(key, std::move(value));
        std::string error;
        const bool written = write(state, error);

        lock.lock();
        state.busy = false;
        state.failing = !written;
        // Only the first failure of a run is kept: of fail, fail, success, fail, the first and the
        // last are reported.
        if (!written && !state.failedBefore)
        {
            state.error = std::move(error);
            state.errorWaiting = true;
        }
        state.failedBefore = !written;
        state.idle.notify_all();
    }
}

bool SettingsWriter::write(State& state, std::string& error)
{
    // The folder is made once; a failed write looks again, as the folder may be what failed.
    if (!state.folderReady && !makeFolderFor(state.path, error))
        return false;
    state.folderReady = true;
    if (replaceFile(state.path, writeSettingsXml(state.contents), error))
        return true;
    state.folderReady = false;
    return false;
}

} // namespace engine::detail
