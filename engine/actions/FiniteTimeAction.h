#pragma once

#include "actions/Action.h"

namespace engine {

/// An action with a duration in seconds.
class FiniteTimeAction : public Action
{
public:
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    /// Brings the action to `seconds` since its start. Containers override it to keep time exact, so
    /// that a child's end is reached on the frame its time says; others get update(progress).
    virtual void updateSeconds(double seconds);

protected:
    float m_duration = 0.0f;
};

} // namespace engine
