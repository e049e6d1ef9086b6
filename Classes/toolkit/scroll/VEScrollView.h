#pragma once

#include "scene/Layer.h"
#include "toolkit/scroll/LayerTouchSwitch.h"

#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

namespace game {

class NineSliceSprite;

/// A row or column of cells in a clipped window that the child drags, with rubber-band edges, a glide after
/// release, a spring back into range, a scroll bar that shows while dragging and fades after, and a callback
/// for a tap on a cell. The window of the view size is centred on the view's position. Set the scroll type
/// and the view size before adding cells. Takes all touches at once and follows the first of each set.
class VEScrollView : public engine::Layer
{
public:
    static constexpr int kScrollHorizontal = 1;
    static constexpr int kScrollVertical = 2;

    /// Autoreleased; nullptr when init() fails.
    static VEScrollView* create();
    ~VEScrollView() override;

    /// Scroll type 0 (set one before adding cells), an empty container, the per-frame update, touches on.
    bool init() override;

    /// kScrollHorizontal or kScrollVertical; anything else logs "wrong scroll type" and moves nothing, and
    /// the per-frame update then stops for good.
    void setScrollType(int type) { m_scrollType = type; }
    int getScrollType() const { return m_scrollType; }
    /// Touches and the per-frame update on or off; lays the cells out again.
    void setTouchEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    /// Retains the cell; lays the cells out again.
    void addCell(engine::Node* cell);
    /// With clean-up; lays the cells out again.
    void removeCell(engine::Node* cell);
    /// Without laying out again.
    void removeAllCells();
    /// The cells in their order.
    std::vector<engine::Node*> getAllCells() const;

    /// The visible window (points); the container's y goes back to 0.
    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return m_viewSize; }
    /// The cells' extent, computed by reArrange().
    const engine::Size& getScrollContentSize() const { return m_contentSize; }
    /// The container's position: 0 at the start, negative x or positive y further on.
    engine::Vec2 getContentOffset() const;
    void setContentOffset(const engine::Vec2& offset);
    /// Null until a drag first needs one.
    game::NineSliceSprite* getScrollBar() const { return m_scrollBar; }

    /// The object and member told of a tapped cell. The target is not retained: it must outlive the view.
    template <class T> void setCellTapTarget(T* target, void (T::*handler)(engine::Node*))
    {
        m_cellTapTarget = target;
        m_cellTapSelector = static_cast<CellTapSelector>(handler);
    }

    /// The first cell (in order) whose box contains the world point, after telling the tap target of it;
    /// nullptr when none does.
    engine::Node* touchCheck(const engine::Vec2& worldPoint);

    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    /// The view's window (−w/2, −h/2, w, h) in the parent's space.
    virtual engine::Rect boundingBox() const;
    /// Lays the cells out one after the other from the window's start and measures the content.
    virtual void reArrange();
    /// Shows a bar as long as the window's share of the content, or hides it when the content fits.
    virtual void makeScrollBar();

    void update(float dt) override;
    /// Clips itself and its children to the window.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;
    std::string getDescription() const override { return "VEScrollView"; }

protected:
    VEScrollView();

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

private:
    using CellTapSelector = void (engine::Ref::*)(engine::Node*);

    bool isHorizontal() const { return m_scrollType == kScrollHorizontal; }
    bool isVertical() const { return m_scrollType == kScrollVertical; }
    /// How far the container can move from 0 along each axis, 0 when the content fits.
    engine::Size scrollSpan() const;
    void dragBy(const engine::Vec2& step);
    void settle();
    void placeScrollBar();
    void squashScrollBar();
    void fadeScrollBar();
    /// Moves the container's coordinate along the axis a fifth of the way to the target; true on arrival.
    bool easing(float target);

    int m_scrollType = 0;
    engine::Node* m_container = nullptr; // a child
    engine::Size m_viewSize;
    engine::Size m_contentSize;
    bool m_touching = false;
    bool m_enabled = false;
    /// Points per frame: the last drag step, then the glide speed.
    float m_velocity = 0.0f;
    /// +1 or −1.
    float m_direction = 1.0f;
    float m_overscroll = 0.0f;
    game::NineSliceSprite* m_scrollBar = nullptr; // a child
    /// Bar travel per point of content offset.
    float m_scrollRatio = 0.0f;
    engine::Size m_barSize;
    /// Which end of the bar is anchored: true the start end.
    bool m_barAnchoredAtStart = true;
    engine::Ref* m_cellTapTarget = nullptr; // not retained
    CellTapSelector m_cellTapSelector = nullptr;
    game::LayerTouchSwitch m_touches;
};

} // namespace game
