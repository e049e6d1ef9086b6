#pragma once

#include "actions/FiniteTimeAction.h"

namespace engine {

/// An action with no duration: its update(1) runs at its first step.
class ActionInstant : public FiniteTimeAction
{
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

private:
    bool m_done = false;
};

} // namespace engine
