#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Pulls back at the start and overshoots at the end (overshoot 1.70158 × 1.525).
class EaseBackInOut : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseBackInOut* create(ActionInterval* action);

    EaseBackInOut* clone() const override;
    /// The same easing on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseBackInOut() = default;
    float ease(float time) const override;
};

} // namespace engine
