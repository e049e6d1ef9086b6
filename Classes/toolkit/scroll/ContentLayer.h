#pragma once

#include "scene/Layer.h"
#include "toolkit/scroll/LayerTouchSwitch.h"

#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

namespace game {

/// A layer that tells a short click from a long press (held 0.5 s without a single move step of more
/// than 5 points) and hands each to a handler for subclasses to fill. Takes all touches at once and
/// follows the first of each set.
class ContentLayer : public engine::Layer
{
public:
    /// Also makes a subclass that befriends ContentLayer: ContentLayer::create<MyLayer>(). Autoreleased;
    /// nullptr when init() fails.
    template <class T = ContentLayer> static T* create()
    {
        T* layer = new T();
        if (!layer->init())
        {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    ~ContentLayer() override;

    /// Touch handling on, not pressed.
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    /// A touch released before it became a long press, without a large move step.
    virtual void onSingleClick(engine::Touch*) {}
    /// A touch held for 0.5 s; the touch is still down.
    virtual void onLongClick(engine::Touch*) {}
    virtual void onEnterAnimationDone() {}

protected:
    ContentLayer();

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

private:
    void onPressTimer(float);

    game::LayerTouchSwitch m_touches;
    engine::Touch* m_touch = nullptr; // retained: the touch of the last touch down
    bool m_pressed = false;
};

} // namespace game
