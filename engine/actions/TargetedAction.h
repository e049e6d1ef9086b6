#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace engine {

/// Runs an inner action on another node, whatever node it is itself run on; its duration is the inner's.
/// Retains the other node and the inner action. An instant inner action runs once, at the first step.
class TargetedAction : public ActionInterval
{
public:
    /// nullptr and one log line when the node or the action is null.
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    /// Same node, a copy of the inner action; none if the inner cannot be copied.
    TargetedAction* clone() const override;
    /// Same node, the inner's reverse; none if the inner has none.
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    Node* getForcedTarget() const { return m_forcedTarget.get(); }

protected:
    TargetedAction() = default;
    bool initWithTarget(Node* target, FiniteTimeAction* action);

private:
    RefPtr<Node> m_forcedTarget;
    RefPtr<FiniteTimeAction> m_action;
    bool m_instantDone = false;
};

} // namespace engine
