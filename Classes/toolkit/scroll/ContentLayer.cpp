/*
 * Turns the first touch of each set into a click or a long press. A touch down marks the layer
 * pressed and starts a one-shot timer; whichever comes first, a large move, the release or the
 * timer, clears the mark and so settles the outcome. Subclasses receive the result through
 * onSingleClick or onLongClick.
 */
#include "toolkit/scroll/ContentLayer.h"

#include "input/Touch.h"

namespace game {

namespace {
constexpr float kLongPressSeconds = 0.5f;
/// View points one move step may cover and still be part of a press.
constexpr float kMaximumStep = 5.0f;
} // namespace

ContentLayer::ContentLayer()
    : m_touches([this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); },
                [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); },
                [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); })
{
}

ContentLayer::~ContentLayer()
{
    engine::safeRelease(m_touch);
}

bool ContentLayer::init()
{
    if (!engine::Layer::init())
        return false;
    setTouchEnabled(true);
    m_pressed = false;
    return true;
}

void ContentLayer::setTouchEnabled(bool enabled)
{
    m_touches.setEnabled(enabled, this);
}

void ContentLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (!touches.empty())
        onTouchBegan(touches.front(), event);
}

void ContentLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (!touches.empty())
        onTouchMoved(touches.front(), event);
}

void ContentLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (!touches.empty())
        onTouchEnded(touches.front(), event);
}

bool ContentLayer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // Retained because the timer hands this touch to onLongClick later; it is held until the next
    // touch down replaces it or the layer is destroyed.
    engine::assignRetained(m_touch, touch);
    m_pressed = true;
    scheduleOnce(schedule_selector(ContentLayer::onPressTimer), kLongPressSeconds);
    return true;
}

void ContentLayer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    // Measures one step, not the whole path: a slow drag in steps of 4 points still counts as a
    // press.
    if (touch->getLocationInView().distance(touch->getPreviousLocationInView()) <= kMaximumStep)
        return;
    m_pressed = false;
    unschedule(schedule_selector(ContentLayer::onPressTimer));
}

void ContentLayer::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    unschedule(schedule_selector(ContentLayer::onPressTimer));
    // Already false after a long press or a large step, so neither ends in a click as well.
    if (m_pressed)
        onSingleClick(touch);
    m_pressed = false;
}

void ContentLayer::onPressTimer(float)
{
    // Cleared before the handler runs, so the coming release is not taken for a click.
    m_pressed = false;
    onLongClick(m_touch);
}

} // namespace game
