#pragma once

#include "actions/EaseRateAction.h"

namespace engine {

/// Progress raised to 1 / rate: ends slowly for rates above 1.
class EaseOut : public EaseRateAction
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseOut* create(ActionInterval* action, float rate);

    EaseOut* clone() const override;
    /// The same easing with rate 1 / rate on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseOut() = default;
    float ease(float time) const override;
};

} // namespace engine
