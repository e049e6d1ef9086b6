#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace engine {

/// Runs one inner timed action with its progress reshaped by an easing curve, keeping the inner's duration.
/// Start and stop are passed on to the inner action. Retains the inner action.
class ActionEase : public ActionInterval
{
public:
    /// Each easing copies itself around a copy of the inner action; nullptr if the inner cannot be copied.
    ActionEase* clone() const override = 0;
    /// Each easing gives its mirror curve around the inner's reverse; nullptr if the inner has none.
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    /// Gives the inner action the eased progress.
    void update(float time) override;

    ActionInterval* getInnerAction() const { return m_inner.get(); }

protected:
    ActionEase() = default;
    /// False, with one log line, for a null action.
    bool initWithAction(ActionInterval* action);
    /// The curve: exactly 0 at 0 and 1 at 1; in between it may leave 0..1.
    virtual float ease(float time) const = 0;
    /// An autoreleased copy of the inner action, or nullptr if it cannot be copied.
    ActionInterval* cloneInner() const;
    /// The inner action's reverse, or nullptr if it has none.
    ActionInterval* reverseInner() const;

private:
    RefPtr<ActionInterval> m_inner;
};

} // namespace engine
