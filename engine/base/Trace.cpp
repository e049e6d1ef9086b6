/*
 * Keeps one process-wide list of observers and passes an emitted event to them in the order they
 * were added.
 */
#include "base/Trace.h"

#include <utility>
#include <vector>

namespace engine::trace {

namespace {
struct Registered
{
    int token = 0;
    Observer observer;
    bool keepAcrossLaunches = false;
};

std::vector<Registered>& observers()
{
    // Built on first use, so code that runs during static initialisation can already add an
    // observer.
    static std::vector<Registered> list;
    return list;
}
} // namespace

void emit(const std::string& kind, const Fields& fields)
{
    // Copy: an observer may add or remove observers.
    const std::vector<Registered> current = observers();
    // An observer removed during the round still gets this event; one added waits for the next.
    for (const Registered& r : current)
        r.observer(kind, fields);
}

bool hasObserver()
{
    return !observers().empty();
}

int addObserver(Observer observer, bool keepAcrossLaunches)
{
    static int next = 0;
    observers().push_back({++next, std::move(observer), keepAcrossLaunches});
    return next;
}

void removeObserver(int token)
{
    std::erase_if(observers(), [token](const Registered& r) { return r.token == token; });
}

void removeLaunchObservers()
{
    std::erase_if(observers(), [](const Registered& r) { return !r.keepAcrossLaunches; });
}

} // namespace engine::trace
