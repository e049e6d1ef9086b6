#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Slows down to the end along a quarter sine wave.
class EaseSineOut : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseSineOut* create(ActionInterval* action);

    EaseSineOut* clone() const override;
    /// EaseSineIn on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseSineOut() = default;
    float ease(float time) const override;
};

} // namespace engine
