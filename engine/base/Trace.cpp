#include "base/Trace.h"

#include <memory>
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

using ObserverList = std::vector<Registered>;

// Replaced, never changed in place: an emit holds the list it started with, so an observer may add or
// remove observers while it runs, and an emit costs no copy of the list.
std::shared_ptr<const ObserverList>& observers()
{
    static std::shared_ptr<const ObserverList> list = std::make_shared<const ObserverList>();
    return list;
}
} // namespace

void emit(const std::string& kind, const Fields& fields)
{
    const std::shared_ptr<const ObserverList> current = observers();
    for (const Registered& r : *current)
        r.observer(kind, fields);
}

bool hasObserver()
{
    return !observers()->empty();
}

int addObserver(Observer observer, bool keepAcrossLaunches)
{
    static int next = 0;
    auto list = std::make_shared<ObserverList>(*observers());
    list->push_back({++next, std::move(observer), keepAcrossLaunches});
    observers() = std::move(list);
    return next;
}

void removeObserver(int token)
{
    auto list = std::make_shared<ObserverList>(*observers());
    std::erase_if(*list, [token](const Registered& r) { return r.token == token; });
    observers() = std::move(list);
}

void removeLaunchObservers()
{
    auto list = std::make_shared<ObserverList>(*observers());
    std::erase_if(*list, [](const Registered& r) { return !r.keepAcrossLaunches; });
    observers() = std::move(list);
}

} // namespace engine::trace
