#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// An easing shaped by a rate: the power of the progress curve.
class EaseRateAction : public ActionEase
{
public:
    float getRate() const { return m_rate; }
    void setRate(float rate) { m_rate = rate; }

protected:
    EaseRateAction() = default;
    bool initWithAction(ActionInterval* action, float rate);

    float m_rate = 2.0f;
};

} // namespace engine
