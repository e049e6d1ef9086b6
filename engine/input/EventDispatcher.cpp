/*
 * Delivers touch and key input to listeners in order: negative priorities, then those tied to
 * scene nodes from the topmost down, then positive priorities. Each dispatch walks a snapshot that
 * retains its listeners, so handlers may add or remove some meanwhile. One-by-one listeners see
 * touches first: they claim a touch when it begins, and its later events reach them through the
 * claims stored under its ID. Touches that nobody swallowed then go as a group to the all-at-once
 * listeners, unless the event was stopped.
 */
#include "input/EventDispatcher.h"

#include "input/EventListener.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchAllAtOnce.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "scene/Node.h"

#include <algorithm>

namespace engine {

namespace {

// Numbers every node of the running scene in drawing order.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next)
{
    // Relies on the children being sorted by local z, since the first loop ends at the first
    // non-negative one. With children at -1 and 2, the lower child gets 0, the node itself 1 and
    // the upper child 2.
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i)
        numberInDrawOrder(children[i], order, next);
}

using TouchHandler = std::function<void(Touch*, Event*)>;

const TouchHandler& handlerFor(const EventListenerTouchOneByOne& listener, EventTouch::EventCode code)
{
    // Began is dealt with in claimTouch and does not come through here, so the default branch
    // stands for Cancelled.
    switch (code)
    {
    case EventTouch::EventCode::Moved:
        return listener.onTouchMoved;
    case EventTouch::EventCode::Ended:
        return listener.onTouchEnded;
    default:
        return listener.onTouchCancelled;
    }
}

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    // A listener holds one registration at a time; adding it again is ignored until it has been
    // removed.
    if (listener == nullptr || node == nullptr || listener->isRegistered())
        return;
    listener->setSceneGraphNode(node);
    // Priority 0 is what marks a scene-graph listener when the snapshot is sorted.
    listener->setFixedPriority(0);
    // On a node that is not running yet, the listener stays silent until it is resumed.
    listener->setPaused(!node->isRunning());
    listener->setRegistered(true);
    m_listeners.pushBack(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    // Zero is refused because it would put the listener in the scene-graph group without a node.
    if (listener == nullptr || priority == 0 || listener->isRegistered())
        return;
    listener->setSceneGraphNode(nullptr);
    listener->setFixedPriority(priority);
    listener->setPaused(false);
    listener->setRegistered(true);
    m_listeners.pushBack(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!m_listeners.contains(listener))
        return;
    // Clearing the flag makes canDeliver reject the listener in any snapshot or claim that still
    // holds it. The erase comes last because it may drop the final reference and delete the
    // listener.
    listener->setRegistered(false);
    listener->setSceneGraphNode(nullptr);
    m_listeners.eraseObject(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
    // Matches are collected first, because removing them inside the loop would invalidate its
    // iterators.
    std::vector<EventListener*> doomed;
    for (EventListener* listener : m_listeners)
    {
        if (listener->getSceneGraphNode() == node)
            doomed.push_back(listener);
    }
    for (EventListener* listener : doomed)
        removeEventListener(listener);
    if (recursive)
    {
        for (Node* child : node->getChildren())
            removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeAllEventListeners()
{
    // Listeners may outlive this list through other references, so each is marked unregistered and
    // cut from its node before the list lets go.
    for (EventListener* listener : m_listeners)
    {
        listener->setRegistered(false);
        listener->setSceneGraphNode(nullptr);
    }
    m_listeners.clear();
    m_claims.clear();
}

void EventDispatcher::forEachListenerOf(Node* node, bool recursive, void (*apply)(EventListener*))
{
    // The callback runs while m_listeners is being walked, so it must not add or remove listeners.
    for (EventListener* listener : m_listeners)
    {
        if (listener->getSceneGraphNode() == node)
            apply(listener);
    }
    if (recursive)
    {
        for (Node* child : node->getChildren())
            forEachListenerOf(child, true, apply);
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive)
{
    forEachListenerOf(node, recursive, [](EventListener* l) { l->setPaused(true); });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive)
{
    forEachListenerOf(node, recursive, [](EventListener* l) { l->setPaused(false); });
}

bool EventDispatcher::canDeliver(const EventListener* listener) const
{
    // Asked again right before each call, because an earlier handler in the same round may have
    // removed, paused or disabled the listener, or switched off the dispatcher.
    return m_enabled && listener->isRegistered() && listener->isEnabled() && !listener->isPaused();
}

RefVector<EventListener> EventDispatcher::orderedSnapshot() const
{
    std::unordered_map<const Node*, int> order;
    int next = 0;
    // Without a root the map stays empty and every scene-graph listener is left out.
    if (m_sceneRoot != nullptr)
        numberInDrawOrder(m_sceneRoot, order, next);

    // Fixed-priority listeners always take part. A scene-graph listener does so only if its node
    // was numbered, that is, if it hangs below the current root.
    std::vector<EventListener*> before, graph, after;
    for (EventListener* listener : m_listeners)
    {
        if (listener->getFixedPriority() < 0)
            before.push_back(listener);
        else if (listener->getFixedPriority() > 0)
            after.push_back(listener);
        else if (order.count(listener->getSceneGraphNode()) != 0)
            graph.push_back(listener);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->getFixedPriority() < b->getFixedPriority();
    };
    // Stable sorting keeps registration order among equal priorities.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Later registrations on the same node come first, as they would on top.
    std::reverse(graph.begin(), graph.end());
    // A higher number is drawn later and lies on top, so it goes first. Stability keeps the
    // reversed order within a node: A and B registered on node 1, then C on node 4, come out as C,
    // B, A.
    std::stable_sort(graph.begin(), graph.end(), [&order](const EventListener* a, const EventListener* b) {
        return order.at(a->getSceneGraphNode()) > order.at(b->getSceneGraphNode());
    });
    std::vector<EventListener*> result = before;
    result.insert(result.end(), graph.begin(), graph.end());
    result.insert(result.end(), after.begin(), after.end());
    return RefVector<EventListener>(result);
}

std::vector<EventListener*> EventDispatcher::getListenersInOrder() const
{
    // The snapshot's references end with this call, so the caller gets plain pointers it does not
    // own.
    return orderedSnapshot().items();
}

void EventDispatcher::dispatchTouchEvent(EventTouch::EventCode code, const std::vector<Touch*>& touches)
{
    if (!m_enabled || touches.empty())
        return;
    const RefVector<EventListener> listeners = orderedSnapshot();
    EventTouch event(code, touches);
    // Swallowed touches are struck from this copy, which is what the all-at-once listeners
    // receive.
    std::vector<Touch*> remaining = touches;
    dispatchOneByOne(event, listeners, remaining);
    if (!remaining.empty() && !event.isStopped())
        dispatchAllAtOnce(event, listeners, remaining);
}

void EventDispatcher::dispatchOneByOne(EventTouch& event, const RefVector<EventListener>& listeners,
                                       std::vector<Touch*>& remaining)
{
    const bool began = event.getEventCode() == EventTouch::EventCode::Began;
    std::vector<Touch*> swallowed;
    for (Touch* touch : remaining)
    {
        // A beginning touch is offered to all one-by-one listeners; later codes go just to those
        // that claimed it. Swallowed touches are noted and erased afterwards, since erasing here
        // would break the loop.
        if (began ? claimTouch(event, touch, listeners) : deliverToClaimants(event, touch))
            swallowed.push_back(touch);
    }
    std::erase_if(remaining, [&swallowed](Touch* t) {
        return std::find(swallowed.begin(), swallowed.end(), t) != swallowed.end();
    });
}

bool EventDispatcher::claimTouch(EventTouch& event, Touch* touch, const RefVector<EventListener>& listeners)
{
    // Drops claims left over from an earlier touch with the same ID.
    m_claims[touch->getID()].clear();
    for (EventListener* base : listeners)
    {
        if (base->getType() != EventListener::Type::TouchOneByOne || !canDeliver(base))
            continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        event.setCurrentTarget(listener->getSceneGraphNode());
        // A listener without a began handler cannot claim, so it gets none of the touch's later
        // events either.
        const bool claimed = listener->onTouchBegan && listener->onTouchBegan(touch, &event);
        // Looked up again: the handler may have cleared the claims.
        if (claimed)
            m_claims[touch->getID()].pushBack(listener);
        // A stopped event ends here, claimed or not; a swallowing claimant hides just this touch.
        if (event.isStopped())
            return false;
        // A claim alone lets the search go on. If A claims without swallowing and B claims and
        // swallows, both follow the touch and the listeners after B are not offered it.
        if (claimed && listener->isSwallowTouches())
            return true;
    }
    return false;
}

bool EventDispatcher::deliverToClaimants(EventTouch& event, Touch* touch)
{
    // A touch with no entry counts as not swallowed and stays available to the all-at-once
    // listeners.
    const auto claim = m_claims.find(touch->getID());
    if (claim == m_claims.end())
        return false;
    const EventTouch::EventCode code = event.getEventCode();
    bool swallowed = false;
    {
        // Held over the round: a handler may remove listeners or claims.
        const RefVector<EventListener> claimants = claim->second;
        for (EventListener* base : claimants)
        {
            if (!canDeliver(base))
                continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            event.setCurrentTarget(listener->getSceneGraphNode());
            if (const TouchHandler& handler = handlerFor(*listener, code))
                handler(touch, &event);
            // Swallowing does not depend on a handler for this code: a claimant without
            // onTouchMoved still hides the move from others.
            if (listener->isSwallowTouches())
            {
                swallowed = true;
                break;
            }
            if (event.isStopped())
                break;
        }
    }
    // The touch is over, so its claims go even if it was swallowed or the event stopped. Erasing
    // by ID avoids the iterator found above, which a handler may have invalidated.
    if (code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled)
        m_claims.erase(touch->getID());
    return swallowed;
}

void EventDispatcher::dispatchAllAtOnce(EventTouch& event, const RefVector<EventListener>& listeners,
                                        const std::vector<Touch*>& touches)
{
    for (EventListener* base : listeners)
    {
        // The cast below depends on this type check.
        if (base->getType() != EventListener::Type::TouchAllAtOnce || !canDeliver(base))
            continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        event.setCurrentTarget(listener->getSceneGraphNode());
        // Each listener gets all remaining touches in a single call; one with no handler for the
        // code is passed over.
        switch (event.getEventCode())
        {
        case EventTouch::EventCode::Began:
            if (listener->onTouchesBegan)
                listener->onTouchesBegan(touches, &event);
            break;
        case EventTouch::EventCode::Moved:
            if (listener->onTouchesMoved)
                listener->onTouchesMoved(touches, &event);
            break;
        case EventTouch::EventCode::Ended:
            if (listener->onTouchesEnded)
                listener->onTouchesEnded(touches, &event);
            break;
        case EventTouch::EventCode::Cancelled:
            if (listener->onTouchesCancelled)
                listener->onTouchesCancelled(touches, &event);
            break;
        }
        if (event.isStopped())
            break;
    }
}

void EventDispatcher::dispatchKeyEvent(EventKeyboard::KeyCode code, bool pressed)
{
    if (!m_enabled)
        return;
    // Keys have no claims, so a release is offered afresh to the listeners in order, whoever
    // handled the press.
    const RefVector<EventListener> listeners = orderedSnapshot();
    EventKeyboard event(code, pressed);
    for (EventListener* base : listeners)
    {
        if (base->getType() != EventListener::Type::Keyboard || !canDeliver(base))
            continue;
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        event.setCurrentTarget(listener->getSceneGraphNode());
        auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler)
            handler(code, &event);
        // Handling a key does not consume it; later listeners are cut off only when the event is
        // stopped.
        if (event.isStopped())
            break;
    }
}

} // namespace engine
