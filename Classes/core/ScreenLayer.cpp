/*
 * Carries what screens share: the entry steps, the touch and back-key listeners, and a lock on
 * input. init() runs beginEntry() and then finishEntry(); a screen with its own init() builds its
 * content between them. Touches are converted to a layer point and passed to the handlers, while
 * the back key works once a delayed timer has enabled its listener. Switching input off can affect
 * the whole game, so each layer records whether it holds that lock, and onExit() lifts it when the
 * last holder leaves.
 */
#include "core/ScreenLayer.h"

#include "base/Log.h"
#include "core/ClassName.h"
#include "core/GameGlobals.h"
#include "core/GameLog.h"
#include "core/GoogleAnalytics.h"
#include "core/demoClass.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "platform/AudioEngine.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <functional>

using engine::Director;

namespace game {

namespace {
constexpr float kSqueezedScaleY = 0.8f;

// Visits a node before its children and also descends below screen layers, so nested ones are
// found. The visitor must not add or remove children, since their list is being walked.
void forEachScreenLayer(engine::Node* node, const std::function<void(ScreenLayer*)>& visit)
{
    if (auto* layer = dynamic_cast<ScreenLayer*>(node))
        visit(layer);
    for (engine::Node* child : node->getChildren())
        forEachScreenLayer(child, visit);
}

/// Every screen layer of every scene on the stack, the incoming one of a pending change included.
void forEachScreenLayerOnStack(const std::function<void(ScreenLayer*)>& visit)
{
    for (engine::Scene* scene : Director::getInstance().getSceneStack())
        forEachScreenLayer(scene, visit);
}
} // namespace

ScreenLayer::~ScreenLayer()
{
    // Gives back the references that assignRetained() took when the listeners were stored.
    engine::safeRelease(m_touchListener);
    engine::safeRelease(m_keyListener);
}

bool ScreenLayer::init()
{
    if (!beginEntry())
        return false;
    finishEntry();
    return true;
}

bool ScreenLayer::beginEntry()
{
    if (!engine::Layer::init())
        return false;
    sendScreenView();
    hidePromotion();
    return true;
}

void ScreenLayer::finishEntry(float startVocalDelay, float keyBackDelay)
{
    applySqueeze();
    scheduleOnce(schedule_selector(ScreenLayer::Start_Vocal), startVocalDelay);
    // A listener from createKeyListener() starts disabled and waits for this timer; without one,
    // the timer creates it.
    scheduleOnce(schedule_selector(ScreenLayer::EnabledKeyBack), keyBackDelay);
    addTouchListener();
}

void ScreenLayer::sendScreenView() const
{
    GoogleAnalytics::sendScreen("Tovili : " + getDescription());
}

void ScreenLayer::hidePromotion() const
{
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();
}

void ScreenLayer::applySqueeze()
{
    if (isIphone5)
        setScaleY(kSqueezedScaleY);
}

void ScreenLayer::addTouchListener()
{
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        // The point is stored before the handler runs, so a handler can rely on m_touchPoint
        // belonging to the current event.
        m_touchPoint = toLayerPoint(touch);
        // The result decides whether this listener claims the touch; after false, no move or end
        // follows for it.
        return onTouchesBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        m_touchPoint = toLayerPoint(touch);
        onTouchesMoved(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        m_touchPoint = toLayerPoint(touch);
        onTouchesEnded(touch, event);
    };
    // Holding a reference of its own lets the layer switch the listener on and off later.
    engine::assignRetained(m_touchListener, listener);
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void ScreenLayer::createKeyListener()
{
    addKeyListener(false);
}

void ScreenLayer::addKeyListener(bool enabled)
{
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    listener->setEnabled(enabled);
    engine::assignRetained(m_keyListener, listener);
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

engine::Vec2 ScreenLayer::toLayerPoint(const engine::Touch* touch) const
{
    // Converting through the node's transform also undoes the squeezed y scale, so handlers work
    // in the unsqueezed layout.
    return convertToNodeSpace(Director::getInstance().convertToGL(touch->getLocationInView()));
}

std::string ScreenLayer::getDescription() const
{
    // Uses the dynamic type, so a CareView reports "CareView". Inside this class's constructor or
    // destructor it would name ScreenLayer instead.
    return game::classNameOf(*this);
}

void ScreenLayer::Touch_Enable(float)
{
    // In this mode only the layer's own touch listener is switched; the back key and other layers
    // are unaffected, and no lock is recorded.
    if (m_inputSwitch == InputSwitch::OwnTouchListener)
    {
        if (m_touchListener != nullptr)
            m_touchListener->setEnabled(true);
        return;
    }
    Director::getInstance().getEventDispatcher().setEnabled(true);
    // The switch is global: whoever switched it off no longer holds it.
    m_holdsInputLock = false;
    // This layer's flag is cleared separately above because the layer may not be in a scene on the
    // stack.
    forEachScreenLayerOnStack([](ScreenLayer* layer) { layer->m_holdsInputLock = false; });
}

void ScreenLayer::Touch_Disable()
{
    if (m_inputSwitch == InputSwitch::OwnTouchListener)
    {
        if (m_touchListener != nullptr)
            m_touchListener->setEnabled(false);
        return;
    }
    Director::getInstance().getEventDispatcher().setEnabled(false);
    m_holdsInputLock = true;
}

// Switches input off for a while. A second call restarts the wait: lockInput(2), then lockInput(2)
// one second later, switches input on three seconds after the first call.
void ScreenLayer::lockInput(float seconds)
{
    Touch_Disable();
    unschedule(schedule_selector(ScreenLayer::Touch_Enable));
    scheduleOnce(schedule_selector(ScreenLayer::Touch_Enable), seconds);
}

// Tells whether no other layer on the stack holds the lock; this layer's own flag is not
// considered.
bool ScreenLayer::isLastLockHolder() const
{
    bool othersHold = false;
    forEachScreenLayerOnStack([this, &othersHold](ScreenLayer* layer) {
        othersHold = othersHold || (layer != this && layer->m_holdsInputLock);
    });
    return !othersHold;
}

void ScreenLayer::onExit()
{
    engine::Layer::onExit();
    if (!m_holdsInputLock)
        return;
    // Its Touch_Enable timer or action cannot run any more while the layer is off stage.
    const bool last = isLastLockHolder();
    m_holdsInputLock = false;
    // Another layer still needs input off, so switching it on is left to that layer.
    if (!last)
        return;
    Director::getInstance().getEventDispatcher().setEnabled(true);
    engine::log::info(kLogTag, getDescription() + " left with input off: input on again");
}

void ScreenLayer::Tap_Sound()
{
    engine::AudioEngine::getInstance().playEffect(m_tapSoundFile, false, 1.0f, 0.0f, 1.0f);
}

// Does nothing by default, although finishEntry() schedules it for every screen that calls it.
void ScreenLayer::Start_Vocal(float) {}

void ScreenLayer::EnabledKeyBack(float)
{
    // Reuses the stored listener, so enabling repeatedly does not register a second one that would
    // handle each key twice.
    if (m_keyListener != nullptr)
    {
        m_keyListener->setEnabled(true);
        return;
    }
    addKeyListener(true);
}

void ScreenLayer::DisabledKeyBack()
{
    // The listener is kept for EnabledKeyBack(). A pending entry timer is not cancelled and will
    // enable the key again when it fires.
    if (m_keyListener != nullptr)
        m_keyListener->setEnabled(false);
}

void ScreenLayer::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*)
{
    // Other keys are ignored here; the reaction to the back key belongs in onBackKey().
    if (code == engine::EventKeyboard::KeyCode::KEY_BACK)
        onBackKey();
}

bool ScreenLayer::onTouchesBegan(engine::Touch*, engine::Event*)
{
    // Claims each touch by default, so the moved and ended handlers are called for it.
    return true;
}

void ScreenLayer::onTouchesMoved(engine::Touch*, engine::Event*) {}

void ScreenLayer::onTouchesEnded(engine::Touch*, engine::Event*) {}

} // namespace game
