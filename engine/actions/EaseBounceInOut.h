#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Growing hops to the middle, shrinking ones after it.
class EaseBounceInOut : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseBounceInOut* create(ActionInterval* action);

    EaseBounceInOut* clone() const override;
    /// The same easing on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseBounceInOut() = default;
    float ease(float time) const override;
};

} // namespace engine
