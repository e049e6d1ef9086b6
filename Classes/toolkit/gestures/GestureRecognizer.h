#pragma once

#include "base/Clock.h"
#include "scene/Layer.h"

#include <functional>
#include <new>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace game {

class Gesture;

/// Base of the invisible layers that turn touches into gestures. Add one as a child of the node whose area
/// it watches: on entering the scene it takes that parent's size and position, and the parent's bounding box
/// becomes the area where touches start a gesture. Its one-by-one touch listener (not swallowing) lives as
/// long as it does. Engine thread only.
class GestureRecognizer : public engine::Layer
{
public:
    using GestureCallback = std::function<void(Gesture*)>;

    ~GestureRecognizer() override;

    bool init() override;
    /// Takes the parent's content size, position and bounding box (in the parent's own parent's space).
    void onEnter() override;

    /// The recognized, began and ended callbacks: a function object, or an object and its member function.
    /// A function object takes precedence over a target pair. A target is not retained: it must outlive the
    /// recognizer (its parent does).
    void setTarget(GestureCallback callback) { m_recognized.callback = std::move(callback); }
    template <class T> void setTarget(T* target, void (T::*handler)(Gesture*))
    {
        m_recognized.setPair(target, handler);
    }
    void setTargetForBegan(GestureCallback callback) { m_began.callback = std::move(callback); }
    template <class T> void setTargetForBegan(T* target, void (T::*handler)(Gesture*))
    {
        m_began.setPair(target, handler);
    }
    void setTargetForEnded(GestureCallback callback) { m_ended.callback = std::move(callback); }
    template <class T> void setTargetForEnded(T* target, void (T::*handler)(Gesture*))
    {
        m_ended.setPair(target, handler);
    }

    /// When true, each gesture says so, and a recognized gesture stops its touch event from reaching the
    /// listeners after this one. False at first.
    virtual bool getCancelsTouchesInView() const { return m_cancelsTouchesInView; }
    virtual void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }

    /// World points (for a parent whose own parent is the scene).
    const engine::Rect& getBounds() const { return m_bounds; }
    bool isRecognizing() const { return m_recognizing; }

protected:
    GestureRecognizer() = default;

    /// A new T after its init(), autoreleased; nullptr when init() fails.
    template <class T> static T* createRecognizer()
    {
        T* recognizer = new (std::nothrow) T();
        if (recognizer == nullptr)
            return nullptr;
        if (!recognizer->init())
        {
            recognizer->release();
            return nullptr;
        }
        recognizer->autorelease();
        return recognizer;
    }

    /// The listener's handlers. Began returns whether the recognizer claims the touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event) = 0;
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event) = 0;
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event) = 0;

    void gestureRecognized(Gesture* gesture) const { m_recognized.call(gesture); }
    void gestureBegan(Gesture* gesture) const { m_began.call(gesture); }
    void gestureEnded(Gesture* gesture) const { m_ended.call(gesture); }

    /// Edges included.
    bool isPositionBetweenBounds(const engine::Vec2& point) const { return m_bounds.containsPoint(point); }
    static float distanceBetweenPoints(const engine::Vec2& a, const engine::Vec2& b) { return a.distance(b); }
    static void stopTouchesPropagation(engine::Event* event);
    /// The engine's wall clock.
    static engine::Clock::Reading getCurrentTime();
    /// Seconds from `earlier` to `later`.
    static double getTimeDifference(const engine::Clock::Reading& later, const engine::Clock::Reading& earlier);

    void setRecognizing(bool recognizing) { m_recognizing = recognizing; }

private:
    /// One of the three callbacks.
    struct Handler
    {
        using Selector = void (engine::Ref::*)(Gesture*);

        template <class T> void setPair(T* object, void (T::*handler)(Gesture*))
        {
            target = object;
            selector = static_cast<Selector>(handler);
        }
        void call(Gesture* gesture) const;

        GestureCallback callback;
        engine::Ref* target = nullptr; // not retained
        Selector selector = nullptr;
    };

    engine::Rect m_bounds;
    bool m_recognizing = false;
    bool m_cancelsTouchesInView = false;
    Handler m_recognized;
    Handler m_began;
    Handler m_ended;
    engine::EventListenerTouchOneByOne* m_listener = nullptr; // retained
};

} // namespace game
