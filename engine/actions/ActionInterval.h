#pragma once

#include "actions/FiniteTimeAction.h"

namespace engine {

/// A timed action. Its first step comes in the frame after it started, with elapsed 0; update receives
/// min(1, elapsed / duration) and the last step is exactly update(1). initWithDuration raises a duration of
/// exactly 0 to the smallest positive float, so such an action completes at its second step; a duration set
/// to 0 otherwise completes at the first step with update(1).
class ActionInterval : public FiniteTimeAction
{
public:
    bool initWithDuration(float seconds);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// Seconds since start.
    float getElapsed() const { return static_cast<float>(m_elapsed); }

protected:
    double m_elapsed = 0.0;
    bool m_firstTick = true;
    bool m_done = false;
};

} // namespace engine
