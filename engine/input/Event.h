#pragma once

#include <vector>

namespace engine {

class Node;
class Touch;

/// An input event handed to listeners. A listener may stop it from reaching the listeners after it.
class Event
{
public:
    enum class Type
    {
        Touch,
        Keyboard
    };

    explicit Event(Type type) : m_type(type) {}
    virtual ~Event() = default;

    Type getType() const { return m_type; }
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    /// The node of the listener being called (scene-graph listeners), else nullptr.
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* target) { m_currentTarget = target; }

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

} // namespace engine
