#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Bounces off the start in growing hops before it sets off.
class EaseBounceIn : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseBounceIn* create(ActionInterval* action);

    EaseBounceIn* clone() const override;
    /// EaseBounceOut on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseBounceIn() = default;
    float ease(float time) const override;
};

} // namespace engine
