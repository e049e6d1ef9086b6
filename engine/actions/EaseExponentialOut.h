#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Starts fast and slows down exponentially.
class EaseExponentialOut : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseExponentialOut* create(ActionInterval* action);

    EaseExponentialOut* clone() const override;
    /// EaseExponentialIn on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseExponentialOut() = default;
    float ease(float time) const override;
};

} // namespace engine
