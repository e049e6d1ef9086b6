#include "NoticeQueue.h"

#include <algorithm>

namespace desktop {

namespace {
// Due times are sums of frame lengths; this absorbs their rounding.
constexpr double kSlackSeconds = 1e-6;
} // namespace

void NoticeQueue::add(double dueSeconds, Action action, std::string group)
{
    m_pending.push_back({dueSeconds, ++m_added, std::move(action), std::move(group)});
}

void NoticeQueue::cancel(const std::string& group)
{
    std::erase_if(m_pending, [&group](const Pending& p) { return p.group == group; });
}

void NoticeQueue::runDue(double nowSeconds)
{
    // One at a time, so that an action which cancels a group also stops what is due in the same call.
    const std::uint64_t lastBefore = m_added;
    for (;;)
    {
        auto next = m_pending.end();
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
        {
            if (it->order > lastBefore || it->due > nowSeconds + kSlackSeconds)
                continue;
            if (next == m_pending.end() || it->due < next->due || (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == m_pending.end())
            return;
        Action action = std::move(next->action);
        m_pending.erase(next);
        action();
    }
}

} // namespace desktop
