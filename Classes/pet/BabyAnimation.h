#pragma once

#include "base/Geometry.h"
#include "core/Screen.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

/// The skeleton opacity at which the pet takes no taps; a room marks a prop the child holds the same way.
inline constexpr std::uint8_t PET_BUSY_OPACITY = 254;

namespace game {

class SkeletonAnimation;
class SkeletonSprite;

/// The talking pet, the baby kitty of every room: its skeleton in the stored outfit, fifteen hit zones
/// riding on its bones, an idle behaviour chosen from the need flags, tap and head multi-tap reactions,
/// stroking, eyes that follow the finger, the talk-back with the host's voice notices and the dirt of the
/// bath meter. A room adds it to its own layer and drives it through IdleAnimation, start_Animation,
/// stop_Animation and `skeleton`. Touch_Enable and Touch_Disable switch only the pet's own touch listener,
/// which claims touches without swallowing them. Engine thread only.
class BabyAnimation : public Screen<BabyAnimation>
{
public:
    /// Builds the pet and starts its first idle choice. Sends no screen view: the pet is not a screen.
    bool init() override;
    /// Leaving the room while the child strokes the pet also ends the purring loop and the care bonus.
    void onExit() override;

    /// Chooses and starts what the pet does next from the room and need flags; every choice ends by
    /// calling it again.
    void IdleAnimation();
    /// Asks the host to listen to the child, except while the friends room is open.
    void start_Animation();
    /// Asks the host to stop listening.
    void stop_Animation();

    /// The per-frame update: the dirt from the bath meter and the host's talking notices.
    void update(float dt) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    /// The pet's skeleton, a child of this layer at z-order 3 and (385, 100). Rooms move and scale it, play
    /// their own animations on it, stop its actions and set its slots.
    SkeletonAnimation* skeleton = nullptr;
    /// Set at every touch end; stroking needs it. The bath clears it while it drags its tools.
    bool hasTouchEnded = false;

protected:
    BabyAnimation() = default;
    friend class Screen<BabyAnimation>;

private:
    struct Zone;
    using ZoneField = SkeletonSprite* BabyAnimation::*;
    /// In creation order.
    static const Zone kZones[];
    /// The order in which a tap tests the zones; the first hit wins.
    static const ZoneField kTapOrder[];

    // Construction.
    void createActor();
    void putOnOutfit();
    void createZones();

    // The behaviour selector.
    void hideFoodSlot();
    void stopPet();
    float durationOf(const std::string& animation) const;
    bool plays(const char* animation) const;
    /// Track 0 plays an animation that is none of the names (false when the track is empty).
    bool playsNoneOf(std::initializer_list<const char*> names) const;
    void idleTurn(const std::vector<std::string>& animations, bool stopFirst);
    void dressUpPose();
    void toiletDance();
    void hungrySleepyReaction();
    void hungryReaction();
    void sleepyReaction();

    // Taps and multi-tap.
    void Tap_Animation(const engine::Vec2& point);
    void bedroomHeadTap(const engine::Vec2& point);
    void zoneReaction(const Zone& zone);
    void countHeadTap();
    void Check_MultiTap(float dt);
    void Reset_MultiTap(float dt);
    void flagTouchAnimation();

    // Stroking and eye tracking.
    bool isOnBody(const engine::Vec2& point) const;
    bool isOnPet(const engine::Vec2& point) const;
    void startStroking();
    void stopStrokingOffThePet();
    void endStroking();
    /// What a touch end does besides the tap: eyes back, stroking over, touch state cleared.
    void finishTouch();
    void onTouchCancelled(engine::Touch* touch);
    bool eyeGuard() const;
    engine::Vec2 bonePosition(const char* bone) const;
    void Eye_Rotation_Began();
    void Eye_Rotation_Move(float dt);
    void Eye_Rotation_End();

    // Talk-back and dirt.
    void showDirt();
    void pollNotices();
    void TalkingEventStartTalking();
    void TalkingEventEndTalking();
    void TalkingEventPlayTalking();
    void TalkingEventPlayEndedTalking();
    void ListenAnimation();
    void SpeakingAnimation();

    engine::Vec2 touchLocation;      // layer space
    engine::Vec2 touchStartLocation; // layer space
    engine::Vec2 leftEyeOrigin;      // skeleton space, when eye tracking began
    engine::Vec2 rightEyeOrigin;
    engine::Vec2 faceOrigin;
    std::vector<std::string> idleAnimations;
    std::vector<std::string> tiredAnimations;
    bool isTapReactionRunning = false;
    bool isTouchOnBody = false;
    bool isPetting = false;
    int headTapCount = 0;
    // The hit zones: invisible children of the skeleton (nullptr when the zone image is missing).
    SkeletonSprite* headZone = nullptr;
    SkeletonSprite* leftLegZone = nullptr;
    SkeletonSprite* rightLegZone = nullptr;
    SkeletonSprite* bellyZone = nullptr;
    SkeletonSprite* leftEyeZone = nullptr;
    SkeletonSprite* rightEyeZone = nullptr;
    SkeletonSprite* noseZone = nullptr;
    SkeletonSprite* bone60Zone = nullptr;
    SkeletonSprite* bone10Zone = nullptr;
    SkeletonSprite* leftArmZone = nullptr;
    SkeletonSprite* rightArmZone = nullptr;
    SkeletonSprite* leftHandZone = nullptr;
    SkeletonSprite* rightHandZone = nullptr;
    SkeletonSprite* bone7Zone = nullptr;
    SkeletonSprite* bone15Zone = nullptr;
    /// The looped purr of the running stroke; 0 when none.
    unsigned m_purrEffect = 0;
};

} // namespace game
