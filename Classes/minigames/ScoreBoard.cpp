/*
 * Runs the shared overlay of a timed mini-game, from the help layer through countdown and scoring
 * to the completion popup. Closing the help or pause layer schedules `fun_Timer`, which ticks
 * until the count drops below zero and hands over to `endPlay`, the step a game can also reach by
 * itself. The global `check_which_minigame` selects the scoring rule, bonus text, help picture and
 * end step, so it must be set before the board is used. Touches are routed by `m_playEnded`,
 * `Is_Help_Open` and `Is_Paused`, while child tags tell which layer is still attached during its
 * closing animation.
 */
#include "minigames/ScoreBoard.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EasingAction.h"
#include "actions/Hide.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/RemoveSelf.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "actions/Spawn.h"
#include "core/GameGlobals.h"
#include "core/QevMultiLanguageString.h"
#include "core/StoredSettings.h"
#include "core/demoClass.h"
#include "minigames/MiniGameGlobals.h"
#include "minigames/MiniGameScenes.h"
#include "minigames/MiniGameTags.h"
#include "minigames/Mini_game_complated_screen.h"
#include "minigames/ScoreBoardGame.h"
#include "platform/AudioEngine.h"
#include "platform/UserDefault.h"
#include "render/Label.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SoundHelpers.h"
#include "toolkit/ToolkitTags.h"

#include <cstdio>
#include <string>

using engine::Vec2;

namespace game {

namespace {

// Gives 21 ticks without bonus time: the label shows 20 down to 00, and the play ends on the tick
// that shows 00.
constexpr int kStartSeconds = 20;
constexpr int kWarningSeconds = 5;
constexpr float kTickSeconds = 1.0f;
constexpr float kPopInSeconds = 0.5f;
constexpr float kPulseSeconds = 0.4f;
constexpr int kLayerZ = 101;
constexpr int kPopupZ = 1001;
constexpr int kBonusLabelZ = 6;
constexpr const char* kFont = "LUCKIESTGUY.ttf";

/// The top row's lift on a tall screen: 2.9 × I5_Width.
float topShift()
{
    return 2.9f * static_cast<float>(I5_Width);
}

std::string timerText(int seconds)
{
    char text[32];
    // The minutes are fixed text and the width is only a minimum: 7 gives "00 : 07", 75 gives "00
    // : 75".
    std::snprintf(text, sizeof text, "00 : %02d", seconds);
    return text;
}

void playEffect(const char* file)
{
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

std::string bestScoreKey(int kind)
{
    // Kind 4 reads and writes "L4_Earn_Score". Changing the pattern would orphan the best scores
    // already stored on a device.
    return "L" + std::to_string(kind) + "_Earn_Score";
}

/// The seconds text of the bonus label by kind; nullptr for the kinds that grant no bonus.
const char* bonusText(int kind)
{
    switch (kind)
    {
    case 1:
    case 3:
    case 4:
        return "1 Seconds";
    case 5:
        return "5 Seconds";
    case 6:
    case 7:
        return "2 Seconds";
    default:
        return nullptr;
    }
}

/// The progress rule of kinds 3 to 6: below `split` % the bar gains `lowGain`, from there to a full bar
/// `highGain`, each per point of the count when `perCount`; a full bar gains nothing and stops the score.
struct BandRule
{
    float split = 0.0f;
    double lowGain = 0.0;
    double highGain = 0.0;
    bool perCount = false;
    /// Score points per success when the rule is not per count.
    int fixedScore = 0;
};

// The returned rule is a static constant, so callers may keep the pointer. A nullptr sends
// `fun_ProgressFill` on to its own switch.
const BandRule* bandRule(int kind)
{
    static constexpr BandRule kPatterns{40.0f, 0.7, 0.35, true, 0};
    // 20 successes bring the bar to 20 % and 40 more fill it, so a full bar stands for 60
    // successes and 180 points.
    static constexpr BandRule kBubbles{20.0f, 1.0, 2.0, false, 3};
    static constexpr BandRule kPairs{40.0f, 0.4, 0.2, true, 0};
    switch (kind)
    {
    case 3:
    case 4:
        return &kPatterns;
    case 5:
        return &kBubbles;
    case 6:
        return &kPairs;
    default:
        return nullptr;
    }
}

} // namespace

bool ScoreBoard::init()
{
    if (!beginEntry())
        return false;
    Is_Paused = 0;
    // The countdown is only loaded here, not started; nothing ticks until `scheduleCountdown` is
    // called.
    Timer_Count = kStartSeconds;
    scheduleOnce(schedule_selector(ScoreBoard::Start_Vocal), 1.0f);
    Create_PlayArea();
    addStarBar();
    addBonusLabel();
    scheduleOnce(schedule_selector(ScoreBoard::EnabledKeyBack), 1.0f);
    addTouchListener();
    return true;
}

void ScoreBoard::update(float) {}

void ScoreBoard::Create_PlayArea()
{
    const float sh = topShift();
    Hint_Button = createSprite(this, "Scoreboard__Hint-btn.png", 592.0f, 964.0f + sh, 1);
    Pause_Button = createSprite(this, "Scoreboard_pause.png", 707.0f, 964.0f + sh, 1);
    Board_Plate = createSprite(this, "Scoreboard_Board.png", 100.0f, 965.0f + sh, 1);
    Timer_Label = engine::Label::createWithTTF(timerText(kStartSeconds), kFont, 40.0f);
    Timer_Label->setColor(engine::Color3B::BLACK);
    // Anchored at the left middle, the text keeps its left edge at x 35 when its width changes
    // with the digits.
    Timer_Label->setAnchorPoint({0.0f, 0.5f});
    Timer_Label->setPosition(35.0f, 960.0f + sh);
    addChild(Timer_Label, 1);
}

void ScoreBoard::addStarBar()
{
    const Vec2 place(130.0f, 895.0f + topShift());
    Star_Back = createSprite(this, "Scoreboard_Star-Back_main.png", place, 1);
    engine::Sprite* fill = engine::Sprite::create("Scoreboard_Star_main.png");
    // Games drive the bar directly: without its picture it is an empty bar, never a missing one.
    progress_main = engine::ProgressTimer::create(fill != nullptr ? fill : engine::Sprite::create());
    progress_main->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint x 0 with a change rate of 1 in x and 0 in y reveals the picture by width alone from
    // the left edge: 50 shows the left half at full height.
    progress_main->setMidpoint({0.0f, 0.0f});
    progress_main->setBarChangeRate({1.0f, 0.0f});
    progress_main->setPercentage(0.0f);
    progress_main->setPosition(place);
    addChild(progress_main, 1, TAG_STAR_BAR);
}

void ScoreBoard::addBonusLabel()
{
    Plus_Seconds_Label = engine::Label::createWithTTF("+2 Seconds", kFont, 50.0f);
    Plus_Seconds_Label->setColor(engine::Color3B::WHITE);
    Plus_Seconds_Label->setScale(ScreenScaleFactor);
    Plus_Seconds_Label->setPosition(384.0f, 512.0f);
    Plus_Seconds_Label->setVisible(false);
    addChild(Plus_Seconds_Label, kBonusLabelZ);
}

// ---- countdown and play end

void ScoreBoard::scheduleCountdown(float firstDelay)
{
    if (m_playEnded)
        return;
    // Opening a layer unschedules the tick, so the part of a second already elapsed is lost: a
    // pause 0.9 s into a second starts that second anew on closing.
    schedule(schedule_selector(ScoreBoard::fun_Timer), kTickSeconds, engine::kRepeatForever, firstDelay);
}

void ScoreBoard::fun_Timer(float)
{
    if (m_playEnded)
    {
        // A game's late request for the countdown: the play is over.
        unschedule(schedule_selector(ScoreBoard::fun_Timer));
        return;
    }
    // The label is written before the count drops, so after a tick `Timer_Count` is one below what
    // is shown: the first tick shows 20 and leaves 19.
    Timer_Label->setString(timerText(Timer_Count));
    if (Timer_Count <= kWarningSeconds)
        startWarningPulse();
    Timer_Count -= 1;
    // Zero still counts as time left; the play ends only when the count reaches −1.
    if (Timer_Count >= 0)
        return;
    // The label keeps its red and wherever the pulse had brought it.
    Timer_Label->stopAllActions();
    endPlay();
}

void ScoreBoard::startWarningPulse()
{
    const float y = 960.0f + topShift();
    Timer_Label->setColor(engine::Color3B(255, 0, 0));
    playEffect("Clock Timer.mp3");
    // This runs on each tick from 5 down, and a pulse cycle lasts 0.8 s against a tick of 1 s.
    // Without the stop, endless pulses would pile up on the label. The targets are absolute, so
    // restarting in mid-cycle causes no drift.
    Timer_Label->stopAllActions();
    auto* grow = engine::Spawn::create(engine::ScaleTo::create(kPulseSeconds, 1.1f),
                                       engine::MoveTo::create(kPulseSeconds, Vec2(30.0f, y)));
    auto* shrink = engine::Spawn::create(engine::ScaleTo::create(kPulseSeconds, 1.0f),
                                         engine::MoveTo::create(kPulseSeconds, Vec2(35.0f, y)));
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(grow, shrink));
    pulse->setTag(TAG_SCALE_PULSE);
    Timer_Label->runAction(pulse);
}

void ScoreBoard::check_game_complated()
{
    endPlay();
}

void ScoreBoard::endPlay()
{
    // Once per board: the countdown running out and a game's own end may both arrive.
    if (m_playEnded || getChildByTag(TAG_COMPLETE_POPUP) != nullptr)
        return;
    // Set ahead of the steps below, so a call coming back into `endPlay` or `fun_ProgressFill`
    // from them returns at once. Unlike the popup child, the flag also holds if the popup cannot
    // be created.
    m_playEnded = true;
    // The order matters: the kind step may still set the final score, the best score is compared
    // with that, and the popup reads both once in its init.
    runKindStepAtPlayEnd();
    storeBestScore();
    lockInput(0.5f);
    if (Mini_game_complated_screen* popup = Mini_game_complated_screen::create())
        addChild(popup, kPopupZ, TAG_COMPLETE_POPUP);
    // Needed for an end that a game triggers itself, when the tick is still scheduled.
    unschedule(schedule_selector(ScoreBoard::fun_Timer));
}

void ScoreBoard::runKindStepAtPlayEnd()
{
    switch (check_which_minigame)
    {
    case 1:
        Lv1_Char_No_Of_Tap = 0;
        break;
    case 2:
        if (ScoreBoardGame* jump = game())
            Current_Level_Score = jump->getScoreBoardCount();
        break;
    case 7:
        if (ScoreBoardGame* drive = game())
            drive->stopPlaySteps();
        break;
    default:
        break;
    }
}

void ScoreBoard::storeBestScore()
{
    const int kind = check_which_minigame;
    if (!MiniGameScenes::isKind(kind))
        return;
    const std::string key = bestScoreKey(kind);
    int best = engine::UserDefault::getInstance().getIntegerForKey(key, 0);
    // Only a strictly higher score is written: with 40 stored, 55 replaces it, while 40 or 30
    // leaves it. The global best is refreshed either way for the popup.
    if (Current_Level_Score > best)
    {
        best = Current_Level_Score;
        storeInt(key, best);
    }
    Current_Level_BestScore = best;
}

ScoreBoardGame* ScoreBoard::game() const
{
    // The game interface is a base beside the layer class, so reaching it from the parent node
    // takes a dynamic cast. It yields nullptr before the board has a parent, and callers handle
    // that.
    return dynamic_cast<ScoreBoardGame*>(getParent());
}

// ---- scoring by kind

void ScoreBoard::fun_ProgressFill(float)
{
    // The result is frozen at the play end: late landings and collections change nothing.
    if (m_playEnded)
        return;
    const int kind = check_which_minigame;
    const float p = progress_main->getPercentage();
    const ScoreBoardGame* host = game();
    const int count = host != nullptr ? host->getScoreBoardCount() : 0;
    if (const BandRule* rule = bandRule(kind))
    {
        if (p >= 100.0f)
            return;
        // The band is chosen by the percentage before the gain, so one step may cross the split:
        // kind 3 with a count of 4 goes from 38 to 40.8 (4 × 0.7), then to 42.2 (4 × 0.35).
        const double gain = p < rule->split ? rule->lowGain : rule->highGain;
        Current_Level_Score += rule->perCount ? count : rule->fixedScore;
        progress_main->setPercentage(static_cast<float>(p + gain * (rule->perCount ? count : 1)));
        return;
    }
    switch (kind)
    {
    case 1:
        // Derived from the score, so repeated calls change nothing: 149 points give 99.83 % and
        // 150 fill the bar.
        progress_main->setPercentage(static_cast<float>(0.67 * Current_Level_Score));
        break;
    case 7:
        Current_Level_Score = coneCountLeftOfScreen();
        progress_main->setPercentage(static_cast<float>(Current_Level_Score));
        break;
    case 8:
    case 9:
        Current_Level_Score = count;
        progress_main->setPercentage(static_cast<float>(0.8 * Current_Level_Score));
        break;
    case 10:
        Current_Level_Score = count;
        // Unlike the score, which is overwritten, the bar accumulates per call: 80 calls fill it
        // whatever the count, so an extra call moves it too far.
        progress_main->setPercentage(static_cast<float>(p + 1.25));
        break;
    default:
        break;
    }
}

int ScoreBoard::coneCountLeftOfScreen() const
{
    const ScoreBoardGame* drive = game();
    if (drive == nullptr)
        return 0;
    // Starts from the cones that have left the layer, which the tag loop can no longer find. With
    // 4 recycled and tags 10 to 12 at x −20, x 5 and no child, the result is 5.
    int count = drive->getRecycledConeCount();
    for (int tag = drive->getConeFirstTag(); tag < drive->getConeNextTag(); ++tag)
    {
        const engine::Node* cone = getParent()->getChildByTag(tag);
        if (cone != nullptr && cone->getPositionX() < 0.0f)
            ++count;
    }
    return count;
}

void ScoreBoard::fun_1SecPlusAction()
{
    const char* seconds = bonusText(check_which_minigame);
    if (seconds == nullptr)
        return;
    Plus_Seconds_Label->setString(std::string("+") + seconds);
    // A second bonus during the float restarts the label from its base position instead of running
    // two sequences on it.
    Plus_Seconds_Label->stopAllActions();
    playEffect("time collect.mp3");
    auto* rise = engine::Spawn::create(engine::ScaleTo::create(0.5f, ScreenScaleFactor),
                                       engine::MoveTo::create(0.5f, Vec2(384.0f, 600.0f)));
    Plus_Seconds_Label->runAction(engine::Sequence::create(
        engine::Hide::create(), engine::Place::create(Vec2(384.0f, 512.0f)),
        engine::CallFunc::create([this] { Plus_Seconds_Label->setScale(0.5f * ScreenScaleFactor); }),
        engine::Show::create(), rise, engine::DelayTime::create(0.1f), engine::Hide::create()));
}

// ---- help and pause layers

engine::Layer* ScoreBoard::addPopupLayer(int tag)
{
    engine::Layer* layer = engine::Layer::create();
    addChild(layer, kLayerZ, tag);
    layer->setScale(0.0f);
    layer->stopAllActions();
    layer->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(kPopInSeconds, 1.0f)));
    return layer;
}

void ScoreBoard::create_help_layer()
{
    // From here touches go to `onHelpTouch` and the games' guard refuses input, until the flag is
    // cleared again.
    Is_Help_Open = 1;
    Help_Layer = addPopupLayer(TAG_HELP_LAYER);
    lockInput(0.5f);
    Help_Background = createSprite(Help_Layer, "Complete_PopupBg.png", 384.0f, 512.0f, 0);
    Help_Picture = createSprite(Help_Layer, getFormatedString("Help_Screen_main_img_%d.png", check_which_minigame),
                                384.0f, 550.0f, 0);
    Help_Done_Button = createSprite(Help_Layer, "Help_Screen_Done.png", 630.0f, 780.0f, 0);
    if (Help_Done_Button != nullptr)
        Help_Done_Button->setScale(0.7f);
}

void ScoreBoard::fun_HelpClosed()
{
    Is_Help_Open = 0;
}

void ScoreBoard::game_pause_layer()
{
    Is_Paused = 1;
    Pause_Layer = addPopupLayer(TAG_PAUSE_LAYER);
    addPauseMenu();
    lockInput(0.5f);
}

void ScoreBoard::addPauseMenu()
{
    // Entry 0 is a filler, so an index equals the button number that `pressPauseMenu` switches on;
    // captions, heights and cases must keep the same order.
    static constexpr std::array<const char*, 5> kCaptions = {"", "Continue", "Restart level", "Choose level",
                                                             "Main menu"};
    static constexpr std::array<float, 5> kButtonY = {0.0f, 720.0f, 560.0f, 400.0f, 240.0f};
    Pause_Background = createSprite(Pause_Layer, "Complete_PopupBg.png", 384.0f, 512.0f, 1);
    for (std::size_t k = 1; k < Pause_Menu_Button.size(); ++k)
    {
        engine::Sprite* button = engine::Sprite::create("ScoreBoard_Mini-Game-Btn-Temp.png");
        Pause_Menu_Button[k] = button;
        // The layer is rebuilt at each pause, so both slots are overwritten even without a
        // picture; otherwise they would still point to children of the removed layer.
        Pause_Menu_Label[k] = nullptr;
        if (button == nullptr)
            continue;
        button->setScaleX(ScreenRatioX);
        button->setScaleY(ScreenRatioY);
        Pause_Layer->addChild(button, 1);
        engine::Label* label = engine::Label::createWithSystemFont("Continue", "Arial Rounded MT Bold", 50.0f);
        label->setColor(engine::Color3B(0, 0, 255));
        label->setPosition(button->getContentSize().width / 2.0f, button->getContentSize().height / 2.0f + 12.0f);
        button->addChild(label);
        Pause_Menu_Label[k] = label;
    }
    for (std::size_t k = 1; k < Pause_Menu_Label.size(); ++k)
        if (Pause_Menu_Label[k] != nullptr)
            Pause_Menu_Label[k]->setString(QevMultiLanguageString(kCaptions[k]));
    for (std::size_t k = 1; k < Pause_Menu_Button.size(); ++k)
        if (Pause_Menu_Button[k] != nullptr)
            Pause_Menu_Button[k]->setPosition(369.0f, kButtonY[k]);
}

// ---- the games' guard and back key

bool ScoreBoard::isRefusingInput(bool withHelpChild) const
{
    // The child tests cover the closing animations, when a layer is still attached though its flag
    // may already be 0, as after the back key closes the help layer.
    return Is_Help_Open == 1 || getChildByTag(TAG_COMPLETE_POPUP) != nullptr ||
           getChildByTag(TAG_PAUSE_LAYER) != nullptr || (withHelpChild && getChildByTag(TAG_HELP_LAYER) != nullptr);
}

void ScoreBoard::onGameBackKey()
{
    if (getChildByTag(TAG_HELP_LAYER) != nullptr)
    {
        // Cleared at once here, whereas the Done button leaves it at 1 until the shrinking has
        // finished.
        Is_Help_Open = 0;
        scheduleCountdown();
        makeFirstRowOnce();
        closeHelpLayer();
        lockInput(0.5f);
    }
    else if (getChildByTag(TAG_COMPLETE_POPUP) != nullptr)
    {
        engine::Director::getInstance().popScene();
    }
    else if (getChildByTag(TAG_PAUSE_LAYER) != nullptr)
    {
        scheduleCountdown();
        Is_Paused = 0;
        lockInput(0.25f);
        closePauseLayer();
    }
    else
    {
        // `game_pause_layer` does not stop the countdown itself, so time would run on behind the
        // menu without this.
        unschedule(schedule_selector(ScoreBoard::fun_Timer));
        game_pause_layer();
    }
}

// ---- touches

bool ScoreBoard::isHit(const engine::Node* node) const
{
    return node != nullptr && node->getBoundingBox().containsPoint(getTouchPoint());
}

bool ScoreBoard::onTouchesBegan(engine::Touch*, engine::Event*)
{
    // After the play end the popup alone takes touches: a layer still open under it stays shut.
    if (m_playEnded)
        return true;
    if (Is_Paused == 0 && Is_Help_Open == 0)
        onIdleTouch();
    else if (Is_Help_Open == 1)
        onHelpTouch();
    else if (Is_Paused == 1)
        onPauseTouch();
    return true;
}

void ScoreBoard::onIdleTouch()
{
    // `Is_Paused` drops to 0 as soon as the pause layer starts closing, so the flag alone would
    // let a second layer open over the shrinking one.
    if (getChildByTag(TAG_PAUSE_LAYER) != nullptr || getChildByTag(TAG_COMPLETE_POPUP) != nullptr)
        return;
    if (isHit(Pause_Button))
    {
        TapSound();
        unschedule(schedule_selector(ScoreBoard::fun_Timer));
        game_pause_layer();
    }
    else if (isHit(Hint_Button))
    {
        TapSound();
        unschedule(schedule_selector(ScoreBoard::fun_Timer));
        create_help_layer();
    }
}

void ScoreBoard::onHelpTouch()
{
    if (!isHit(Help_Done_Button))
        return;
    TapSound();
    scheduleCountdown();
    makeFirstRowOnce();
    closeHelpLayer();
    lockInput(0.5f);
}

void ScoreBoard::makeFirstRowOnce()
{
    if (check_which_minigame != 4 || built_the_kitty_once != 0)
        return;
    if (ScoreBoardGame* build = game())
        build->fun_Create_Cheeze();
    // Set even when the parent offers no game interface. Nothing in this class resets it, so a new
    // play of kind 4 gets its first row only if the flag is 0 again.
    built_the_kitty_once = 1;
}

void ScoreBoard::closeHelpLayer()
{
    if (Help_Layer == nullptr)
        return;
    // Ends a pop-in or an earlier closing still running, so two scalings never compete. The
    // sequence then clears the pointer before the layer removes itself, which keeps `Help_Layer`
    // from dangling.
    Help_Layer->stopAllActions();
    Help_Layer->runAction(engine::Sequence::create(
        engine::EaseBackInOut::create(engine::ScaleTo::create(kPopInSeconds, 0.0f)),
        engine::CallFunc::create([this] { fun_HelpClosed(); }),
        engine::CallFunc::create([this] { Help_Layer = nullptr; }), engine::RemoveSelf::create()));
}

void ScoreBoard::closePauseLayer()
{
    if (Pause_Layer == nullptr)
        return;
    // The callers set `Is_Paused` to 0 first, since the menu button pointers outlive the layer and
    // are read only while that flag is 1.
    Pause_Layer->stopAllActions();
    Pause_Layer->runAction(engine::Sequence::create(engine::ScaleTo::create(0.25f, 0.0f),
                                                    engine::CallFunc::create([this] { Pause_Layer = nullptr; }),
                                                    engine::RemoveSelf::create()));
}

void ScoreBoard::onPauseTouch()
{
    for (std::size_t k = 1; k < Pause_Menu_Button.size(); ++k)
    {
        if (isHit(Pause_Menu_Button[k]))
        {
            TapSound();
            pressPauseMenu(static_cast<int>(k));
            // Stops at the first hit, because the press may already have popped the scene or begun
            // closing the layer.
            return;
        }
    }
}

void ScoreBoard::restartPlay()
{
    const ScoreBoardGame* host = game();
    // The new scene is made before the pop, while the game that creates it is still on the stack.
    // Pop then push leaves the chooser beneath, as before.
    engine::Scene* own = host != nullptr ? host->createRestartScene() : nullptr;
    if (own == nullptr)
    {
        MiniGameScenes::getInstance().restart(check_which_minigame);
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    director.popScene();
    director.pushScene(own);
}

void ScoreBoard::pressPauseMenu(int button)
{
    engine::Director& director = engine::Director::getInstance();
    switch (button)
    {
    case 1:
        scheduleCountdown();
        Is_Paused = 0;
        lockInput(0.25f);
        closePauseLayer();
        break;
    case 2:
        restartPlay();
        break;
    case 3:
        director.popScene();
        break;
    case 4:
        engine::AudioEngine::getInstance().stopBackgroundMusic();
        demoClass::StartAnimation();
        // The game lies on the chooser and the chooser on the home room, so two pops lead back to
        // the room; choosing a level needs just one.
        director.popScene();
        director.popScene();
        break;
    default:
        break;
    }
}

} // namespace game
