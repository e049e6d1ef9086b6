/*
 * Runs a belt game in which the player presses the button matching the fruit at the front. Fruits
 * are found by tag: each kind numbers its fruits from its own base, and that range is scanned to
 * find the front one and to shift the rest. A press goes through feed, which starts the fruit's
 * flight, shifts the others, schedules the next fruit and locks the buttons meanwhile. The steps
 * rely on their timing: the shift takes 0.05 s, the new fruit comes at 0.1 s and the buttons
 * return at 0.12 s.
 */
#include "minigames/grid/L4_FeedTheCandy.h"

#include "actions/DelayTime.h"
#include "actions/Hide.h"
#include "actions/MoveTo.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "minigames/ScoreBoard.h"
#include "render/Animate.h"
#include "render/FrameAnimation.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"
#include "render/Sprite.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SoundHelpers.h"

game::ScoreBoard* feedkitty_score = nullptr;

using engine::Vec2;

namespace game {

namespace {

const Vec2 kParked(100000.0f, 100000.0f);
constexpr int kPropZ = 5;
constexpr int kFruitZ = 10;
constexpr float kFrontX = 391.0f;
constexpr float kBeltY = 800.0f;
constexpr float kFruitStep = 100.0f;
constexpr int kBonusEvery = 10;

/// Button x by kind 1..5 ([0] unused).
constexpr std::array<float, L4_FeedTheCandy::kKinds + 1> kButtonX = {0.0f, 95.0f, 244.0f, 393.0f, 542.0f, 691.0f};
/// Wheels 1..7 under the belt ([0] unused).
constexpr std::array<Vec2, L4_FeedTheCandy::kWheels + 1> kWheelPlaces = {{{0.0f, 0.0f},
                                                                          {351.0f, 730.0f},
                                                                          {416.0f, 730.0f},
                                                                          {481.0f, 729.0f},
                                                                          {546.0f, 730.0f},
                                                                          {607.0f, 730.0f},
                                                                          {673.0f, 729.0f},
                                                                          {737.0f, 727.0f}}};

Vec2 scaled(float x, float y)
{
    return {x * ScreenRatioX, y * ScreenRatioY};
}

} // namespace

bool L4_FeedTheCandy::init()
{
    if (!beginGridGame(10, &feedkitty_score))
        return false;
    // Set before Create_PlayArea, which subtracts it from the button height: 123 - 88 puts the
    // buttons at y 35 on that screen.
    Button_Y_Offset = isIphone5 ? 88.0f : 0.0f;
    Background = createSprite(this, "L4_BG.png", 384.0f * ScreenRatioX, 512.0f * ScreenRatioY, 0);
    Create_PlayArea();
    finishTimedGame();
    return true;
}

void L4_FeedTheCandy::Create_PlayArea()
{
    Feed_Streak = 0;
    Fed_Fruit_Tag = 0;
    Belt_Started = 0;
    for (int k = 1; k <= kKinds; ++k)
    {
        // Next_Fruit_Tag is the tag the next fruit will get, so an equal pair means that the kind
        // has no fruits yet. Kind 2 numbers from 20000 and would run into kind 3 after 10000
        // fruits.
        Next_Fruit_Tag[static_cast<std::size_t>(k)] = firstTagOf(k);
        First_Fruit_Tag[static_cast<std::size_t>(k)] = firstTagOf(k);
    }
    using Press = void (L4_FeedTheCandy::*)(engine::Ref*);
    static constexpr std::array<Press, kKinds + 1> kPresses = {nullptr,
                                                               &L4_FeedTheCandy::fun_Thumb_RedAction,
                                                               &L4_FeedTheCandy::fun_Thumb_PurpleAction,
                                                               &L4_FeedTheCandy::fun_Thumb_greenAction,
                                                               &L4_FeedTheCandy::fun_Thumb_BlueAction,
                                                               &L4_FeedTheCandy::fun_Thumb_OrangeAction};
    for (std::size_t k = 1; k <= kKinds; ++k)
    {
        const std::string image = getFormatedString("L4_panelFruit%d.png", static_cast<int>(k));
        const Press press = kPresses[k];
        // press is captured by value because the loop's local is gone by the time the button is
        // pressed.
        Fruit_Button[k] =
            engine::MenuItemImage::create(image, image, [this, press](engine::Ref* sender) { (this->*press)(sender); });
        Fruit_Menu[k] = engine::Menu::create(Fruit_Button[k]);
        Fruit_Menu[k]->setPosition(kButtonX[k], 123.0f - Button_Y_Offset);
        addChild(Fruit_Menu[k], kPropZ);
    }
    addBonusLabel("+3 Second", Vec2(377.0f, 848.0f), true);
    Feed_Box = createSprite(this, "L4_feed_Box.png", 83.0f, 303.0f, kPropZ);
    if (Feed_Box != nullptr)
        Feed_Box->setScale(2.0f);
    Belt_Front = createSprite(this, "L4_feed_Front.png", 580.0f, 742.0f, kPropZ);
    for (std::size_t w = 1; w <= kWheels; ++w)
    {
        Belt_Wheel[w] = createSprite(this, "L4_feed_Wheel.png", 580.0f, 746.0f, kPropZ);
        if (Belt_Wheel[w] != nullptr)
            Belt_Wheel[w]->setPosition(scaled(kWheelPlaces[w].x, kWheelPlaces[w].y));
    }
    Belt_Sprite = createSprite(this, "L4_feed_belt1.png", 580.0f, 742.0f, kPropZ);
    // Belt_Started is still 0 here, so the first fruit takes the front at design x 391 and the
    // others line up behind it at 491, 591 and 691.
    for (int fruit = 0; fruit < 4; ++fruit)
        fun_Generate_Buttons();
    Idle_List = {"Random", "Idle", "Idle_EB", "Up", "Random", "Up", "Random"};
    Idle_Tail = {"Idle", "Idle_EB"};
    Kitty_Skeleton = createSkeletonAnimation(this, "Feed_The_Kitty.json", "Feed_The_Kitty.atlas", 1.0f,
                                             scaled(109.0f, 336.0f), kPropZ);
    if (Kitty_Skeleton != nullptr)
        Kitty_Skeleton->setAnimation(1, "Idle", true);
    startIdleChooser();
}

void L4_FeedTheCandy::fun_Generate_Buttons(float)
{
    const int kind = static_cast<int>(engine::random32() % 5u) + 1;
    const auto k = static_cast<std::size_t>(kind);
    engine::Sprite* fruit = createSprite(this, getFormatedString("L4_fruit%d.png", kind), 10000.0f, 10000.0f, kFruitZ);
    Last_Fruit = fruit;
    Vec2 place = scaled(kFrontX, kBeltY);
    if (Belt_Started == 0)
        Belt_Started = 1;
    else if (const engine::Node* back = getChildByTag(Last_Fruit_Tag))
        place = Vec2(back->getPositionX() + kFruitStep * ScreenRatioX, kBeltY * ScreenRatioY);
    if (fruit != nullptr)
    {
        fruit->setTag(Next_Fruit_Tag[k]);
        fruit->setPosition(place);
    }
    Last_Fruit_Tag = Next_Fruit_Tag[k];
    Next_Fruit_Tag[k] += 1;
}

void L4_FeedTheCandy::fun_Thumb_RedAction(engine::Ref*)
{
    feed(1);
}

void L4_FeedTheCandy::fun_Thumb_PurpleAction(engine::Ref*)
{
    feed(2);
}

void L4_FeedTheCandy::fun_Thumb_greenAction(engine::Ref*)
{
    feed(3);
}

void L4_FeedTheCandy::fun_Thumb_BlueAction(engine::Ref*)
{
    feed(4);
}

void L4_FeedTheCandy::fun_Thumb_OrangeAction(engine::Ref*)
{
    feed(5);
}

// Goes through the kind's tags and picks by position. Fruits fed earlier are still children, but
// parked far away, so the x test passes over them; a fruit of the same kind further back on the
// belt is at least 100 design points off.
engine::Node* L4_FeedTheCandy::frontFruitOf(int kind)
{
    const auto k = static_cast<std::size_t>(kind);
    for (int tag = First_Fruit_Tag[k]; tag < Next_Fruit_Tag[k]; ++tag)
    {
        engine::Node* fruit = getChildByTag(tag);
        if (fruit == nullptr)
            continue;
        const float x = fruit->getPositionX();
        // One design point of tolerance, because x is the result of repeated float moves.
        if (x > (kFrontX - 1.0f) * ScreenRatioX && x < (kFrontX + 1.0f) * ScreenRatioX)
            return fruit;
    }
    return nullptr;
}

void L4_FeedTheCandy::feed(int kind)
{
    if (!acceptsInput())
        return;
    // Comes before the fruit is looked up, so a press of the wrong button starts the countdown
    // too, though it changes neither streak nor score.
    startCountdownOnFirstInput();
    Fed_Fruit_Tag = 0;
    engine::Node* fruit = frontFruitOf(kind);
    if (fruit == nullptr)
        return;
    // Must be set before fun_Shift_Candy, which leaves out the fruit with this tag; a shift would
    // otherwise pull against the flight to the kitty.
    Fed_Fruit_Tag = fruit->getTag();
    Belt_animation();
    Feed_Streak += 1;
    // The tenth feed brings the streak to 10, resets it to 0 and asks for the seconds, so the next
    // bonus comes at feed 20.
    if (Feed_Streak == kBonusEvery)
    {
        Feed_Streak = 0;
        fun_3sec_plus();
    }
    Fed_Count += 1;
    Current_Level_Score += 1;
    if (ScoreBoard* board = getBoard())
        board->scheduleOnce(schedule_selector(ScoreBoard::fun_ProgressFill), 0.0f);
    PlayEffect("tap buttton.mp3");
    engine::MenuItemImage* button = Fruit_Button[static_cast<std::size_t>(kind)];
    button->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)));
    // Replaces what plays on track 1 together with its queue; the idle chooser then queues a group
    // behind Eat.
    if (Kitty_Skeleton != nullptr)
        Kitty_Skeleton->setAnimation(1, "Eat", false);
    fruit->stopAllActions();
    // Flight, shrink and spin share the first 0.1 s; then the fruit is hidden and moved out of the
    // way of later front searches.
    fruit->runAction(engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(0.1f, Vec2(137.0f, 604.0f)),
                                                                    engine::ScaleTo::create(0.1f, 0.7f),
                                                                    engine::RotateBy::create(0.1f, 360.0f)),
                                              engine::Hide::create(), engine::MoveTo::create(0.0f, kParked)));
    PlayEffect("food move.mp3");
    playDelayedSound("feed_eat.mp3", 0.1f, 0.52f, true);
    fun_Shift_Candy();
    // Later than the 0.05 s shift, so the new fruit measures its place from a back fruit at rest:
    // the one at 691 moves to 591 and the new one comes at 691.
    scheduleOnce(schedule_selector(L4_FeedTheCandy::fun_Generate_Buttons), 0.1f);
    fun_Disable_Buttons();
    scheduleOnce(schedule_selector(L4_FeedTheCandy::fun_Enable_Buttons), 0.12f);
}

void L4_FeedTheCandy::fun_Shift_Candy()
{
    for (int k = 1; k <= kKinds; ++k)
    {
        const auto kind = static_cast<std::size_t>(k);
        for (int tag = First_Fruit_Tag[kind]; tag < Next_Fruit_Tag[kind]; ++tag)
        {
            engine::Node* fruit = getChildByTag(tag);
            if (fruit == nullptr || tag == Fed_Fruit_Tag)
                continue;
            fruit->runAction(engine::MoveTo::create(
                0.05f, Vec2(fruit->getPositionX() - kFruitStep * ScreenRatioX, fruit->getPositionY())));
        }
    }
}

void L4_FeedTheCandy::Belt_animation()
{
    if (Belt_Sprite != nullptr)
    {
        engine::FrameAnimation* frames = engine::FrameAnimation::create();
        frames->addSpriteFrameWithFile("L4_feed_belt2.png");
        // The last frame is the picture the belt was created with, so it comes to rest looking as
        // before.
        frames->addSpriteFrameWithFile("L4_feed_belt1.png");
        frames->setDelayPerUnit(0.15f);
        Belt_Sprite->runAction(engine::Animate::create(frames));
    }
    for (std::size_t w = 1; w <= kWheels; ++w)
        if (Belt_Wheel[w] != nullptr)
            Belt_Wheel[w]->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.0f), engine::RotateBy::create(0.1f, 360.0f)));
}

void L4_FeedTheCandy::fun_3sec_plus()
{
    // With the countdown at 0 nothing was added, so neither the label nor the timer text is
    // touched.
    if (!addGridBonusSeconds(3))
        return;
    popBonusLabel();
    writeTimerLabel(": %d");
}

void L4_FeedTheCandy::fun_Disable_Buttons()
{
    for (std::size_t k = 1; k <= kKinds; ++k)
        if (Fruit_Menu[k] != nullptr)
            Fruit_Menu[k]->setEnabled(false);
}

void L4_FeedTheCandy::fun_Enable_Buttons(float)
{
    for (std::size_t k = 1; k <= kKinds; ++k)
        if (Fruit_Menu[k] != nullptr)
            Fruit_Menu[k]->setEnabled(true);
}

} // namespace game
