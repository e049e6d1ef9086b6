#pragma once

#include "actions/EaseElastic.h"

namespace engine {

/// Overshoots the end and settles in shrinking oscillations.
class EaseElasticOut : public EaseElastic
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseElasticOut* create(ActionInterval* action, float period = kDefaultElasticPeriod);

    EaseElasticOut* clone() const override;
    /// EaseElasticIn on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseElasticOut() = default;
    float ease(float time) const override;
};

} // namespace engine
