#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Exponential speed-up to the middle, then slow-down.
class EaseExponentialInOut : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseExponentialInOut* create(ActionInterval* action);

    EaseExponentialInOut* clone() const override;
    /// The same easing on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseExponentialInOut() = default;
    float ease(float time) const override;
};

} // namespace engine
