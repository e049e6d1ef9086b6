#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Pulls back a little before it sets off (overshoot 1.70158).
class EaseBackIn : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseBackIn* create(ActionInterval* action);

    EaseBackIn* clone() const override;
    /// EaseBackOut on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseBackIn() = default;
    float ease(float time) const override;
};

} // namespace engine
