/*
 * Scrolls a container of cells along one axis inside a window centred on the node. Touches drag
 * the container and record the last step as velocity; after release, update lets it glide to a
 * stop or eases it back inside its limits. The horizontal offset runs from minus the scroll span
 * to 0, the vertical one from 0 up to the span. reArrange lays out the cells and measures the
 * content, on which the span and the scroll bar depend. The bar is sized at touch down, follows
 * the offset in update and fades after release.
 */
#include "toolkit/scroll/VEScrollView.h"

#include "actions/FadeOut.h"
#include "base/Log.h"
#include "core/GameLog.h"
#include "input/Touch.h"
#include "render/Renderer.h"
#include "toolkit/scroll/NineSliceSprite.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Share of the remaining distance covered in each update; the elapsed time is not used.
constexpr float kEasingFactor = 0.2f;
constexpr float kArrivalDistance = 0.1f;
constexpr float kTapDistance = 10.0f;
constexpr float kMinimumBarLength = 30.0f;
constexpr float kBarInset = 6.0f;
constexpr float kBarFadeSeconds = 1.0f;
constexpr int kBarZOrder = 2;
const engine::Rect kBarCentre(5.0f, 5.0f, 1.0f, 1.0f);

void logWrongScrollType()
{
    engine::log::warn(game::kLogTag, "wrong scroll type");
}

float signOf(float value)
{
    return value < 0.0f ? -1.0f : 1.0f;
}
} // namespace

VEScrollView::VEScrollView()
    : m_touches([this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); },
                [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); },
                [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); })
{
}

VEScrollView::~VEScrollView() = default;

VEScrollView* VEScrollView::create()
{
    VEScrollView* view = new VEScrollView();
    if (!view->init())
    {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool VEScrollView::init()
{
    if (!engine::Layer::init())
        return false;
    m_scrollType = 0;
    m_touching = false;
    m_overscroll = 0.0f;
    m_scrollRatio = 0.0f;
    m_contentSize = engine::Size::ZERO;
    // The container must exist before setTouchEnabled below, which calls reArrange and walks its
    // children.
    m_container = engine::Node::create();
    addChild(m_container);
    scheduleUpdate();
    setTouchEnabled(true);
    m_cellTapTarget = nullptr;
    m_cellTapSelector = nullptr;
    return true;
}

void VEScrollView::setTouchEnabled(bool enabled)
{
    // Also gates update: while disabled, gliding, easing back and the bar's movement stand still.
    m_enabled = enabled;
    m_touches.setEnabled(enabled, this);
    reArrange();
}

void VEScrollView::addCell(engine::Node* cell)
{
    m_container->addChild(cell);
    reArrange();
}

void VEScrollView::removeCell(engine::Node* cell)
{
    m_container->removeChild(cell, true);
    reArrange();
}

void VEScrollView::removeAllCells()
{
    m_container->removeAllChildrenWithCleanup(true);
}

std::vector<engine::Node*> VEScrollView::getAllCells() const
{
    return m_container->getChildren();
}

void VEScrollView::setViewSize(const engine::Size& size)
{
    m_viewSize = size;
    setContentSize(size);
    m_container->setPositionY(0.0f);
}

engine::Vec2 VEScrollView::getContentOffset() const
{
    return m_container->getPosition();
}

void VEScrollView::setContentOffset(const engine::Vec2& offset)
{
    m_container->setPosition(offset);
    reArrange();
}

engine::Rect VEScrollView::boundingBox() const
{
    const engine::Rect window(-m_viewSize.width / 2, -m_viewSize.height / 2, m_viewSize.width, m_viewSize.height);
    return getNodeToParentTransform().apply(window);
}

engine::Node* VEScrollView::touchCheck(const engine::Vec2& worldPoint)
{
    const engine::Vec2 point = m_container->convertToNodeSpace(worldPoint);
    for (engine::Node* cell : m_container->getChildren())
    {
        if (!cell->getBoundingBox().containsPoint(point))
            continue;
        // The handler runs inside the loop, but the return right after it means the child list is
        // not walked further if the handler changed it.
        if (m_cellTapTarget != nullptr && m_cellTapSelector != nullptr)
            (m_cellTapTarget->*m_cellTapSelector)(cell);
        return cell;
    }
    return nullptr;
}

void VEScrollView::reArrange()
{
    // Both cursors start at the window's left and top edges, in container coordinates. In a
    // horizontal view 200 wide, cells of 80 and 60 are centred at -60 and 10, and x ends at 40.
    float x = -m_viewSize.width / 2;
    float y = m_viewSize.height / 2;
    for (engine::Node* cell : m_container->getChildren())
    {
        // The positions below are cell centres, so the anchor must be the middle. Only the
        // coordinate along the scroll axis is set; the other stays as the cell has it.
        cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size size = cell->getBoundingBox().size;
        if (isHorizontal())
        {
            cell->setPositionX(x + size.width / 2);
            x += size.width;
        }
        else if (isVertical())
        {
            cell->setPositionY(y - size.height / 2);
            y -= size.height;
        }
        else
            logWrongScrollType();
    }
    if (isHorizontal())
        m_contentSize = engine::Size(std::fabs(x + m_viewSize.width / 2), m_viewSize.height);
    else if (isVertical())
        m_contentSize = engine::Size(m_viewSize.width, std::fabs(y - m_viewSize.height / 2));
    else
        logWrongScrollType();
}

engine::Size VEScrollView::scrollSpan() const
{
    // Zero when the content fits. Never being negative also keeps the bounds given to std::clamp
    // in placeScrollBar in order.
    return engine::Size(std::max(0.0f, m_contentSize.width - m_viewSize.width),
                        std::max(0.0f, m_contentSize.height - m_viewSize.height));
}

void VEScrollView::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (!touches.empty())
        onTouchBegan(touches.front(), event);
}

void VEScrollView::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (!touches.empty())
        onTouchMoved(touches.front(), event);
}

void VEScrollView::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (!touches.empty())
        onTouchEnded(touches.front(), event);
}

bool VEScrollView::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // A touch that starts outside leaves m_touching false, so its later moves and release are
    // ignored.
    if (!boundingBox().containsPoint(touch->getLocation()))
        return false;
    // Touching a gliding list stops it at once.
    m_velocity = 0.0f;
    m_overscroll = 0.0f;
    m_touching = true;
    makeScrollBar();
    return true;
}

void VEScrollView::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (m_touching)
        dragBy(touch->getLocation() - touch->getPreviousLocation());
}

void VEScrollView::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    if (!m_touching)
        return;
    fadeScrollBar();
    if (m_velocity != 0.0f)
    {
        // Splits the signed drag step into direction and size, because settle counts the size down
        // towards zero.
        m_direction = signOf(m_velocity);
        m_velocity = std::fabs(m_velocity);
    }
    m_touching = false;
    // A release within 10 points of where the touch started counts as a tap on the cell there.
    if (touch->getLocation().distance(touch->getStartLocation()) < kTapDistance)
        touchCheck(touch->getLocation());
}

void VEScrollView::dragBy(const engine::Vec2& step)
{
    const engine::Size span = scrollSpan();
    engine::Vec2 offset = m_container->getPosition();
    if (isHorizontal() && m_viewSize.width > 0.0f)
    {
        // The pull past an edge is measured before this step is applied. In a window 200 wide, an
        // offset of 50 gives a factor of 0.5, so a step of 10 moves the content by 5.
        if (offset.x > 0.0f)
            m_overscroll = offset.x;
        else if (offset.x < -span.width)
            m_overscroll = -span.width - offset.x;
        // The pull weakens to nothing at half the window beyond the edge.
        const float factor = m_overscroll > 0.0f ? 1.0f - 2.0f * m_overscroll / m_viewSize.width : 1.0f;
        // The raw step is kept, not the weakened one; the last step before release becomes the
        // glide speed.
        m_velocity = step.x;
        offset.x += m_velocity * factor;
    }
    else if (isVertical() && m_viewSize.height > 0.0f)
    {
        if (offset.y < 0.0f)
            m_overscroll = -offset.y;
        else if (offset.y > span.height)
            m_overscroll = offset.y - span.height;
        const float factor = m_overscroll > 0.0f ? 1.0f - 2.0f * m_overscroll / m_viewSize.height : 1.0f;
        m_velocity = step.y;
        offset.y += m_velocity * factor;
    }
    m_container->setPosition(offset);
}

void VEScrollView::update(float)
{
    if (!m_enabled)
        return;
    // A view with neither direction at its first enabled update drops out of the update schedule,
    // so the warning is not logged every frame.
    if (!isHorizontal() && !isVertical())
    {
        logWrongScrollType();
        unscheduleUpdate();
        return;
    }
    // While a finger is down the container follows it alone; easing would pull against the drag.
    if (!m_touching)
        settle();
    // A fully faded bar needs no placing until makeScrollBar restores its opacity.
    if (m_scrollBar == nullptr || m_scrollBar->getOpacity() == 0)
        return;
    placeScrollBar();
    squashScrollBar();
}

void VEScrollView::settle()
{
    const engine::Size span = scrollSpan();
    const engine::Vec2 offset = m_container->getPosition();
    const float along = isHorizontal() ? offset.x : offset.y;
    const float low = isHorizontal() ? -span.width : 0.0f;
    const float high = isHorizontal() ? 0.0f : span.height;
    if (along > high)
    {
        easing(high);
        // Also skips the glide below, which starts from the offset read before the easing and
        // would overwrite its result.
        m_velocity = 0.0f;
    }
    else if (along < low)
    {
        easing(low);
        m_velocity = 0.0f;
    }
    if (m_velocity == 0.0f)
        return;
    // Loses one point per update: a release speed of 5 glides 4, 3, 2 and 1, 10 points in all. A
    // glide may cross a limit; the next update then eases it back.
    m_velocity = std::max(0.0f, m_velocity - 1.0f);
    const float glide = m_direction * m_velocity;
    m_container->setPosition(offset + (isHorizontal() ? engine::Vec2(glide, 0.0f) : engine::Vec2(0.0f, glide)));
}

bool VEScrollView::easing(float target)
{
    engine::Vec2 offset = m_container->getPosition();
    // A reference into offset, so writing it changes the position set below.
    float& along = isHorizontal() ? offset.x : offset.y;
    const float distance = target - along;
    const bool arrived = std::fabs(distance) < kArrivalDistance;
    // From 50 points away the distance left is 40, then 32, then 25.6. Below 0.1 it snaps to the
    // target, which the shrinking steps would otherwise only approach.
    along = arrived ? target : along + distance * kEasingFactor;
    m_container->setPosition(offset);
    return arrived;
}

void VEScrollView::placeScrollBar()
{
    const engine::Size span = scrollSpan();
    const engine::Vec2 offset = m_container->getPosition();
    if (isHorizontal())
    {
        // Clamped so that the bar stays at its end while the content is pulled further;
        // squashScrollBar shows the pull from the unclamped offset.
        const float clamped = std::clamp(offset.x, -span.width, 0.0f);
        // In the far half the bar is anchored at its far end, so that squashing shrinks it towards
        // the nearer window edge. Exactly halfway the anchor stays as it is.
        if (clamped < -span.width / 2 && m_barAnchoredAtStart)
        {
            m_barAnchoredAtStart = false;
            m_scrollBar->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        }
        else if (clamped > -span.width / 2 && !m_barAnchoredAtStart)
        {
            m_barAnchoredAtStart = true;
            m_scrollBar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        }
        // Makes up for the anchor switch, so the bar does not jump. With a view of 200, content of
        // 800 and a bar of 50, offset -600 gives -100 + 150 + 50 = 100, the right edge.
        const float end = m_barAnchoredAtStart ? 0.0f : m_barSize.width;
        m_scrollBar->setPositionX(-m_viewSize.width / 2 - clamped * m_scrollRatio + end);
        return;
    }
    const float clamped = std::clamp(offset.y, 0.0f, span.height);
    if (clamped > span.height / 2 && m_barAnchoredAtStart)
    {
        m_barAnchoredAtStart = false;
        m_scrollBar->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    }
    else if (clamped < span.height / 2 && !m_barAnchoredAtStart)
    {
        m_barAnchoredAtStart = true;
        m_scrollBar->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    }
    const float end = m_barAnchoredAtStart ? 0.0f : m_barSize.height;
    // The same as above with signs turned, since the vertical bar starts at the top and moves down
    // as the offset grows.
    m_scrollBar->setPositionY(m_viewSize.height / 2 - clamped * m_scrollRatio - end);
}

void VEScrollView::squashScrollBar()
{
    const engine::Size span = scrollSpan();
    const engine::Vec2 offset = m_container->getPosition();
    if (isHorizontal())
    {
        float scale = 1.0f;
        // The bar loses the share of the window pulled past the edge: 50 points in a window of 200
        // leave a scale of 0.75.
        if (offset.x > 0.0f)
            scale = 1.0f - offset.x / m_viewSize.width;
        else if (offset.x < -span.width)
            scale = 1.0f - std::fabs(offset.x + span.width) / m_viewSize.width;
        m_scrollBar->setScaleX(scale);
        return;
    }
    float scale = 1.0f;
    if (offset.y < 0.0f)
        scale = 1.0f - std::fabs(offset.y) / m_viewSize.height;
    else if (offset.y > span.height)
        scale = 1.0f - (offset.y - span.height) / m_viewSize.height;
    m_scrollBar->setScaleY(scale);
}

void VEScrollView::makeScrollBar()
{
    if (!isHorizontal() && !isVertical())
        return;
    const float viewLength = isHorizontal() ? m_viewSize.width : m_viewSize.height;
    const float contentLength = isHorizontal() ? m_contentSize.width : m_contentSize.height;
    // Content that fits needs no bar; testing first keeps an empty view from dividing by zero.
    if (contentLength <= viewLength)
    {
        if (m_scrollBar != nullptr)
            m_scrollBar->setVisible(false);
        return;
    }
    // The bar's share of the window equals the window's share of the content: 200 of 800 gives
    // 0.25 and a bar of 50.
    const float ratio = viewLength / contentLength;
    const float exact = std::trunc(viewLength * ratio);
    const float barLength = viewLength * ratio < kMinimumBarLength ? kMinimumBarLength : exact;
    // A bar lengthened to the minimum has less room to travel, so the ratio is lowered. A view of
    // 128 over content of 1024 gives 16, raised to 30, and 0.125 falls to about 0.111.
    m_scrollRatio = ratio - (barLength - exact) / contentLength;

    if (m_scrollBar == nullptr)
    {
        m_scrollBar = game::NineSliceSprite::create(
            isHorizontal() ? "scrollbar_horizontal.png" : "scrollbar_vertical.png", kBarCentre);
        // Without the picture the view scrolls with no bar, and the next touch down tries to load
        // it again.
        if (m_scrollBar == nullptr)
            return;
        addChild(m_scrollBar, kBarZOrder);
        if (isHorizontal())
        {
            m_scrollBar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            m_scrollBar->setPosition(-m_viewSize.width / 2, -m_viewSize.height / 2 + kBarInset);
        }
        else
        {
            m_scrollBar->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
            m_scrollBar->setPosition(m_viewSize.width / 2 - kBarInset, m_viewSize.height / 2);
        }
    }
    // Changes only the length along the scroll axis; the bar keeps its thickness.
    engine::Size size = m_scrollBar->getContentSize();
    (isHorizontal() ? size.width : size.height) = barLength;
    m_scrollBar->setContentSize(size);
    // placeScrollBar needs this unsquashed length when the bar is anchored at its far end.
    m_barSize = size;
    m_scrollBar->setVisible(true);
    if (m_scrollBar->isRunning())
    {
        // Ends a fade left from the previous touch, which would go on dimming the bar during the
        // new drag.
        m_scrollBar->stopAllActions();
        m_scrollBar->setOpacity(255);
    }
}

void VEScrollView::fadeScrollBar()
{
    if (m_scrollBar != nullptr)
        m_scrollBar->runAction(engine::FadeOut::create(kBarFadeSeconds));
}

void VEScrollView::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform)
{
    // The window is centred on the node, so its lower left corner lies half a view left of and
    // below the position.
    const engine::Vec2 corner =
        parentTransform.apply(getPosition() - engine::Vec2(m_viewSize.width / 2, m_viewSize.height / 2));
    // The clip must enclose the whole visit to cut off cells outside the window, and be popped
    // afterwards so that it does not affect nodes drawn later.
    renderer.pushClipRect(engine::Rect(corner, m_viewSize));
    engine::Layer::visit(renderer, parentTransform);
    renderer.popClipRect();
}

} // namespace game
