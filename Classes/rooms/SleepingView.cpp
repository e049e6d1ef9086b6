/*
 * Runs the bedroom, where a lamp switches between the lit room and a dark one with the pet asleep,
 * and a panel picks the toy on the bed or the weather behind the window. The start of a touch
 * serves the panel and its two buttons; the end of a touch serves the lamp, the sleeping pet and
 * the ambient sounds. Falling asleep, stirring and waking are timed by action sequences on the
 * pet's skeleton, so each change first stops the pet and then starts its own sequence. Looped
 * music, snoring, sleep particles and the meter follow the same switch and have to be started and
 * stopped along with it.
 */
#include "rooms/SleepingView.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "input/Touch.h"
#include "pet/BabyAnimation.h"
#include "platform/AudioEngine.h"
#include "render/ParticleSystemQuad.h"
#include "render/ProgressTimer.h"
#include "render/ProgressTo.h"
#include "render/Sprite.h"
#include "rooms/CareRoomProps.h"
#include "rooms/HUDLayer.h"
#include "rooms/RoomScenes.h"
#include "toolkit/AddAnimationAction.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"
#include "toolkit/SoundAction.h"
#include "toolkit/SoundHelpers.h"

using engine::Vec2;

namespace game {

namespace {
const Vec2 kWindow(390.0f, 780.0f);
const Vec2 kWeatherTop(390.0f, 975.0f);
const Vec2 kToyPlace(525.0f, 500.0f);
const Vec2 kWeatherBurst(395.0f, 840.0f);
constexpr float kSleepFillSeconds = 1800.0f;
constexpr float kLightLockSeconds = 0.6f;
constexpr float kMusicPauseSeconds = 1.2f;
constexpr int kChoices = 5;

// Extra height that grows with I5_Width: a value of 10 gives 29. It raises the room lamp and
// stretches the outer ambient areas.
float topRow()
{
    return 2.9f * static_cast<float>(I5_Width);
}

/// 1..5 after a step of ±1, wrapping.
int wrapChoice(int value)
{
    if (value > kChoices)
        return 1;
    if (value < 1)
        return kChoices;
    return value;
}

engine::Sprite* addRatioProp(engine::Node* parent, const std::string& file, const Vec2& position, int z)
{
    engine::Sprite* sprite = addProp(parent, file, position, z);
    sprite->setScale(ScreenRatioX, ScreenRatioY);
    return sprite;
}

// Ends the emission as well as the display. A system hidden this way has to come back through
// restart, since making it visible would not start it emitting again.
void hideStopped(engine::ParticleSystemQuad* particles)
{
    particles->stopSystem();
    particles->setVisible(false);
}

void restart(engine::ParticleSystemQuad* particles)
{
    particles->resetSystem();
    particles->setVisible(true);
}

/// An ambient area (design units, bounds excluded) and its sound.
struct AmbientArea
{
    float x1;
    float x2;
    float y1;
    float y2;
    const char* sound;
};
} // namespace

SleepingView::~SleepingView() = default;

bool SleepingView::init()
{
    if (!engine::Layer::init())
        return false;
    isSwipeDisable = true;
    // The index is the picture shown in the panel, the chosen value the one the panel opens on
    // next time. Both count from 1, while the picture arrays count from 0.
    toyIndex = chosenToy = weatherIndex = chosenWeather = 1;
    sendScreenView();
    hidePromotion();
    demoClass::StartAnimation();

    buildWindow();
    buildRoom();
    buildPanel();
    weatherButton = addProp(this, "SleepingView_btnSnowball.png", {700.0f, 500.0f}, 50);
    toyButton = addProp(this, "SleepingView_btntoy.png", {700.0f, 650.0f}, 50);
    hud = HUDLayer::create();
    hud->setPosition(0.0f, 0.0f);
    addChild(hud, 50);
    isSleepingView = true;

    pet = BabyAnimation::create();
    pet->setPosition(0.0f, 0.0f);
    addChild(pet, 8);
    pet->skeleton->setPosition(395.0f, 220.0f);
    pet->skeleton->setScale(0.6f);
    bedToy = addProp(this, "SleepingView_Toy1.png", kToyPlace, 8);
    bedToy->setVisible(false);
    // Both terms of x carry the same factor, so it comes to 484 × ScreenRatioX.
    sleepParticle = addParticleProp(this, "SleepingParticle.plist",
                                    {574.0f * ScreenRatioX - 90.0f * ScreenRatioX, 648.0f * ScreenRatioY}, 20);
    sleepParticle->setScale(ScreenRatioX, ScreenRatioY);
    sleepParticle->setVisible(false);
    hud->lamp->setVisible(true);
    // The blanket, the bed's front and the dark overlay go in at z 10: over the pet and the toy at
    // 8, under the sleep particles at 20 and the panel, buttons and room bar at 50, which the
    // overlay therefore does not cover.
    buildBed();

    finishEntry();
    Touch_Enable();
    isLightOn = false;
    return true;
}

// Everything here and in buildRoom has z 0, so the order of adding is the drawing order: the
// rainbow lies behind the building, rain and snow in front of it, and the room's pictures over
// them all. init must therefore call this before buildRoom.
void SleepingView::buildWindow()
{
    addProp(this, "OutSideWindowSky.png", kWindow, 0);
    starLight = addParticleProp(this, "StarLight.plist", kWindow, 0);
    hideStopped(starLight);
    rainbow = addProp(this, "Rainbow.png", kWindow, 0);
    rainbow->setScale(0.8f);
    rainbow->setVisible(false);
    addProp(this, "OutSideWindowBuilding.png", kWindow, 0);
    rain = addParticleProp(this, "RainParticle.plist", kWeatherTop, 0);
    hideStopped(rain);
    snowFall = addParticleProp(this, "SnowFall.plist", kWeatherTop, 0);
    hideStopped(snowFall);
}

void SleepingView::buildRoom()
{
    background = addRatioProp(this, "SleepingView_bg.png", {384.0f, 512.0f}, 0);
    addRatioProp(this, "SleepingView_Window.png", kWindow, 0);
    roomLamp = addRatioProp(this, "SleepingView_lamp1.png", {384.0f, 1024.0f + topRow()}, 0);
    addRatioProp(this, "SleepingView_Back_Part.png", {395.0f, 537.0f}, 0);
    addRatioProp(this, "SleepingView_pillow.png", {393.0f, 566.0f}, 0);
}

void SleepingView::buildPanel()
{
    panel = addProp(this, "SleepingView_Panel.png", {190.0f, 390.0f}, 50);
    panel->setScale(0.0f);
    const engine::Size size = panel->getContentSize();
    // The arrows are children of the panel: they vanish with its scale, and their boxes are in the
    // panel's coordinates, not the layer's.
    rightArrow = addProp(panel, "Kitchen_R_Arrowe.png", {size.width + 30.0f, 115.0f}, 0);
    leftArrow = addProp(panel, "Kitchen_R_Arrowe.png", {-35.0f, 115.0f}, 0);
    leftArrow->setFlippedX(true);
    const Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    // All ten pictures lie on the same spot, hidden, and one is shown at a time. For k = 3 the toy
    // gets tag 13, the weather tag 23, and both go into slot 2 of their arrays.
    for (int k = 1; k <= kChoices; ++k)
    {
        engine::Sprite* toy = addProp(panel, getFormatedString("SleepingView_Toy%d.png", k), centre, 1);
        toy->setTag(10 + k);
        toy->setVisible(false);
        toyPictures[static_cast<std::size_t>(k - 1)] = toy;
        engine::Sprite* weather = addProp(panel, getFormatedString("SleepingView_SnowBall%d.png", k), centre, 1);
        weather->setTag(20 + k);
        weather->setVisible(false);
        weatherPictures[static_cast<std::size_t>(k - 1)] = weather;
    }
}

void SleepingView::buildBed()
{
    addRatioProp(this, "SleepingView_Blancket.png", {367.0f, 219.0f}, 10);
    addRatioProp(this, "SleepingView_Bed_Front_Part.png", {384.0f * ScreenRatioX, 210.0f * ScreenRatioY}, 10);
    darkOverlay =
        addRatioProp(this, "SleepingView_Transprent_Bg.png", {384.0f * ScreenRatioX, 512.0f * ScreenRatioY}, 10);
    darkOverlay->setVisible(false);
    const engine::Size size = darkOverlay->getContentSize();
    // A second copy, drawn behind its parent. Being a child, it is shown and hidden with
    // darkOverlay and needs no switching of its own.
    addProp(darkOverlay, "SleepingView_Transprent_Bg.png", {size.width / 2.0f, size.height / 2.0f}, -1);
}

void SleepingView::onExit()
{
    // A tap on the sleeping pet may have left the music waiting to restart. Without this it could
    // begin after the room has been left.
    unschedule(schedule_selector(SleepingView::sleep_sound));
    Screen<SleepingView>::onExit();
}

// Null when the room bar has no bed button, when the button has no meter, or when the node with
// that tag is not a ProgressTimer. Callers have to test the result.
engine::ProgressTimer* SleepingView::sleepMeter() const
{
    engine::Node* button = hud->getChildByTag(TAG_BUTTON_BED);
    return button == nullptr ? nullptr : dynamic_cast<engine::ProgressTimer*>(button->getChildByTag(TAG_METER));
}

// Reads touchLocation, so the touch handler must have stored the point first. The limits are
// design units, scaled on each call: with ScreenRatioX at 0.5, 200 and 590 become 100 and 295.
bool SleepingView::TR(float x1, float x2, float y1, float y2) const
{
    return x1 * ScreenRatioX < touchLocation.x && touchLocation.x < x2 * ScreenRatioX &&
           y1 * ScreenRatioY < touchLocation.y && touchLocation.y < y2 * ScreenRatioY;
}

// Stopping the actions drops the callbacks and sounds still waiting in an earlier sequence;
// clearing the tracks drops the queued animations. If either were left, a step of the old state,
// such as the snoring, could run in the new one. Call it before the new sequence is started, or
// that one is stopped too.
void SleepingView::stopPet()
{
    pet->skeleton->stopAllActions();
    pet->skeleton->clearTracks();
}

// Returns false when the toy button, the weather button, an arrow or the open panel itself took
// the touch, and true when the touch is left to the room.
bool SleepingView::onTouchesBegan(engine::Touch* touch, engine::Event*)
{
    // Two forms of the point are kept: this one for boxes of the layer's own children, the GL one
    // for conversion into the space of the panel or the room bar.
    touchLocation = getTouchPoint();
    touchGlLocation = touch->getLocation();
    if (toyButton->getBoundingBox().containsPoint(touchLocation))
    {
        pressToyButton();
        return false;
    }
    if (weatherButton->getBoundingBox().containsPoint(touchLocation))
    {
        pressWeatherButton();
        return false;
    }
    // A closed panel has scale 0: neither it nor its arrows take touches.
    if (panel->getScale() == 0.0f)
        return true;
    const Vec2 panelPoint = panel->convertToNodeSpace(touchGlLocation);
    if (rightArrow->getBoundingBox().containsPoint(panelPoint))
    {
        pressArrow(1);
        return false;
    }
    if (leftArrow->getBoundingBox().containsPoint(panelPoint))
    {
        pressArrow(-1);
        return false;
    }
    return !panel->getBoundingBox().containsPoint(touchLocation);
}

// A second press closes the panel; a press while the weather is showing switches it over to the
// toys. The toy on the bed appears with the first opening, with the pet's reaction and a burst,
// and stays there when the panel closes, so later openings only show the picture.
void SleepingView::pressToyButton()
{
    PlayEffect("Other button.mp3");
    if (panelMode == kPanelToys)
    {
        closePanel();
        return;
    }
    openPanel(kPanelToys);
    toyIndex = chosenToy;
    toyPictures[static_cast<std::size_t>(toyIndex - 1)]->setVisible(true);
    bedToy->setTexture(getFormatedString("SleepingView_Toy%d.png", toyIndex));
    if (!bedToy->isVisible())
    {
        toyReaction();
        bedToy->setVisible(true);
        burst(kToyPlace);
    }
}

// Opening shows the current choice and leaves the window as it is; the weather changes only
// through an arrow. Choice 1 at entry matches the clear window that buildWindow leaves.
void SleepingView::pressWeatherButton()
{
    PlayEffect("Other button.mp3");
    if (panelMode == kPanelWeather)
    {
        closePanel();
        return;
    }
    openPanel(kPanelWeather);
    weatherIndex = chosenWeather;
    weatherPictures[static_cast<std::size_t>(weatherIndex - 1)]->setVisible(true);
}

void SleepingView::openPanel(int mode)
{
    panelMode = mode;
    panel->setScale(1.0f);
    // Hides the pictures of both kinds, so the caller has to show its own picture after this call,
    // not before.
    hidePanelPictures();
}

void SleepingView::closePanel()
{
    panelMode = kPanelClosed;
    panel->setScale(0.0f);
}

void SleepingView::hidePanelPictures()
{
    for (engine::Sprite* picture : toyPictures)
        picture->setVisible(false);
    for (engine::Sprite* picture : weatherPictures)
        picture->setVisible(false);
}

// Each step is taken over at once, with no confirmation. The old picture has to be hidden before
// the index moves on, or it would stay under the new one. From 5 a step of 1 gives 6, which wraps
// to 1; from 1 a step of −1 gives 0, which wraps to 5.
void SleepingView::pressArrow(int step)
{
    PlayEffect("Other button.mp3");
    if (panelMode == kPanelToys)
    {
        toyPictures[static_cast<std::size_t>(toyIndex - 1)]->setVisible(false);
        toyIndex = wrapChoice(toyIndex + step);
        toyPictures[static_cast<std::size_t>(toyIndex - 1)]->setVisible(true);
        toyReaction();
        bedToy->setTexture(getFormatedString("SleepingView_Toy%d.png", toyIndex));
        chosenToy = toyIndex;
        burst(kToyPlace);
    }
    else if (panelMode == kPanelWeather)
    {
        weatherPictures[static_cast<std::size_t>(weatherIndex - 1)]->setVisible(false);
        weatherIndex = wrapChoice(weatherIndex + step);
        weatherPictures[static_cast<std::size_t>(weatherIndex - 1)]->setVisible(true);
        applyWeather(weatherIndex);
        chosenWeather = weatherIndex;
        burst(kWeatherBurst);
    }
}

// Everything is switched off first, so a case names only what it shows and nothing is left over
// from the weather before. Choice 1 has no case and ends as a clear window.
void SleepingView::applyWeather(int weather)
{
    hideStopped(starLight);
    hideStopped(rain);
    hideStopped(snowFall);
    rainbow->setVisible(false);
    switch (weather)
    {
    case 2:
        restart(snowFall);
        break;
    case 3:
        restart(starLight);
        rainbow->setVisible(true);
        break;
    case 4:
        restart(starLight);
        break;
    case 5:
        restart(rain);
        break;
    default:
        break;
    }
}

void SleepingView::toyReaction()
{
    SkeletonAnimation* skeleton = pet->skeleton;
    skeleton->clearTracks();
    static const char* const kReactions[] = {"Right", "Right_A", "Right_A2"};
    // Animations added to track 0 play one after another, so the reaction comes first because the
    // track was just cleared. The remainder by 3 gives 0 to 2, the three valid slots.
    skeleton->addAnimation(0, kReactions[engine::random32() % 3u], false);
    // In the lit room the pet falls asleep after its reaction; in the dark it keeps the reaction's last pose.
    if (!isLightOn)
    {
        skeleton->addAnimation(0, "Bed_Sleep1_1", false);
        skeleton->addAnimation(0, "Bed_Sleep2_Idle", true);
    }
}

void SleepingView::burst(const Vec2& point)
{
    // A burst removes itself once its particles are gone, so many choices do not pile up nodes.
    AddParticle(this, "ToolCompleteParticle.plist", point, false, true, 50);
    PlayEffect("particle 1.mp3");
}

void SleepingView::onTouchesMoved(engine::Touch*, engine::Event*)
{
    touchLocation = getTouchPoint();
}

// The order of the tests decides who gets the tap: lamp, sleeping pet, room bar, ambient areas.
// While isWantToilet is 1 a tap on the lamp does not switch the light and goes on to the later
// tests. The pet's area counts only in the dark: with both ratios at 1, (400, 600) stirs the pet
// there, but passes on to the room bar test in the lit room.
void SleepingView::onTouchesEnded(engine::Touch* touch, engine::Event*)
{
    touchLocation = getTouchPoint();
    touchGlLocation = touch->getLocation();
    if (isLightSwitch(touchGlLocation) && isWantToilet != 1)
    {
        switchLight();
        return;
    }
    if (isLightOn && 320.0f * ScreenRatioX <= touchLocation.x && touchLocation.x <= 480.0f * ScreenRatioX &&
        510.0f * ScreenRatioY <= touchLocation.y && touchLocation.y <= 715.0f * ScreenRatioY)
    {
        tapSleepingPet();
        return;
    }
    if (isOnRoomBarButton())
        return;
    playAmbientTaps();
}

// Two lamps work the switch: the room's own and the one in the room bar. The second is tested in
// the bar's coordinates and only while visible, since a hidden sprite still has a bounding box.
bool SleepingView::isLightSwitch(const Vec2& glPoint) const
{
    if (roomLamp->getBoundingBox().containsPoint(touchLocation))
        return true;
    return hud->lamp->isVisible() && hud->lamp->getBoundingBox().containsPoint(hud->convertToNodeSpace(glPoint));
}

// The flag is true while the room is dark: lightOff sets it and lightOn clears it, so true leads
// to lightOn here. The lock keeps a quick second tap from turning the light straight back.
void SleepingView::switchLight()
{
    lockInput(kLightLockSeconds);
    if (isLightOn)
        lightOn();
    else
        lightOff();
}

void SleepingView::lightOn()
{
    // Ends the looped music and the snoring. It has to come before "light on.mp3", which it would
    // otherwise cut off.
    engine::AudioEngine::getInstance().stopAllEffects();
    // A tap on the sleeping pet left the music to restart; in the lit room it must not.
    unschedule(schedule_selector(SleepingView::sleep_sound));
    PlayEffect("light on.mp3");
    if (engine::ProgressTimer* meter = sleepMeter())
        meter->stopAllActions();
    // The particles may still have a Show waiting from lightOff or from a tap on the pet; if it
    // were left, it would bring them back in the lit room.
    sleepParticle->stopAllActions();
    sleepParticle->setVisible(false);
    isLightOn = false;
    roomLamp->setTexture("SleepingView_lamp1.png");
    darkOverlay->setVisible(false);
    SkeletonAnimation* skeleton = pet->skeleton;
    stopPet();
    pet->start_Animation();
    const float waking = GetAnimationDuration(skeleton, "Bed_Sleep3_2");
    // With a waking animation of 2 s, the idle animation starts after 2 s and start_Animation
    // follows at 2.5 s. Switching the light off earlier cancels the remaining steps through
    // stopPet.
    skeleton->runAction(engine::Sequence::create(
        AddAnimationAction::create(skeleton, "Bed_Sleep3_2", false), engine::DelayTime::create(waking),
        engine::CallFunc::create([this] { IdleAnimationSleep(); }), engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this] { StartAnimationSleep(); })));
    skeleton->runAction(SoundAction::create("Bed_Sleep3_2.mp3", waking, 0));
    hud->LightOn();
}

void SleepingView::lightOff()
{
    PlayEffect("light on.mp3");
    isLightOn = true;
    roomLamp->setTexture("SleepingView_lamp0.png");
    darkOverlay->setVisible(true);
    sleep_sound();
    demoClass::StopAnimation();
    SkeletonAnimation* skeleton = pet->skeleton;
    stopPet();
    skeleton->addAnimation(0, "Bed_Sleep1_1", false);
    skeleton->addAnimation(0, "Bed_Sleep2_Idle", true);
    // The two lengths time the rest. If falling asleep takes 3 s and one round of the sleep
    // animation 2 s, the particles show after 5 s, and the meter starts at 3 s and is full at 1803
    // s. The snoring waits for the falling-asleep sound to finish.
    const float fallingAsleep = GetAnimationDuration(skeleton, "Bed_Sleep1_1");
    const float sleeping = GetAnimationDuration(skeleton, "Bed_Sleep2_Idle");
    skeleton->runAction(engine::Sequence::create(SoundAction::create("Bed_Sleep1_1.mp3", fallingAsleep, 0),
                                                 engine::CallFunc::create([this] { SleepingSound(); })));
    sleepParticle->stopAllActions();
    sleepParticle->runAction(
        engine::Sequence::create(engine::DelayTime::create(fallingAsleep + sleeping), engine::Show::create()));
    hud->LightOff();
    // The same 1800 s are passed whatever the meter already shows. lightOn stops this action, so
    // the meter fills only while the room is dark.
    if (engine::ProgressTimer* meter = sleepMeter())
        meter->runAction(engine::Sequence::create(engine::DelayTime::create(fallingAsleep),
                                                  engine::ProgressTo::create(kSleepFillSeconds, 100.0f)));
}

// The pet stirs and sleeps on; the room stays dark and the meter keeps filling. Music, snoring and
// particles all stop at once and come back separately: the music after 1.2 s, the other two after
// the touch animation and one round of sleep.
void SleepingView::tapSleepingPet()
{
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.stopEffect(snoreSoundId);
    audio.stopAllEffects();
    PlayEffect("Bed_Touch1.mp3");
    pet->stop_Animation();
    SkeletonAnimation* skeleton = pet->skeleton;
    stopPet();
    skeleton->addAnimation(0, "Bed_Touch1", false);
    skeleton->addAnimation(0, "Bed_Sleep2_Idle", true);
    const float stirring =
        GetAnimationDuration(skeleton, "Bed_Touch1") + GetAnimationDuration(skeleton, "Bed_Sleep2_Idle");
    skeleton->runAction(engine::Sequence::create(engine::DelayTime::create(stirring),
                                                 engine::CallFunc::create([this] { SleepingSound(); })));
    sleepParticle->setVisible(false);
    sleepParticle->stopAllActions();
    sleepParticle->runAction(engine::Sequence::create(engine::DelayTime::create(stirring), engine::Show::create()));
    // A repeated tap starts the wait again, so the music does not start twice: taps at 0 s and 1 s
    // bring it back at 2.2 s.
    unschedule(schedule_selector(SleepingView::sleep_sound));
    scheduleOnce(schedule_selector(SleepingView::sleep_sound), kMusicPauseSeconds);
}

bool SleepingView::isOnRoomBarButton() const
{
    return hud->isOnRoomButton(touchLocation);
}

void SleepingView::playAmbientTaps()
{
    // The outer areas reach past the design height at both ends: with I5_Width at 10 they run from
    // −29 to 1053.
    const float top = 1024.0f + topRow();
    const AmbientArea areas[] = {
        {0.0f, 768.0f, -topRow(), 385.0f, "bed tap.mp3"}, {80.0f, 180.0f, 470.0f, 705.0f, "bed tap.mp3"},
        {610.0f, 715.0f, 465.0f, 705.0f, "bed tap.mp3"},  {0.0f, 768.0f, 420.0f, 515.0f, "blanket tap 1.mp3"},
        {0.0f, 75.0f, 395.0f, 725.0f, "wall tap 1.mp3"},  {715.0f, 768.0f, 395.0f, 725.0f, "wall tap 1.mp3"},
        {0.0f, 200.0f, 725.0f, top, "wall tap 1.mp3"},    {590.0f, 768.0f, 725.0f, top, "wall tap 1.mp3"},
        {200.0f, 590.0f, 990.0f, top, "wall tap 1.mp3"},
    };
    // Every area that holds the point plays in turn; an overlapping later one cuts the earlier at once.
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // With both ratios at 1, (100, 500) lies in the second bed area and in the blanket's, so the
    // blanket's sound is the one that remains. A tap outside all areas leaves an earlier sound
    // playing.
    for (const AmbientArea& area : areas)
    {
        if (!TR(area.x1, area.x2, area.y1, area.y2))
            continue;
        audio.stopEffect(tapSoundId);
        tapSoundId = PlayEffect(area.sound);
    }
}

// Loops until the effects are stopped. lightOff calls it directly, tapSleepingPet through the
// scheduler.
void SleepingView::sleep_sound(float)
{
    sleepMusicId = PlayEffect("sleep music.mp3", true);
}

void SleepingView::SleepingSound()
{
    // The id is kept because the sound loops and tapSleepingPet has to stop it.
    snoreSoundId = PlayEffect("Bed_Sleep2_Idle.mp3", true);
}

void SleepingView::StartAnimationSleep()
{
    pet->start_Animation();
}

void SleepingView::IdleAnimationSleep()
{
    pet->IdleAnimation();
}

void SleepingView::StopAnimationSleep()
{
    pet->stop_Animation();
}

void SleepingView::onBackKey()
{
    // This stops the looped music and the snoring together with the layer's own actions; a music
    // restart still waiting is cancelled in onExit.
    RoomScenes::leaveToTitle(*this);
}

} // namespace game
