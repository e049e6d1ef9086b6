/*
 * Plays the video numbered by the global RhymesCount and moves between videos from touches or from
 * stored flags. A tap on an arrow either steps at once, when the target is present, or asks for a
 * download; update() polls the flags and makes the step later. Both ways meet in stepTo(), which
 * sets RhymesCount and calls loadVideo(), and that restarts the countdown to the replay button.
 * Running actions on the back and arrow buttons double as locks against repeated taps. RhymesCount
 * must be set before the scene is created, since init() reads it.
 */
#include "rhymes/RhymesView.h"

#include "actions/DelayTime.h"
#include "actions/Hide.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "core/GameGlobals.h"
#include "core/StoredSettings.h"
#include "core/demoClass.h"
#include "platform/AudioEngine.h"
#include "platform/UserDefault.h"
#include "render/Sprite.h"
#include "rhymes/RhymeCatalogue.h"
#include "scene/Director.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SoundHelpers.h"

#include <limits>

namespace game {

namespace {
constexpr float kTopBarY = 975.0f;
constexpr float kCompactTopOffset = 120.0f;
constexpr float kButtonScale = 0.95f;
constexpr float kPressedScale = 0.9f;
constexpr float kPressStepSeconds = 0.1f;
constexpr float kPulseStepSeconds = 0.15f;
// How long an arrow ignores taps after a step: stepTo() runs an empty delay of this length on it,
// and onTouchesEnded() skips an arrow with running actions.
constexpr float kArrowBusySeconds = 2.0f;
constexpr float kBackBusySeconds = 2.0f;
constexpr float kSoundLockSeconds = 0.25f;
constexpr float kTouchFloorY = 930.0f;
constexpr float kBackgroundCompactScaleY = 1.35f;
constexpr float kPlayerScale = 0.83f;
constexpr int kButtonZ = 100;
constexpr int kSoundButtonZ = 5;
constexpr int kPlayerZ = 4;

constexpr char kSoundOn[] = "Setting_sound-on.png";
constexpr char kSoundOff[] = "Setting_sound-off.png";
constexpr char kViewOpenKey[] = "isRhymesView";
// This flag and the next are one-shot notices: update() polls them every frame and sets them back
// to false once seen.
constexpr char kDownloadedKey[] = "isRhymesViewSuccess";
constexpr char kCompletedKey[] = "VideoCompleteCallBack";
constexpr char kNextKey[] = "isNext";

bool storedBool(const char* key)
{
    return engine::UserDefault::getInstance().getBoolForKey(key);
}

/// The buttons' press: a scale to 0.9 and back to 0.95 over 0.1 s each, plain factors.
engine::Sequence* pressAnimation()
{
    return engine::Sequence::create(engine::ScaleTo::create(kPressStepSeconds, kPressedScale),
                                    engine::ScaleTo::create(kPressStepSeconds, kButtonScale));
}

/// The replay button's pulse, in the screen ratios.
engine::Sequence* pulse()
{
    return engine::Sequence::create(
        engine::ScaleTo::create(kPulseStepSeconds, kPressedScale * ScreenRatioX, kPressedScale * ScreenRatioY),
        engine::ScaleTo::create(kPulseStepSeconds, kButtonScale * ScreenRatioX, kButtonScale * ScreenRatioY));
}
} // namespace

RhymesView::~RhymesView()
{
    forgetPlayer();
}

bool RhymesView::init()
{
    if (!engine::Layer::init())
        return false;
    Top_Offset = 0.0f;
    isRhymesView = true;
    demoClass::StopAnimation();
    if (isIphone5)
        Top_Offset = kCompactTopOffset;
    hidePromotion();
    storeBool(kViewOpenKey, true);
    storeBool(kDownloadedKey, false);
    // A completion notice left from an earlier video would offer replay on this one's first frame.
    if (storedBool(kCompletedKey))
        storeBool(kCompletedKey, false);

    // The bar comes first: loading a video below goes through checkCompeletion(), which needs
    // Replay_Button to exist to start its countdown.
    createTopBar();
    Background = createSprite(this, "Foot_ball_mini_bg.png", 384.0f, 512.0f, 0);
    Background_2 = createSprite(this, "Foot_ball_mini_bg_2.png", 384.0f, 512.0f, 0);
    createPlayer();
    // Filled before loadVideo(), whose countdown reads this array; while it is still zero the
    // replay button would show at once.
    for (const RhymeVideo& video : RhymeCatalogue::videos())
        Video_Durations[static_cast<std::size_t>(video.number - RhymeCatalogue::kFirst)] = video.duration;
    loadVideo(RhymesCount);
    Video_Panel = createSprite(this, "PA_Video_Panel.png", 385.0f, 486.0f, 0);
    if (Video_Panel != nullptr)
    {
        Video_Panel->setScaleX(1.01f * ScreenRatioX);
        Video_Panel->setScaleY(1.15f * ScreenRatioY);
    }

    finishEntry();
    Touch_Enable();
    scheduleUpdate();
    if (effects == 1)
        engine::AudioEngine::getInstance().setEffectsVolume(1.0f);
    if (isIphone5)
    {
        Top_Offset = kCompactTopOffset;
        for (engine::Sprite* background : {Background, Background_2})
            if (background != nullptr)
                background->setScaleY(kBackgroundCompactScaleY);
    }
    return true;
}

void RhymesView::createTopBar()
{
    const float y = kTopBarY + Top_Offset;
    auto button = [this, y](const char* file, float x, int z) {
        engine::Sprite* sprite = createSprite(this, file, x * ScreenRatioX, y, z);
        if (sprite != nullptr)
        {
            sprite->setScaleX(kButtonScale * ScreenRatioX);
            sprite->setScaleY(kButtonScale * ScreenRatioY);
        }
        return sprite;
    };
    Back_Button = button("Setting_PA_Menu.png", 75.0f, kButtonZ);
    Next_Button = button("Setting_next.png", 703.0f, kButtonZ);
    Replay_Button = button("Setting_rply.png", 603.0f, kButtonZ);
    if (Replay_Button != nullptr)
        Replay_Button->setVisible(false);
    Prev_Button = button("Setting_next.png", 275.0f, kButtonZ);
    if (Prev_Button != nullptr)
        Prev_Button->setFlippedX(true);
    if (RhymesCount == RhymeCatalogue::kFirst && Prev_Button != nullptr)
        Prev_Button->setVisible(false);
    else if (RhymesCount >= RhymeCatalogue::kLast && Next_Button != nullptr)
        Next_Button->setVisible(false);
    Sound_Button = createSprite(this, music == 1 ? kSoundOn : kSoundOff, 175.0f * ScreenRatioX,
                                kTopBarY * ScreenRatioY + Top_Offset, kSoundButtonZ);
    if (Sound_Button != nullptr)
    {
        Sound_Button->setScaleX(kButtonScale * ScreenRatioX);
        Sound_Button->setScaleY(kButtonScale * ScreenRatioY);
    }
}

void RhymesView::createPlayer()
{
    const engine::Size window = engine::Director::getInstance().getWinSize();
    m_player = engine::VideoPlayer::create();
    // The global lets code outside the scene reach the player; forgetPlayer() compares it with
    // m_player before clearing it.
    _videoPlayer = m_player;
    m_player->setPosition(engine::Vec2(384.0f, 490.0f));
    m_player->setScaleX(kPlayerScale * ScreenRatioX);
    m_player->setScaleY(kPlayerScale * ScreenRatioY);
    m_player->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_player->setContentSize(window);
    m_player->setVisible(true);
    m_player->setKeepAspectRatioEnabled(false);
    addChild(m_player, kPlayerZ);
    m_player->setFullScreenEnabled(false);
    // The lambda holds a bare this, so the player must not send events once the layer is
    // destroyed.
    m_player->addEventListener(
        [this](engine::Ref* sender, engine::VideoPlayer::EventType event) { videoEventCallback(sender, event); });
}

// checkCompeletion() looks up its duration by RhymesCount, not by number, so a caller must set
// RhymesCount to the same number first, as stepTo() does.
void RhymesView::loadVideo(int number)
{
    if (RhymeCatalogue::find(number) == nullptr)
        return;
    m_player->stop();
    m_player->setFileName(RhymeCatalogue::localFile(number));
    m_player->play();
    checkCompeletion();
}

void RhymesView::checkCompeletion()
{
    if (Replay_Button == nullptr)
        return;
    // Drops the countdown and pulse of the previous load; otherwise an old countdown could bring
    // the button up in the middle of the new video.
    Replay_Button->stopAllActions();
    Replay_Button->setVisible(false);
    const RhymeVideo* video = RhymeCatalogue::find(RhymesCount);
    if (video == nullptr)
        return;
    // For video 1 the button appears 73.39 s after this call and then pulses, 0.3 s a cycle. The
    // delay follows the action clock and not the playback position. The huge repeat count makes
    // the pulse practically endless while it stays a counted step of the sequence.
    Replay_Button->runAction(engine::Sequence::create(
        engine::DelayTime::create(Video_Durations[static_cast<std::size_t>(video->number - RhymeCatalogue::kFirst)]),
        engine::Show::create(), engine::Repeat::create(pulse(), std::numeric_limits<unsigned>::max())));
}

void RhymesView::videoEventCallback(engine::Ref*, engine::VideoPlayer::EventType event)
{
    if (Replay_Button == nullptr)
        return;
    if (event == engine::VideoPlayer::EventType::PLAYING)
    {
        Replay_Button->setVisible(false);
    }
    else if (event == engine::VideoPlayer::EventType::COMPLETED)
    {
        // The countdown may still be pending or its pulse already running; both are stopped so
        // that just one pulse drives the scale.
        Replay_Button->stopAllActions();
        Replay_Button->setVisible(true);
        Replay_Button->runAction(engine::RepeatForever::create(pulse()));
    }
}

void RhymesView::stepTo(int number, bool forward)
{
    if (RhymeCatalogue::find(number) == nullptr)
        return;
    engine::Sprite* arrow = forward ? Next_Button : Prev_Button;
    engine::Sprite* other = forward ? Prev_Button : Next_Button;
    if (Replay_Button != nullptr)
        Replay_Button->setVisible(false);
    if (arrow != nullptr)
        arrow->runAction(engine::DelayTime::create(kArrowBusySeconds));
    // After a step there is a video on the side just left, so the opposite arrow returns: going
    // from 1 to 2 shows Previous again.
    if (other != nullptr)
        other->setVisible(true);
    RhymesCount = number;
    loadVideo(number);
    if (Next_Button != nullptr && number == RhymeCatalogue::kLast)
        Next_Button->setVisible(false);
    if (Prev_Button != nullptr && number == RhymeCatalogue::kFirst)
        Prev_Button->setVisible(false);
}

void RhymesView::requestVideo(int number, bool forward)
{
    RhymeCatalogue::requestDownload(number);
    storeBool(kNextKey, forward);
    m_requestedVideo = number;
}

void RhymesView::update(float)
{
    if (storedBool(kCompletedKey))
    {
        if (Replay_Button != nullptr)
            Replay_Button->setVisible(true);
        storeBool(kCompletedKey, false);
    }
    if (!storedBool(kDownloadedKey))
        return;
    // Cleared before the checks, so each notice is handled once, even when it leads to no step; a
    // request still waiting stays set for the next notice.
    storeBool(kDownloadedKey, false);
    // Only the video this scene asked for, once it is really there: a notice for another video, or one
    // left from a chooser, steps nothing.
    if (m_requestedVideo == 0 || !RhymeCatalogue::isPresent(m_requestedVideo))
        return;
    const int number = m_requestedVideo;
    m_requestedVideo = 0;
    // The direction comes from comparing the numbers: on video 2 with 3 requested, 3 > 2 steps
    // forward.
    stepTo(number, number > RhymesCount);
}

bool RhymesView::touchesButton(const engine::Sprite* button, const engine::Vec2& point) const
{
    return button != nullptr && button->getBoundingBox().containsPoint(point);
}

void RhymesView::onTouchesEnded(engine::Touch*, engine::Event*)
{
    const engine::Vec2 point = getTouchPoint();
    // Only the strip from 930 upward answers, where the bar sits at 975. While the back button
    // runs an action all touches are ignored, which for 2 s after a tap on it keeps a second tap
    // from popping again.
    if (point.y < kTouchFloorY * ScreenRatioY ||
        (Back_Button != nullptr && Back_Button->getNumberOfRunningActions() > 0))
        return;
    if (touchesButton(Sound_Button, point))
    {
        toggleSound();
        return;
    }
    if (touchesButton(Back_Button, point))
    {
        Back_Button->runAction(engine::DelayTime::create(kBackBusySeconds));
        Back_Button->runAction(pressAnimation());
        Tap_Sound();
        leave();
        return;
    }
    const int current = RhymesCount;
    for (const bool forward : {true, false})
    {
        engine::Sprite* arrow = forward ? Next_Button : Prev_Button;
        // A hidden arrow still has a bounding box, and a busy one is still in its press or its 2 s
        // lock, so both are passed over.
        if (!touchesButton(arrow, point) || arrow->getNumberOfRunningActions() > 0 || !arrow->isVisible())
            continue;
        Tap_Sound();
        arrow->runAction(pressAnimation());
        // Past either end of the catalogue there is nothing to step to.
        const int target = forward ? current + 1 : current - 1;
        if (RhymeCatalogue::find(target) == nullptr)
            return;
        if (RhymeCatalogue::isPresent(target))
        {
            // The child has moved on: a download still on its way must not carry the scene two videos off.
            m_requestedVideo = 0;
            stepTo(target, forward);
        }
        else
            requestVideo(target, forward);
        return;
    }
    if (touchesButton(Replay_Button, point) && Replay_Button->isVisible())
    {
        Tap_Sound();
        Replay_Button->runAction(engine::Sequence::create(pressAnimation(), engine::Hide::create()));
        loadVideo(RhymesCount);
    }
}

// Switches the background music volume and leaves the effects alone. Any nonzero music counts as
// on and is turned off, and the choice is stored under SoundCheck. Sound_Button is not checked
// here: the caller has already found it under the touch.
void RhymesView::toggleSound()
{
    TapSound();
    lockInput(kSoundLockSeconds);
    Sound_Button->runAction(pressAnimation());
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    const bool on = music == 0;
    music = on ? 1 : 0;
    audio.setBackgroundMusicVolume(on ? 1.0f : 0.0f);
    Sound_Button->setTexture(on ? kSoundOn : kSoundOff);
    storeBool("SoundCheck", on);
}

// Ignored while a tap on the back button is still being carried out, so the two ways out do not
// both pop a scene.
void RhymesView::onBackKey()
{
    if (Back_Button != nullptr && Back_Button->getNumberOfRunningActions() > 0)
        return;
    stopAllActions();
    engine::AudioEngine::getInstance().stopAllEffects();
    leave();
}

void RhymesView::leave()
{
    isRhymesView = false;
    engine::Director::getInstance().popScene();
}

void RhymesView::onExit()
{
    forgetPlayer();
    ScreenLayer::onExit();
}

// Runs from both onExit() and the destructor. The second run finds _videoPlayer already different
// from m_player and returns, so a newer scene's isRhymesView stays untouched as well.
void RhymesView::forgetPlayer()
{
    // However the scene goes (its own buttons, a replace from outside), the hooks must not reach a player
    // that is gone; a newer video scene's player is left alone.
    if (m_player == nullptr || _videoPlayer != m_player)
        return;
    _videoPlayer = nullptr;
    isRhymesView = false;
}

void RhymesView::openVideo(int number)
{
    if (RhymeCatalogue::find(number) == nullptr)
        return;
    TapSound();
    if (!RhymeCatalogue::isPresent(number))
    {
        RhymeCatalogue::requestDownload(number);
        return;
    }
    // Set before createScene(), because init() picks the arrows and loads the file from it.
    RhymesCount = number;
    engine::Director::getInstance().pushScene(RhymesView::createScene());
}

} // namespace game
