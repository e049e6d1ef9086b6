/*
 * Runs a room where a tap on a prop makes the pet play with it and a tap on the friend button
 * brings in the next animal. A touch goes to the first ready button in enum order, or else to the
 * shown friend. Both kinds of button tap take one path: mark the button, empty the pet's tracks,
 * queue the new animation, arm the timers that end the reaction and credit the meter. The bar must
 * exist before its meter is read, and the pet before its slots are hidden. A per-frame callback
 * keeps the shown friend moving on its own.
 */
#include "rooms/Heart_view.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeTo.h"
#include "actions/RotateTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "pet/BabyAnimation.h"
#include "platform/AudioEngine.h"
#include "platform/UserDefault.h"
#include "render/ProgressFromTo.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "rooms/HUDLayer.h"
#include "rooms/RoomScenes.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"

#include <algorithm>
#include <string>

using engine::Vec2;

namespace game {

namespace {

// The pet stands in front of the friends and the particles but behind the buttons; the bar covers
// them all.
constexpr int kButtonZ = 10;
constexpr int kPetZ = 8;
constexpr int kBarZ = 50;
constexpr int kFriendZ = 0;
constexpr int kParticleZ = 0;
// The two opacities double as state: isReady accepts a button only at kReady, so one left at
// kChosen takes no tap until its fade back has finished.
constexpr std::uint8_t kReady = 255;
constexpr std::uint8_t kChosen = 150;
constexpr float kPetScale = 0.6f;
constexpr float kWobbleSeconds = 0.15f;
constexpr float kFadeBackSeconds = 0.1f;
constexpr float kParticleY = 410.0f;
constexpr float kMobileObjectDelay = 1.0f;
constexpr float kMobileObjectSeconds = 1.6f;
constexpr float kFullMeter = 100.0f;
/// The room's credit action on the toilet meter; an earlier one still running is stopped by it.
constexpr int kCreditActionTag = 4102;
constexpr char kClick[] = "Other button.mp3";
constexpr char kSparkleParticle[] = "ToolCompleteParticle.plist";
/// The friend button's credit lasts as long as this prop animation, not as the pet's answer.
constexpr char kFriendCreditTiming[] = "Obj_On_Top";
// tapFriendButton draws an index with % 3, so the list and that number have to change together.
constexpr const char* kAnswers[] = {"Left", "Left_A", "Left_A2"};
constexpr const char* kDirtSlots[] = {"Dirt_Body", "Dirt_Face", "Dirt_Hand1", "Dirt_Hand2"};

struct ButtonRow
{
    const char* image;
    Vec2 position;
    /// The pet's animation and its sound; the friend button's answer is drawn at each tap instead.
    const char* animation;
    const char* sound;
};

/// By Heart_view::Button.
const ButtonRow kButtons[Heart_view::ButtonCount] = {
    {"Heart_View_pad.png", {70, 800}, "Obj_Book_And_iPad", "Obj_Book_And_iPad.mp3"},
    {"Heart_View_Coffee.png", {70, 650}, "Obj_Coffee", "Obj_Coffee.mp3"},
    {"Heart_View_Gift.png", {700, 800}, "Obj_Gift", "Obj_Gift.mp3"},
    {"Heart_View_love.png", {700, 650}, "Obj_Love", "Obj_Love.mp3"},
    {"Heart_View_Mobile.png", {700, 500}, "Obj_Mob", "Obj_Mob.mp3"},
    {"Heart_View_Top.png", {70, 500}, "Obj_On_Top", "Obj_On_Top.mp3"},
    {"Heart_View_Pet.png", {70, 350}, nullptr, "particle 1.mp3"},
};

/// The order the buttons are added to the room.
constexpr Heart_view::Button kCreationOrder[] = {
    Heart_view::Pad,  Heart_view::Coffee, Heart_view::Top,    Heart_view::FriendButton,
    Heart_view::Gift, Heart_view::Love,   Heart_view::Mobile,
};

// Looked up with a friend index that starts at 1, hence the index − 1 in playSpecial.
struct FriendRow
{
    const char* json;
    const char* atlas;
    Vec2 position;
    // −1 mirrors the skeleton, so that friend faces the other way.
    float scaleX;
    // Queued on track 0 by a tap and by the idle draw, together with the sound below.
    const char* special;
    const char* sound;
};

/// By friend index − 1. Each y is a base value less 2.5 × I5_Width (110).
const FriendRow kFriends[Heart_view::kFriendCount] = {
    {"Bear.json", "Bear.atlas", {285, 180}, 1.0f, "Laughing", "bear_laughing.mp3"},
    {"Cat.json", "Cat.atlas", {270, 180}, 1.0f, "Laughing", "cat_laughing.mp3"},
    {"puppy.json", "puppy.atlas", {280, 190}, 1.0f, "Jump", "dog_jump.mp3"},
    {"Duck.json", "Duck.atlas", {330, 190}, 1.0f, "Animation", "duck_Animation.mp3"},
    {"monkey.json", "monkey.atlas", {270, 190}, 1.0f, "Dance", "monkey_Dance.mp3"},
    {"WhiteSheep.json", "WhiteSheep.atlas", {275, 210}, -1.0f, "Jump", "sheep_jump.mp3"},
};

// One unlooped play at normal pitch, centred, at full gain. The returned id lets a caller stop
// this sound later without touching others.
std::uint32_t playOnce(const std::string& file)
{
    return engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

bool Heart_view::init()
{
    if (!beginEntry())
        return false;
    createSprite(this, "HeartView_Bg.png", 384.0f, 512.0f, 0);
    addButtons();
    isDressupView = false;

    Hud_Layer = HUDLayer::create();
    Hud_Layer->setPosition(0.0f, 0.0f);
    addChild(Hud_Layer, kBarZ);
    // The credits add up from the value the bar shows on entry, so the bar has to be built first.
    Toilet_Meter_Value = toiletMeter()->getPercentage();

    addFriends();
    demoClass::StopAnimation();
    addPet();
    // After the bar, whose construction clears it.
    check_hart_view = 1;
    schedule(schedule_selector(Heart_view::AnimalAnimation));
    schedule(schedule_selector(Heart_view::check_durt));
    finishEntry();
    return true;
}

void Heart_view::addButtons()
{
    // Each sprite is stored under its enum value, so the creation order decides only which is
    // drawn on top, not which is tested first by a touch.
    for (Button button : kCreationOrder)
        m_buttons[button] = createSprite(this, kButtons[button].image, kButtons[button].position, kButtonZ);
}

void Heart_view::addFriends()
{
    // All six are built hidden on entry, so a tap on the friend button only switches visibility.
    for (int index = 0; index < kFriendCount; ++index)
    {
        const FriendRow& row = kFriends[index];
        SkeletonAnimation* shown = SkeletonAnimation::createWithJsonFile(row.json, row.atlas, 1.0f);
        shown->setPosition(row.position);
        shown->setScaleX(row.scaleX);
        shown->setVisible(false);
        shown->setAnimation(0, "Idle_EB", false);
        addChild(shown, kFriendZ);
        Friend_Skeleton[static_cast<std::size_t>(index)] = shown;
    }
}

void Heart_view::addPet()
{
    Pet = BabyAnimation::create();
    Pet->setPosition(0.0f, 0.0f);
    addChild(Pet, kPetZ);
    Pet->skeleton->setScale(kPetScale);
    // With I5_Width at 110 the pet stands at y 300 − 275 = 25.
    Pet->skeleton->setPosition(485.0f, 300.0f - 2.5f * static_cast<float>(I5_Width));
    // Run once by hand so the dirt is gone before the scheduled callback has its first turn.
    check_durt(0.0f);
}

SkeletonAnimation* Heart_view::getFriend(int index) const
{
    if (index < 1 || index > kFriendCount)
        return nullptr;
    return Friend_Skeleton[static_cast<std::size_t>(index - 1)];
}

void Heart_view::Start_Vocal(float)
{
    playOnce("");
}

void Heart_view::check_durt(float)
{
    for (const char* slot : kDirtSlots)
        HideSlot(Pet->skeleton, slot);
}

// Touches.

bool Heart_view::isReady(const engine::Sprite* button) const
{
    // A tapped prop is busy for its whole animation plus the 0.1 s fade. The friend button waits
    // only for its wobble, 0.15 + 0.15 = 0.3 s, so friends can be flicked through while the pet
    // still answers.
    return button != nullptr && button->getBoundingBox().containsPoint(getTouchPoint()) &&
           button->getNumberOfRunningActions() == 0 && button->getOpacity() == kReady;
}

bool Heart_view::onTouchesBegan(engine::Touch*, engine::Event*)
{
    // The first ready button under the finger wins. A busy button is passed over, so the touch can
    // still reach the friend behind it.
    for (int button = 0; button < ButtonCount; ++button)
    {
        if (!isReady(m_buttons[button]))
            continue;
        if (button == FriendButton)
            tapFriendButton();
        else
            tapProp(static_cast<Button>(button));
        return true;
    }
    tapFriend();
    return true;
}

void Heart_view::choose(Button chosen)
{
    // Must run before the new wobble and fade are started, since it stops the chosen button's
    // actions too. Resetting the others makes a prop whose reaction is cut short ready again at
    // once.
    for (int button = 0; button < ButtonCount; ++button)
    {
        engine::Sprite* sprite = m_buttons[button];
        if (sprite == nullptr)
            continue;
        sprite->setOpacity(button == chosen ? kChosen : kReady);
        sprite->stopAllActions();
    }
}

void Heart_view::wobble(engine::Sprite* button)
{
    // The targets are absolute, so the button ends at angle 0 and scale 1 whatever pose it starts
    // from.
    button->runAction(engine::Sequence::create(engine::Spawn::create(engine::RotateTo::create(kWobbleSeconds, 10.0f),
                                                                     engine::ScaleTo::create(kWobbleSeconds, 0.9f)),
                                               engine::Spawn::create(engine::RotateTo::create(kWobbleSeconds, 0.0f),
                                                                     engine::ScaleTo::create(kWobbleSeconds, 1.0f))));
}

void Heart_view::stopPetForReaction()
{
    // Raised for the length of the reaction; heart_view_true lowers it when the timer armed by
    // armReactionEnd fires.
    isHeartView = true;
    disableTapAnimation = true;
    Pet->stop_Animation();
    // With the tracks emptied, the animation added next starts at once instead of waiting behind
    // the old one.
    Pet->skeleton->clearTracks();
    Pet->skeleton->stopAllActions();
    Pet->skeleton->setVisible(true);
}

void Heart_view::HideObjectSlots()
{
    for (int object = 1; object <= 9; ++object)
    {
        if (object != 4)
            HideSlot(Pet->skeleton, "Object/" + std::to_string(object));
    }
}

void Heart_view::ShowDressObject()
{
    // A stored 0 or 1 shows nothing. Dress 4 gives object 3, while dress 5 gives object 5.
    const int dress = engine::UserDefault::getInstance().getIntegerForKey("DressupDress");
    if (dress <= 1)
        return;
    // Dresses 2 to 9 hold objects 1, 2, 3, 5, ..., 9: the phone never shows object 4.
    const int object = dress <= 4 ? dress - 1 : dress;
    ShowSlot(Pet->skeleton, "Object/" + std::to_string(object));
}

void Heart_view::tapProp(Button prop)
{
    const ButtonRow& row = kButtons[prop];
    engine::Sprite* sprite = m_buttons[prop];
    const float seconds = GetAnimationDuration(Pet->skeleton, row.animation);

    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Old sounds are silenced before the click is played; the other way round the click would be
    // cut off as well.
    audio.stopAllEffects();
    playOnce(kClick);
    choose(prop);
    HideObjectSlots();
    audio.stopEffect(Prop_Sound_Id);
    Prop_Sound_Id = playOnce(row.sound);
    stopPetForReaction();

    wobble(sprite);
    // Runs beside the wobble and holds the button at 150 until the pet has finished, then fades it
    // to 255, which makes it ready again.
    sprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::FadeTo::create(kFadeBackSeconds, kReady)));
    Pet->skeleton->addAnimation(0, row.animation, false, 0.0f);
    if (prop == Mobile)
    {
        ShowSlot(Pet->skeleton, "Object/MobB");
        // The dress's object appears after 1 s and goes at 1 + 1.6 = 2.6 s. The steps run on the
        // button, so choosing another one cancels them and no late step can bring the object back.
        sprite->runAction(engine::Sequence::create(
            engine::DelayTime::create(kMobileObjectDelay), engine::CallFunc::create([this] { ShowDressObject(); }),
            engine::DelayTime::create(kMobileObjectSeconds), engine::CallFunc::create([this] { HideObjectSlots(); })));
    }
    armReactionEnd(seconds);
    creditMeter(prop, seconds);
}

void Heart_view::tapFriendButton()
{
    engine::Sprite* sprite = m_buttons[FriendButton];
    engine::AudioEngine::getInstance().stopAllEffects();
    playOnce(kClick);
    choose(FriendButton);
    HideObjectSlots();
    wobble(sprite);
    sprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.0f), engine::FadeTo::create(kFadeBackSeconds, kReady)));
    // Has to come before the particle below: until the first call Friend_Index is 0 and getFriend
    // returns nullptr.
    showNextFriend();
    stopPetForReaction();

    const char* answer = kAnswers[engine::random32() % 3];
    Pet->skeleton->addAnimation(0, answer, false, 0.0f);
    armReactionEnd(GetAnimationDuration(Pet->skeleton, answer));

    AddParticle(this, kSparkleParticle, Vec2(getFriend(Friend_Index)->getPositionX(), kParticleY), false, true,
                kParticleZ);
    playOnce(kButtons[FriendButton].sound);
    creditMeter(FriendButton, GetAnimationDuration(Pet->skeleton, kFriendCreditTiming));
}

void Heart_view::showNextFriend()
{
    // On the first tap there is no friend to hide and the index goes from 0 to 1; after friend 6
    // it returns to 1.
    if (SkeletonAnimation* shown = getFriend(Friend_Index))
        shown->setVisible(false);
    Friend_Index = Friend_Index >= kFriendCount ? 1 : Friend_Index + 1;
    getFriend(Friend_Index)->setVisible(true);
}

void Heart_view::tapFriend()
{
    SkeletonAnimation* shown = getFriend(Friend_Index);
    if (shown == nullptr || !shown->isVisible() || !shown->getBoundingBox().containsPoint(getTouchPoint()))
        return;
    // Drops the idle in progress and whatever is queued, so the tap is answered at once.
    shown->clearTracks();
    playSpecial(shown, Friend_Index);
}

void Heart_view::AnimalAnimation(float)
{
    SkeletonAnimation* shown = getFriend(Friend_Index);
    // Nothing happens before a friend is chosen or while track 0 still plays. No animation here
    // loops, so the track runs empty and a new draw follows.
    if (shown == nullptr || shown->getCurrent(0) != nullptr)
        return;
    if (engine::random32() % 3 == 0)
    {
        playSpecial(shown, Friend_Index);
        shown->addAnimation(0, "Idle", false, 0.0f);
        return;
    }
    shown->addAnimation(0, "Idle", false, 0.0f);
    shown->addAnimation(0, "Idle_EB", false, 0.0f);
}

void Heart_view::playSpecial(SkeletonAnimation* shown, int index)
{
    const FriendRow& row = kFriends[index - 1];
    // A new special cuts off the last one's sound, even when that belonged to the friend shown
    // before.
    engine::AudioEngine::getInstance().stopEffect(Friend_Sound_Id);
    shown->addAnimation(0, row.special, false, 0.0f);
    Friend_Sound_Id = playOnce(row.sound);
}

void Heart_view::armReactionEnd(float seconds)
{
    // Timers of an earlier tap are dropped, so they cannot end the new reaction early; it gets its
    // full time from the latest tap.
    unschedule(schedule_selector(Heart_view::IdleAnimationDress));
    unschedule(schedule_selector(Heart_view::heart_view_true));
    scheduleOnce(schedule_selector(Heart_view::IdleAnimationDress), seconds);
    scheduleOnce(schedule_selector(Heart_view::heart_view_true), seconds);
}

void Heart_view::IdleAnimationDress(float)
{
    Pet->IdleAnimation();
}

void Heart_view::heart_view_true(float)
{
    isHeartView = false;
}

void Heart_view::creditMeter(Button button, float seconds)
{
    // A button counts once per visit. Later taps still play their reaction but leave the meter
    // alone.
    if (Meter_Credited[button])
        return;
    Meter_Credited[button] = true;
    // This is the target, not what the bar shows. From 40 a first credit aims at 55; a second one
    // while the bar is passing 48 runs it from 48 to 70. From 92 the target is held at 100.
    Toilet_Meter_Value = std::min(Toilet_Meter_Value + kMeterCredit, kFullMeter);
    engine::ProgressTimer* bar = toiletMeter();
    // Two credits must not race: the one that ended last would set the bar, and a long first one could
    // undo a shorter second. The new one goes on from where the old one stopped.
    bar->stopActionByTag(kCreditActionTag);
    engine::Action* credit = engine::ProgressFromTo::create(seconds, bar->getPercentage(), Toilet_Meter_Value);
    credit->setTag(kCreditActionTag);
    bar->runAction(credit);
}

engine::ProgressTimer* Heart_view::toiletMeter() const
{
    // The meter is a child of the friends button, which is a child of the bar. Both are found by
    // tag, so Hud_Layer must already be set and fully built.
    return static_cast<engine::ProgressTimer*>(Hud_Layer->getChildByTag(TAG_BUTTON_FRIENDS)->getChildByTag(TAG_METER));
}

void Heart_view::onBackKey()
{
    RoomScenes::leaveToTitle(*this);
}

} // namespace game
