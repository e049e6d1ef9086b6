#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

/// What the desktop host will do later: actions with due times in simulated seconds, run between frames by
/// the runner, never in the middle of one.
class NoticeQueue
{
public:
    using Action = std::function<void()>;

    /// `group` lets a later call drop every pending action of the same kind.
    void add(double dueSeconds, Action action, std::string group = {});
    void cancel(const std::string& group);
    /// Runs every action due at `nowSeconds`, earliest first (ties in the order added). Actions added while
    /// they run wait for the next call, so an answer is never delivered in the same breath as its request.
    void runDue(double nowSeconds);
    bool empty() const { return m_pending.empty(); }

private:
    struct Pending
    {
        double due = 0.0;
        std::uint64_t order = 0;
        Action action;
        std::string group;
    };

    std::vector<Pending> m_pending;
    std::uint64_t m_added = 0;
};

} // namespace desktop
