/*
 * Draws the room and carries the cat through a chain of timed steps in which three figures take
 * turns: the pet itself, `backView` and `pottyView`. init() builds the room and starts either the
 * potty chain, the toilet chain or the idle pet. Each chain hands over through delays and
 * callbacks measured from animation lengths, and ends by hiding both cat views, bringing the pet
 * back and arming a delayed restart of its listening. Touches run beside this and work on
 * `touchLocation`, which each handler refreshes first, because the hit tests read that field and
 * not the touch.
 */
#include "rooms/ToiletView.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EasingAction.h"
#include "actions/MoveTo.h"
#include "actions/Sequence.h"
#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "input/EventListenerTouchOneByOne.h"
#include "pet/BabyAnimation.h"
#include "platform/AudioEngine.h"
#include "render/ProgressTimer.h"
#include "render/ProgressTo.h"
#include "render/Sprite.h"
#include "rooms/CareRoomProps.h"
#include "rooms/HUDLayer.h"
#include "rooms/RoomScenes.h"
#include "scene/Director.h"
#include "toolkit/AddAnimationAction.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"
#include "toolkit/SoundAction.h"
#include "toolkit/SoundHelpers.h"

using engine::Vec2;

namespace game {

namespace {
// The door's opacity doubles as the drag flag: this value means a finger holds the door. It has to
// differ from the 255 that releaseDoor() sets, or a released door would still count as held.
constexpr std::uint8_t kHeld = PET_BUSY_OPACITY;
constexpr float kDoorOpenX = -90.0f;
constexpr float kDoorClosedX = 380.0f;
constexpr float kDoorY = 553.0f;
constexpr float kMeterSeconds = 8.0f;
constexpr float kListenDelay = 4.0f;
constexpr int kIdleRounds = 5;

// Many room props subtract this from their y, in design units before scaling, so the whole row
// shifts together.
float lowRow()
{
    return 2.5f * static_cast<float>(I5_Width);
}

// Takes the position in design units and applies the screen ratios to position and scale alike, so
// callers pass unscaled numbers.
engine::Sprite* addRoomSprite(engine::Node* parent, const std::string& file, float x, float y, int z)
{
    engine::Sprite* sprite = addProp(parent, file, {x * ScreenRatioX, y * ScreenRatioY}, z);
    sprite->setScale(ScreenRatioX, ScreenRatioY);
    return sprite;
}

// Unlike addRoomSprite(), this expects a position that is already scaled. Both cat views sit at z
// 3, below the door at z 4, so the door can slide across them.
SkeletonAnimation* catView(engine::Node* parent, float dataScale, const Vec2& position)
{
    SkeletonAnimation* view = SkeletonAnimation::createWithJsonFile("Cat.json", "Cat.atlas", dataScale);
    view->setPosition(position);
    view->setScale(0.92f * ScreenRatioX, 0.92f * ScreenRatioY);
    parent->addChild(view, 3);
    return view;
}

/// An ambient area (design units, bounds excluded) and its sound.
struct AmbientArea
{
    float xmin;
    float xmax;
    float ymin;
    float ymax;
    const char* sound;
};

// In the order they are tested; the first that holds the point plays.
const AmbientArea kAmbientAreas[] = {
    {573.0f, 718.0f, 181.0f, 222.0f, "carpet tap 1.mp3"}, {262.0f, 724.0f, 30.0f, 174.0f, "carpet tap.mp3"},
    {9.0f, 147.0f, 319.0f, 803.0f, "door tap.mp3"},       {628.0f, 768.0f, 231.0f, 631.0f, "tiles tap.mp3"},
    {163.0f, 282.0f, 318.0f, 648.0f, "tiles tap.mp3"},    {306.0f, 493.0f, 922.0f, 1024.0f, "window tap.mp3"},
    {0.0f, 147.0f, 811.0f, 1024.0f, "wall tap 1.mp3"},    {148.0f, 290.0f, 661.0f, 1024.0f, "wall tap 1.mp3"},
    {312.0f, 513.0f, 658.0f, 900.0f, "wall tap 1.mp3"},   {517.0f, 768.0f, 720.0f, 1024.0f, "wall tap 1.mp3"},
};
} // namespace

ToiletView::~ToiletView() = default;

bool ToiletView::init()
{
    if (!engine::Layer::init())
        return false;
    engine::AudioEngine::getInstance().stopAllEffects();
    isSwipeDisable = true;
    demoClass::StartAnimation();
    sendScreenView();
    hidePromotion();

    // The room has to be built before a chain starts, since the chains use the cat views, the pet
    // and the meter inside `hud`. It leaves the pet hidden and both cat views visible, so each
    // branch below must settle which of the three is shown.
    buildRoom();
    if (isWantToilet == 1 || isWantToilet == 2)
    {
        if (isPotty)
            startPotty();
        else
            startToilet();
    }
    else
    {
        pottyView->setVisible(false);
        backView->setVisible(false);
        bringPetBack();
        pet->IdleAnimation();
        pet->start_Animation();
    }

    finishEntry();
    // In case the screen before left input off.
    scheduleOnce(schedule_selector(ScreenLayer::Touch_Enable), 1.0f);
    // A touch the system takes away lets go of the door as a lifted finger would.
    getTouchListener()->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        touchLocation = toLayerPoint(touch);
        if (door->getOpacity() == kHeld)
            releaseDoor();
    };
    return true;
}

void ToiletView::buildRoom()
{
    const engine::Size window = engine::Director::getInstance().getWinSize();
    background = addProp(this, "ToiletView_Bg.png", {window.width / 2.0f, window.height / 2.0f}, 0);
    background->setScale(ScreenRatioX, ScreenRatioY);
    carpet = addRoomSprite(this, "ToiletView_Carpet.png", 407.0f, 126.0f - lowRow(), 0);
    addRoomSprite(this, "Flush_Shadow.png", 332.0f, 310.0f - lowRow(), 0);
    flush = addRoomSprite(this, "ToiletView_Flush.png", 393.0f, 460.0f - lowRow(), 0);
    addRoomSprite(this, "ToiletView_Flush_Handle1.png", 502.0f, 603.0f - lowRow(), 0);
    addRoomSprite(this, "ToiletView_Flush_Handle2.png", 486.0f, 600.0f - lowRow(), 0);
    door = addRoomSprite(this, "ToiletView_Door.png", kDoorOpenX, kDoorY, 4);

    pet = BabyAnimation::create();
    pet->setPosition(-10.0f * ScreenRatioX, (186.0f * ScreenRatioY) - lowRow());
    addChild(pet, 8);
    // The pet stays hidden until init() or the end of a chain calls bringPetBack().
    stopPet();

    const float backY = isIphone5 ? static_cast<float>(I5_Width) : 100.0f + static_cast<float>(I5_Width);
    backView = catView(this, 0.85f, {393.0f * ScreenRatioX, backY * ScreenRatioY});
    pottyView = catView(this, 0.95f, {393.0f * ScreenRatioX, (150.0f - static_cast<float>(I5_Width)) * ScreenRatioY});

    hud = HUDLayer::create();
    hud->setPosition(0.0f, 0.0f);
    addChild(hud, 50);
}

// Halts the pet's own animation as well as the actions and tracks of its skeleton before hiding
// it, so nothing goes on playing on the hidden figure. bringPetBack() is the counterpart.
void ToiletView::stopPet()
{
    pet->stop_Animation();
    pet->skeleton->stopAllActions();
    pet->skeleton->clearTracks();
    pet->skeleton->setVisible(false);
}

void ToiletView::bringPetBack()
{
    pet->skeleton->setVisible(true);
    pet->skeleton->stopAllActions();
    pet->skeleton->clearTracks();
    pet->setPosition(0.0f, 0.0f);
}

// Finds the meter by tag inside the room bar. The result is null when the button is absent, or
// when its tagged child is missing or of another type, so callers must test it.
engine::ProgressTimer* ToiletView::toiletMeter() const
{
    engine::Node* button = hud->getChildByTag(TAG_BUTTON_FRIENDS);
    return button == nullptr ? nullptr : dynamic_cast<engine::ProgressTimer*>(button->getChildByTag(TAG_METER));
}

// Runs from the meter's present value to 100 in a fixed 8 seconds, whatever the length of the
// animations. Without a meter it does nothing and the chain still runs.
void ToiletView::fillToiletMeter()
{
    if (engine::ProgressTimer* meter = toiletMeter())
        meter->runAction(engine::ProgressTo::create(kMeterSeconds, 100.0f));
}

// First half of the potty chain. With poses of 2 and 3 seconds, PottyShowBackCharacter() is called
// after 5 seconds.
void ToiletView::startPotty()
{
    stopPet();
    const float pose1 = GetAnimationDuration(pottyView, "Toilet_Pose1");
    const float pose2 = GetAnimationDuration(pottyView, "Toilet_Pose2");
    pottyView->runAction(engine::Sequence::create(
        AddAnimationAction::create(pottyView, "Toilet_Pose1", false), engine::DelayTime::create(pose1),
        AddAnimationAction::create(pottyView, "Toilet_Pose2", false), engine::DelayTime::create(pose2),
        engine::CallFunc::create([this] { PottyShowBackCharacter(); })));
    // A second sequence on the same node runs in parallel with the first. Both are paced by the
    // same pose lengths, which keeps each sound with its pose.
    pottyView->runAction(engine::Sequence::create(SoundAction::create("Toilet_Pose1.mp3", pose1, 0),
                                                  SoundAction::create("Toilet_Pose2.mp3", pose2, 0)));
    fillToiletMeter();
    backView->setVisible(false);
}

void ToiletView::startToilet()
{
    stopPet();
    backView->setVisible(true);
    backView->addAnimation(0, "Back_Start", false);
    // The rounds are queued on track 0 behind "Back_Start". Their number must match the delay
    // below, which multiplies the idle length by the same constant.
    for (int round = 0; round < kIdleRounds; ++round)
        backView->addAnimation(0, "Back_Idle", false);
    PlayEffect("PeePee.mp3", true);
    const float start = GetAnimationDuration(backView, "Back_Start");
    const float idle = GetAnimationDuration(backView, "Back_Idle");
    backView->runAction(engine::Sequence::create(SoundAction::create("Sart.mp3", start, 0),
                                                 SoundAction::create("BackPose1.mp3", idle, 1)));
    pottyView->setVisible(false);
    // With a start of 1 second and an idle of 2 seconds, Toilet_Done() comes after 1 + 5 × 2 = 11
    // seconds. The delay runs on the room and not on `backView`, because touchPose() stops all
    // actions of `backView`; there, a tap on the cat would cancel the ending and leave the room in
    // this state.
    runAction(engine::Sequence::create(engine::DelayTime::create(start + kIdleRounds * idle),
                                       engine::CallFunc::create([this] { Toilet_Done(); })));
    fillToiletMeter();
}

// Middle step of the potty chain: swaps the front view for the back view. The step to
// PottyHideBackCharacter() hangs on an action of `backView`, so stopping that node's actions would
// break the chain; onTouchesEnded() keeps touchPose() away while `isPotty` is set.
void ToiletView::PottyShowBackCharacter()
{
    pottyView->setVisible(false);
    backView->setVisible(true);
    const float y = isIphone5 ? 220.0f - static_cast<float>(I5_Width) : 320.0f - static_cast<float>(I5_Width);
    backView->setPosition(399.0f, y);
    backView->setScale(0.95f * ScreenScaleFactor);
    backView->clearTracks();
    backView->setAnimation(0, "Back_Pose1", false);
    PlayEffect("Toilet_Pose1.mp3");
    backView->runAction(engine::Sequence::create(engine::DelayTime::create(GetAnimationDuration(backView, "Pose1")),
                                                 engine::CallFunc::create([this] { PottyHideBackCharacter(); })));
}

// Second half of the potty chain, back on the front view. Old actions and tracks are cleared first
// so that the last two poses start from a clean track.
void ToiletView::PottyHideBackCharacter()
{
    backView->setVisible(false);
    pottyView->setVisible(true);
    pottyView->stopAllActions();
    pottyView->clearTracks();
    const float pose3 = GetAnimationDuration(pottyView, "Toilet_Pose3");
    const float pose4 = GetAnimationDuration(pottyView, "Toilet_Pose4");
    pottyView->runAction(engine::Sequence::create(
        AddAnimationAction::create(pottyView, "Toilet_Pose3", false), engine::DelayTime::create(pose3),
        AddAnimationAction::create(pottyView, "Toilet_Pose4", false), engine::DelayTime::create(pose4)));
    pottyView->runAction(engine::Sequence::create(SoundAction::create("Toilet_Pose3.mp3", pose3, 0),
                                                  SoundAction::create("Toilet_Pose4.mp3", pose4, 0)));
    // The door starts to close when the third pose ends, and PottyDone() follows 0.6 + 1.5 seconds
    // later: with a third pose of 2 seconds, 4.1 seconds from here. The door has a running action
    // from the moment this is queued, so onTouchesBegan() refuses a new grab until the chain is
    // over.
    door->runAction(
        engine::Sequence::create(engine::DelayTime::create(pose3),
                                 engine::EaseBackOut::create(engine::MoveTo::create(0.6f, Vec2(kDoorClosedX, kDoorY))),
                                 engine::DelayTime::create(1.5f), engine::CallFunc::create([this] { PottyDone(); })));
}

// The door jumps back without a slide in the same step that swaps the cat view for the pet.
// Listening is not started here but by the delayed call at the end.
void ToiletView::PottyDone()
{
    door->setPosition(kDoorOpenX, kDoorY);
    backView->setVisible(false);
    pottyView->setVisible(false);
    bringPetBack();
    pet->IdleAnimation();
    PlayEffect("toilet flush.mp3");
    restartListeningLater();
}

// End of the toilet chain, called by the delay set in startToilet().
void ToiletView::Toilet_Done()
{
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Ends the sounds startToilet() began, among them "PeePee.mp3", which no other step of the
    // chain stops.
    audio.stopAllEffects();
    backView->setVisible(false);
    pottyView->setVisible(false);
    bringPetBack();
    pet->IdleAnimation();
    pet->start_Animation();
    // Clears any effect begun by the pet's calls just above. It must come before the flush is
    // played, or it would cut that off too.
    audio.stopAllEffects();
    PlayEffect("toilet flush.mp3");
    restartListeningLater();
}

// `background` serves as the timer, since no other action in this class runs on it. Stopping its
// actions first means repeated calls postpone the restart instead of stacking: calls at 0 and 3
// seconds give a single start at 7 seconds.
void ToiletView::restartListeningLater()
{
    background->stopAllActions();
    background->runAction(engine::Sequence::create(engine::DelayTime::create(kListenDelay),
                                                   engine::CallFunc::create([this] { StartAnimationToilet(); })));
}

// Bounds are design units, scaled here before they are compared with `touchLocation`. With a
// horizontal ratio of 0.5, the range 246 to 570 accepts x between 123 and 285; a point exactly on
// an edge is outside.
bool ToiletView::TR(float xmin, float xmax, float ymin, float ymax) const
{
    return xmin * ScreenRatioX < touchLocation.x && touchLocation.x < xmax * ScreenRatioX &&
           ymin * ScreenRatioY < touchLocation.y && touchLocation.y < ymax * ScreenRatioY;
}

bool ToiletView::onTouchesBegan(engine::Touch*, engine::Event*)
{
    touchLocation = getTouchPoint();
    // A door with a running action cannot be grabbed; otherwise the slide and the finger would
    // both set its position.
    if (door->getBoundingBox().containsPoint(touchLocation) && door->getNumberOfRunningActions() == 0)
    {
        PlayEffect("door tap.mp3");
        // Keeping the offset stops the door from jumping to the finger. With the door at x = −90
        // and the finger at 20 the offset is −110, so moving the finger to 120 puts the door at
        // 10.
        diff = door->getPosition() - touchLocation;
        door->setOpacity(kHeld);
        disableTapAnimation = true;
    }
    return true;
}

void ToiletView::onTouchesMoved(engine::Touch*, engine::Event*)
{
    touchLocation = getTouchPoint();
    if (door->getOpacity() == kHeld)
    {
        move_diff = touchLocation + diff;
        // Only x follows the finger; the door keeps its height.
        door->setPositionX(move_diff.x);
    }
    if (door->getPositionX() >= kDoorClosedX * ScreenRatioX)
        door->setPositionX(kDoorClosedX * ScreenRatioX);
}

// Shared by a lifted and a cancelled touch. Restoring the opacity ends the held state at once,
// while the half-second slide keeps the door from being grabbed again until it has finished.
void ToiletView::releaseDoor()
{
    door->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, Vec2(kDoorOpenX, kDoorY))));
    door->setOpacity(255);
}

void ToiletView::onTouchesEnded(engine::Touch*, engine::Event*)
{
    touchLocation = getTouchPoint();
    // A drag that ends must not count as a tap on whatever lies under the finger, so this test
    // comes first and returns.
    if (door->getOpacity() == kHeld)
    {
        releaseDoor();
        return;
    }
    // Poses belong to the toilet chain only. There is no return after them, so the same tap goes
    // on to the tests below and may also reach the flush or an ambient area.
    if (!isPotty && backView->isVisible())
    {
        if (TR(246.0f, 570.0f, 630.0f, 1006.0f))
            touchPose("Back_Touch2", "Touch2.mp3");
        else if (TR(298.0f, 504.0f, 231.0f, 630.0f))
            touchPose("Back_Touch1", "Touch1.mp3");
    }
    // The skeleton's box is in the pet layer's space; it is compared with the room's point as it stands.
    if (pet->skeleton->getBoundingBox().containsPoint(touchLocation))
        return;
    if (isOnRoomBarButton())
        return;
    if (flush->getBoundingBox().containsPoint(touchLocation))
    {
        // Listening pauses for the flush sound and resumes after `kListenDelay`; a further tap on
        // the flush starts that wait afresh.
        StopAnimationToilet();
        restartListeningLater();
        // Flush and ambient taps share one sound id, so a new tap cuts off the previous tap's
        // sound rather than overlapping it.
        engine::AudioEngine::getInstance().stopEffect(tapSoundId);
        tapSoundId = PlayEffect("toilet flush.mp3");
        return;
    }
    playAmbientTap();
}

// Interrupts whatever `backView` is doing, including queued idle rounds and an earlier pose, then
// plays the pose once and falls into a looping idle. Toilet_Done() still comes at its original
// time, because its delay runs on the room.
void ToiletView::touchPose(const std::string& animation, const std::string& sound)
{
    backView->stopAllActions();
    backView->clearTracks();
    const float pose = GetAnimationDuration(backView, animation);
    const float idle = GetAnimationDuration(backView, "Back_Idle");
    backView->runAction(engine::Sequence::create(
        AddAnimationAction::create(backView, animation, false), engine::DelayTime::create(pose),
        AddAnimationAction::create(backView, "Back_Idle", true), engine::DelayTime::create(idle)));
    backView->runAction(
        engine::Sequence::create(SoundAction::create(sound, pose, 0), SoundAction::create("BackPose1.mp3", idle, 1)));
}

bool ToiletView::isOnRoomBarButton() const
{
    return hud->isOnRoomButton(touchLocation);
}

// No two areas in the table overlap, so at present their order does not change the result; an
// added area that overlaps another would make it matter. A point in the gaps between areas plays
// nothing and leaves the previous sound running.
void ToiletView::playAmbientTap()
{
    for (const AmbientArea& area : kAmbientAreas)
    {
        if (!TR(area.xmin, area.xmax, area.ymin, area.ymax))
            continue;
        engine::AudioEngine::getInstance().stopEffect(tapSoundId);
        tapSoundId = PlayEffect(area.sound);
        return;
    }
}

void ToiletView::StartAnimationToilet()
{
    pet->start_Animation();
}

void ToiletView::StopAnimationToilet()
{
    pet->stop_Animation();
}

void ToiletView::IdleAnimationToilet()
{
    pet->IdleAnimation();
}

void ToiletView::onBackKey()
{
    RoomScenes::leaveToTitle(*this);
}

} // namespace game
