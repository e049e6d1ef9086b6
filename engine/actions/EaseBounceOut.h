#pragma once

#include "actions/ActionEase.h"

namespace engine {

/// Falls onto the end and bounces in shrinking hops.
class EaseBounceOut : public ActionEase
{
public:
    /// nullptr, with one log line, for a null action.
    static EaseBounceOut* create(ActionInterval* action);

    EaseBounceOut* clone() const override;
    /// EaseBounceIn on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override;

protected:
    EaseBounceOut() = default;
    float ease(float time) const override;
};

} // namespace engine
