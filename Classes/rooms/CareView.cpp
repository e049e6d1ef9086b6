/*
 * Runs the pet's main room, which opens in one of two ways. On the first visit the pet waits above
 * the screen and falls in, after which an alert opens; later visits place it at home at once. A
 * stored flag picks the way and is set when the fall starts. Released touches then go through a
 * chain of tests: drum, room bar, pet, and last the furniture, whose areas pick a tap sound.
 * Positions at the top and bottom edges depend on one shared layout shift.
 */
#include "rooms/CareView.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/MoveTo.h"
#include "actions/Sequence.h"
#include "core/GameGlobals.h"
#include "core/StoredSettings.h"
#include "core/demoClass.h"
#include "pet/BabyAnimation.h"
#include "platform/AudioEngine.h"
#include "platform/UserDefault.h"
#include "render/Sprite.h"
#include "rooms/HUDLayer.h"
#include "rooms/RoomScenes.h"
#include "scene/Director.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"
#include "toolkit/SoundAction.h"

#include <array>

namespace game {

using engine::Vec2;

namespace {
const char* const kFirstTimeKey = "CareViewFirstTime";
constexpr float kPetScale = 0.6f;
constexpr float kPetX = 350.0f;
constexpr float kFallDelay = 1.0f;
constexpr float kFallSeconds = 3.0f;
constexpr float kLandingSeconds = 1.0f;
constexpr float kShadowSeconds = 1.9f;
constexpr float kListenDelay = 5.0f;

/// Top and bottom rows shift by this much on the squeezed layout.
float rowShift()
{
    return 2.9f * static_cast<float>(I5_Width);
}

Vec2 homeOfThePet()
{
    return {kPetX, 275.0f - rowShift()};
}

/// A furniture rectangle (design units, bounds excluded) and the sound a tap in it plays.
struct Furniture
{
    float x1;
    float x2;
    float y1;
    float y2;
    const char* sound;
};

/// In the order they are tested; the first that holds the point plays.
std::array<Furniture, 4> furniture()
{
    const float a = rowShift();
    return {{
        {540.0f, 768.0f, 370.0f - a, 630.0f - a, "chair tap.mp3"},
        {610.0f, 768.0f, 630.0f - a, 735.0f - a, "chair tap.mp3"},
        {0.0f, 768.0f, 0.0f - a, 445.0f - a, "floor tap.mp3"},
        {0.0f, 768.0f, 445.0f - a, 1024.0f + a, "wall tap 1.mp3"},
    }};
}
} // namespace

bool CareView::init()
{
    if (!beginEntry())
        return false;
    isSwipeDisable = false;
    engine::AudioEngine::getInstance().stopAllEffects();
    addFurniture();

    m_hud = HUDLayer::create();
    m_hud->setPosition(0.0f, 0.0f);
    addChild(m_hud, 50);

    m_pet = game::BabyAnimation::create();
    m_pet->setPosition(0.0f, 0.0f);
    addChild(m_pet, 2);
    m_pet->skeleton->setScale(kPetScale);

    // A key that was never stored reads as false, which selects the fall.
    if (!engine::UserDefault::getInstance().getBoolForKey(kFirstTimeKey))
        placePetForTheFall();
    else
        placePetAtHome();
    finishEntry();
    return true;
}

void CareView::addFurniture()
{
    const float halfWidth = engine::Director::getInstance().getWinSize().width / 2.0f;
    // Anchored at its bottom middle, so the shift lowers the picture's bottom edge.
    if (engine::Sprite* background = game::createSprite(this, "CareView_bg.png", halfWidth, 0.0f - rowShift(), 0))
        background->setAnchorPoint(Vec2(0.5f, 0.0f));
    m_drum = game::createSprite(this, "HUD_Drum_Fulll.png", 700.0f, 800.0f, 20);
}

void CareView::placePetForTheFall()
{
    // Starts at the top edge of the shifted layout. The shadow stays hidden until the pet has
    // landed.
    m_pet->skeleton->setPosition(kPetX, 1024.0f + rowShift());
    game::HideSlot(m_pet->skeleton, "shadow");
    scheduleOnce(schedule_selector(CareView::StartAnimationFirstTime), kFallDelay);
}

void CareView::placePetAtHome()
{
    // Opening the DJ room unschedules this timer, so it cannot fire after the player has left for
    // that room.
    scheduleOnce(schedule_selector(CareView::ani_main), kListenDelay);
    m_pet->skeleton->setPosition(homeOfThePet());
    m_pet->IdleAnimation();
}

void CareView::StartAnimationFirstTime(float)
{
    // The lock ends by this layer's own timer: a pet reaction during the fall stops the skeleton's actions
    // and would otherwise take the re-enable with it.
    lockInput(kFallSeconds);
    m_pet->stop_Animation();
    // Stored as the fall begins: leaving during the one-second wait keeps the fall for the next
    // visit, while leaving in the middle of it does not.
    game::storeBool(kFirstTimeKey, true);

    game::SkeletonAnimation* skeleton = m_pet->skeleton;
    // Clearing comes before the three actions below, which run side by side. Counted from here,
    // the pet reaches home at 1 second, the shadow appears at 1.9, and idle and the alert follow
    // at 3.
    skeleton->stopAllActions();
    skeleton->clearTracks();
    skeleton->addAnimation(1, "Fall", false, 0.0f);
    skeleton->runAction(engine::Sequence::create(game::SoundAction::create("Fall.mp3", kFallSeconds, 0),
                                                 engine::CallFunc::create([this] { IdleAnimationCare(); }),
                                                 engine::CallFunc::create([this] { AlertViewOpen(); })));
    skeleton->runAction(engine::MoveTo::create(kLandingSeconds, homeOfThePet()));
    skeleton->runAction(engine::Sequence::create(engine::DelayTime::create(kShadowSeconds),
                                                 engine::CallFunc::create([this] { ShowPetShadow(); })));
    // The slot is shown for the fall only; IdleAnimationCare hides it again.
    game::ShowSlot(skeleton, "Wing_5");
}

void CareView::IdleAnimationCare()
{
    game::HideSlot(m_pet->skeleton, "Wing_5");
    m_pet->IdleAnimation();
}

void CareView::AlertViewOpen()
{
    m_hud->Create_AlertView();
}

void CareView::ShowPetShadow()
{
    game::ShowSlot(m_pet->skeleton, "shadow");
}

void CareView::ani_main(float)
{
    demoClass::StartAnimation();
}

void CareView::onTouchesEnded(engine::Touch*, engine::Event*)
{
    // The drum may be null when its picture could not be created.
    if (m_drum != nullptr && m_drum->getBoundingBox().containsPoint(getTouchPoint()))
        openDjRoom();
    if (isOnRoomBarButton())
        return;
    // The flag is used up by one release, so a touch on the pet makes no furniture sound and the
    // next touch elsewhere does.
    if (IsCharacterTouched)
    {
        IsCharacterTouched = false;
        return;
    }
    playFurnitureSound();
}

void CareView::openDjRoom()
{
    Tap_Sound();
    unschedule(schedule_selector(CareView::ani_main));
    RoomScenes::push(RoomScenes::djRoom());
}

bool CareView::isOnRoomBarButton() const
{
    return m_hud->isOnRoomButton(getTouchPoint(), true);
}

// Bounds are design units scaled to the screen: at a horizontal ratio of 0.5, an upper bound of
// 768 becomes 384. Points on a bound are outside.
bool CareView::TR(float x1, float x2, float y1, float y2) const
{
    const Vec2 point = getTouchPoint();
    return x1 * ScreenRatioX < point.x && point.x < x2 * ScreenRatioX && y1 * ScreenRatioY < point.y &&
           point.y < y2 * ScreenRatioY;
}

void CareView::playFurnitureSound()
{
    for (const Furniture& piece : furniture())
    {
        if (!TR(piece.x1, piece.x2, piece.y1, piece.y2))
            continue;
        engine::AudioEngine& audio = engine::AudioEngine::getInstance();
        // Cuts off the previous tap sound so that quick taps do not overlap. A point on the line
        // between two areas matches neither and plays nothing.
        audio.stopEffect(m_tapSoundId);
        m_tapSoundId = audio.playEffect(piece.sound, false, 1.0f, 0.0f, 1.0f);
        return;
    }
}

void CareView::onBackKey()
{
    RoomScenes::leaveToTitle(*this);
}

} // namespace game
