#pragma once

#include "actions/ActionInterval.h"

namespace engine {

/// Moves a ProgressTimer's percentage linearly between two values.
class ProgressFromTo : public ActionInterval
{
public:
    /// Seconds; percentages 0..100 (the timer clamps).
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    void update(float time) override;
    ProgressFromTo* clone() const override { return create(m_duration, m_from, m_to); }
    ProgressFromTo* reverse() const override { return create(m_duration, m_to, m_from); }

protected:
    ProgressFromTo() = default;

private:
    float m_from = 0.0f;
    float m_to = 0.0f;
};

} // namespace engine
