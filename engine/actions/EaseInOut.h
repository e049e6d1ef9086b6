#pragma once

#include "actions/EaseRateAction.h"

namespace engine {

/// Half of EaseIn to the middle, mirrored after it: starts and ends slowly for rates above 1.
class EaseInOut : public EaseRateAction
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseInOut* create(ActionInterval* action, float rate);

    EaseInOut* clone() const override;
    /// The same easing on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseInOut() = default;
    float ease(float time) const override;
};

} // namespace engine
