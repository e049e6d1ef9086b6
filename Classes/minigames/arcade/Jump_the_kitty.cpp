/*
 * Runs a hopping game in which the pet keeps its x and the course of stands slides beneath it.
 * init builds the scenery, the buttons, the first stand with the pet and one batch ahead; a button
 * press then reaches hop, which moves the course and schedules fun_ShowMainFrog for after the
 * slide. That test leads to land, which scores, adds a batch and removes what has gone far left,
 * or to fall, whose timers bring course and pet back before the next press counts. Hop_Allowed
 * locks the buttons between press and outcome.
 */
#include "minigames/arcade/Jump_the_kitty.h"

#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/Hide.h"
#include "actions/JumpBy.h"
#include "actions/JumpTo.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "actions/Spawn.h"
#include "base/Log.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "core/GameLog.h"
#include "minigames/ScoreBoard.h"
#include "platform/AudioEngine.h"
#include "render/Animate.h"
#include "render/FrameAnimation.h"
#include "render/Label.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"

#include <cstdio>
#include <string>

game::ScoreBoard* jump_the_kitty_score = nullptr;

using engine::Vec2;

namespace game {

namespace {

// Far outside the play area, so a parked clock also fails both position tests: it is neither under
// the pet nor left of the removal limit.
const Vec2 kParked(100000.0f, 100000.0f);
const Vec2 kPetPlace(384.0f, 352.0f);
// The dip in settleOnStand ends at kPetPlace, so this has to equal its y; with different values a
// landing would shift the stand up or down.
constexpr float kStandY = 352.0f;
constexpr float kClockY = 400.0f;
constexpr int kPanelZ = 0;
constexpr int kCloudZ = 2;
constexpr int kMountainZ = 3;
constexpr int kTreeZ = 5;
constexpr int kRingZ = 5;
constexpr int kBatchStandZ = 6;
constexpr int kFrontZ = 7;
constexpr int kClockZ = 12;
constexpr float kFrameSeconds = 0.05f;

// Trees 1..8 on mountain panel 1, in its own coordinates; the other twelve stay parked.
constexpr std::array<Vec2, 8> kTreePlaces = {{{370.0f, 155.0f},
                                              {670.0f, 145.0f},
                                              {970.0f, 145.0f},
                                              {1270.0f, 145.0f},
                                              {1570.0f, 145.0f},
                                              {1870.0f, 145.0f},
                                              {2170.0f, 145.0f},
                                              {2470.0f, 145.0f}}};

void playEffect(const char* file)
{
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

float fraction(double denominator)
{
    return static_cast<float>(static_cast<double>(engine::random32()) / denominator);
}

/// The stand picture by the stand's number: the paddle for the first fifty, then a colour per fifty.
const char* standPicture(int count)
{
    // The tests run from the highest bound down, so the first that holds picks the band: 50 still
    // gets the paddle, 51 opens the next band and 251 is the first froge_stand.png.
    if (count > 250)
        return "froge_stand.png";
    if (count > 200)
        return "froge_stand_Red.png";
    if (count > 150)
        return "froge_stand_GrennDark.png";
    if (count > 100)
        return "froge_stand_Green.png";
    if (count > 50)
        return "froge_stand_GrennDark.png";
    return "Lv2_Paddle.png";
}

/// The frames of the pattern from first to last, 0.05 s each, once.
engine::Animate* frames(const char* pattern, int first, int last)
{
    engine::FrameAnimation* animation = engine::FrameAnimation::create();
    for (int frame = first; frame <= last; ++frame)
        animation->addSpriteFrameWithFile(getFormatedString(pattern, frame));
    animation->setDelayPerUnit(kFrameSeconds);
    return engine::Animate::create(animation);
}

} // namespace

bool Jump_the_kitty::init()
{
    if (!beginTimedGame({.kind = 2, .boardGlobal = &jump_the_kitty_score}))
        return false;
    Button_Y_Offset = isIphone5 ? 88.0f : 0.0f;
    Jump_Score = 0;
    Stand_Count = 0;
    // Stand_Tag is the tag the next stand will get and Stand_Tag_remove the last one removed, so
    // 10001 over 10000 means no live stands; the clock pair works alike. Both kinds are found with
    // the same getChildByTag, so their number ranges have to stay apart.
    Stand_Tag = 10001;
    Clock_Tag = 50001;
    Stand_Tag_remove = 10000;
    Clock_Tag_remove = 50000;
    First_Stand_Made = 0;
    Hop_Allowed = true;
    Hop_Kind = 0;
    addPanels();
    addTrees();
    fun_setCloud();
    addHopButtons();
    fun_GenerateStand();
    fun_GenerateStand();
    Splash_Sprite = createSprite(this, "Frog_Down_Water_Anim1.png", kParked, kFrontZ);
    Water_Ring = createSprite(this, "Water_Ring_Anim18.png", Vec2(384.0f, 353.0f), kRingZ);
    finishTimedGame();
    return true;
}

void Jump_the_kitty::update(float) {}

void Jump_the_kitty::addPanels()
{
    for (std::size_t k = 0; k < Sky_Panels.size(); ++k)
    {
        Sky_Panels[k] = createSprite(this, "Jump_the_kitty_bg_objects_sky.png", 0.0f, 512.0f, kPanelZ);
        Mountain_Panels[k] = createSprite(this, "Jump_the_kitty_bg_objects_mountain.png", 0.0f, 658.0f, kMountainZ);
        Water_Panels[k] = createSprite(this, "Jump_the_kitty_bg_objects_Water.png", 0.0f, 512.0f, kPanelZ);
        if (Sky_Panels[k] != nullptr)
            Sky_Panels[k]->setScaleY(ScreenRatioY * 1.02f);
    }
    // Each strip is laid from x 0 with left-anchored panels, the next one starting where the width
    // of the one before ends.
    for (auto* strip : {&Sky_Panels, &Mountain_Panels, &Water_Panels})
    {
        float x = 0.0f;
        for (engine::Sprite* panel : *strip)
        {
            if (panel == nullptr)
                continue;
            panel->setAnchorPoint({0.0f, 0.5f});
            panel->setPositionX(x);
            x += panel->getBoundingBox().size.width;
        }
    }
}

void Jump_the_kitty::addTrees()
{
    // The trees are children of the first mountain panel, so they scroll and wrap with it and need
    // no moves of their own.
    engine::Sprite* mountain = Mountain_Panels[0];
    if (mountain == nullptr)
        return;
    for (std::size_t k = 0; k < Trees.size(); ++k)
    {
        const std::string picture = "Jump_the_kitty_bg_objects_tree_" + std::to_string(k % 4 + 1) + ".png";
        Trees[k] = createSprite(mountain, picture, kParked, kTreeZ);
        if (Trees[k] == nullptr)
            continue;
        Trees[k]->setScale(ScreenRatioX, ScreenRatioY);
        if (k < kTreePlaces.size())
            Trees[k]->setPosition(kTreePlaces[k]);
    }
}

void Jump_the_kitty::fun_setCloud()
{
    for (std::size_t k = 0; k < Clouds.size(); ++k)
    {
        const std::string picture = "Jump_the_kitty_cloud_" + std::to_string(k + 1) + ".png";
        // Drawn once per cloud, so each pass of a cloud follows the same line.
        const float y1 = (600.0f + 400.0f * fraction(4294967296.0)) * ScreenRatioY;
        const float seconds = 40.0f + 20.0f * fraction(4294967295.0);
        const float y2 = (600.0f + 400.0f * fraction(4294967296.0)) * ScreenRatioY;
        Clouds[k] = createSprite(this, picture, Vec2(-500.0f, y1), kCloudZ);
        if (Clouds[k] == nullptr)
            continue;
        // Place runs at the start of every round and puts the cloud back at x -500; with MoveTo
        // alone, later rounds would start where the first ended, at x 2000.
        Clouds[k]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Place::create(Vec2(-500.0f, y1)), engine::MoveTo::create(seconds, Vec2(2000.0f, y2)))));
    }
}

void Jump_the_kitty::addHopButtons()
{
    auto press = [this](engine::Ref* sender) { fun_Jump1Action(sender); };
    Short_Hop_Button =
        engine::MenuItemImage::create("Jump_the_kitty_Back-button.png", "Jump_the_kitty_Back-button.png", press);
    Long_Hop_Button =
        engine::MenuItemImage::create("Jump_the_kitty_Next-buttons.png", "Jump_the_kitty_Next-buttons.png", press);
    Hop_Menu = engine::Menu::create(Short_Hop_Button, Long_Hop_Button);
    Hop_Menu->setPosition(Vec2(0.0f, 0.0f));
    addChild(Hop_Menu, kPanelZ);
    const float y = 103.0f * ScreenRatioY - Button_Y_Offset;
    Short_Hop_Button->setPosition(Vec2(130.0f, y));
    Long_Hop_Button->setPosition(Vec2(643.0f, y));
    for (engine::MenuItemImage* button : {Short_Hop_Button, Long_Hop_Button})
        button->setScale(0.7f * ScreenRatioX, 0.7f * ScreenRatioY);
    Short_Hop_Button->setTag(TAG_SHORT_HOP);
    Long_Hop_Button->setTag(TAG_LONG_HOP);
}

// ---- the course

engine::Sprite* Jump_the_kitty::addStand(const std::string& image, float x, int z)
{
    // The count goes up before the stand is made, so the first stand is number 1. The tag is only
    // read here: the caller must raise Stand_Tag afterwards, or the next stand would share it.
    Stand_Count += 1;
    Current_Stand = createSprite(this, image, Vec2(x, kStandY), z);
    if (Current_Stand != nullptr)
        Current_Stand->setTag(Stand_Tag);
    return Current_Stand;
}

void Jump_the_kitty::fun_GenerateStand()
{
    if (First_Stand_Made == 0)
        addFirstStandAndPet();
    else
        addBatch();
}

void Jump_the_kitty::addFirstStandAndPet()
{
    First_Stand_Made = 1;
    addStand("Lv2_Paddle.png", 384.0f, kFrontZ);
    Stand_Tag += 1;
    Pet = createSkeletonAnimation(this, "Jump_the_kitty.json", "Jump_the_kitty.atlas", 1.0f, kPetPlace, kFrontZ);
    if (Pet == nullptr)
        return;
    Pet->setScale(0.8f * ScreenRatioX, 0.8f * ScreenRatioY);
    Pet->setAnchorPoint({0.5f, 0.0f});
    Pet->setAnimation(0, "Idle_EB", true);
}

// Adds one to five stands at the right end of the course. The first lies 400 past the last stand
// and the others 200 apart, so at a ratio of 1 a batch of three after a stand at 384 lies at 784,
// 984 and 1184. Only a long hop crosses the gap between batches; within a batch a short hop
// reaches the next stand and a long hop the one after it.
void Jump_the_kitty::addBatch()
{
    Batch_Size = static_cast<int>(engine::random32() % 5u) + 1;
    for (int i = 0; i < Batch_Size; ++i)
    {
        // The newest stand, which from the second round on is the one this loop has just made. Its
        // position can be read here because the slide has ended before a landing adds a batch.
        const engine::Node* last = getChildByTag(Stand_Tag - 1);
        const float gap = (i == 0 ? 400.0f : 200.0f) * ScreenRatioX;
        const float x = (last != nullptr ? last->getPositionX() : 384.0f) + gap;
        // Made as the paddle, then shown by its number.
        if (engine::Sprite* stand = addStand("Lv2_Paddle.png", x, kBatchStandZ))
            stand->setTexture(standPicture(Stand_Count));
        // A draw from 1 to 12 of which only 9 gives a clock, so about one stand in twelve carries
        // one. The clock shares the x of its stand, so it slides with it and comes under the pet
        // together with it.
        const int accessories = static_cast<int>(engine::random32() % 12u) + 1;
        if (accessories == 9)
        {
            Current_Clock = createSprite(this, "Lv2_tIMR.png", Vec2(x, kClockY), kClockZ);
            if (Current_Clock != nullptr)
            {
                Current_Clock->setScale(ScreenScaleFactor);
                Current_Clock->setTag(Clock_Tag);
            }
            Clock_Tag += 1;
        }
        Stand_Tag += 1;
    }
}

// The x of the stands grows with the tag, so those to drop have the lowest live tags and the mark
// can move up to each one removed. At a ratio of 1 a stand left at 384 goes to 184, -16, -216 and
// -416 and is removed at -616, after the fifth short hop.
void Jump_the_kitty::fun_RemoveStand()
{
    const float limit = -500.0f * ScreenRatioX;
    for (int tag = Stand_Tag_remove + 1; tag < Stand_Tag; ++tag)
    {
        engine::Node* stand = getChildByTag(tag);
        if (stand == nullptr || stand->getPositionX() >= limit)
            continue;
        stand->removeFromParentAndCleanup(true);
        Stand_Tag_remove = tag;
    }
    for (int tag = Clock_Tag_remove + 1; tag < Clock_Tag; ++tag)
    {
        engine::Node* clock = getChildByTag(tag);
        if (clock == nullptr || clock->getPositionX() >= limit)
            continue;
        clock->removeFromParentAndCleanup(true);
        Clock_Tag_remove = tag;
    }
    std::erase_if(m_takenClocks, [this](int tag) { return tag <= Clock_Tag_remove; });
}

// Looks each node up by tag, so f may start and stop actions freely. Taken clocks are left out;
// otherwise a short hop would stop their flight to the corner.
template <class F> void Jump_the_kitty::forEachLive(F&& f)
{
    for (int tag = Stand_Tag_remove + 1; tag < Stand_Tag; ++tag)
        if (engine::Node* stand = getChildByTag(tag))
            f(stand);
    for (int tag = Clock_Tag_remove + 1; tag < Clock_Tag; ++tag)
        if (engine::Node* clock = getChildByTag(tag); clock != nullptr && !m_takenClocks.contains(tag))
            f(clock);
}

void Jump_the_kitty::fun_backGround_Move()
{
    const float dx = 10.0f * ScreenRatioX;
    for (std::size_t k = 0; k < Sky_Panels.size(); ++k)
        for (engine::Sprite* panel : {Sky_Panels[k], Mountain_Panels[k]})
            if (panel != nullptr)
                panel->runAction(engine::MoveTo::create(0.2f, Vec2(panel->getPositionX() - dx, panel->getPositionY())));
    // Read before the moves just started have advanced; a wrapped panel's move goes on from its new place.
    const float wrapX = -1024.0f * ScreenRatioX - static_cast<float>(I5_Width + 88);
    for (std::size_t k = 0; k < Sky_Panels.size(); ++k)
    {
        // Adding the size less 1 before the modulo keeps the unsigned index from going below zero:
        // panel 0 follows panel 3, panel 1 follows panel 0.
        const std::size_t before = (k + Sky_Panels.size() - 1) % Sky_Panels.size();
        if (Sky_Panels[k] == nullptr || Sky_Panels[k]->getPositionX() > wrapX)
            continue;
        for (const auto* strip : {&Sky_Panels, &Mountain_Panels})
        {
            engine::Sprite* panel = (*strip)[k];
            const engine::Sprite* previous = (*strip)[before];
            if (panel != nullptr && previous != nullptr)
                panel->setPositionX(previous->getPositionX() + previous->getBoundingBox().size.width);
        }
    }
}

// ---- hops

bool Jump_the_kitty::onTouchesBegan(engine::Touch*, engine::Event*)
{
    // A touch only starts the countdown; the pet moves by its buttons alone.
    if (acceptsInput())
        startCountdownOnFirstInput();
    return true;
}

void Jump_the_kitty::onTouchesEnded(engine::Touch*, engine::Event*)
{
    char text[64];
    std::snprintf(text, sizeof text, "Vec2(%.0f,%.0f)", getTouchPoint().x, getTouchPoint().y);
    engine::log::info(kLogTag, text);
}

void Jump_the_kitty::fun_Jump1Action(engine::Ref* sender)
{
    const ScoreBoard* board = getBoard();
    auto* button = dynamic_cast<engine::MenuItemImage*>(sender);
    // The buttons' guard leaves the help layer's closing to Is_Help_Open.
    if (board == nullptr || button == nullptr || board->isRefusingInput(false))
        return;
    startCountdownOnFirstInput();
    // Still locked by the last hop or fall: a second slide started now would move the stands
    // before the first one is tested.
    if (!Hop_Allowed)
        return;
    hop(button, button->getTag() == TAG_LONG_HOP ? 2 : 1);
}

// For both kinds the slide ends 0.1 s before the test: a short hop slides for 0.1 s and is tested
// at 0.2 s, a long one slides for 0.3 s and is tested at 0.4 s. A slide as long as the wait could
// leave a stand short of the pet when it is tested.
void Jump_the_kitty::hop(engine::MenuItemImage* button, int kind)
{
    const bool longHop = kind == 2;
    const float seconds = longHop ? 0.4f : 0.2f;
    Hop_Kind = kind;
    playEffect("tap button.mp3");
    const float s = ScreenScaleFactor;
    button->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.8f * s), engine::ScaleTo::create(0.2f, 0.7f * s)));
    fun_backGround_Move();
    Hop_Allowed = false;
    if (longHop)
        scheduleOnce(schedule_selector(Jump_the_kitty::fun_ShowMainFrog), seconds);
    if (Pet != nullptr)
    {
        Pet->stopAllActions();
        if (longHop)
            playEffect("kitty jump.mp3");
        // The sideways distance is zero: the pet rises by 80 and comes down on the spot, in the
        // same time as the wait before the test.
        Pet->runAction(engine::JumpBy::create(seconds, Vec2(0.0f, 0.0f), 80.0f * ScreenRatioY, 1));
        if (!longHop)
            playEffect("kitty jump.mp3");
        Pet->setAnimation(1, "Jump", false);
        Pet->addAnimation(1, "Idle_EB", false, 0.0f);
    }
    if (!longHop)
        scheduleOnce(schedule_selector(Jump_the_kitty::fun_ShowMainFrog), seconds);
    const float dx = (longHop ? 400.0f : 200.0f) * ScreenRatioX;
    forEachLive([&](engine::Node* node) {
        // A long hop adds its move to whatever the node runs; a short hop starts afresh.
        if (!longHop)
            node->stopAllActions();
        node->runAction(
            engine::MoveTo::create(longHop ? 0.3f : 0.1f, Vec2(node->getPositionX() - dx, node->getPositionY())));
    });
}

// Tests a window 2 wide around the pet's x, bounds excluded. At a ratio of 1 a stand at 784 passes
// after a long hop (784 - 400 = 384), while a short hop leaves it at 584. The gaps in addBatch and
// the distances in hop must therefore stay in step.
bool Jump_the_kitty::isUnderPet(const engine::Node* node) const
{
    const float x = node->getPositionX();
    return x > 383.0f * ScreenRatioX && x < 385.0f * ScreenRatioX;
}

void Jump_the_kitty::fun_ShowMainFrog(float)
{
    bool check_Stand = false;
    for (int tag = Stand_Tag_remove + 1; tag < Stand_Tag && !check_Stand; ++tag)
        if (const engine::Node* stand = getChildByTag(tag))
            check_Stand = isUnderPet(stand);
    if (check_Stand)
        land();
    else
        fall();
}

// A long hop adds 2 to the score and 0.8 to the bar, a short one 1 and 0.4. Hop_Kind is then
// cleared, so the same hop cannot score twice.
void Jump_the_kitty::land()
{
    ScoreBoard* board = getBoard();
    const int points = Hop_Kind == 2 ? 2 : (Hop_Kind == 1 ? 1 : 0);
    // The board's star bar keeps what it showed when the play ended.
    if (board != nullptr && board->progress_main != nullptr && !board->isPlayEnded())
        board->progress_main->setPercentage(board->progress_main->getPercentage() + 0.4f * static_cast<float>(points));
    Jump_Score += points;
    Hop_Kind = 0;
    Hop_Allowed = true;
    settleOnStand(true);
    fun_GenerateStand();
    fun_RemoveStand();
}

// Counted from the miss, the course waits 2.0 s and has slid back at 2.1 s, the pet stands again
// at 2.2 s, the stand under it settles at 2.3 s and the buttons open at 2.5 s. A hop let in
// earlier could cut off the pet's return, since hop stops its actions. The score stays as it is
// and no batch is added.
void Jump_the_kitty::fall()
{
    Hop_Allowed = false;
    scheduleOnce(schedule_selector(Jump_the_kitty::fun_TapOn), 2.5f);
    if (Splash_Sprite != nullptr)
    {
        Splash_Sprite->setPosition(384.0f, 436.0f);
        Splash_Sprite->runAction(
            engine::Sequence::create(frames("Frog_Down_Water_Anim%d.png", 1, 10), engine::Place::create(kParked)));
    }
    playEffect("drowning.mp3");
    if (Pet != nullptr)
    {
        const Vec2 below(384.0f, 252.0f);
        Pet->stopAllActions();
        Pet->runAction(engine::Sequence::create(
            engine::Hide::create(), engine::DelayTime::create(2.0f), engine::Show::create(),
            engine::Place::create(below),
            engine::Spawn::create(engine::FadeIn::create(0.2f),
                                  engine::JumpTo::create(0.2f, below, 100.0f * ScreenRatioX, 1)),
            engine::Place::create(kPetPlace)));
    }
    // The course goes back 200 after either hop. A short hop misses from the last stand of a
    // batch, and that stand returns to the pet. A long hop misses when just one more stand follows
    // in the batch; that stand then lies 200 left of the pet and comes under it.
    const float dx = 200.0f * ScreenRatioX;
    forEachLive([&](engine::Node* node) {
        node->stopAllActions();
        node->runAction(engine::Sequence::create(
            engine::DelayTime::create(2.0f),
            engine::MoveTo::create(0.1f, Vec2(node->getPositionX() + dx, node->getPositionY()))));
    });
    scheduleOnce(schedule_selector(Jump_the_kitty::fun_Check_Back_Coin_Time), 2.3f);
}

void Jump_the_kitty::fun_Check_Back_Coin_Time(float)
{
    settleOnStand(false);
}

void Jump_the_kitty::settleOnStand(bool collectSound)
{
    playRing();
    for (int tag = Stand_Tag_remove + 1; tag < Stand_Tag; ++tag)
    {
        engine::Node* stand = getChildByTag(tag);
        if (stand == nullptr || !isUnderPet(stand))
            continue;
        // Dips the stand by 5 and ends it exactly at kPetPlace, which also removes any small
        // rounding error in x before the next hop.
        stand->runAction(engine::JumpTo::create(0.1f, kPetPlace, -5.0f * ScreenRatioY, 1));
        break;
    }
    for (int tag = Clock_Tag_remove + 1; tag < Clock_Tag; ++tag)
    {
        engine::Node* clock = getChildByTag(tag);
        if (clock == nullptr || m_takenClocks.contains(tag) || !isUnderPet(clock))
            continue;
        if (collectSound)
            playEffect("time collect.mp3");
        takeClock(clock);
    }
}

void Jump_the_kitty::playRing()
{
    if (Water_Ring == nullptr)
        return;
    Water_Ring->stopAllActions();
    Water_Ring->runAction(frames("Water_Ring_Anim1%d.png", 1, 8));
}

// Adds the five seconds only while time is left, so a clock cannot restart a timer already at 0.
// The tag goes into the set before the flight starts, so the next hop leaves the clock alone. The
// label follows after 0.3 s, when the clock arrives.
void Jump_the_kitty::takeClock(engine::Node* clock)
{
    if (ScoreBoard* board = getBoard(); board != nullptr && board->Timer_Count > 0)
        board->Timer_Count += 5;
    m_takenClocks.insert(clock->getTag());
    clock->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, Vec2(100.0f, 900.0f)),
                                              engine::Hide::create(), engine::Place::create(kParked)));
    scheduleOnce(schedule_selector(Jump_the_kitty::fun_ResertTimerParticle), 0.3f);
}

void Jump_the_kitty::fun_ResertTimerParticle(float)
{
    ScoreBoard* board = getBoard();
    // After the play end the board's last label stays.
    if (board == nullptr || board->Timer_Label == nullptr || board->isPlayEnded())
        return;
    engine::log::info(kLogTag, std::to_string(board->Timer_Count));
    char text[32];
    std::snprintf(text, sizeof text, ": %d", board->Timer_Count);
    board->Timer_Label->setString(text);
}

void Jump_the_kitty::fun_TapOn(float)
{
    Hop_Allowed = true;
}

} // namespace game
