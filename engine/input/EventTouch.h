/*
 * Carries the touches of one phase to the listeners together with the phase's code, both fixed
 * when the event is built.
 */
#pragma once

#include "input/Event.h"

#include <vector>

namespace engine {

class Touch;

/// The touches of one phase.
class EventTouch : public Event
{
public:
    enum class EventCode
    {
        Began,
        Moved,
        Ended,
        Cancelled
    };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch), m_code(code), m_touches(std::move(touches))
    {
    }

    EventCode getEventCode() const { return m_code; }
    const std::vector<Touch*>& getTouches() const { return m_touches; }

private:
    EventCode m_code;
    // Plain pointers, not retained: the touches must outlive the event.
    std::vector<Touch*> m_touches;
};

} // namespace engine
