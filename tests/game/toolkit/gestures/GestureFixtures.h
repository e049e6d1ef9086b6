#pragma once

#include "Harness.h"
#include "SceneFixtures.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "toolkit/gestures/Gesture.h"
#include "toolkit/gestures/GestureRecognizer.h"
#include "toolkit/gestures/PanGesture.h"
#include "toolkit/gestures/PinchGesture.h"
#include "toolkit/gestures/SwipeGesture.h"

#include <functional>
#include <vector>

namespace gesturetest {

/// What a callback was told.
struct Seen
{
    engine::Vec2 location;
    engine::Vec2 delta;
    int kind = 0; // the swipe's direction or the pinch's type
    bool cancels = false;
};

inline game::GestureRecognizer::GestureCallback recordInto(std::vector<Seen>& seen)
{
    return [&seen](game::Gesture* gesture) {
        Seen entry;
        entry.location = gesture->getLocation();
        entry.cancels = gesture->getCancelsTouchesInView();
        if (const auto* pan = dynamic_cast<const game::PanGesture*>(gesture))
            entry.delta = pan->getDelta();
        if (const auto* swipe = dynamic_cast<const game::SwipeGesture*>(gesture))
            entry.kind = swipe->getDirection();
        if (const auto* pinch = dynamic_cast<const game::PinchGesture*>(gesture))
            entry.kind = pinch->getType();
        seen.push_back(entry);
    };
}

/// The area a recognizer watches: a node of 400 × 400 points at (100, 100) in an empty running scene, so
/// that its box in the scene is its box in the world.
class GestureStage
{
public:
    static constexpr float kLeft = 100.0f;
    static constexpr float kBottom = 100.0f;
    static constexpr float kSize = 400.0f;

    explicit GestureStage(testsupport::Harness& harness) : m_harness(harness)
    {
        engine::Scene* scene = scenetest::runEmptyScene(harness);
        m_area = engine::Node::create();
        m_area->setContentSize(engine::Size(kSize, kSize));
        m_area->setPosition(kLeft, kBottom);
        scene->addChild(m_area);
    }

    /// The recognizer joins the area and the scene runs a frame.
    template <class R> R* add(R* recognizer)
    {
        m_area->addChild(recognizer);
        m_harness.frames(1);
        return recognizer;
    }

    engine::Node* area() const { return m_area; }

    /// Counts the touch ends that reach a listener after every scene-graph listener.
    int* countLaterEnds()
    {
        engine::EventListenerTouchOneByOne* later = engine::EventListenerTouchOneByOne::create();
        later->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        later->onTouchEnded = [this](engine::Touch*, engine::Event*) { ++m_laterEnds; };
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(later, 1);
        return &m_laterEnds;
    }

private:
    testsupport::Harness& m_harness;
    engine::Node* m_area = nullptr;
    int m_laterEnds = 0;
};

} // namespace gesturetest
