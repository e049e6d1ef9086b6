#pragma once

#include "base/Ref.h"

namespace engine {

class Node;

/// Base of the touch and keyboard listeners. Registered with a node (scene-graph priority) or with a fixed
/// priority; a scene-graph listener is paused while its node is not running or is paused.
class EventListener : public Ref
{
public:
    enum class Type
    {
        TouchOneByOne,
        TouchAllAtOnce,
        Keyboard
    };

    Type getType() const { return m_type; }
    /// A disabled listener gets no events until enabled again.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Dispatcher bookkeeping.
    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }
    Node* getSceneGraphNode() const { return m_node; }
    void setSceneGraphNode(Node* node) { m_node = node; }
    int getFixedPriority() const { return m_fixedPriority; }
    void setFixedPriority(int priority) { m_fixedPriority = priority; }
    bool isRegistered() const { return m_registered; }
    void setRegistered(bool registered) { m_registered = registered; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    Type m_type;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    Node* m_node = nullptr; // not retained; the node removes its listeners when it dies
    int m_fixedPriority = 0;
};

} // namespace engine
