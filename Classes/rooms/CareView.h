#pragma once

#include "core/Screen.h"

namespace engine {
class Sprite;
}

namespace game {

class BabyAnimation;
class HUDLayer;

/// The home room: the pet in a furnished room under the room bar, furniture that sounds when tapped and a
/// drum that opens the DJ room. On the installation's first visit the pet falls into the room and the room
/// bar's hint tutorial opens; input is off for the fall. The back key returns to the title scene.
class CareView : public game::Screen<CareView>
{
public:
    bool init() override;

    /// The first visit's fall, 1 s after entry.
    void StartAnimationFirstTime(float);
    /// The end of the fall: the wing slot hidden, the pet idling.
    void IdleAnimationCare();
    /// The end of the fall: the room bar's hint tutorial.
    void AlertViewOpen();
    /// Later visits, 5 s after entry unless the drum was tapped: the host listens to the child.
    void ani_main(float);
    void ShowPetShadow();

    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
    /// The latest touch point lies strictly inside the rectangle (design units, times the screen ratios).
    bool TR(float x1, float x2, float y1, float y2) const;

    game::BabyAnimation* getPet() const { return m_pet; }
    HUDLayer* getHud() const { return m_hud; }

protected:
    void onBackKey() override;

private:
    void addFurniture();
    void placePetForTheFall();
    void placePetAtHome();
    /// The drum was tapped: the DJ room over this room.
    void openDjRoom();
    bool isOnRoomBarButton() const;
    void playFurnitureSound();

    game::BabyAnimation* m_pet = nullptr; // a child
    HUDLayer* m_hud = nullptr;            // a child
    engine::Sprite* m_drum = nullptr;     // a child; null when its image is missing
    /// The last furniture sound, stopped before the next one plays; 0 before the first.
    unsigned m_tapSoundId = 0;
};

} // namespace game
