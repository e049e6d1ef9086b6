#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Overshoots the end a little and settles back (overshoot 1.70158).
class EaseBackOut : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseBackOut* create(ActionInterval* action);

    EaseBackOut* clone() const override;
    /// EaseBackIn on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseBackOut() = default;
    float ease(float time) const override;
};

} // namespace engine
