#include "base/Trace.h"

namespace engine::trace {

namespace {
Observer& current()
{
    static Observer observer;
    return observer;
}
} // namespace

void emit(const std::string& kind, const nlohmann::json& fields)
{
    if (current())
        current()(kind, fields);
}

bool hasObserver()
{
    return static_cast<bool>(current());
}

void setObserver(Observer observer)
{
    current() = std::move(observer);
}

} // namespace engine::trace
