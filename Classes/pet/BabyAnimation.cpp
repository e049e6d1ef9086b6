/*
 * Shows the pet and decides from moment to moment what it plays: idle turns picked by its needs,
 * reactions to taps, stroking, eyes that follow the finger, and talk-back. IdleAnimation is the
 * hub; an idle turn waits as an action on the skeleton and then calls it again, so stopping the
 * skeleton's actions also stops that loop. A touch passes through began, moved and ended, with
 * touchLocation in the layer's space and the zone tests in the skeleton's. The frame update fades
 * the dirt and picks up talk notices left in the settings.
 */
#include "pet/BabyAnimation.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "pet/ReactionChain.h"
#include "platform/AudioEngine.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "skeleton/Animation.h"
#include "skeleton/Bone.h"
#include "skeleton/BoneData.h"
#include "skeleton/Slot.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SkeletonSprite.h"
#include "toolkit/SlotHelpers.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace game {

/// A hit zone: the bone it rides on, its offsets (skeleton units, degrees), its scale and what a tap on
/// it plays.
struct BabyAnimation::Zone
{
    // Member that createZones fills with the sprite; Tap_Animation also uses it as the key that
    // leads from kTapOrder back to this row.
    ZoneField field;
    const char* bone;
    float offsetX;
    float offsetY;
    float rotation;
    float scaleX;
    float scaleY;
    /// Attached with the rotation offset (the arms).
    bool longForm;
    const char* animation;
    const char* sound;
};

// Row order sets just the order of creation; which zone wins a tap is settled by kTapOrder. The
// sound need not match the animation, as the bone60 row shows.
const BabyAnimation::Zone BabyAnimation::kZones[] = {
    {&BabyAnimation::headZone, "bone26", 0, 20, 0, 2.4f, 2.4f, false, "Touch1", "Touch1.mp3"},
    {&BabyAnimation::bellyZone, "bone9", 0, -30, 0, 1.9f, 1.7f, false, "Touch1", "Touch1.mp3"},
    {&BabyAnimation::leftLegZone, "bone6", 10, 10, 0, 1.7f, 0.9f, false, "Leg_L", "Leg_L.mp3"},
    {&BabyAnimation::rightLegZone, "bone14", -10, 10, 0, 1.7f, 0.9f, false, "Leg_R", "Leg_R.mp3"},
    {&BabyAnimation::leftEyeZone, "L_Eye", 0, 0, 0, 0.6f, 0.6f, false, "26oops", "26oops.mp3"},
    {&BabyAnimation::rightEyeZone, "R_Eye", 0, 0, 0, 0.6f, 0.6f, false, "26oops", "26oops.mp3"},
    {&BabyAnimation::noseZone, "Nose", 0, 0, 0, 0.6f, 0.6f, false, "18Angry", "18Angry.mp3"},
    {&BabyAnimation::bone60Zone, "bone60", 0, 0, 0, 0.5f, 0.5f, false, "01Normal", "28MakingFace.mp3"},
    {&BabyAnimation::bone10Zone, "bone10", 0, 20, 0, 1.2f, 0.3f, false, "15stop2", "15stop2.mp3"},
    {&BabyAnimation::leftArmZone, "L_H11", -35, -30, -25, 1.1f, 0.5f, true, "08show2", "08show2.mp3"},
    {&BabyAnimation::rightArmZone, "R_H2", 35, -30, 25, 1.1f, 0.5f, true, "04Wave", "04Wave.mp3"},
    {&BabyAnimation::leftHandZone, "L_H2", -5, -15, 0, 0.7f, 0.7f, false, "02Attention", "02Attention.mp3"},
    {&BabyAnimation::rightHandZone, "R_H3", 5, -20, 0, 0.7f, 0.7f, false, "03ThumbsUp", "03ThumbsUp.mp3"},
    {&BabyAnimation::bone7Zone, "bone7", 5, -50, 0, 1.0f, 0.5f, false, "19shocked", "19shocked.mp3"},
    {&BabyAnimation::bone15Zone, "bone15", -5, -50, 0, 1.0f, 0.5f, false, "19shocked", "19shocked.mp3"},
};

// Zones are tried in this order and the first hit wins, so the eyes, nose and hands come before
// the head, belly and legs, whose more widely scaled boxes could otherwise take their taps. Each
// entry needs a row in kZones, because Tap_Animation uses the found row unchecked. A zone left out
// here could not be tapped.
const BabyAnimation::ZoneField BabyAnimation::kTapOrder[] = {
    &BabyAnimation::leftEyeZone,  &BabyAnimation::rightEyeZone, &BabyAnimation::noseZone,
    &BabyAnimation::bone60Zone,   &BabyAnimation::bone10Zone,   &BabyAnimation::leftArmZone,
    &BabyAnimation::rightArmZone, &BabyAnimation::leftHandZone, &BabyAnimation::rightHandZone,
    &BabyAnimation::bone7Zone,    &BabyAnimation::bone15Zone,   &BabyAnimation::headZone,
    &BabyAnimation::bellyZone,    &BabyAnimation::leftLegZone,  &BabyAnimation::rightLegZone,
};

namespace {

constexpr char kSkeletonJson[] = "Doll_Character.json";
constexpr char kSkeletonAtlas[] = "Doll_Character.atlas";
constexpr char kZoneImage[] = "SettingHome.png";
constexpr char kEyeballImage[] = "L_EBall.png";
constexpr char kSlapSound[] = "Slap Tap.mp3";
constexpr int kSkeletonZOrder = 3;
const Vec2 kSkeletonPosition{385.0f, 100.0f};

// Stroking, in the pet layer's space.
constexpr float kBodyMinX = 331.0f;
constexpr float kBodyMaxX = 506.0f;
constexpr float kBodyMinY = 200.0f;
constexpr float kBodyMaxY = 790.0f;
// Vertical travel from the touch's start that turns it into a stroke: from y 600, moving to 390
// covers 210 and starts it, while 400 covers exactly 200 and does not.
constexpr float kStrokeDrag = 200.0f;
constexpr float kStrokeListenPause = 1.0f;

// Eye tracking.
constexpr float kLowestEyeTouchY = 31.0f;
// Fraction of the finger's distance from the eye: a finger 200 units to the right shifts the
// eyeball by 3.
constexpr float kEyeShift = 0.015f;
constexpr float kFaceShift = 0.01f;
constexpr float kFaceBaseX = 250.0f;

// Taps.
constexpr float kTapDistance = 10.0f;
constexpr float kKitchenLowestTapY = 411.0f;
constexpr int kMultiTapCount = 4; // a multi-tap takes more head taps than this
constexpr float kMultiTapSeconds = 0.8f;
constexpr float kTapListenPause = 0.5f;

/// The room bar's bath meter (its button tag), stored as "View116".
constexpr int kBathMeterTag = 116;
constexpr int kTalkBackLoops = 51;
constexpr int kToiletLoops = 200;

bool isEven(std::uint32_t draw)
{
    return (draw & 1u) == 0;
}

void playOnce(const std::string& file)
{
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void stopAllEffects()
{
    engine::AudioEngine::getInstance().stopAllEffects();
}

} // namespace

// Construction.

bool BabyAnimation::init()
{
    if (!engine::Layer::init())
        return false;
    setInputSwitch(InputSwitch::OwnTouchListener);
    addTouchListener();
    // A touch the system takes away must not leave a purr looping or the eyes following a finger that is gone.
    getTouchListener()->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { onTouchCancelled(touch); };
    createActor();
    // Without a skeleton the layer is of no use: update and the touch methods use it unchecked, so
    // init fails and update is not scheduled.
    if (skeleton == nullptr)
        return false;
    scheduleUpdate();
    headTapCount = 0;
    return true;
}

void BabyAnimation::createActor()
{
    isPetting = false;
    skeleton = SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, 1.0f);
    if (skeleton == nullptr)
        return;
    skeleton->setAnimation(0, "Idle", false);
    skeleton->setPosition(kSkeletonPosition);
    addChild(skeleton, kSkeletonZOrder);

    // The wardrobe slots are hidden first, so that putOnOutfit can show just the chosen pieces.
    for (const char* fragment :
         {"Dirt_", "Body", "Cap_", "Gogolas_", "L_Shoes_", "R_Shoes_", "L_Socks_", "R_Socks_", "accesorise"})
        HideSlotSubStr(skeleton, fragment);
    // Object/4 keeps its setup alpha.
    for (int object = 1; object <= 9; ++object)
    {
        if (object != 4)
            HideSlot(skeleton, "Object/" + std::to_string(object));
    }
    putOnOutfit();
    createZones();

    // Both names stand twice in each list, so each is drawn half the time.
    idleAnimations = {"Idle", "Idle_EB", "Idle", "Idle_EB"};
    tiredAnimations = {"Sleepy", "Sleepy_EB", "Sleepy", "Sleepy_EB"};
    IdleAnimation();
}

void BabyAnimation::putOnOutfit()
{
    const engine::UserDefault& settings = engine::UserDefault::getInstance();
    const int dress = settings.getIntegerForKey("DressupDress");
    // Dresses below 2 share the plain slot Body, while 3, for example, shows Body_3; shoes and
    // socks put their number in the slot name whatever it is.
    ShowSlot(skeleton, dress < 2 ? std::string("Body") : "Body_" + std::to_string(dress));
    const std::string shoes = std::to_string(settings.getIntegerForKey("DressupShoes"));
    ShowSlot(skeleton, "L_Shoes_" + shoes);
    ShowSlot(skeleton, "R_Shoes_" + shoes);
    const std::string socks = std::to_string(settings.getIntegerForKey("DressupSocks"));
    ShowSlot(skeleton, "L_Socks_" + socks);
    ShowSlot(skeleton, "R_Socks_" + socks);
}

// Hangs an invisible sprite on a bone for each zone, so that its bounding box moves with the pet
// and serves as the hit area. A sprite that cannot be made leaves a null field, which
// Tap_Animation skips.
void BabyAnimation::createZones()
{
    for (const Zone& zone : kZones)
    {
        SkeletonSprite* sprite = SkeletonSprite::create(kZoneImage, skeleton);
        this->*zone.field = sprite;
        if (sprite == nullptr)
            continue;
        if (zone.longForm)
            sprite->AttachBone(zone.bone, zone.offsetX, zone.offsetY, 0.0f, 0.0f, zone.rotation);
        else
            sprite->AttachBone(zone.bone, zone.offsetX, zone.offsetY);
        sprite->setScale(zone.scaleX, zone.scaleY);
        sprite->CanUpdateScaling(false);
        sprite->setVisible(false);
    }
}

void BabyAnimation::onExit()
{
    // The purr loops, so it would play on after the layer has left the scene; it is stopped by its
    // own handle and other sounds are left alone.
    if (isPetting)
    {
        engine::AudioEngine::getInstance().stopEffect(m_purrEffect);
        m_purrEffect = 0;
        isPetting = false;
        isPetContinue = false;
    }
    ScreenLayer::onExit();
}

// The behaviour selector.

void BabyAnimation::start_Animation()
{
    if (check_hart_view == 1)
        return;
    demoClass::StartAnimation();
}

void BabyAnimation::stop_Animation()
{
    demoClass::StopAnimation();
}

void BabyAnimation::stopPet()
{
    ReactionChain::stopPet(skeleton);
}

float BabyAnimation::durationOf(const std::string& animation) const
{
    return GetAnimationDuration(skeleton, animation);
}

// An empty track gives false, the same as a listed animation, so callers do nothing when nothing
// plays. A false result therefore does not prove that one of the names is playing; plays answers
// that.
bool BabyAnimation::playsNoneOf(std::initializer_list<const char*> names) const
{
    const engine::TrackEntry* entry = skeleton->getCurrent(0);
    if (entry == nullptr)
        return false;
    const std::string& playing = entry->getAnimation().getName();
    return std::none_of(names.begin(), names.end(), [&playing](const char* name) { return playing == name; });
}

bool BabyAnimation::plays(const char* name) const
{
    const engine::TrackEntry* entry = skeleton->getCurrent(0);
    return entry != nullptr && entry->getAnimation().getName() == name;
}

void BabyAnimation::hideFoodSlot()
{
    // The slot is left as it is while one of the hungry animations holds track 0, or while the
    // track is empty.
    if (playsNoneOf({"Hungry", "Hungry_Sleepy"}))
        HideSlot(skeleton, "Food1");
}

// Picks the next turn by priority: dressing up, toilet, hungry and sleepy together, hungry,
// sleepy, then tired or plain idle. The combined case must be tested before the single ones, or it
// could not be reached. Needs mix a reaction with tired idles: half the time when sleepy or both,
// one time in four when hungry alone.
void BabyAnimation::IdleAnimation()
{
    if (skeleton == nullptr)
        return;
    hideFoodSlot();
    if (isDressupView)
    {
        if (engine::random32() % 5 == 0)
            dressUpPose();
        else
            idleTurn(idleAnimations, false);
        return;
    }
    if (isWantToilet == 1)
    {
        toiletDance();
        return;
    }
    if (isHungry == 1 && isSleepy == 1)
    {
        if (isEven(engine::random32()))
            hungrySleepyReaction();
        else
            idleTurn(tiredAnimations, true);
        return;
    }
    if (isHungry == 1)
    {
        if ((engine::random32() & 3u) == 0)
            hungryReaction();
        else
            idleTurn(tiredAnimations, true);
        return;
    }
    if (isSleepy == 1)
    {
        if (isEven(engine::random32()))
            sleepyReaction();
        else
            idleTurn(tiredAnimations, true);
        return;
    }
    idleTurn(isTired == 1 ? tiredAnimations : idleAnimations, true);
}

// Queues one random animation with the sound of the same name and hands back to IdleAnimation
// after its duration. The list must not be empty, since its size is the divisor.
void BabyAnimation::idleTurn(const std::vector<std::string>& animations, bool stopFirst)
{
    if (stopFirst)
        stopPet();
    const std::string animation = animations[engine::random32() % animations.size()];
    const float seconds = durationOf(animation);
    skeleton->addAnimation(0, animation, false, 0.0f);
    // The sound first, so that it is stopped at the animation's end before the next turn stops the pet.
    ReactionChain::runSound(skeleton, animation + ".mp3", seconds);
    skeleton->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                 engine::CallFunc::create([this] { IdleAnimation(); })));
}

void BabyAnimation::dressUpPose()
{
    const bool first = isEven(engine::random32());
    const std::string animation = first ? "Dress_Up_1" : "Dress_Up_2";
    ReactionChain(*this).queue(animation).sound(first ? "Dress2.mp3" : "Dress1.mp3", durationOf(animation)).run();
}

// Queues the whole dance in one go: Toilet1, then 200 steps drawn between two animations, 201 in
// all.
void BabyAnimation::toiletDance()
{
    isPotty = isEven(engine::random32());
    // The bedroom has its own set of toilet sounds.
    auto soundOf = [](const std::string& animation) {
        if (!isSleepingView)
            return animation + ".mp3";
        if (animation == "Toilet1")
            return std::string("Toilet2_1 New.mp3");
        return std::string(animation == "Toilet2_1" ? "Toilet2_2 New.mp3" : "Toilet2_3 New.mp3");
    };
    ReactionChain chain(*this);
    // Adds animation and sound together, the sound with the animation's length, which keeps the
    // two in step over the long chain.
    auto dance = [&](const std::string& animation) {
        chain.queue(animation);
        chain.sound(soundOf(animation), durationOf(animation));
    };
    dance("Toilet1");
    for (int step = 1; step <= kToiletLoops; ++step)
        dance(isEven(engine::random32()) ? "Toilet2_1" : "Toilet2_2");
    chain.run();
}

void BabyAnimation::hungrySleepyReaction()
{
    ReactionChain(*this)
        .queue("Hungry_Sleepy")
        .queue("Yawn")
        .sound("Hungry_Sleepy.mp3", durationOf("Hungry_Sleepy"))
        .sound("Yawn.mp3", durationOf("Yawn"))
        .run();
}

void BabyAnimation::hungryReaction()
{
    ReactionChain(*this).queue("Hungry").sound("Hungry.mp3", durationOf("Hungry")).run();
}

void BabyAnimation::sleepyReaction()
{
    // The second sound is the idle's, as long as "Idle", whatever the length of "Sleepy".
    ReactionChain(*this)
        .queue("Yawn")
        .queue("Sleepy")
        .sound("Yawn.mp3", durationOf("Yawn"))
        .sound("Idle.mp3", durationOf("Idle"))
        .run();
}

// Taps and multi-tap.

void BabyAnimation::Tap_Animation(const Vec2& point)
{
    hideFoodSlot();
    // The pet's opacity serves as a busy flag here: at PET_BUSY_OPACITY a tap must not interrupt
    // it.
    if (!skeleton->isVisible() || skeleton->getOpacity() == PET_BUSY_OPACITY || isLightOn)
        return;
    // touchLocation is in the layer's space, where the kitchen limit is set, while point is in the
    // skeleton's, like the zones.
    if (isKitchenView && touchLocation.y < kKitchenLowestTapY)
        return;
    if (isSleepingView)
    {
        bedroomHeadTap(point);
        return;
    }
    for (ZoneField field : kTapOrder)
    {
        const SkeletonSprite* sprite = this->*field;
        if (sprite == nullptr || !sprite->getBoundingBox().containsPoint(point))
            continue;
        IsCharacterTouched = true;
        if (field == &BabyAnimation::headZone)
            countHeadTap();
        const Zone* zone = std::find_if(std::begin(kZones), std::end(kZones),
                                        [field](const Zone& candidate) { return candidate.field == field; });
        zoneReaction(*zone);
        return;
    }
}

// In the bedroom the head is the one zone that reacts. The tap is not counted towards a multi-tap
// and does not set isTapReactionRunning, so it does not hold back the eyes.
void BabyAnimation::bedroomHeadTap(const Vec2& point)
{
    if (headZone == nullptr || !headZone->getBoundingBox().containsPoint(point))
        return;
    stopAllEffects();
    playOnce(kSlapSound);
    const float seconds = durationOf("Touch1");
    ReactionChain(*this)
        .queue("Touch1")
        .wait(seconds)
        .parallelSound("Touch1.mp3", seconds)
        .pause(kTapListenPause)
        .run();
}

// Old sounds are cut before the slap, which would otherwise be cut with them. isTapReactionRunning
// then keeps eyeGuard false until the chain's last step clears it.
void BabyAnimation::zoneReaction(const Zone& zone)
{
    stopAllEffects();
    playOnce(kSlapSound);
    const float seconds = durationOf(zone.animation);
    ReactionChain(*this)
        .queue(zone.animation)
        .wait(seconds)
        .parallelSound(zone.sound, seconds)
        .pause(kTapListenPause)
        .then([this] { flagTouchAnimation(); })
        .run();
    isTapReactionRunning = true;
}

// Each head tap restarts both timers, so the count is judged 0.8 s after the last tap, not after
// the first. Five taps half a second apart therefore count together, and the check sees 5.
void BabyAnimation::countHeadTap()
{
    ++headTapCount;
    // Check first, so that when both fall due in one frame the check still sees the count.
    unschedule(schedule_selector(BabyAnimation::Check_MultiTap));
    scheduleOnce(schedule_selector(BabyAnimation::Check_MultiTap), kMultiTapSeconds);
    unschedule(schedule_selector(BabyAnimation::Reset_MultiTap));
    scheduleOnce(schedule_selector(BabyAnimation::Reset_MultiTap), kMultiTapSeconds);
}

void BabyAnimation::Check_MultiTap(float)
{
    if (headTapCount <= kMultiTapCount)
        return;
    headTapCount = 0;
    unschedule(schedule_selector(BabyAnimation::Reset_MultiTap));
    if (!skeleton->isVisible() || skeleton->getOpacity() == PET_BUSY_OPACITY || headZone == nullptr)
        return;
    // Zone boxes are in the skeleton's space, so the stored layer point is converted before the
    // test. The last touch must still be on the head.
    const Vec2 lastTouch = skeleton->getParentToNodeTransform().apply(touchLocation);
    if (!headZone->getBoundingBox().containsPoint(lastTouch))
        return;

    const std::string kind = isEven(engine::random32()) ? "Touch2" : "Touch3";
    Touch_Disable();
    disableTapAnimation = true;
    stopAllEffects();
    const bool needy = isHungry == 1 || isSleepy == 1 || isWantToilet == 1;
    // A needy pet gets the tired variant: Touch2 becomes Touch2_Sleepy with its own sound, while
    // Touch3_Sleepy keeps Touch3.mp3.
    const std::string animation = needy ? kind + "_Sleepy" : kind;
    // Both kinds of the third reaction share one sound.
    const std::string sound = (kind == "Touch3" ? kind : animation) + ".mp3";
    const float seconds = durationOf(animation);
    ReactionChain(*this)
        .setOnTrack1(animation)
        .wait(seconds)
        .parallelSound(sound, seconds)
        .then([this] { Touch_Enable(); })
        .run();
    // The listener comes back even when something stops the skeleton's actions first.
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this] { Touch_Enable(); })));
}

void BabyAnimation::Reset_MultiTap(float)
{
    headTapCount = 0;
}

void BabyAnimation::flagTouchAnimation()
{
    isTapReactionRunning = false;
}

// Touches, stroking and eye tracking.

bool BabyAnimation::isOnPet(const Vec2& point) const
{
    // The skeleton's box is in its parent's space, which is this layer's, so point must be a layer
    // point and not a skeleton one.
    return skeleton->getBoundingBox().containsPoint(point);
}

bool BabyAnimation::isOnBody(const Vec2& point) const
{
    return isOnPet(point) && point.x > kBodyMinX && point.x < kBodyMaxX && point.y > kBodyMinY && point.y < kBodyMaxY;
}

// Sorts the touch into one of two uses: on the body it arms stroking, elsewhere it may start the
// eyes following. A hidden pet returns false and so does not claim the touch.
bool BabyAnimation::onTouchesBegan(engine::Touch* touch, engine::Event*)
{
    touchLocation = toLayerPoint(touch);
    touchStartLocation = touchLocation;
    if (!skeleton->isVisible())
        return false;
    if (isOnBody(touchLocation) && !isFoodMoving)
    {
        isTouchOnBody = true;
        return true;
    }
    // Needs an animation on track 0 other than the two plain idles; with an empty track the eyes
    // stay still.
    if (isWantToilet != 1 && touchLocation.y > kLowestEyeTouchY && playsNoneOf({"Idle", "Idle_EB"}))
        Eye_Rotation_Began();
    return true;
}

void BabyAnimation::onTouchesMoved(engine::Touch* touch, engine::Event*)
{
    touchLocation = toLayerPoint(touch);
    if (!hasTouchEnded || !skeleton->isVisible())
        return;
    const bool onPet = isOnPet(touchLocation);
    if (!isTouchOnBody && (onPet || !isPetting))
        return;
    const float drag = std::fabs(touchStartLocation.y - touchLocation.y);
    // startStroking clears isTouchOnBody, so later moves of the same touch do not start the stroke
    // again.
    if (onPet && isTouchOnBody && drag > kStrokeDrag && !disableTapAnimation && !isFoodMoving)
    {
        startStroking();
        return;
    }
    if (isPetting && !onPet && !isFoodMoving)
        stopStrokingOffThePet();
}

void BabyAnimation::onTouchesEnded(engine::Touch* touch, engine::Event*)
{
    const Vec2 world = engine::Director::getInstance().convertToGL(touch->getLocationInView());
    const Vec2 point = skeleton->convertToNodeSpace(world);
    touchLocation = convertToNodeSpace(world);
    if (!skeleton->isVisible())
        return;
    finishTouch();
    // disableTapAnimation is set by a stroke, so a finger that strokes and returns to its start
    // does not count as a tap; it is cleared below for the next touch.
    const bool tap = !disableTapAnimation && touchStartLocation.distance(touchLocation) < kTapDistance &&
                     !isBubbleOnCharacter && !isDressupView && !isDjView && !isHeartView;
    if (tap)
        Tap_Animation(point);
    disableTapAnimation = false;
}

void BabyAnimation::onTouchCancelled(engine::Touch* touch)
{
    touchLocation = toLayerPoint(touch);
    if (!skeleton->isVisible())
        return;
    // Ends like a lifted finger, but a cancelled touch is never a tap.
    finishTouch();
    disableTapAnimation = false;
}

// Shared by lifted and cancelled touches: the eyes go back, a running stroke gets its closing
// unless food is being moved, and the touch flags are cleared.
void BabyAnimation::finishTouch()
{
    if (isWantToilet != 1 && playsNoneOf({"Idle", "Idle_EB"}))
        Eye_Rotation_End();
    hasTouchEnded = true;
    if (isPetting && !isFoodMoving)
        endStroking();
    isTouchOnBody = false;
    isPetting = false;
}

void BabyAnimation::startStroking()
{
    isTouchOnBody = false;
    isPetting = true;
    disableTapAnimation = true;
    // Old sounds, the idle loop and its animations go first; stopping the effects after the purr
    // has begun would silence it too.
    stopAllEffects();
    stop_Animation();
    stopPet();
    skeleton->addAnimation(0, "Pet1", false, 0.0f);
    skeleton->addAnimation(0, "Pet2", true, 0.0f);
    m_purrEffect = engine::AudioEngine::getInstance().playEffect("Pet2.mp3", true, 1.0f, 0.0f, 1.0f);
    isPetContinue = true;
}

void BabyAnimation::stopStrokingOffThePet()
{
    isPetContinue = false;
    // Pet1 plays once before the looping Pet2. Once it is over, leaving the pet gets the full
    // closing of endStroking.
    if (!plays("Pet1"))
    {
        endStroking();
        return;
    }
    // Still in the first stroke: straight back to idle, without the closing animation.
    stopAllEffects();
    m_purrEffect = 0;
    isPetting = false;
    ReactionChain(*this).keepListening().pause(kStrokeListenPause).then([this] { Touch_Enable(); }).run();
}

void BabyAnimation::endStroking()
{
    isPetContinue = false;
    stopAllEffects();
    m_purrEffect = 0;
    isPetting = false;
    const float seconds = durationOf("Pet3");
    ReactionChain(*this)
        .keepListening()
        .queue("Pet3")
        .wait(seconds)
        .pause(kStrokeListenPause)
        .then([this] { Touch_Enable(); })
        .run();
}

bool BabyAnimation::eyeGuard() const
{
    return skeleton->isVisible() && !isLightOn && !isTapReactionRunning && !isDjView && !isHeartView;
}

// A missing bone gives the point (0, 0). World coordinates of a bone are in the skeleton's own
// space, the same as the converted finger in Eye_Rotation_Move.
Vec2 BabyAnimation::bonePosition(const char* bone) const
{
    const engine::Bone* found = skeleton->findBone(bone);
    return found == nullptr ? Vec2() : Vec2(found->getWorldX(), found->getWorldY());
}

// Records where the eyes and face stand when the touch starts; later shifts are measured from
// these fixed points, so a moved bone does not feed back into its own offset. Eye_Rotation_Move
// then runs each frame on the latest touchLocation.
void BabyAnimation::Eye_Rotation_Began()
{
    if (!eyeGuard())
        return;
    leftEyeOrigin = bonePosition("L_Eye");
    rightEyeOrigin = bonePosition("R_Eye");
    faceOrigin = bonePosition("Face_Developer");
    schedule(schedule_selector(BabyAnimation::Eye_Rotation_Move));
}

void BabyAnimation::Eye_Rotation_Move(float)
{
    if (!eyeGuard())
        return;
    // The stored layer point is taken as a world point, as the eyes always have.
    const Vec2 finger = skeleton->convertToNodeSpace(touchLocation);
    const Vec2 left = (finger - leftEyeOrigin) * kEyeShift;
    skeleton->EyeRotation_setTexture(kEyeballImage, "L_Eye", left.x, left.y);
    const Vec2 right = (finger - rightEyeOrigin) * kEyeShift;
    skeleton->EyeRotation_setTexture(kEyeballImage, "R_Eye", right.x, right.y);
    if (engine::Bone* face = skeleton->findBone("Face_Developer"))
    {
        // The face bone hangs from the neck, turned a quarter: its local x runs up the screen.
        const Vec2 shift = (finger - faceOrigin) * kFaceShift;
        // With the finger 100 to the right of the face's origin and 50 above it, shift is (1, 0.5)
        // and the bone goes to (250.5, -1).
        face->setPosition(kFaceBaseX + shift.y, -shift.x);
    }
}

void BabyAnimation::Eye_Rotation_End()
{
    if (!eyeGuard())
        return;
    unschedule(schedule_selector(BabyAnimation::Eye_Rotation_Move));
    skeleton->EyeRotation_setTexture(kEyeballImage, "L_Eye", 0.0f, 0.0f);
    skeleton->EyeRotation_setTexture(kEyeballImage, "R_Eye", 0.0f, 0.0f);
    if (engine::Bone* face = skeleton->findBone("Face_Developer"))
        face->setPosition(face->getData().x, face->getData().y);
}

// Talk-back and dirt.

void BabyAnimation::update(float)
{
    // While either view is open nothing is polled, so talk notices stay in the settings and are
    // handled once it closes.
    if (check_dj_view == 1 || check_hart_view == 1)
        return;
    showDirt();
    pollNotices();
}

void BabyAnimation::showDirt()
{
    const float bath = engine::UserDefault::getInstance().getFloatForKey("View" + std::to_string(kBathMeterTag));
    // A full meter of 100 gives 0 and no dirt, 25 gives 0.75; values outside 0 to 100 are held at
    // the ends.
    const float alpha = std::clamp(1.0f - bath / 100.0f, 0.0f, 1.0f);
    for (const char* name : {"Dirt_Body", "Dirt_Face", "Dirt_Hand1", "Dirt_Hand2"})
    {
        engine::Slot* slot = skeleton->findSlot(name);
        if (slot == nullptr)
            continue;
        engine::Color4F colour = slot->getColor();
        colour.a = alpha;
        slot->setColor(colour);
    }
}

void BabyAnimation::pollNotices()
{
    using Handler = void (BabyAnimation::*)();
    struct Notice
    {
        const char* key;
        Handler handler;
    };
    constexpr Notice kNotices[] = {
        {"TalkingEventStartTalking", &BabyAnimation::TalkingEventStartTalking},
        {"TalkingEventEndTalking", &BabyAnimation::TalkingEventEndTalking},
        {"TalkingEventPlayTalking", &BabyAnimation::TalkingEventPlayTalking},
        {"TalkingEventPlayEndedTalking", &BabyAnimation::TalkingEventPlayEndedTalking},
    };
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    for (const Notice& notice : kNotices)
    {
        if (!settings.getBoolForKey(notice.key))
            continue;
        // The flag is lowered and saved before the handler runs, so one notice is handled once.
        // Several raised in the same frame are handled in table order.
        settings.setBoolForKey(notice.key, false);
        settings.flush();
        (this->*notice.handler)();
    }
}

void BabyAnimation::TalkingEventStartTalking()
{
    ListenAnimation();
}

// Needs no reaction, but its row in the table still lowers the flag.
void BabyAnimation::TalkingEventEndTalking() {}

void BabyAnimation::TalkingEventPlayTalking()
{
    SpeakingAnimation();
}

void BabyAnimation::TalkingEventPlayEndedTalking()
{
    hideFoodSlot();
    // In the dark bedroom the pet sleeps on: its lip-sync plays out and no idle turn follows.
    if (isSleepingView && isLightOn)
    {
        skeleton->stopAllActions();
        return;
    }
    // Called here because a dress-up idle turn does not stop the pet by itself, and the talk
    // animations still queued would play before it.
    stopPet();
    IdleAnimation();
}

void BabyAnimation::ListenAnimation()
{
    hideFoodSlot();
    stopAllEffects();
    stopPet();
    // Hear1 opens once, then 51 queued passes draw between two variants, so listening has an end
    // even if no further notice comes.
    skeleton->addAnimation(0, "Hear1", false, 0.0f);
    for (int loop = 0; loop < kTalkBackLoops; ++loop)
        skeleton->addAnimation(0, isEven(engine::random32()) ? "Hear2" : "Hear2_EB", false, 0.0f);
}

void BabyAnimation::SpeakingAnimation()
{
    hideFoodSlot();
    if (music != 1)
    {
        ReactionChain(*this).keepListening().queueInSequence("No_Food").wait(durationOf("No_Food")).run();
        return;
    }
    stopPet();
    skeleton->addAnimation(0, "Hear3", false, 0.0f);
    for (int loop = 0; loop < kTalkBackLoops; ++loop)
        skeleton->addAnimation(0, isEven(engine::random32()) ? "Lipsing" : "Lipsing_EB", false, 0.0f);
}

} // namespace game
