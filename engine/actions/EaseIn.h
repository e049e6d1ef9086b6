#pragma once

#include "actions/EaseRateAction.h"

namespace engine {

/// Progress raised to the rate: starts slowly for rates above 1.
class EaseIn : public EaseRateAction
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseIn* create(ActionInterval* action, float rate);

    EaseIn* clone() const override;
    /// The same easing with rate 1 / rate on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseIn() = default;
    float ease(float time) const override;
};

} // namespace engine
