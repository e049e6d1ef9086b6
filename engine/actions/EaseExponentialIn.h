#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Starts very slowly and speeds up exponentially.
class EaseExponentialIn : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseExponentialIn* create(ActionInterval* action);

    EaseExponentialIn* clone() const override;
    /// EaseExponentialOut on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseExponentialIn() = default;
    float ease(float time) const override;
};

} // namespace engine
