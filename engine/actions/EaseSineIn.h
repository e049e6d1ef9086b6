#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Starts slowly along a quarter sine wave.
class EaseSineIn : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseSineIn* create(ActionInterval* action);

    EaseSineIn* clone() const override;
    /// EaseSineOut on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseSineIn() = default;
    float ease(float time) const override;
};

} // namespace engine
