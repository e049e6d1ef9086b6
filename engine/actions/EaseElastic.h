#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Length of one oscillation of the elastic easings, as a fraction of the whole action.
constexpr float kDefaultElasticPeriod = 0.3f;

/// An elastic easing: it oscillates with a period given as a fraction of the whole action.
class EaseElastic : public ActionEase
{
public:
    float getPeriod() const { return m_period; }
    /// A period that is not above 0 is replaced by the default, with one log line.
    void setPeriod(float period);

protected:
    EaseElastic() = default;
    bool initWithAction(ActionInterval* action, float period);

    float m_period = kDefaultElasticPeriod;
};

} // namespace engine
