#pragma once

#include "input/EventKeyboard.h"
#include "input/EventTouch.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

class EventListener;
class Node;
class Touch;

/// Delivers touches and keys to listeners. Scene-graph listeners come in the reverse of drawing order (the
/// node drawn last first); fixed priorities below 0 come before them and above 0 after. Retains listeners.
/// Listeners added or removed from inside a handler take effect with the next event.
class EventDispatcher
{
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    /// The listener follows the node: paused while the node is not running, removed when it dies.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// priority must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    /// While off, no listener gets any event; the switch lasts across scene changes.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void dispatchTouchEvent(EventTouch::EventCode code, const std::vector<Touch*>& touches);
    void dispatchKeyEvent(EventKeyboard::KeyCode code, bool pressed);

    /// Registered listeners in delivery order, for tests and dumps.
    std::vector<EventListener*> getListenersInOrder() const;

private:
    std::vector<EventListener*> orderedSnapshot() const;
    void dispatchOneByOne(EventTouch& event, const std::vector<EventListener*>& listeners,
                          std::vector<Touch*>& remaining);
    void dispatchAllAtOnce(EventTouch& event, const std::vector<EventListener*>& listeners,
                           const std::vector<Touch*>& touches);
    bool canDeliver(const EventListener* listener) const;
    void forEachListenerOf(Node* node, bool recursive, void (*apply)(EventListener*));

    std::vector<EventListener*> m_listeners; // retained
    std::unordered_map<int, std::vector<EventListener*>> m_claims; // touch id → claimants, retained
    bool m_enabled = true;
};

} // namespace engine
