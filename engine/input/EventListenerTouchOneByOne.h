#pragma once

#include "input/EventListener.h"

#include <functional>

namespace engine {

class Event;
class Touch;

/// Touch by touch. onTouchBegan returns whether the listener claims the touch; only claimants receive the
/// touch's moves and end. A swallowing claimant hides the touch from the listeners after it.
class EventListenerTouchOneByOne : public EventListener
{
public:
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool m_swallow = false;
};

} // namespace engine
