#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Starts and ends slowly along a half cosine wave.
class EaseSineInOut : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseSineInOut* create(ActionInterval* action);

    EaseSineInOut* clone() const override;
    /// The same easing on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseSineInOut() = default;
    float ease(float time) const override;
};

} // namespace engine
