#pragma once

#include "base/Geometry.h"
#include "core/Meters.h"
#include "core/Screen.h"

#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class ProgressTimer;
class Ref;
class Sprite;
} // namespace engine

namespace game {

// Children of a button besides its meter (core/Meters.h has the buttons and the meter).
/// On the mini-game button only.
inline constexpr int TAG_BUTTON_ICON = 3;
inline constexpr int TAG_PERCENT_LABEL = 5;
inline constexpr int TAG_PERCENT_FRAME = 6;

// Items of the hint tutorial.
inline constexpr int TAG_HINT_PICTURE = 1001;
inline constexpr int TAG_HINT_NEXT = 1002;

/// The room bar over each room it opens: the home button, the mini-game button and six room buttons each
/// carrying a needs meter, the glow on the open room, the bedroom's lamp and the hint tutorial. It decays the
/// meters by the second, stores them and derives the need flags every frame, and switches rooms.
///
/// Its room adds it at (0, 0) and z-order 50 and owns it. A room reaches a meter only as
/// getChildByTag(TAG_BUTTON_...)->getChildByTag(TAG_METER) and reads, sets or runs a progress action on it;
/// the bar stores it on its next frame. The bar's own frame work and decay stop while a scene is pushed
/// over its room. Engine thread only.
class HUDLayer : public game::Screen<HUDLayer>
{
public:
    /// The bar built: touch listener, layout, meters from storage, current room marked, decay started.
    bool init() override;

    /// Per frame: the dress-up meter held at 100, every meter stored, labels flashed on change, the
    /// petting bonus, the need flags and the meter colours.
    void update(float dt) override;
    /// Once a second: the decay of the five falling meters, each at its period.
    void ProgressUpdate(float dt);

    /// The lamp's image; neither its visibility nor its position changes.
    void LightOn();
    void LightOff();

    /// Opens the hint tutorial on its first page.
    void Create_AlertView();
    /// A hint item was activated: the next button turns the page or closes the popup; others do nothing.
    void Alert(engine::Ref* sender);

    /// The room `LastView` names replaces the running scene.
    void ReplaceScene();

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    /// 1..7 while the hint tutorial is open (its page), 8 once closed, 0 before it opened.
    int getHintStep() const { return m_hintStep; }
    /// Seconds of decay counted since this bar was built.
    int getDecaySeconds() const { return m_decaySeconds; }
    /// Whether the point lies on one of the room buttons (mini-game, care, dress, friends, bath, bed, and the
    /// kitchen's when asked): a room leaves such touches to the bar.
    bool isOnRoomButton(engine::Vec2 point, bool withKitchen = false) const;

    // Children, owned by the node tree. The rooms test taps against the buttons, the kitchen hides the
    // home button while food is dragged, the bedroom shows the lamp and tests taps against it.
    engine::Sprite* home_button = nullptr;
    engine::Sprite* button_minigame = nullptr;
    engine::Sprite* button_care = nullptr;
    engine::Sprite* button_dress = nullptr;
    engine::Sprite* button_kitchen = nullptr;
    engine::Sprite* button_friends = nullptr;
    engine::Sprite* button_bath = nullptr;
    engine::Sprite* button_bed = nullptr;
    engine::Sprite* lamp = nullptr;

private:
    void createActor();
    void buildHomeButton();
    void clearRoomFlags();
    void buildButtons();
    engine::Sprite* buildButton(int index);
    void buildMeter(engine::Sprite* button, int tag);
    void buildGlow();
    void buildLamp();
    void popIn();
    void restoreMeters();
    void markCurrentRoom();

    void storeMeters();
    void addPettingBonus();
    void deriveNeedFlags();
    void colourMeterBacks();

    void pressMiniGame();
    void pressRoom(engine::Sprite* button, int room);
    void wobble(engine::Sprite* button);

    engine::Sprite* buttonOfTag(int tag) const;
    /// The meter inside a button (nullptr when a room removed it).
    engine::ProgressTimer* meter(int tag) const;
    engine::Node* buttonChild(int tag, int childTag) const;
    /// The current room's label or frame: show, fade in, wait, fade out, hide, a second each.
    void flash(engine::Node* node) const;
    /// A changed meter's label or frame: at full opacity at once, fading out from a second on.
    void reflash(engine::Node* node) const;

    engine::Vec2 m_touchStart;
    engine::Sprite* m_glow = nullptr;
    int m_decaySeconds = 0;
    engine::MenuItemImage* m_hintPicture = nullptr;
    engine::MenuItemImage* m_hintNext = nullptr;
    engine::MenuItemImage* m_hintBackground = nullptr;
    engine::Label* m_hintLabel = nullptr;
    int m_hintStep = 0;
    engine::Menu* m_hintMenu = nullptr;
};

} // namespace game
