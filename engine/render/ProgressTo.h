#pragma once

#include "actions/ActionInterval.h"

namespace engine {

/// Moves a ProgressTimer's percentage linearly from its value when the action starts to a target.
class ProgressTo : public ActionInterval
{
public:
    /// Seconds; percent 0..100 (the timer clamps).
    static ProgressTo* create(float duration, float percent);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    ProgressTo* clone() const override { return create(m_duration, m_to); }

protected:
    ProgressTo() = default;

private:
    float m_from = 0.0f;
    float m_to = 0.0f;
};

} // namespace engine
