#pragma once

#include "actions/EaseElastic.h"

namespace engine {

/// Growing oscillations to the middle, shrinking ones after it.
class EaseElasticInOut : public EaseElastic
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseElasticInOut* create(ActionInterval* action, float period = kDefaultElasticPeriod);

    EaseElasticInOut* clone() const override;
    /// The same easing on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseElasticInOut() = default;
    float ease(float time) const override;
};

} // namespace engine
