#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace engine {

/// Runs its action for ever: never done. Retains its action.
class RepeatForever : public ActionInterval
{
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

protected:
    RepeatForever() = default;

private:
    RefPtr<ActionInterval> m_inner;
};

} // namespace engine
