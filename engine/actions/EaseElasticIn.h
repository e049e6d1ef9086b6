#pragma once

#include "actions/EaseElastic.h"

namespace engine {

/// Winds up with growing oscillations before it sets off.
class EaseElasticIn : public EaseElastic
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseElasticIn* create(ActionInterval* action, float period = kDefaultElasticPeriod);

    EaseElasticIn* clone() const override;
    /// EaseElasticOut on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseElasticIn() = default;
    float ease(float time) const override;
};

} // namespace engine
