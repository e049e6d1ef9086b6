#pragma once

#include "base/Ref.h"

namespace engine {

class Node;

constexpr int kInvalidActionTag = -1;

/// Base of every action. The action manager starts it (startWithTarget), steps it once per frame and
/// calls stop() only when it completes; an action removed early is dropped without stop().
class Action : public Ref
{
public:
    virtual void startWithTarget(Node* target);
    /// Runs only on completion (or when an enclosing action completes or moves past it).
    virtual void stop();
    virtual bool isDone() const;
    /// Called once per frame by the action manager. dt in seconds.
    virtual void step(float dt);
    /// Progress 0..1.
    virtual void update(float time);
    /// A fresh copy, or nullptr where the action cannot be copied.
    virtual Action* clone() const { return nullptr; }
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr; // not retained; the action manager retains it while running
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidActionTag;
};

} // namespace engine
