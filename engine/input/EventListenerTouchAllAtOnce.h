#pragma once

#include "input/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

/// Receives every touch of a phase together (touches no one-by-one listener swallowed).
class EventListenerTouchAllAtOnce : public EventListener
{
public:
    static EventListenerTouchAllAtOnce* create();

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

} // namespace engine
