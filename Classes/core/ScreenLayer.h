#pragma once

#include "input/EventKeyboard.h"
#include "scene/Layer.h"

#include <string>

namespace engine {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace game {

/// Base of every screen (derive through Screen<T>, which adds create() and createScene()): the shared
/// input lock, click sound, entry voice, back key and touch handlers, and the steps of a screen's entry.
///
/// A screen's init() runs, as a rule: beginEntry() (layer init, screen view "Tovili : <class>", host
/// promotion hidden), its own content, then finishEntry() (y scale 0.8 when isIphone5, Start_Vocal and
/// EnabledKeyBack once after 1.0 s each, the one-by-one touch listener). A screen that orders or skips
/// steps calls the single steps instead. Engine thread only.
class ScreenLayer : public engine::Layer
{
public:
    /// What Touch_Enable and Touch_Disable switch.
    enum class InputSwitch
    {
        /// The engine's whole event dispatcher: every listener of every node, the back key included.
        Dispatcher,
        /// Only this layer's touch listener (the loading scene, the pet).
        OwnTouchListener,
    };

    ~ScreenLayer() override;

    /// The standard entry of a screen without content.
    bool init() override;
    /// A layer that leaves its scene with input switched off by its own Touch_Disable switches input back
    /// on, unless another layer of the scene stack holds a lock too: a lock never outlives its scene.
    void onExit() override;
    /// The C++ class name of the screen ("CareView").
    std::string getDescription() const override;

    /// Input on again; in the dispatcher form this also ends every other layer's lock.
    void Touch_Enable(float = 0.0f);
    /// Input off until a Touch_Enable.
    void Touch_Disable();
    /// An input lock: Touch_Disable() now, any pending Touch_Enable timer cancelled, Touch_Enable once
    /// after `seconds`.
    void lockInput(float seconds);
    /// Plays the screen's click once ("Other button.mp3" unless setTapSoundFile chose another).
    void Tap_Sound();
    /// The entry voice, run once from finishEntry(); plays nothing unless the screen overrides it.
    virtual void Start_Vocal(float);
    /// The back key on: switches on the keyboard listener createKeyListener() made, or makes and adds
    /// one bound to onKeyReleased.
    virtual void EnabledKeyBack(float = 0.0f);
    /// The back key off (only a listener this layer made).
    void DisabledKeyBack();
    /// Key code 6, the device back key, runs onBackKey(); every other code is ignored.
    virtual void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    /// The touch listener's handlers. The touch point is already stored in layer space when they run.
    /// Began returns true (the layer claims the touch, without swallowing it).
    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    /// The current touch in this layer's space, rewritten before each touch handler.
    engine::Vec2 getTouchPoint() const { return m_touchPoint; }
    /// This layer switched input off and no Touch_Enable has run since.
    bool holdsInputLock() const { return m_holdsInputLock; }

protected:
    ScreenLayer() = default;

    /// The head of an entry: the layer's own init, sendScreenView(), hidePromotion(). False when the
    /// layer's init fails.
    bool beginEntry();
    /// The tail of an entry: applySqueeze(), Start_Vocal and EnabledKeyBack once after their delays (seconds),
    /// addTouchListener().
    void finishEntry(float startVocalDelay = 1.0f, float keyBackDelay = 1.0f);

    /// The analytics screen view "Tovili : " followed by the class name.
    void sendScreenView() const;
    /// No home-screen promotion popup, no "more" button.
    void hidePromotion() const;
    /// Y scale 0.8 when isIphone5.
    void applySqueeze();
    /// The one-by-one touch listener bound to the three handlers, with scene-graph priority.
    void addTouchListener();
    /// The keyboard listener made at once and switched off (the loading scene's form); EnabledKeyBack
    /// switches it on.
    void createKeyListener();

    /// What the back key does; nothing unless the screen overrides it.
    virtual void onBackKey() {}

    void setInputSwitch(InputSwitch inputSwitch) { m_inputSwitch = inputSwitch; }
    /// The listener addTouchListener() made (nullptr before), for a screen that binds more of it.
    engine::EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener; }
    void setTapSoundFile(const std::string& file) { m_tapSoundFile = file; }
    /// A touch's location (view coordinates → GL → this layer's node space).
    engine::Vec2 toLayerPoint(const engine::Touch* touch) const;

private:
    void addKeyListener(bool enabled);
    /// Nobody but this layer holds the dispatcher lock: input can go back on.
    bool isLastLockHolder() const;

    engine::Vec2 m_touchPoint;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr; // retained
    engine::EventListenerKeyboard* m_keyListener = nullptr;        // retained
    InputSwitch m_inputSwitch = InputSwitch::Dispatcher;
    std::string m_tapSoundFile = "Other button.mp3";
    bool m_holdsInputLock = false;
};

} // namespace game
