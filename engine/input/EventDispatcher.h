#pragma once

#include "base/RefVector.h"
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
    EventDispatcher();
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

    /// The tree whose drawing order ranks the scene-graph listeners: the running scene, set by whoever runs
    /// the scenes. Not retained; nullptr (the default) leaves only fixed-priority listeners.
    void setSceneRoot(Node* root) { m_sceneRoot = root; }

    /// While off, no listener gets any event; the switch lasts across scene changes.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void dispatchTouchEvent(EventTouch::EventCode code, const std::vector<Touch*>& touches);
    void dispatchKeyEvent(EventKeyboard::KeyCode code, bool pressed);

    /// Registered listeners in delivery order, for tests and dumps.
    std::vector<EventListener*> getListenersInOrder() const;

private:
    /// Holds the listeners while an event goes round.
    RefVector<EventListener> orderedSnapshot() const;
    void dispatchOneByOne(EventTouch& event, const RefVector<EventListener>& listeners, std::vector<Touch*>& remaining);
    /// Whether a swallowing listener claimed the new touch.
    bool claimTouch(EventTouch& event, Touch* touch, const RefVector<EventListener>& listeners);
    /// Whether a swallowing claimant took the move, end or cancel.
    bool deliverToClaimants(EventTouch& event, Touch* touch);
    void dispatchAllAtOnce(EventTouch& event, const RefVector<EventListener>& listeners,
                           const std::vector<Touch*>& touches);
    bool canDeliver(const EventListener* listener) const;
    void forEachListenerOf(Node* node, bool recursive, void (*apply)(EventListener*));

    RefVector<EventListener> m_listeners;
    std::unordered_map<int, RefVector<EventListener>> m_claims; // touch id → claimants
    Node* m_sceneRoot = nullptr;
    bool m_enabled = true;
};

} // namespace engine
