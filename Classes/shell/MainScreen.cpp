/*
 * Builds and runs the title scene. init places the pictures and starts their movements, dresses
 * the doll from the stored outfit, locks input for a while and starts the timers. Touching the pet
 * leads through navigate to the loading scene; the two buttons and the title react on release. An
 * action running on m_background marks the scene as busy, which holds back the pet and the title,
 * while an action on a button holds back that button. The global `music` decides the sound
 * button's picture, the music volume and the stored "SoundCheck".
 */
#include "shell/MainScreen.h"

#include "actions/DelayTime.h"
#include "actions/EasingAction.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveTo.h"
#include "actions/RepeatForever.h"
#include "actions/RotateTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Log.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "core/GameLog.h"
#include "core/demoClass.h"
#include "platform/AudioEngine.h"
#include "platform/UserDefault.h"
#include "render/ParticleSystemQuad.h"
#include "render/RenderTexture.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "shell/LoadingScreen.h"
#include "skeleton/SkeletonData.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"
#include "toolkit/SoundAction.h"
#include "toolkit/SoundHelpers.h"

#include <array>
#include <cstdio>

namespace game {

using engine::Vec2;

namespace {

constexpr float kInputLockSeconds = 4.0f;
constexpr float kPetTapLockSeconds = 1.0f;
constexpr float kShareLockSeconds = 2.0f;
constexpr float kShareDelaySeconds = 1.0f;
constexpr float kShowMoreSeconds = 2.0f;
constexpr float kIdleEffectFirstSeconds = 5.0f;
constexpr float kIdleEffectSeconds = 3.0f;
constexpr float kSlideDelaySeconds = 0.5f;
constexpr float kSlideSeconds = 1.0f;
constexpr float kButtonScale = 0.7f;
constexpr int kButtonZOrder = 5;
constexpr int kLightZOrder = 1;
constexpr int kParticleZOrder = 500;
constexpr float kDollScale = 0.6f;

constexpr char kTitleVoice[] = "Tovili.mp3";
constexpr char kMusic[] = "main screen.mp3";
constexpr char kSoundOn[] = "SettingSoundOn.png";
constexpr char kSoundOff[] = "SettingSoundOff.png";
constexpr char kScreenshot[] = "Image_Save.png";

/// The top row is laid out higher by 2.9 × I5_Width to make up for the squeeze.
float top(float y)
{
    // With I5_Width at 44, top(980) is 980 + 127.6 = 1107.6.
    return y + static_cast<float>(I5_Width) * 2.9f;
}

/// Uniform in [0, 1].
float unitInclusive()
{
    // The divisor is the largest 32-bit value, so the highest draw gives exactly 1.
    return static_cast<float>(engine::random32() / 4294967295.0);
}

/// Uniform in [0, 1).
float unitExclusive()
{
    return static_cast<float>(engine::random32() / 4294967296.0);
}

engine::ActionInterval* slideTo(const Vec2& target)
{
    // The ease draws back a little before the move and overshoots slightly before it settles on
    // the target.
    return engine::Sequence::create(engine::DelayTime::create(kSlideDelaySeconds),
                                    engine::EaseBackInOut::create(engine::MoveTo::create(kSlideSeconds, target)));
}

/// Four steps, alternately narrower and shorter, each 0.12 + 0.05 u s.
engine::Action* speakerPulse()
{
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 0; i < 4; ++i)
    {
        // Between 0.12 and 0.17 s, drawn when the action is built: the loop repeats the same four
        // lengths, and the two speakers, each with its own draws, pulse out of step.
        const float seconds = 0.12f + 0.05f * unitInclusive();
        // Even steps narrow the speaker to 95 % at full height; odd ones restore the width and
        // take the height to 95 %.
        steps.push_back(i % 2 == 0 ? engine::ScaleTo::create(seconds, 0.95f * ScreenRatioX, ScreenRatioY)
                                   : engine::ScaleTo::create(seconds, ScreenRatioX, 0.95f * ScreenRatioY));
    }
    return engine::RepeatForever::create(engine::Sequence::createWithVector(steps));
}

// A lamp that swings between two angles. It turns about its anchor, which lies close to a corner
// of its picture.
struct StageLight
{
    const char* image;
    Vec2 anchor;
    Vec2 position; // y before the top-row lift for the upper lights
    bool upper;
    bool mirrored;
    float firstAngle;
    float secondAngle;
};

constexpr std::array<StageLight, 4> kLights = {{
    {"MS_LightLower.png", {0.04f, 0.03f}, {10.0f, 185.0f}, false, true, -10.0f, 30.0f},
    {"MS_LightLower.png", {0.96f, 0.03f}, {760.0f, 185.0f}, false, false, 10.0f, -30.0f},
    {"MS_LightUpper.png", {0.08f, 0.97f}, {0.0f, 1030.0f}, true, false, -10.0f, -30.0f},
    {"MS_LightUpper.png", {0.92f, 0.97f}, {768.0f, 1030.0f}, true, true, 10.0f, 30.0f},
}};

/// The fixed rectangle of the pet, edges included.
bool onPet(const Vec2& p)
{
    // The area is fixed and does not follow the doll's pose while it dances.
    return p.x >= 230.0f && p.x <= 530.0f && p.y >= 150.0f && p.y <= 650.0f;
}

/// The fixed rectangle of the title, edges excluded.
bool onTitle(const Vec2& p)
{
    // The pet's area ends at y = 650 and still includes it, while this one begins just above, so
    // no point belongs to both.
    return p.x > 100.0f && p.x < 450.0f && p.y > 650.0f && p.y < 940.0f;
}

// Asked before a dance is set or queued, so a skeleton that lacks the name skips that dance.
bool hasAnimation(const game::SkeletonAnimation* doll, const std::string& name)
{
    const engine::SkeletonData* data = doll->getSkeletonData();
    return data != nullptr && data->findAnimation(name) != nullptr;
}

/// A 0.15 s bump to 0.65 and back.
engine::Action* pressBounce()
{
    // Ends on the buttons' resting scale, an absolute value, so repeated presses do not change
    // their size.
    return engine::Sequence::create(engine::ScaleTo::create(0.15f, 0.65f),
                                    engine::ScaleTo::create(0.15f, kButtonScale));
}

// The two waits place the bump within a fixed span. Share takes 0.2 + 0.3 + 0.4 s and sound 0.3 +
// 0.3 + 0.3 s, both 0.9 s, so the sound button follows 0.1 s behind.
engine::Action* idleBump(float before, float after)
{
    return engine::Sequence::create(engine::DelayTime::create(before), engine::ScaleTo::create(0.15f, 0.75f),
                                    engine::ScaleTo::create(0.15f, kButtonScale), engine::DelayTime::create(after));
}

void storeSoundCheck(bool on)
{
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setBoolForKey("SoundCheck", on);
    settings.flush();
}

} // namespace

bool MainScreen::init()
{
    // The title scene leaves the host's cross-promotion as it is.
    if (!engine::Layer::init())
        return false;
    sendScreenView();
    resetRoomFlags();
    m_background = game::createSprite(this, "main-screen.png", Vec2(384.0f, 512.0f), 0);
    addSpeakers();
    addShadows();
    addLights();
    addDoll();
    addButtons();
    addTitle();
    applySqueeze();
    // By the end of this lock the slides (0.5 + 1.0 s) and the title's drop (0.5 + 0.5 s) are long
    // over.
    lockInput(kInputLockSeconds);
    startTimers();
    addTouchListener();
    demoClass::StopAnimation();
    return true;
}

void MainScreen::resetRoomFlags()
{
    isSleepingView = false;
    isDressupView = false;
    isKitchenView = false;
    LastView = 0;
    isMainScreen = true;
}

void MainScreen::addSpeakers()
{
    const float winWidth = engine::Director::getInstance().getWinSize().width;
    // Both speakers start beyond the screen's edges, the right one measured from the real window
    // width; the end positions are fixed.
    const std::array<Vec2, 2> starts = {Vec2(-200.0f, 350.0f), Vec2(winWidth + 170.0f, 350.0f)};
    const std::array<Vec2, 2> ends = {Vec2(110.0f, 350.0f), Vec2(655.0f, 350.0f)};
    for (std::size_t i = 0; i < starts.size(); ++i)
    {
        engine::Sprite* speaker = game::createSprite(this, "DJView_Speacker.png", starts[i], 0);
        if (speaker == nullptr)
            continue;
        // The pulse scales about this point, 35 % up the picture, so the top moves more than the
        // foot.
        speaker->setAnchorPoint(Vec2(0.5f, 0.35f));
        speaker->setFlippedX(i == 0);
        // One action changes the position and the other the scale, so they can run side by side.
        speaker->runAction(slideTo(ends[i]));
        speaker->runAction(speakerPulse());
    }
}

void MainScreen::addShadows()
{
    // The two x values lie 367 to either side of the centre at 384.
    for (float x : {17.0f, 751.0f})
        if (engine::Sprite* shadow = game::createSprite(this, "Loading_cat_shadow.png", Vec2(x, 170.0f), 0))
            shadow->setScale(0.4f);
}

void MainScreen::addLights()
{
    for (const StageLight& light : kLights)
    {
        // The lift is added here because it depends on I5_Width, a run-time value that the
        // constexpr table cannot hold.
        const Vec2 position(light.position.x, light.upper ? top(light.position.y) : light.position.y);
        engine::Sprite* sprite = game::createSprite(this, light.image, position, kLightZOrder);
        if (sprite == nullptr)
            continue;
        sprite->setAnchorPoint(light.anchor);
        sprite->setFlippedX(light.mirrored);
        // Each light draws two lengths of 1 to 2 s once and keeps them, so the four swing out of
        // step, each in its own steady rhythm.
        const float first = 1.0f + unitExclusive();
        const float second = 1.0f + unitExclusive();
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateTo::create(first, light.firstAngle), engine::RotateTo::create(second, light.secondAngle))));
    }
}

void MainScreen::addDoll()
{
    m_doll = game::SkeletonAnimation::createWithJsonFile("Doll_Character.json", "Doll_Character.atlas", 1.0f);
    m_doll->setScale(kDollScale);
    m_doll->setPosition(384.0f, 160.0f);
    addChild(m_doll, 0);
    if (hasAnimation(m_doll, "Dance1"))
        m_doll->setAnimation(0, "Dance1", false);
    // Runs each frame and picks the next dance once the one set above has left track 0.
    schedule(schedule_selector(MainScreen::idel_aniamtion));
    dressDoll();
}

void MainScreen::dressDoll()
{
    // Hiding comes first because the fragments also cover numbered variants such as Body_2 or
    // L_Shoes_1; done later, it would hide the pieces shown below. Body, shoes and socks come
    // back; caps, glasses and accessories stay hidden whatever is stored.
    for (const char* fragment :
         {"Dirt_", "Body", "Cap_", "Gogolas_", "L_Shoes_", "R_Shoes_", "L_Socks_", "R_Socks_", "accesorise", "Object"})
        game::HideSlotSubStr(m_doll, fragment);

    const engine::UserDefault& settings = engine::UserDefault::getInstance();
    const int dress = settings.getIntegerForKey("DressupDress");
    const int shoes = settings.getIntegerForKey("DressupShoes");
    const int socks = settings.getIntegerForKey("DressupSocks");
    char slot[32];
    // Dress 0 and dress 1 share the slot without a number; dress 3 shows Body_3.
    if (dress <= 1)
        game::ShowSlot(m_doll, "Body");
    else
    {
        std::snprintf(slot, sizeof slot, "Body_%d", dress);
        game::ShowSlot(m_doll, slot);
    }
    // The same number fills the left and the right format, so the shoes match: 1 shows L_Shoes_1
    // and R_Shoes_1.
    for (const char* format : {"L_Shoes_%d", "R_Shoes_%d"})
    {
        std::snprintf(slot, sizeof slot, format, shoes);
        game::ShowSlot(m_doll, slot);
    }
    for (const char* format : {"L_Socks_%d", "R_Socks_%d"})
    {
        std::snprintf(slot, sizeof slot, format, socks);
        game::ShowSlot(m_doll, slot);
    }
}

void MainScreen::addButtons()
{
    m_soundButton = game::createSprite(this, kSoundOn, Vec2(-55.0f, top(980.0f)), kButtonZOrder);
    m_shareButton = game::createSprite(this, "SettingShare.png", Vec2(-55.0f, top(895.0f)), kButtonZOrder);
    if (m_soundButton != nullptr)
    {
        m_soundButton->setScale(kButtonScale);
        m_soundButton->runAction(slideTo(Vec2(45.0f, top(980.0f))));
        // The sprite was made with the sound-on picture; this swaps it when `music` is off.
        m_soundButton->setTexture(music == 1 ? kSoundOn : kSoundOff);
    }
    if (m_shareButton != nullptr)
    {
        m_shareButton->setScale(kButtonScale);
        m_shareButton->runAction(slideTo(Vec2(45.0f, top(895.0f))));
    }
    if (music == 1)
        engine::AudioEngine::getInstance().setBackgroundMusicVolume(1.0f);
    // Launch stored true whatever the switch says, so the value is brought in line with `music`
    // here.
    storeSoundCheck(music == 1);
}

void MainScreen::addTitle()
{
    engine::Layer* titleLayer = engine::Layer::create();
    addChild(titleLayer, 0);
    m_title = game::createSprite(titleLayer, "MS_title-bg.png", Vec2(390.0f, top(1160.0f)), 0);
    if (m_title == nullptr)
        return;
    // Lasts 0.9 s and ends on a fade in, so the title is left visible.
    engine::ActionInterval* flicker = engine::Sequence::create(
        engine::FadeIn::create(0.1f), engine::FadeOut::create(0.1f), engine::FadeIn::create(0.2f),
        engine::FadeOut::create(0.2f), engine::FadeIn::create(0.3f));
    // Falls from the lifted start to a plain 860, inside the band from 650 to 940 that onTitle
    // tests.
    engine::ActionInterval* drop =
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, Vec2(390.0f, 860.0f)));
    m_title->runAction(engine::Spawn::create(flicker, drop));
}

void MainScreen::startTimers()
{
    scheduleOnce(schedule_selector(MainScreen::Start_Vocal), 1.0f);
    // The first bump comes at 5 s, one second after the input lock from init has run out.
    schedule(schedule_selector(MainScreen::IdleEffect), kIdleEffectSeconds, engine::kRepeatForever,
             kIdleEffectFirstSeconds);
    scheduleOnce(schedule_selector(MainScreen::EnabledKeyBack), 1.0f);
}

void MainScreen::Start_Vocal(float)
{
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Played whatever `music` says; the switch governs the background track alone.
    audio.playEffect(kTitleVoice, false, 1.0f, 0.0f, 1.0f);
    if (music != 1)
        return;
    audio.playBackgroundMusic(kMusic, true);
    audio.setBackgroundMusicVolume(1.0f);
}

void MainScreen::IdleEffect(float)
{
    if (m_shareButton != nullptr)
        m_shareButton->runAction(idleBump(0.2f, 0.4f));
    if (m_soundButton != nullptr)
        m_soundButton->runAction(idleBump(0.3f, 0.3f));
    if (m_title != nullptr)
        m_title->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.15f, 1.1f),
                                     engine::ScaleTo::create(0.15f, 1.0f), engine::DelayTime::create(0.1f)));
}

void MainScreen::idel_aniamtion(float)
{
    // The dances do not loop, so track 0 becomes empty when its last one is over. Until then this
    // returns at once and no second dance is piled on.
    if (m_doll->getCurrent(0) != nullptr)
        return;
    // The two low bits give 0 to 3, plus one makes 1 to 4, so the four cases are equally likely.
    switch ((engine::random32() & 3u) + 1u)
    {
    case 1:
        if (hasAnimation(m_doll, "Dance1"))
            m_doll->addAnimation(0, "Dance1", false, 0.0f);
        break;
    case 2:
        if (hasAnimation(m_doll, "Dance3"))
            m_doll->addAnimation(0, "Dance3", false, 0.0f);
        break;
    case 3:
        if (hasAnimation(m_doll, "Dance4"))
            m_doll->addAnimation(0, "Dance4", false, 0.0f);
        break;
    default:
        // Track 0 stays empty, so the next frame picks a track-0 dance to play over this one.
        if (hasAnimation(m_doll, "Dance2_1"))
            m_doll->setAnimation(1, "Dance2_1", false);
        // Queued behind the first part on the same track; a delay of 0 starts each when the one
        // before it ends.
        for (const char* name : {"Dance2_2", "Dance2_3"})
            if (hasAnimation(m_doll, name))
                m_doll->addAnimation(1, name, false, 0.0f);
        break;
    }
}

bool MainScreen::isBusy() const
{
    // The background itself does not move, so an action on it can serve as a lock, as the plain
    // delay in tapTitle does. Without a background the scene does not count as busy.
    return m_background != nullptr && m_background->getNumberOfRunningActions() > 0;
}

bool MainScreen::onTouchesBegan(engine::Touch*, engine::Event*)
{
    if (!onPet(getTouchPoint()) || isBusy())
        return true;
    engine::AudioEngine::getInstance().playEffect("particle 1.mp3", false, 1.0f, 0.0f, 1.0f);
    // If the particle file cannot be loaded, just the sparkle is missing; the scene change below
    // still happens.
    if (engine::ParticleSystemQuad* sparkle = engine::ParticleSystemQuad::create("ToolCompleteParticle.plist"))
    {
        sparkle->setPosition(384.0f, 512.0f);
        sparkle->setScale(ScreenRatioX, ScreenRatioY);
        addChild(sparkle, kParticleZOrder);
    }
    // Lock and delay have the same length, so input stays closed until navigate is due.
    lockInput(kPetTapLockSeconds);
    scheduleOnce(schedule_selector(MainScreen::navigate), kPetTapLockSeconds);
    return true;
}

void MainScreen::onTouchesEnded(engine::Touch*, engine::Event*)
{
    // The first button that accepts the press ends the chain, so one release cannot trigger both.
    if (pressButton(m_soundButton))
        toggleSound();
    else if (pressButton(m_shareButton))
        startShare();
    if (onTitle(getTouchPoint()) && !isBusy())
        tapTitle();
}

bool MainScreen::pressButton(engine::Sprite* button)
{
    // A button with a running action refuses the press. That covers the slide at the start, the
    // 0.9 s idle bump and the 0.3 s bounce of an earlier press, so two scale actions do not
    // compete over one button.
    if (button == nullptr || !button->getBoundingBox().containsPoint(getTouchPoint()) ||
        button->getNumberOfRunningActions() > 0)
        return false;
    button->runAction(pressBounce());
    game::TapSound();
    return true;
}

void MainScreen::toggleSound()
{
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Stopped in both directions: switching the sound on starts the track from its beginning
    // instead of resuming it.
    audio.stopBackgroundMusic();
    if (music == 1)
    {
        // The global, the picture, the volume and the stored value change together;
        // GameApplication reads the global when it restores the volume on return to the
        // foreground.
        music = 0;
        m_soundButton->setTexture(kSoundOff);
        audio.setBackgroundMusicVolume(0.0f);
        storeSoundCheck(false);
        return;
    }
    music = 1;
    m_soundButton->setTexture(kSoundOn);
    audio.playBackgroundMusic(kMusic, true);
    audio.setBackgroundMusicVolume(1.0f);
    storeSoundCheck(true);
}

void MainScreen::startShare()
{
    demoClass::QEVPromotion_HideMoreButton();
    // Drops a call still pending from an earlier share, so the 2 s count from the latest press.
    unschedule(schedule_selector(MainScreen::show_more));
    scheduleOnce(schedule_selector(MainScreen::show_more), kShowMoreSeconds);
    lockInput(kShareLockSeconds);
    // Due after 1 s, within the 2 s lock and before show_more brings the promotion button back.
    scheduleOnce(schedule_selector(MainScreen::ShareAction), kShareDelaySeconds);
}

void MainScreen::tapTitle()
{
    game::TapSound();
    if (m_background != nullptr)
    {
        m_background->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.5f), game::SoundAction::create(kTitleVoice, 2.5f, 0)));
        // Runs beside the sequence above and does nothing but wait, keeping isBusy() true for at
        // least 3.5 s. Meanwhile further taps on the title or the pet are ignored.
        m_background->runAction(engine::DelayTime::create(3.5f));
    }
    if (m_title != nullptr)
    {
        // Six steps of 0.2 s, 1.2 s in all, that end at full scale.
        std::vector<engine::FiniteTimeAction*> bounce;
        for (float scale : {0.7f, 0.95f, 1.0f, 0.95f, 1.0f, 1.0f})
            bounce.push_back(engine::ScaleTo::create(0.2f, scale));
        m_title->runAction(engine::Sequence::createWithVector(bounce));
    }
}

void MainScreen::show_more(float)
{
    demoClass::QEVPromotion_ShowMoreButton();
}

void MainScreen::ShareAction(float)
{
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    textures.removeAllTextures();
    textures.removeUnusedTextures();
    // Share only what was saved now: after a failed save an older screenshot may still lie there.
    if (!saveScreenshot())
    {
        engine::log::warn(game::kLogTag, "Screenshot not saved: nothing shared");
        return;
    }
    demoClass::Open_Share_Sheet();
}

bool MainScreen::saveScreenshot()
{
    // As large as the design area. A failure here returns before the scene has been changed, so
    // nothing needs to be restored.
    engine::RenderTexture* target = engine::RenderTexture::create(768, 1024);
    if (target == nullptr)
        return false;
    target->setPosition(384.0f, 512.0f);

    const float scaleY = getScaleY();
    // The picture is taken without squeeze and without the two buttons. Scale and buttons must be
    // set before begin() and put back after end(), all within this call, so no frame is shown in
    // the changed state.
    setScaleY(1.0f);
    for (engine::Sprite* button : {m_soundButton, m_shareButton})
        if (button != nullptr)
            button->setVisible(false);
    target->begin();
    target->draw(this);
    target->end();
    // Restored before the file is written, so a failed save leaves the scene as it was.
    setScaleY(scaleY);
    for (engine::Sprite* button : {m_soundButton, m_shareButton})
        if (button != nullptr)
            button->setVisible(true);
    // A plain name lands in the writable folder, whether that folder's path is absolute or not.
    return target->saveToFile(kScreenshot, false);
}

void MainScreen::navigate(float)
{
    // The audio engine is shared and does not belong to the scene, so the track is stopped
    // explicitly before the scene is replaced.
    engine::AudioEngine::getInstance().stopBackgroundMusic();
    demoClass::QEVPromotion_HideMoreButton();
    engine::Director::getInstance().replaceScene(LoadingScreen::createScene());
    demoClass::askpermission();
}

void MainScreen::onBackKey()
{
    demoClass::getInstance();
}

} // namespace game
