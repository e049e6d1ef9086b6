#pragma once

#include "base/Geometry.h"
#include "core/Screen.h"

#include <string>

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

namespace game {

class BabyAnimation;
class HUDLayer;
class SkeletonAnimation;

/// The toilet room: by the pet's toilet mood it uses the potty or the toilet while the room bar's toilet
/// meter fills, then returns, the toilet flushes and the pet listens again. The door can be dragged (it
/// springs back open), the flush and the pet on the toilet tapped, the room tapped for sounds. No scene opens
/// it. The back key returns to the title scene.
class ToiletView : public Screen<ToiletView>
{
public:
    ~ToiletView() override;

    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    bool TR(float xmin, float xmax, float ymin, float ymax) const;

    // Steps of the two sequences.
    void Toilet_Done();
    void PottyShowBackCharacter();
    void PottyHideBackCharacter();
    void PottyDone();

    void StartAnimationToilet();
    void StopAnimationToilet();
    void IdleAnimationToilet();

    BabyAnimation* getPet() const { return pet; }
    HUDLayer* getHud() const { return hud; }
    SkeletonAnimation* getBackView() const { return backView; }
    SkeletonAnimation* getPottyView() const { return pottyView; }
    engine::Sprite* getDoor() const { return door; }
    engine::Sprite* getFlush() const { return flush; }

protected:
    void onBackKey() override;

private:
    ToiletView() = default;
    friend class Screen<ToiletView>;

    void buildRoom();
    void stopPet();
    /// The pet back at (0, 0), visible and stopped.
    void bringPetBack();
    engine::ProgressTimer* toiletMeter() const;
    void fillToiletMeter();
    void startPotty();
    void startToilet();
    void restartListeningLater();
    void releaseDoor();
    void touchPose(const std::string& animation, const std::string& sound);
    bool isOnRoomBarButton() const;
    void playAmbientTap();

    SkeletonAnimation* backView = nullptr;
    SkeletonAnimation* pottyView = nullptr;
    engine::Sprite* background = nullptr;
    engine::Vec2 touchLocation;
    engine::Sprite* carpet = nullptr;
    engine::Sprite* door = nullptr;
    engine::Sprite* flush = nullptr;
    BabyAnimation* pet = nullptr;
    HUDLayer* hud = nullptr;
    unsigned tapSoundId = 0;
    /// The door's offset from the finger, and where the drag last put it.
    engine::Vec2 diff;
    engine::Vec2 move_diff;
};

} // namespace game
