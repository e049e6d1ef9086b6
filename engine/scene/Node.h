#pragma once

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "scene/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;

constexpr int kInvalidTag = -1;

/// Rotation about the x, y and z axes in degrees; only z (the 2D rotation) changes the drawing.
struct Rotation3D
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

/// A scene-graph node. Retains its children. Its timers, updates, actions and listeners run only while it is
/// in the running scene (and not paused) and die with it. Transform: translate(position) · rotate(−rotation)
/// · scale · translate(−anchor × content size).
class Node : public Ref
{
public:
    static Node* create();
    ~Node() override;

    virtual bool init();

    // Hierarchy. addChild retains the child and enters it at once when this node is running.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Among this node's own children only.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Sorted by local z-order, ties by the order they were added.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    /// The scene this node is in, or nullptr.
    Scene* getScene() const;

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    /// Fractions of the content size, 0..1.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale; meaningful as "the" scale only when x and y are equal.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// Degrees clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation.z; }
    void setRotation3D(const Rotation3D& degrees);
    const Rotation3D& getRotation3D() const { return m_rotation; }
    /// Scenes and layers: the position is the bottom-left corner, scale and rotation stay about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The content rectangle under the node-to-parent transform, in the parent's space.
    virtual Rect getBoundingBox() const;

    // Order, identity, visibility.
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return m_localZOrder; }
    void setGlobalZOrder(float globalZOrder) { m_globalZOrder = globalZOrder; }
    float getGlobalZOrder() const { return m_globalZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    /// Retains the object.
    void setUserObject(Ref* object) { m_userObject.reset(object); }
    Ref* getUserObject() const { return m_userObject.get(); }
    std::uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

    // Opacity (0..255) and colour. A node shows its own value times its parent's displayed value only when
    // the parent cascades.
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // Lifecycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops actions and timers of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return m_running; }
    /// Pauses this node's timers, update, actions and listeners (not its children's).
    void pause();
    void resume();

    // Actions.
    /// Retains the action (through the action manager) while it runs. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    /// Actions still running; "busy" means > 0.
    std::size_t getNumberOfRunningActions() const;
    std::size_t getNumberOfRunningActionsByTag(int tag) const;

    // Scheduling.
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    /// Member-function timers. interval and delay in seconds.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    /// Callback timers named by key.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Drawing.
    /// Draws this node and its children in draw order: negative z-order children, this node, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws this node's own content with its world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);
    /// Sorts children if needed; visiting and dispatch call it.
    void sortAllChildren() const;

    /// The class name shown in dumps and traces.
    virtual std::string getDescription() const { return "Node"; }

protected:
    Node();

    /// False, with one log line, for a null child or one that already has a parent.
    static bool canAdopt(const Node* child);
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

    Node* m_parent = nullptr;
    mutable RefVector<Node> m_children;
    mutable bool m_childrenDirty = false;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Rotation3D m_rotation;
    bool m_ignoreAnchorPointForPosition = false;

    int m_localZOrder = 0;
    float m_globalZOrder = 0.0f;
    std::uint64_t m_orderOfArrival = 0;
    int m_tag = kInvalidTag;
    std::string m_name;
    bool m_visible = true;
    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;

    std::uint8_t m_opacity = 255;
    Color3B m_color = Color3B::WHITE;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    bool m_running = false;
};

} // namespace engine
