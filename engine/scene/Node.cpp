/*
 * Implements the scene tree: parent and child links, transforms, lifecycle calls and drawing
 * order. Entering and leaving spread from a node to its children and switch its timers, actions
 * and event listeners on and off, all of which are held by the Director's managers and keyed by
 * the node. Children are sorted lazily by z-order and then arrival, and visit walks that order
 * while passing the accumulated transform down. Anything registered before a node is running
 * starts paused and is released by onEnter.
 */
#include "scene/Node.h"

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// One counter serves all nodes, so later arrivals get higher numbers under any parent and ties in
// z-order can be broken.
std::uint64_t nextOrderOfArrival()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler()
{
    return Director::getInstance().getScheduler();
}

ActionManager& actionManager()
{
    return Director::getInstance().getActionManager();
}
} // namespace

Node::Node() = default;

Node* Node::create()
{
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

Node::~Node()
{
    // Children may be held elsewhere and outlive this node, so their back pointers are cleared
    // before they are released.
    for (Node* child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
    m_userObject.reset();
    // Checked first because getInstance would create a director during shutdown. The managers are
    // keyed by this address, so their entries must go before the memory does.
    if (Director::hasInstance())
    {
        Director& director = Director::getInstance();
        director.getActionManager().removeAllActionsFromTarget(this);
        director.getScheduler().forgetTarget(this);
        director.getEventDispatcher().removeEventListenersForTarget(this);
    }
}

bool Node::init()
{
    return true;
}

void Node::addChild(Node* child)
{
    // The child's stored z-order is kept. Null has to be tested here, since canAdopt only runs in
    // the final overload.
    addChild(child, child != nullptr ? child->m_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child != nullptr ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!canAdopt(child))
        return;
    child->m_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!canAdopt(child))
        return;
    child->m_name = name;
    insertChild(child, localZOrder);
}

bool Node::canAdopt(const Node* child)
{
    if (child == nullptr)
    {
        log::warn("scene", "addChild: null child ignored");
        return false;
    }
    if (child->m_parent != nullptr)
    {
        log::warn("scene", "addChild: child already has a parent");
        return false;
    }
    return true;
}

// Parent, order and list are all set before the enter calls, so the child's onEnter sees a
// complete tree. Under a node that isn't running, the child waits for this node's own onEnter.
void Node::insertChild(Node* child, int localZOrder)
{
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = nextOrderOfArrival();
    m_children.pushBack(child);
    m_childrenDirty = true;
    if (m_running)
    {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only; with duplicate tags the first in the current list order is
    // returned.
    for (Node* child : m_children)
    {
        if (child->m_tag == tag)
            return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : m_children)
    {
        if (child->m_name == name)
            return child;
    }
    return nullptr;
}

// Returns the live list, not a copy. Callers whose loop may add or remove children need to copy it
// first, as the lifecycle methods do.
const std::vector<Node*>& Node::getChildren() const
{
    sortAllChildren();
    return m_children.items();
}

void Node::sortAllChildren() const
{
    if (!m_childrenDirty)
        return;
    // Children with z 0, 0, -1 that arrived in that order end up as third, first, second.
    m_children.stableSort([](const Node* a, const Node* b) {
        return a->m_localZOrder != b->m_localZOrder ? a->m_localZOrder < b->m_localZOrder
                                                    : a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenDirty = false;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (child == nullptr || child->m_parent != this)
        return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Exit calls come first, while the child still has its parent and its timers. Erasing comes
    // last because it may release the final reference to the child.
    if (m_running)
    {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and timers, so it can be added again and carry
    // on.
    if (cleanup)
        child->cleanup();
    child->m_parent = nullptr;
    m_children.eraseObject(child);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // The list is read afresh on each pass, so children that an exit call adds or removes don't
    // upset the loop.
    while (!m_children.empty())
        detachChild(m_children.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent != nullptr)
        m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (child == nullptr || child->m_parent != this)
        return;
    child->m_localZOrder = localZOrder;
    // A fresh arrival number puts the child after siblings with the same z-order, even when its
    // own z-order hasn't changed.
    child->m_orderOfArrival = nextOrderOfArrival();
    m_childrenDirty = true;
}

Scene* Node::getScene() const
{
    const Node* node = this;
    while (node->m_parent != nullptr)
        node = node->m_parent;
    // Null when the topmost ancestor isn't a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::setPosition(const Vec2& position)
{
    m_position = position;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    m_anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(const Size& size)
{
    m_contentSize = size;
}

void Node::setScale(float scale)
{
    m_scaleX = scale;
    m_scaleY = scale;
}

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX)
{
    m_scaleX = scaleX;
}

void Node::setScaleY(float scaleY)
{
    m_scaleY = scaleY;
}

void Node::setRotation(float degrees)
{
    m_rotation.z = degrees;
}

void Node::setRotation3D(const Rotation3D& degrees)
{
    m_rotation = degrees;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchorPointForPosition = ignore;
}

// The rightmost step applies first: the anchor moves to the origin, then scaling, rotation and the
// move to the position follow. A 100 × 100 node with anchor (0.5, 0.5), scale 2 and position (200,
// 200) takes its corner (0, 0) to (-50, -50), then (-100, -100), then (100, 100).
AffineTransform Node::getNodeToParentTransform() const
{
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = m_position;
    // Adding the anchor back makes the position refer to the bottom-left corner of the unscaled
    // node, while scale and rotation still pivot on the anchor.
    if (m_ignoreAnchorPointForPosition)
        origin += anchor;
    return AffineTransform::translation(origin.x, origin.y)
        .concat(AffineTransform::rotation(degreesToRadians(-m_rotation.z)))
        .concat(AffineTransform::scaling(m_scaleX, m_scaleY))
        .concat(AffineTransform::translation(-anchor.x, -anchor.y));
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so it applies after everything below it. Nothing is cached,
    // so the cost grows with depth.
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Measured from the anchor instead of the corner: in a 100 × 100 node anchored at its centre,
    // local (50, 50) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const
{
    // In the parent's coordinates, from this node's content size alone; children aren't included.
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

void Node::setLocalZOrder(int localZOrder)
{
    // The parent has to do it so that its list is marked for sorting. A detached node just stores
    // the value, and insertChild gives it an arrival number later.
    if (m_parent != nullptr)
        m_parent->reorderChild(this, localZOrder);
    else
        m_localZOrder = localZOrder;
}

std::uint8_t Node::getDisplayedOpacity() const
{
    // The parent's cascade flag decides, not this node's own, and the recursion stops at the first
    // parent without it. Opacity 128 under a displayed 128 gives 128 * 128 / 255 = 64, while 255
    // leaves the value unchanged.
    if (m_parent != nullptr && m_parent->m_cascadeOpacity)
        return static_cast<std::uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
    return m_opacity;
}

Color3B Node::getDisplayedColor() const
{
    if (m_parent != nullptr && m_parent->m_cascadeColor)
    {
        // Same rule per channel, with its own flag: 200 under 100 gives 78, rounded down.
        const Color3B p = m_parent->getDisplayedColor();
        return {static_cast<std::uint8_t>(m_color.r * p.r / 255), static_cast<std::uint8_t>(m_color.g * p.g / 255),
                static_cast<std::uint8_t>(m_color.b * p.b / 255)};
    }
    return m_color;
}

void Node::onEnter()
{
    {
        // Children are entered over a copy that holds them: an onEnter may add or remove siblings.
        const RefVector<Node> children(getChildren());
        for (Node* child : children)
        {
            // Skips a child that an earlier sibling's onEnter has removed or moved to another
            // parent.
            if (child->m_parent == this)
                child->onEnter();
        }
    }
    // Set once the children have entered. Timers and actions this node added earlier were
    // registered as paused, and resume now starts them.
    m_running = true;
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    const std::vector<Node*> children = getChildren();
    for (Node* child : children)
    {
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart()
{
    const std::vector<Node*> children = getChildren();
    for (Node* child : children)
    {
        if (child->m_parent == this)
            child->onExitTransitionDidStart();
    }
}

void Node::onExit()
{
    // The reverse of onEnter: this node stops first, then its children, so its own callbacks are
    // paused while they leave.
    pause();
    m_running = false;
    const RefVector<Node> children(getChildren());
    for (Node* child : children)
    {
        if (child->m_parent == this)
            child->onExit();
    }
}

// Drops actions and timers for the whole subtree, for good, unlike pause. Event listeners aren't
// touched here; they are removed in the destructor.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    const std::vector<Node*> children = getChildren();
    for (Node* child : children)
        child->cleanup();
}

void Node::pause()
{
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    Director::getInstance().getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    Director::getInstance().getEventDispatcher().resumeEventListenersForTarget(this);
}

Action* Node::runAction(Action* action)
{
    if (action == nullptr)
    {
        log::warn("scene", "runAction: null action ignored");
        return nullptr;
    }
    // Starts paused when the node isn't running or its target was paused by hand, so that a paused
    // node doesn't begin to move.
    actionManager().addAction(action, this, !m_running || scheduler().isTargetPaused(this));
    return action;
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    actionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

std::size_t Node::getNumberOfRunningActionsByTag(int tag) const
{
    return actionManager().getNumberOfRunningActionsByTag(this, tag);
}

void Node::update(float) {}

void Node::scheduleUpdateWithPriority(int priority)
{
    // The callback holds a plain pointer to this node, so it relies on the destructor making the
    // scheduler forget the target.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, !m_running);
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(SEL_SCHEDULE selector)
{
    schedule(selector, 0.0f, kRepeatForever, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval)
{
    schedule(selector, interval, kRepeatForever, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay)
{
    // The selector is a member pointer of Ref, so it is called through a Ref pointer. The timer is
    // keyed by selector and target, and unschedule and isScheduled must build the same key to find
    // it.
    Ref* self = this;
    scheduler().schedule([self, selector](float dt) { (self->*selector)(dt); }, this, TimerKey{selector, {}}, interval,
                         repeat, delay, !m_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay)
{
    // A one-shot timer has no repeats, so the wait goes into the delay and the interval stays 0.
    schedule(selector, 0.0f, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector)
{
    scheduler().unschedule(TimerKey{selector, {}}, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const
{
    return scheduler().isScheduled(TimerKey{selector, {}}, this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    schedule(callback, 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    // Callback timers are identified by their string, because a std::function can't be compared;
    // the caller needs that string to stop the timer.
    scheduler().schedule(callback, this, TimerKey{nullptr, key}, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(TimerKey{nullptr, key}, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler().isScheduled(TimerKey{nullptr, key}, this);
}

void Node::unscheduleAllCallbacks()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // Hides the whole subtree, since children are only reached through this visit.
    if (!m_visible)
        return;
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    sortAllChildren();
    // Copy: drawing never changes the tree, but a child's visit must not see a reallocated vector.
    const std::vector<Node*> children = m_children.items();
    std::size_t i = 0;
    // Relies on the sort above: negative z-orders come first and are drawn behind this node. With
    // children at -1, 0 and 2 the order is -1, the node itself, 0, 2, and the shared index lets
    // the second loop continue where the first stopped.
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i)
        children[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, transform);
}

// A plain node draws nothing; subclasses override this and receive the full transform, already
// combined with their ancestors'.
void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
