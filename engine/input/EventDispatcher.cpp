#include "input/EventDispatcher.h"

#include "input/EventListener.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchAllAtOnce.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <algorithm>

namespace engine {

namespace {

// Numbers every node of the running scene in drawing order.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next)
{
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i)
        numberInDrawOrder(children[i], order, next);
}

void releaseAll(std::vector<EventListener*>& listeners)
{
    for (EventListener* listener : listeners)
        listener->release();
    listeners.clear();
}

} // namespace

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (listener == nullptr || node == nullptr || listener->isRegistered())
        return;
    listener->retain();
    listener->setSceneGraphNode(node);
    listener->setFixedPriority(0);
    listener->setPaused(!node->isRunning());
    listener->setRegistered(true);
    m_listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (listener == nullptr || priority == 0 || listener->isRegistered())
        return;
    listener->retain();
    listener->setSceneGraphNode(nullptr);
    listener->setFixedPriority(priority);
    listener->setPaused(false);
    listener->setRegistered(true);
    m_listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end())
        return;
    m_listeners.erase(it);
    listener->setRegistered(false);
    listener->setSceneGraphNode(nullptr);
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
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
    for (EventListener* listener : m_listeners)
    {
        listener->setRegistered(false);
        listener->setSceneGraphNode(nullptr);
    }
    releaseAll(m_listeners);
    for (auto& claim : m_claims)
        releaseAll(claim.second);
    m_claims.clear();
}

void EventDispatcher::forEachListenerOf(Node* node, bool recursive, void (*apply)(EventListener*))
{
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
    return m_enabled && listener->isRegistered() && listener->isEnabled() && !listener->isPaused();
}

std::vector<EventListener*> EventDispatcher::orderedSnapshot() const
{
    std::unordered_map<const Node*, int> order;
    int next = 0;
    if (Scene* scene = Director::getInstance().getRunningScene())
        numberInDrawOrder(scene, order, next);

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
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Later registrations on the same node come first, as they would on top.
    std::reverse(graph.begin(), graph.end());
    std::stable_sort(graph.begin(), graph.end(), [&order](const EventListener* a, const EventListener* b) {
        return order.at(a->getSceneGraphNode()) > order.at(b->getSceneGraphNode());
    });
    std::vector<EventListener*> result = before;
    result.insert(result.end(), graph.begin(), graph.end());
    result.insert(result.end(), after.begin(), after.end());
    for (EventListener* listener : result)
        listener->retain();
    return result;
}

std::vector<EventListener*> EventDispatcher::getListenersInOrder() const
{
    std::vector<EventListener*> result = orderedSnapshot();
    for (EventListener* listener : result)
        listener->release();
    return result;
}

void EventDispatcher::dispatchTouchEvent(EventTouch::EventCode code, const std::vector<Touch*>& touches)
{
    if (!m_enabled || touches.empty())
        return;
    std::vector<EventListener*> listeners = orderedSnapshot();
    EventTouch event(code, touches);
    std::vector<Touch*> remaining = touches;
    dispatchOneByOne(event, listeners, remaining);
    if (!remaining.empty() && !event.isStopped())
        dispatchAllAtOnce(event, listeners, remaining);
    releaseAll(listeners);
}

void EventDispatcher::dispatchOneByOne(EventTouch& event, const std::vector<EventListener*>& listeners,
                                       std::vector<Touch*>& remaining)
{
    const EventTouch::EventCode code = event.getEventCode();
    std::vector<Touch*> swallowed;
    for (Touch* touch : remaining)
    {
        if (code == EventTouch::EventCode::Began)
        {
            std::vector<EventListener*>& claims = m_claims[touch->getID()];
            releaseAll(claims);
            for (EventListener* base : listeners)
            {
                if (base->getType() != EventListener::Type::TouchOneByOne || !canDeliver(base))
                    continue;
                auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
                event.setCurrentTarget(listener->getSceneGraphNode());
                const bool claimed = listener->onTouchBegan && listener->onTouchBegan(touch, &event);
                if (claimed)
                {
                    listener->retain();
                    m_claims[touch->getID()].push_back(listener);
                }
                // A stopped event ends here, claimed or not; a swallowing claimant hides just this touch.
                if (event.isStopped())
                    break;
                if (claimed && listener->isSwallowTouches())
                {
                    swallowed.push_back(touch);
                    break;
                }
            }
            continue;
        }
        auto it = m_claims.find(touch->getID());
        if (it == m_claims.end())
            continue;
        std::vector<EventListener*> claimants = it->second;
        for (EventListener* claimant : claimants)
            claimant->retain();
        for (EventListener* base : claimants)
        {
            if (!canDeliver(base))
                continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            event.setCurrentTarget(listener->getSceneGraphNode());
            auto& handler = code == EventTouch::EventCode::Moved   ? listener->onTouchMoved
                            : code == EventTouch::EventCode::Ended ? listener->onTouchEnded
                                                                   : listener->onTouchCancelled;
            if (handler)
                handler(touch, &event);
            if (listener->isSwallowTouches())
            {
                swallowed.push_back(touch);
                break;
            }
            if (event.isStopped())
                break;
        }
        releaseAll(claimants);
        if (code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled)
        {
            auto done = m_claims.find(touch->getID());
            if (done != m_claims.end())
            {
                releaseAll(done->second);
                m_claims.erase(done);
            }
        }
    }
    std::erase_if(remaining, [&swallowed](Touch* t) {
        return std::find(swallowed.begin(), swallowed.end(), t) != swallowed.end();
    });
}

void EventDispatcher::dispatchAllAtOnce(EventTouch& event, const std::vector<EventListener*>& listeners,
                                        const std::vector<Touch*>& touches)
{
    for (EventListener* base : listeners)
    {
        if (base->getType() != EventListener::Type::TouchAllAtOnce || !canDeliver(base))
            continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
        event.setCurrentTarget(listener->getSceneGraphNode());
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
    std::vector<EventListener*> listeners = orderedSnapshot();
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
        if (event.isStopped())
            break;
    }
    releaseAll(listeners);
}

} // namespace engine
