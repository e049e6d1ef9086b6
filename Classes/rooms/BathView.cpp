/*
 * Runs a bath scene in which a touch either drags one of two tools or counts as a tap on release.
 * Touch handlers store the point in touchLocation, mark the held tool by its opacity, and endTouch
 * routes the release by that mark. The sponge reveals hidden foam blobs; the shower schedules a
 * per-frame step that shrinks them and raises a meter found under the HUD layer. Several pet
 * reactions run as actions on its skeleton, so stopping those actions also cancels their queued
 * return to idle. The pet must exist before the foam is built.
 */
#include "rooms/BathView.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EasingAction.h"
#include "actions/FadeOut.h"
#include "actions/Hide.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/RemoveSelf.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "input/EventListenerTouchOneByOne.h"
#include "pet/BabyAnimation.h"
#include "platform/AudioEngine.h"
#include "render/ParticleSystemQuad.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "rooms/CareRoomProps.h"
#include "rooms/HUDLayer.h"
#include "rooms/RoomScenes.h"
#include "toolkit/AddAnimationAction.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SkeletonSprite.h"
#include "toolkit/SlotHelpers.h"
#include "toolkit/SoundAction.h"
#include "toolkit/SoundHelpers.h"
#include "toolkit/ZorderLocalAction.h"

#include <array>

using engine::Vec2;

namespace game {

namespace {
// Doubles as state: a tool counts as held while its opacity equals this value, so any other code
// that changes a tool's opacity would start or end a hold.
constexpr std::uint8_t kHeld = PET_BUSY_OPACITY;
constexpr std::uint8_t kResting = 255;
const Vec2 kSpongeHome(110.0f, 795.0f);
const Vec2 kShowerHome(390.0f, 925.0f);
const Vec2 kOffScreen(100000.0f, 100000.0f);
constexpr float kRinsePerFrame = 0.3f;
constexpr float kShowerWorkingHeight = 500.0f;
constexpr float kShowerSoundSeconds = 2.0f;
// Zero-based, so with no bone skipped the face blob carries tag 17.
constexpr int kFaceFoam = 16; // list position of "Face", which sits 30 above its bone

/// A fresh draw in [0, 1].
float unitRandom()
{
    return static_cast<float>(static_cast<double>(engine::random32()) / 4294967295.0);
}

bool randomBit()
{
    return (engine::random32() & 1u) != 0;
}

void stopEffect(unsigned id)
{
    engine::AudioEngine::getInstance().stopEffect(id);
}
} // namespace

// The order matters: a blob's build scale and the face offset both come from its position here.
// Names may repeat, as "Eyebrow" does, which gives one bone several blobs.
const std::vector<std::string>& BathView::foamBoneNames()
{
    static const std::vector<std::string> names = {
        "Eyebrow", "Eyebrow", "Eyebrow", "Face_Developer", "bone26",  "Nose",    "Hair",    "bone231",
        "bone291", "bone321", "bone351", "bone266",        "bone39",  "bone40",  "L_Ear",   "R_Ear",
        "Face",    "bone241", "bone301", "bone331",        "bone361", "bone271", "bone251", "bone311",
        "bone341", "bone371", "bone281", "bone16",         "bone18",  "L_H11",   "R_H2",    "bone17",
        "bone19",  "L_H4",    "R_H5",    "R_H3",           "L_H4",    "L_H2",
    };
    return names;
}

Vec2 BathView::foamScaleOfTag(int tag)
{
    if (tag <= 6)
        return {1.0f, 1.0f};
    if (tag <= 12)
        return {1.25f, 1.25f};
    if (tag <= 14)
        return {1.5f, 1.5f};
    if (tag <= 16)
        return {1.5f, 3.0f};
    return {2.0f, 2.0f};
}

BathView::~BathView() = default;

bool BathView::init()
{
    if (!engine::Layer::init())
        return false;
    engine::AudioEngine::getInstance().stopAllEffects();
    isSwipeDisable = true;
    isBubbleOnCharacter = false;
    demoClass::StartAnimation();
    sendScreenView();
    hidePromotion();

    // The pet comes before buildFoam, which hangs the blobs on its skeleton, and the HUD comes
    // before scheduleUpdate, because update looks the meter up through it.
    buildRoom();
    addPet();
    hud = HUDLayer::create();
    hud->setPosition(0.0f, 0.0f);
    addChild(hud, 50);
    // Tags start at 1 because getFoam rejects anything lower.
    nextFoamTag = 1;
    buildFoam();

    isShowerAnimating = false;
    finishEntry();
    bindTouchCancel();
    isScrubbing = false;
    isShowerStarted = false;
    wasBathBelowFull = false;
    scheduleUpdate();
    return true;
}

// The z-orders sandwich the pet, which sits at 8: the water loop behind it is also at 8, while the
// upper water at 12 and the tub front at 13 cover its lower part.
void BathView::buildRoom()
{
    background = addProp(this, "BathView_Bg.png", {384.0f, 512.0f}, 0);
    addProp(this, "BathView_Tub.png", {384.0f, 180.0f}, 0);
    addProp(this, "BathView_TubUP.png", {384.0f, 125.0f}, 13);
    addFrameLoop(this, "BathView_Water%d.png", 2, 20, 0.1f, {396.0f, 333.0f}, 8);
    engine::Sprite* toy = addProp(this, "BathView_toy.png", {180.0f, 350.0f}, 8);
    toy->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseBackOut::create(engine::MoveBy::create(0.5f, Vec2(0.0f, -2.0f))),
                                 engine::EaseBackOut::create(engine::MoveBy::create(0.5f, Vec2(0.0f, 2.0f))))));
    addFrameLoop(this, "BathView_WaterUP%d.png", 2, 20, 0.1f, {396.0f, 333.0f}, 12);
    addProp(this, "BathView_wash_besin_2.png", {99.0f, 770.0f}, 0);
    addProp(this, "BathView_merror.png", {665.0f, 640.0f}, 0);
    addProp(this, "BathView_Back_Part.png", kSpongeHome, 1);
    sponge = addProp(this, "BathView_Sponge.png", kSpongeHome, 1);
    addProp(this, "BathView_Top_Part.png", kSpongeHome, 2);
    spongeBubbles = addParticleProp(this, "spongeBubbles.plist", {370008.0f, 800037.0f}, 1);
    shower = addProp(this, "BathView_Shower.png", kShowerHome, 10);
    shower->setAnchorPoint(Vec2(0.5f, 0.1f));
    // An invisible hit box for the spray. Anchored at its top middle, it hangs down from its
    // position, and Shower_Method tests the blobs against its bounding box.
    rinseArea = addProp(this, "BathView_Shower.png", {390.0f, 800.0f}, 100);
    rinseArea->setScale(0.2f, 0.5f);
    rinseArea->setAnchorPoint(Vec2(0.5f, 1.0f));
    rinseArea->setVisible(false);
    showerParticles = addParticleProp(this, "BathViewShower.plist", kOffScreen, 10);
    overlay = addProp(this, "BathView_Bg2.png", {384.0f, 500.0f}, 50);
    showerDrops = addParticleProp(this, "BathViewShowerDrops.plist", kOffScreen, 10);
    showerPoint = addParticleProp(this, "BathViewShowerPoint.plist", kOffScreen, 10);
}

void BathView::addPet()
{
    pet = BabyAnimation::create();
    pet->setPosition(131.0f, 25.0f);
    pet->setScale(0.7f);
    addChild(pet, 8);
    pet->stop_Animation();
    SkeletonAnimation* skeleton = pet->skeleton;
    skeleton->stopAllActions();
    skeleton->clearTracks();
    skeleton->addAnimation(1, "Bath_Start", false);
    // Idle and the pet's own animations start only once the sound step, given the length of
    // "Bath_Start", is over. Stopping the skeleton's actions earlier drops both calls.
    skeleton->runAction(
        engine::Sequence::create(SoundAction::create("Bath_Start.mp3", GetAnimationDuration(skeleton, "Bath_Start"), 0),
                                 engine::CallFunc::create([this] { IdleAnimationBath(); }),
                                 engine::CallFunc::create([this] { StartAnimationBath(); })));
}

void BathView::buildFoam()
{
    foamBones = foamBoneNames();
    SkeletonAnimation* skeleton = pet->skeleton;
    for (std::size_t position = 0; position < foamBones.size(); ++position)
    {
        const std::string& bone = foamBones[position];
        // A missing bone or picture is skipped before a tag is taken, so the tags stay without
        // gaps and the loops over 1 to nextFoamTag - 1 can use getFoam without a null check.
        if (skeleton->findBone(bone) == nullptr)
            continue;
        SkeletonSprite* blob = SkeletonSprite::create("BrushCleaning_Soap_Foam_Particle.png", skeleton);
        if (blob == nullptr)
            continue;
        const bool isFace = position == kFaceFoam;
        blob->AttachBone(bone, 0.0f, isFace ? 30.0f : 0.0f);
        blob->CanUpdateScaling(false);
        blob->CanUpdateRotation(false);
        const Vec2 scale = foamScaleOfTag(static_cast<int>(position) + 1);
        blob->setScale(scale.x, scale.y);
        blob->setTag(nextFoamTag++);
        // Blobs are built once and then only shown and hidden; visibility is the record of which
        // parts of the pet are foamy.
        blob->setVisible(false);
    }
}

void BathView::bindTouchCancel()
{
    // A touch the system takes away still puts the held tool back: no rub or shower loop is left playing
    // and the rinse stops raising the meter. It is no tap, so it pops no foam and plays no tap sound.
    getTouchListener()->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        touchLocation = toLayerPoint(touch);
        // With no tool held there is nothing to put back, so the cancelled touch is dropped here.
        if (shower->getOpacity() == kHeld || sponge->getOpacity() == kHeld)
            endTouch();
    };
}

engine::Sprite* BathView::getFoam(int tag) const
{
    if (tag < 1 || tag >= nextFoamTag)
        return nullptr;
    return static_cast<engine::Sprite*>(pet->skeleton->getChildByTag(tag));
}

// Goes from skeleton space through world space to this layer, so that a blob can be compared with
// the sponge and spray boxes, which are in layer space. An unknown tag gives the origin.
Vec2 BathView::foamPoint(int tag) const
{
    const engine::Sprite* blob = getFoam(tag);
    if (blob == nullptr)
        return {};
    return convertToNodeSpace(pet->skeleton->convertToWorldSpace(blob->getPosition()));
}

// Looked up afresh on each call. The result is null when the HUD has no bath button or the button
// has no progress timer under the meter tag, so callers check it.
engine::ProgressTimer* BathView::bathMeter() const
{
    engine::Node* button = hud->getChildByTag(TAG_BUTTON_BATH);
    return button == nullptr ? nullptr : dynamic_cast<engine::ProgressTimer*>(button->getChildByTag(TAG_METER));
}

void BathView::update(float)
{
    // A latch: it stays true after the meter fills and is cleared in releaseShower, which lets the
    // happy ending play once per filling.
    if (const engine::ProgressTimer* meter = bathMeter(); meter != nullptr && meter->getPercentage() < 100.0f)
        wasBathBelowFull = true;
    bool foamShows = false;
    // Stops at the first visible blob. A shrinking blob still counts as visible until its Hide
    // action runs.
    for (int tag = 1; tag < nextFoamTag && !foamShows; ++tag)
        foamShows = getFoam(tag)->isVisible();
    isBubbleOnCharacter = foamShows;
}

bool BathView::TR(float x1, float x2, float y1, float y2) const
{
    return x1 < touchLocation.x && touchLocation.x < x2 && y1 < touchLocation.y && touchLocation.y < y2;
}

// Besides the animation tracks, this drops the callbacks queued as skeleton actions, so a new
// reaction must be queued after this call. Timers set with scheduleOnce on the layer are not
// skeleton actions and need their own unschedule.
void BathView::stopPet()
{
    pet->skeleton->stopAllActions();
    pet->skeleton->clearTracks();
}

bool BathView::onTouchesBegan(engine::Touch*, engine::Event*)
{
    touchLocation = getTouchPoint();
    grabTools();
    return true;
}

void BathView::grabTools()
{
    if (shower->getBoundingBox().containsPoint(touchLocation))
    {
        shower->setOpacity(kHeld);
        // Cleared so that the first rinse step over the pet starts the shower reaction afresh.
        isShowerAnimating = false;
        // Cancels the two timers a recent sponge release may have left pending; otherwise they
        // would put the pet back to idle in the middle of the shower.
        unschedule(schedule_selector(BathView::IdleAnimationBath));
        unschedule(schedule_selector(BathView::StartAnimationBath));
        PlayEffect("Other button.mp3");
    }
    if (sponge->getBoundingBox().containsPoint(touchLocation))
    {
        pet->stop_Animation();
        stopPet();
        pet->skeleton->addAnimation(0, "Pet1", false);
        pet->skeleton->addAnimation(0, "Pet2", false);
        PlayEffect("Other button.mp3");
        sponge->setOpacity(kHeld);
        // Lifts the sponge over the water at 12 and the tub front at 13 while it is dragged; the
        // bubbles go to 10, behind both.
        reorderChild(sponge, 20);
        reorderChild(spongeBubbles, 10);
        disableTapAnimation = true;
    }
}

void BathView::onTouchesMoved(engine::Touch*, engine::Event*)
{
    touchLocation = getTouchPoint();
    if (sponge->getOpacity() == kHeld)
        dragSponge();
    // At a height of 500 or less the shower, spray and hit box stay where they were last put,
    // while a running Shower_Method goes on reading the new x.
    if (shower->getOpacity() == kHeld && touchLocation.y > kShowerWorkingHeight)
        dragShower();
}

void BathView::dragSponge()
{
    hud->home_button->setVisible(false);
    pet->hasTouchEnded = false;
    // The sponge rides at least 55 units above the touch when I5_Width is not negative, so the
    // finger does not cover it.
    const Vec2 held(touchLocation.x, touchLocation.y + 55.0f + static_cast<float>(I5_Width));
    sponge->setPosition(held);
    spongeBubbles->setPosition(held);
    spongeBubbles->setVisible(true);

    const float x = touchLocation.x;
    const float y = touchLocation.y;
    // Rotation 1 means ready to rub, so this branch runs on entering the body area and not on each
    // move within it. A sponge still at rotation 0 near its home, x about 110, first takes the
    // other branch, which sets the 1 awaited here.
    if (220.0f < x && x < 560.0f && 300.0f < y && y < 764.0f && sponge->getRotation() == 1.0f)
    {
        sponge->setRotation(0.0f);
        sponge->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.15f, 0.9f, 1.0f), engine::ScaleTo::create(0.15f, 1.0f, 0.9f),
            engine::ScaleTo::create(0.15f, 0.9f, 1.0f), engine::ScaleTo::create(0.15f, 1.0f, 0.9f))));
        if (!isScrubbing)
        {
            // The loop's id is kept because stopEffect needs it when the sponge leaves the area,
            // is released or loses its touch.
            soapSoundId = PlayEffect("soap rub.mp3", true);
            isScrubbing = true;
        }
    }
    else if ((x < 220.0f || x > 560.0f || y < 300.0f || y > 720.0f) && sponge->getRotation() == 0.0f)
    {
        isScrubbing = false;
        stopEffect(soapSoundId);
        sponge->setRotation(1.0f);
        sponge->stopAllActions();
    }

    const engine::Rect spongeBox = sponge->getBoundingBox();
    for (int tag = 1; tag < nextFoamTag; ++tag)
    {
        engine::Sprite* blob = getFoam(tag);
        // Blobs already showing are skipped, so a sponge resting on one does not restart its
        // growth.
        if (blob->isVisible() || !spongeBox.containsPoint(foamPoint(tag)))
            continue;
        const Vec2 scale = foamScaleOfTag(tag);
        blob->setVisible(true);
        // Growth has to start from zero: a blob that was never shown still has the full scale from
        // buildFoam. Tag 15, for example, grows from 0 to 1.5 wide and 3 high.
        blob->setScale(0.0f);
        blob->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, scale.x, scale.y)));
    }
}

void BathView::dragShower()
{
    hud->home_button->setVisible(false);
    // Runs once per hold, on the first move above the working height; endTouch clears the flag for
    // the next hold.
    if (!isShowerStarted)
        startShower();
    pet->hasTouchEnded = false;
    const float x = touchLocation.x;
    const float y = touchLocation.y;
    shower->setPosition(touchLocation);
    // The hit box's top lies 130 below the touch. At y 700 it starts at 570 and reaches downwards,
    // with the spray particles at 565; the drops keep to a fixed height and follow only x.
    rinseArea->setPosition(x, y - 130.0f);
    showerParticles->setPosition(x, y - 135.0f);
    showerPoint->setPosition(x, y - 135.0f);
    showerDrops->setPosition(x, 325.0f);
    showerParticles->setVisible(true);
    showerDrops->setVisible(true);
    showerPoint->setVisible(true);
}

void BathView::startShower()
{
    isShowerStarted = true;
    pet->stop_Animation();
    pet->skeleton->clearTracks();
    pet->skeleton->stopAllActions();
    pet->skeleton->addAnimation(0, "Idle", true);
    showerParticles->resetSystem();
    schedule(schedule_selector(BathView::Shower_Method));
    disableTapAnimation = true;
    // The old loop is stopped before its id is overwritten, since a loop whose id is lost could no
    // longer be stopped from here.
    stopEffect(showerSoundId);
    showerSoundId = PlayEffect("Shower.mp3", true);
}

void BathView::Shower_Method(float)
{
    const engine::Rect spray = rinseArea->getBoundingBox();
    engine::ProgressTimer* meter = bathMeter();
    // At 60 frames a second a blob that stays in the spray counts for about 15 frames before its
    // first hide lands, adding roughly 15 * 0.3 = 4.5 to the meter. Time is not taken into
    // account, so a lower frame rate adds less per blob.
    for (int tag = 1; tag < nextFoamTag; ++tag)
    {
        engine::Sprite* blob = getFoam(tag);
        const Vec2 point = foamPoint(tag);
        if (!blob->isVisible() || !spray.containsPoint(point))
            continue;
        // Until the hide lands the blob counts again on every frame, each frame starting a new shrink.
        blob->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 0.0f)),
                                                 engine::Hide::create()));
        if (randomBit())
            risingBubble(point, 0.2f);
        if (meter != nullptr)
            meter->setPercentage(meter->getPercentage() + kRinsePerFrame);
    }

    const float x = touchLocation.x;
    // Decided by the horizontal touch position alone. Exactly 200 or 600 falls in neither branch
    // and leaves the reaction as it is.
    if (200.0f < x && x < 600.0f)
    {
        if (!isShowerAnimating)
        {
            pet->stop_Animation();
            stopPet();
            pet->skeleton->addAnimation(0, "Shower1", false);
            pet->skeleton->addAnimation(0, "Shower2", true);
            isShowerAnimating = true;
        }
        // The background serves as a timer: its two-second delay action blocks the sound until it
        // runs out, so the sound repeats about every two seconds. Any other action run on the
        // background would silence it.
        if (background->getNumberOfRunningActions() == 0)
        {
            PlayEffect("Shower2.mp3");
            background->stopAllActions();
            background->runAction(engine::DelayTime::create(kShowerSoundSeconds));
        }
    }
    else if ((x < 200.0f || x > 600.0f) && isShowerAnimating)
    {
        // Moving off the pet ends the reaction here, so a later release finds the flag false and
        // does not play the ending again.
        showerEnd();
        isShowerAnimating = false;
    }
}

void BathView::onTouchesEnded(engine::Touch*, engine::Event*)
{
    touchLocation = getTouchPoint();
    // Tested before endTouch, which resets the opacity; afterwards a finished drag would look like
    // a tap and could pop the foam.
    if (shower->getOpacity() == kHeld || sponge->getOpacity() == kHeld)
    {
        endTouch();
        return;
    }
    // Without a tool this still brings the home button back and clears the sound timer.
    endTouch();
    if (isBubbleOnCharacter && TR(200.0f, 600.0f, 300.0f, 720.0f))
    {
        popFoam();
        return;
    }
    // The skeleton's box is in the pet layer's space; it is compared with the room's point as it stands.
    if (pet->skeleton->getBoundingBox().containsPoint(touchLocation))
        return;
    if (isOnRoomBarButton())
        return;
    playAmbientTap();
}

void BathView::endTouch()
{
    isShowerStarted = false;
    hud->home_button->setVisible(true);
    background->stopAllActions();
    if (shower->getOpacity() == kHeld)
        releaseShower();
    else if (sponge->getOpacity() == kHeld)
        releaseSponge();
}

void BathView::releaseShower()
{
    pet->start_Animation();
    stopEffect(showerSoundId);
    shower->setOpacity(kResting);
    shower->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.3f, kShowerHome)));
    showerParticles->setVisible(false);
    showerDrops->setVisible(false);
    showerPoint->setVisible(false);
    unschedule(schedule_selector(BathView::Shower_Method));
    // Only a pet still reacting to the spray gets an ending. If the shower was never over it, the
    // start_Animation call above stands.
    if (isShowerAnimating)
    {
        const engine::ProgressTimer* meter = bathMeter();
        // The happy ending needs a full meter that was seen below full since the last one.
        // Showering again at 100 therefore gives the plain ending.
        if (meter != nullptr && meter->getPercentage() == 100.0f && wasBathBelowFull)
        {
            wasBathBelowFull = false;
            happyEnd();
        }
        else
        {
            showerEnd();
        }
    }
    isShowerAnimating = false;
}

void BathView::releaseSponge()
{
    SkeletonAnimation* skeleton = pet->skeleton;
    skeleton->addAnimation(1, "Pet3", false);
    const float pet3 = GetAnimationDuration(skeleton, "Pet3");
    // Old timers go first, so that a quick second release leaves a single pair, timed to the
    // length of the new "Pet3".
    unschedule(schedule_selector(BathView::IdleAnimationBath));
    unschedule(schedule_selector(BathView::StartAnimationBath));
    scheduleOnce(schedule_selector(BathView::IdleAnimationBath), pet3);
    scheduleOnce(schedule_selector(BathView::StartAnimationBath), pet3);
    isScrubbing = false;
    stopEffect(soapSoundId);
    // Leaves the sponge ready, so the next drag can start rubbing as soon as it enters the body
    // area.
    sponge->setRotation(1.0f);
    sponge->stopAllActions();
    sponge->setOpacity(kResting);
    // The z-order drops only after the flight home, so the sponge stays in front on the way and
    // then slips under the holder's top part at 2.
    sponge->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(0.3f, kSpongeHome)),
                                               ZorderLocalAction::create(1)));
    spongeBubbles->setVisible(false);
    reorderChild(spongeBubbles, 1);
}

void BathView::popFoam()
{
    SkeletonAnimation* skeleton = pet->skeleton;
    // Must come before the actions below are queued, or it would cancel them too.
    stopPet();
    pet->stop_Animation();
    const float seconds = GetAnimationDuration(skeleton, "Bath_Touch");
    skeleton->runAction(engine::Sequence::create(
        AddAnimationAction::create(skeleton, "Bath_Touch", false), engine::DelayTime::create(seconds),
        engine::CallFunc::create([this] { IdleAnimationBath(); }), engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this] { StartAnimationBath(); })));
    skeleton->runAction(SoundAction::create("Bath_Touch.mp3", seconds, 0));
    for (int tag = 1; tag < nextFoamTag; ++tag)
    {
        engine::Sprite* blob = getFoam(tag);
        if (!blob->isVisible())
            continue;
        // Each blob takes its own 0.3 to 0.5 seconds, so the foam does not vanish all at once.
        // Popping leaves the meter alone; only rinsing raises it.
        const float shrink = 0.3f + 0.2f * unitRandom();
        blob->runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(shrink, 0.0f)),
                                                 engine::Hide::create()));
        if (randomBit())
            risingBubble(foamPoint(tag), 0.0f);
    }
    // Holds for the rest of this frame; update works the flag out again from the blobs'
    // visibility.
    isBubbleOnCharacter = false;
}

bool BathView::isOnRoomBarButton() const
{
    return hud->isOnRoomButton(touchLocation);
}

void BathView::playAmbientTap()
{
    const char* sound = nullptr;
    // The two areas meet at y 260, but TR excludes bounds, so a tap at exactly 260 is silent.
    if (TR(0.0f, 768.0f, 0.0f, 260.0f))
        sound = "tiles tap.mp3";
    else if (TR(0.0f, 768.0f, 260.0f, 1024.0f + 2.9f * static_cast<float>(I5_Width)))
        sound = "wall tap 1.mp3";
    if (sound == nullptr)
        return;
    stopEffect(tapSoundId);
    tapSoundId = PlayEffect(sound);
}

// Width and height are drawn separately from 0.15 to 0.25, the rise is 25 to 50 units and the
// flight takes 0.5 to 1 second. The sprite removes itself at the end, so bubbles do not pile up in
// the layer.
void BathView::risingBubble(const Vec2& point, float delay)
{
    engine::Sprite* bubble = addProp(this, "Bath_bubble_01.png", point, 10);
    bubble->setScaleX(0.15f + 0.1f * unitRandom());
    bubble->setScaleY(0.15f + 0.1f * unitRandom());
    const float seconds = 0.5f + 0.5f * unitRandom();
    const float rise = 25.0f + static_cast<float>(engine::random32() % 26u);
    engine::FiniteTimeAction* flight = engine::Spawn::create(
        engine::MoveTo::create(seconds, Vec2(point.x, point.y + rise)), engine::FadeOut::create(seconds));
    if (delay > 0.0f)
        bubble->runAction(
            engine::Sequence::create(engine::DelayTime::create(delay), flight, engine::RemoveSelf::create()));
    else
        bubble->runAction(engine::Sequence::create(flight, engine::RemoveSelf::create()));
}

void BathView::showerEnd()
{
    finishShowerReaction(false);
}

void BathView::happyEnd()
{
    finishShowerReaction(true);
}

// Builds two sequences that run side by side, one for animations and one for sounds, and uses the
// same lengths in both to keep them together. If "Shower3" took 2 seconds and "Bath_Happy" 3, idle
// would return at 5 seconds and the pet's own animations at 5.5.
void BathView::finishShowerReaction(bool happy)
{
    SkeletonAnimation* skeleton = pet->skeleton;
    stopPet();
    pet->stop_Animation();
    const float shower3 = GetAnimationDuration(skeleton, "Shower3");
    const float happySeconds = GetAnimationDuration(skeleton, "Bath_Happy");
    std::vector<engine::FiniteTimeAction*> steps = {AddAnimationAction::create(skeleton, "Shower3", false),
                                                    engine::DelayTime::create(shower3)};
    std::vector<engine::FiniteTimeAction*> sounds = {SoundAction::create("Shower3.mp3", shower3, 0)};
    if (happy)
    {
        steps.push_back(AddAnimationAction::create(skeleton, "Bath_Happy", false));
        steps.push_back(engine::DelayTime::create(happySeconds));
        sounds.push_back(SoundAction::create("Bath_Happy.mp3", happySeconds, 0));
    }
    steps.push_back(engine::CallFunc::create([this] { IdleAnimationBath(); }));
    steps.push_back(engine::DelayTime::create(0.5f));
    steps.push_back(engine::CallFunc::create([this] { StartAnimationBath(); }));
    skeleton->runAction(engine::Sequence::createWithVector(steps));
    skeleton->runAction(engine::Sequence::createWithVector(sounds));
}

// The header's default argument lets this serve both as a scheduler callback and as a direct call
// from an action.
void BathView::StartAnimationBath(float)
{
    pet->start_Animation();
}

void BathView::IdleAnimationBath(float)
{
    pet->IdleAnimation();
}

void BathView::StopAnimationBath()
{
    pet->stop_Animation();
}

void BathView::onBackKey()
{
    RoomScenes::leaveToTitle(*this);
}

} // namespace game
