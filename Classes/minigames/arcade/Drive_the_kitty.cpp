/*
 * Drives a three-lane road game from timed steps that share three item ranges. Setup builds the
 * road, the pet, the lane buttons and one cone, and nothing scrolls until the first accepted input
 * schedules the steps. Spawning appends to the ranges; scrolling first drops the items that have
 * left play and then moves the rest; the collision step tests them against the pet and may start
 * or end a boost. The ranges keep tag order from front to back, and their tag limits are written
 * through pointers into the public tag fields.
 */
#include "minigames/arcade/Drive_the_kitty.h"

#include "actions/Hide.h"
#include "actions/MoveTo.h"
#include "actions/RotateTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "minigames/ScoreBoard.h"
#include "platform/AudioEngine.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"
#include "render/Sprite.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/ToolkitTags.h"

#include <string>

game::ScoreBoard* drive_the_kitty_Score = nullptr;

using engine::Vec2;

namespace game {

namespace {

// Far to the right of the road, out of the pet's reach. An item put here is never past the left
// edge, so hasPassed has to recognise it by its being hidden.
const Vec2 kParked(100000.0f, 100000.0f);
constexpr int kRoadZ = 1;
constexpr int kTileZ = 6;
constexpr int kItemZ = 5;
constexpr int kHitZ = 15;
constexpr int kPetZ = 6;
constexpr int kMenuZ = 10;
// Equal to the normal scroll interval of 0.3 s, so one move ends about when the next begins and
// the road glides without a pause.
constexpr float kScrollSeconds = 0.3f;
constexpr float kNormalStep = 150.0f;
constexpr float kBoostStep = 170.0f;
constexpr float kConeSpacing = 1400.0f;
constexpr float kLaneChange = 140.0f;
constexpr float kBoostSeconds = 5.0f;

void playEffect(const char* file)
{
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

/// The cone picture of a draw, road_tap_kitty_abstricals_1.png to 4.
std::string conePicture()
{
    // The low two bits give 0 to 3, each equally likely: a draw of 6 leaves 2 and so picture 3.
    return "road_tap_kitty_abstricals_" + std::to_string((engine::random32() & 3u) + 1u) + ".png";
}

/// Whether an item that is still a child has left the play: fully past the left edge, or taken (hidden).
bool hasPassed(const engine::Node* item)
{
    return !item->isVisible() || item->getBoundingBox().getMaxX() < 0.0f;
}

} // namespace

bool Drive_the_kitty::init()
{
    if (!beginTimedGame({.kind = 7, .tapSound = "tap button.mp3", .boardGlobal = &drive_the_kitty_Score}))
        return false;
    Current_Lane = 1;
    // The ranges point at the tag fields, so the tag getters see each change at once. This must
    // come before placeFirstCone, because addItem reads and raises the tag through these pointers.
    m_cones = {TAG_CONE_BASE, &Cone_First_Tag, &Cone_Next_Tag, {}};
    m_clocks = {TAG_CLOCK_BASE, &Clock_First_Tag, &Clock_Next_Tag, {}};
    m_arrows = {TAG_ARROW_BASE, &Arrow_First_Tag, &Arrow_Next_Tag, {}};
    addRoad();
    fun_Set_Character();
    addLaneButtons();
    // Heights run from the top lane down while Current_Lane counts from the bottom up: lane n lies
    // at Lane_Y[3 - n], so lane 1 is the 345 entry.
    Lane_Y = {613.0f * ScreenRatioY, 478.0f * ScreenRatioY, 345.0f * ScreenRatioY};
    placeFirstCone();
    finishTimedGame();
    return true;
}

void Drive_the_kitty::update(float) {}

void Drive_the_kitty::addRoad()
{
    Road_Layer = engine::Layer::create();
    addChild(Road_Layer, kRoadZ);
    for (std::size_t k = 0; k < Road_Tiles.size(); ++k)
    {
        engine::Sprite* tile = createSprite(Road_Layer, "road_tap_kitty_bg_2.png", 0.0f, 512.0f, kTileZ);
        Road_Tiles[k] = tile;
        if (tile == nullptr)
            continue;
        // The scale must be set before the next tile is placed, since that one reads this tile's
        // scaled bounding box for its own x. The left-edge anchor below makes x plus width the
        // exact seam.
        tile->setScale(ScreenRatioX, ScreenRatioY);
        tile->setAnchorPoint({0.0f, 0.5f});
        // Every other tile mirrored, so that the seams match.
        tile->setFlippedX(k % 2 == 1);
        float x = -static_cast<float>(I5_Width);
        if (k > 0 && Road_Tiles[k - 1] != nullptr)
            x = Road_Tiles[k - 1]->getPositionX() + Road_Tiles[k - 1]->getBoundingBox().size.width;
        tile->setPositionX(x);
    }
}

void Drive_the_kitty::fun_Set_Character()
{
    Kitty_Skeleton = createSkeletonAnimation(this, "Drive_the_kitty_aniamtion.json", "Drive_the_kitty_aniamtion.atlas",
                                             1.0f, Vec2(97.0f * ScreenRatioX, 317.0f * ScreenRatioY), kPetZ);
    if (Kitty_Skeleton != nullptr)
    {
        Kitty_Skeleton->setScale(0.5f * ScreenRatioX, 0.5f * ScreenRatioY);
        Kitty_Skeleton->setAnchorPoint({0.5f, 0.0f});
    }
    // A repeated call starts the idle timer afresh: the first round comes after 0.1 s, the
    // following ones every 3.2 s.
    unschedule(schedule_selector(Drive_the_kitty::idel_animation));
    schedule(schedule_selector(Drive_the_kitty::idel_animation), 3.2f, engine::kRepeatForever, 0.1f);
}

void Drive_the_kitty::idel_animation(float)
{
    if (Kitty_Skeleton == nullptr)
        return;
    Kitty_Skeleton->stopAllActions();
    Kitty_Skeleton->clearTracks();
    // The three clips play once each, one after another, on track 0; the repetition comes from the
    // timer and not from looping.
    Kitty_Skeleton->setAnimation(0, "Drive_Random", false);
    Kitty_Skeleton->addAnimation(0, "Drive_Idle", false, 0.0f);
    Kitty_Skeleton->addAnimation(0, "Drive_Idle_EB", false, 0.0f);
}

void Drive_the_kitty::addLaneButtons()
{
    // Both buttons share one handler, which tells them apart by the tags set at the end of this
    // method.
    auto press = [this](engine::Ref* sender) { fun_btn_UpAction(sender); };
    Btn_Up = engine::MenuItemImage::create("road_tap_kitty_tips_arrows.png", "road_tap_kitty_tips_arrows.png", press);
    Btn_Down = engine::MenuItemImage::create("road_tap_kitty_tips_arrows.png", "road_tap_kitty_tips_arrows.png", press);
    Btn_Menu = engine::Menu::create(Btn_Up, Btn_Down);
    Btn_Menu->setPosition(Vec2(0.0f, 0.0f));
    addChild(Btn_Menu, kMenuZ);
    const std::array<std::pair<engine::MenuItemImage*, float>, 2> buttons = {{{Btn_Up, 100.0f}, {Btn_Down, 673.0f}}};
    for (const auto& [button, x] : buttons)
    {
        button->setPosition(Vec2(x * ScreenRatioX, 100.0f * ScreenRatioY));
        button->setScale(0.7f * ScreenRatioX, 0.7f * ScreenRatioY);
    }
    // One picture serves both: the up button shows it turned round.
    Btn_Up->setRotation(180.0f);
    Btn_Up->setTag(TAG_LANE_UP);
    Btn_Down->setTag(TAG_LANE_DOWN);
}

// Gives the item the next free tag and appends it, which keeps the range in tag order; a failed
// picture uses up no tag. The range's first tag needs no update here: an empty range has first
// equal to next, so the new item already carries it.
engine::Sprite* Drive_the_kitty::addItem(ItemRange& range, const std::string& image, float x, float y)
{
    engine::Sprite* item = engine::Sprite::create(image);
    if (item == nullptr)
        return nullptr;
    item->setPosition(x, y);
    item->setTag(*range.next);
    addChild(item, kItemZ);
    range.items.emplace_back(item);
    *range.next += 1;
    return item;
}

void Drive_the_kitty::placeFirstCone()
{
    Last_Cone = addItem(m_cones, conePicture(), 1536.0f * ScreenRatioX, Lane_Y[2]);
    if (Last_Cone != nullptr)
        Last_Cone->setScale(ScreenRatioX, ScreenRatioY);
}

// ---- input

bool Drive_the_kitty::onTouchesBegan(engine::Touch*, engine::Event*)
{
    if (acceptsInput())
        startPlay();
    return true;
}

// Both touches and lane presses come through here; the FirstTouchPending test decides whether the
// road starts, and other calls return at once.
void Drive_the_kitty::startPlay()
{
    if (FirstTouchPending != 1)
        return;
    // Left running, the idle timer would clear the tracks at its next call and end the looping
    // drive clip.
    unschedule(schedule_selector(Drive_the_kitty::idel_animation));
    startCountdownOnFirstInput();
    if (Kitty_Skeleton != nullptr)
    {
        Kitty_Skeleton->stopAllActions();
        Kitty_Skeleton->clearTracks();
        Kitty_Skeleton->setAnimation(1, "Drive", true);
    }
    fun_Start_game();
}

void Drive_the_kitty::fun_btn_UpAction(engine::Ref* sender)
{
    const ScoreBoard* board = getBoard();
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The buttons' guard leaves the help layer's closing to Is_Help_Open.
    if (board == nullptr || button == nullptr || board->isRefusingInput(false))
        return;
    // Comes before the lane checks, so even a press that cannot change the lane, such as down in
    // lane 1, starts the road.
    startPlay();
    const bool up = button->getTag() == TAG_LANE_UP;
    // A press is ignored while this button's own 0.4 s pulse runs, so two quick presses on it move
    // one lane; the other button stays usable. Up ends at lane 3 and down at lane 1.
    if (button->getNumberOfRunningActions() > 0 || Current_Lane == (up ? 3 : 1))
        return;
    Tap_Sound();
    const float s = ScreenScaleFactor;
    engine::Action* pulse =
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.8f * s), engine::ScaleTo::create(0.2f, 0.7f * s));
    pulse->setTag(TAG_SCALE_PULSE);
    button->runAction(pulse);
    if (Kitty_Skeleton != nullptr)
    {
        Kitty_Skeleton->stopAllActions();
        // The pet jumps at once, without an action, so its box and Current_Lane agree at the next
        // collision step. In design units its y goes 317, 457, 597 for lanes 1 to 3.
        const float dy = (up ? kLaneChange : -kLaneChange) * ScreenRatioY;
        Kitty_Skeleton->setPosition(Kitty_Skeleton->getPositionX(), Kitty_Skeleton->getPositionY() + dy);
    }
    Current_Lane += up ? 1 : -1;
}

// ---- play steps

void Drive_the_kitty::fun_Start_game()
{
    schedule(schedule_selector(Drive_the_kitty::fun_Generate_Pattern), 0.3f);
    schedule(schedule_selector(Drive_the_kitty::fun_backGround_Move), 0.3f);
    // Runs three times per scroll interval, so items are also tested while they are on their way.
    schedule(schedule_selector(Drive_the_kitty::fun_Check_InterSect), 0.1f);
    // The fill runs on the board's own schedule, which is why stopPlaySteps has to unschedule it
    // there as well.
    if (ScoreBoard* board = getBoard())
        board->schedule(schedule_selector(ScoreBoard::fun_ProgressFill), 0.1f);
}

void Drive_the_kitty::stopPlaySteps()
{
    unschedule(schedule_selector(Drive_the_kitty::fun_Generate_Pattern));
    unschedule(schedule_selector(Drive_the_kitty::fun_backGround_Move));
    unschedule(schedule_selector(Drive_the_kitty::fun_Check_InterSect));
    unschedule(schedule_selector(Drive_the_kitty::fun_SpeedAction));
    // A pending reset left over from a boost would schedule the normal scroll again after the play
    // has stopped.
    unschedule(schedule_selector(Drive_the_kitty::fun_Reset_Speed));
    // The count is the board's result from here on: a cone still crossing the edge adds nothing.
    if (ScoreBoard* board = getBoard())
        board->unschedule(schedule_selector(ScoreBoard::fun_ProgressFill));
    if (Kitty_Skeleton != nullptr)
    {
        Kitty_Skeleton->stopAllActions();
        Kitty_Skeleton->clearTracks();
    }
}

// Adds one cone beyond the newest and perhaps a clock and an arrow behind it. Each call extends
// the line by 1400 design units while a normal scroll step takes away 150, so the line gains about
// 1250 per 0.3 s and reaches the horizon after some 160 calls, about 48 s.
void Drive_the_kitty::fun_Generate_Pattern(float)
{
    engine::Sprite* previous = m_cones.items.empty() ? nullptr : m_cones.items.back().get();
    // The line of items runs far ahead of the road; past the horizon it waits for the road to catch up.
    if (previous != nullptr && previous->getPositionX() > kSpawnHorizon * ScreenRatioX)
        return;
    // Must precede addItem, which takes the next tag without checking it against the block.
    renumberIfFull(m_cones);
    const auto lane = static_cast<std::size_t>(engine::random32() % 3u);
    const std::string picture = conePicture();
    // Measured from where the newest cone is now, so the spacing holds although the line keeps
    // moving. With no cone left, the new one starts 1400 design units from the left edge.
    const float x = (previous != nullptr ? previous->getPositionX() : 0.0f) + kConeSpacing * ScreenRatioX;
    Last_Cone = addItem(m_cones, picture, x, Lane_Y[lane]);
    if (Last_Cone == nullptr)
        return;
    Last_Cone->setScale(ScreenRatioX, ScreenRatioY);
    // One draw in six, near enough, brings a clock. The arrow is drawn separately, so one cone can
    // be followed by both.
    if (engine::random32() % 6u == 2u)
    {
        renumberIfFull(m_clocks);
        const Vec2 place = pickBonusPlace(x);
        Last_Clock = addItem(m_clocks, "Lv2_tIMR.png", place.x, place.y);
        if (Last_Clock != nullptr)
            Last_Clock->setScale(ScreenScaleFactor);
    }
    // Two of eight equally likely values, so a quarter of the cones bring an arrow.
    const std::uint32_t arrowDraw = engine::random32() & 7u;
    if (arrowDraw == 2u || arrowDraw == 5u)
    {
        renumberIfFull(m_arrows);
        const Vec2 place = pickBonusPlace(x);
        Last_Arrow = addItem(m_arrows, "road_tap_kitty_aroow.png", place.x, place.y);
        if (Last_Arrow != nullptr)
            Last_Arrow->setScale(ScreenRatioX, ScreenRatioY);
    }
}

Vec2 Drive_the_kitty::pickBonusPlace(float coneX)
{
    // A double holds all 32 bits of the draw exactly. A draw of 2147483648, half the range, gives
    // an offset of 500; the largest stays under 800 and so short of the next cone at 1400.
    const double r = static_cast<double>(engine::random32());
    const auto lane = static_cast<std::size_t>(engine::random32() % 3u);
    const double offset = 200.0 + 600.0 * r / 4294967296.0;
    return {coneX + static_cast<float>(ScreenRatioX * offset), Lane_Y[lane]};
}

void Drive_the_kitty::fun_backGround_Move(float)
{
    scroll(kNormalStep);
}

// During a boost this runs beside the normal scroll step, which stays scheduled.
void Drive_the_kitty::fun_SpeedAction(float)
{
    scroll(kBoostStep);
}

void Drive_the_kitty::scroll(float step)
{
    const float dx = step * ScreenRatioX;
    for (engine::Sprite* tile : Road_Tiles)
        if (tile != nullptr)
            tile->runAction(
                engine::MoveTo::create(kScrollSeconds, Vec2(tile->getPositionX() - dx, tile->getPositionY())));
    // Positions read here are those from before the moves just started.
    const float wrapX = -2048.0f * ScreenRatioX - static_cast<float>(I5_Width + 88);
    // The tiles form a ring: one that reaches wrapX is set against the right edge of the tile
    // before it. With that tile at 3000 and 1500 wide, it lands at 4500.
    for (std::size_t k = 0; k < Road_Tiles.size(); ++k)
    {
        engine::Sprite* tile = Road_Tiles[k];
        // Adding the size before subtracting one keeps the unsigned index from going below zero:
        // tile 0 follows tile 3.
        const engine::Sprite* before = Road_Tiles[(k + Road_Tiles.size() - 1) % Road_Tiles.size()];
        if (tile != nullptr && before != nullptr && tile->getPositionX() <= wrapX)
            tile->setPositionX(before->getPositionX() + before->getBoundingBox().size.width);
    }
    // Recycling comes before the moves, so only items still in play get a new one.
    recyclePassedItems();
    for (ItemRange* range : {&m_cones, &m_clocks, &m_arrows})
        for (const auto& item : range->items)
            item->runAction(
                engine::MoveTo::create(kScrollSeconds, Vec2(item->getPositionX() - dx, item->getPositionY())));
}

void Drive_the_kitty::fun_Reset_Speed(float)
{
    // Unscheduling both first lets the normal scroll begin a full new interval here, instead of
    // keeping the timing it had during the boost.
    unschedule(schedule_selector(Drive_the_kitty::fun_SpeedAction));
    unschedule(schedule_selector(Drive_the_kitty::fun_backGround_Move));
    schedule(schedule_selector(Drive_the_kitty::fun_backGround_Move), 0.3f);
}

// ---- recycling

void Drive_the_kitty::recyclePassedItems()
{
    recycle(m_cones, true);
    recycle(m_clocks, false);
    recycle(m_arrows, false);
}

// Removes the items that left play and then sets the first tag to that of the new front, or to
// next when nothing is left. With cones 10000 to 10002, losing 10000 makes first 10001. A clock
// taken ahead of an older one leaves a gap, so a tag inside the range may have no child.
void Drive_the_kitty::recycle(ItemRange& range, bool countsForScore)
{
    std::erase_if(range.items, [&](const engine::RefPtr<engine::Sprite>& item) {
        if (!hasPassed(item.get()))
            return false;
        // A cone past the edge counts for ever; the board adds what left the layer.
        if (countsForScore && item->getPositionX() < 0.0f)
            ++Cones_Recycled;
        // The Last_ pointers own nothing and would dangle once the item is released.
        if (item.get() == Last_Cone)
            Last_Cone = nullptr;
        if (item.get() == Last_Clock)
            Last_Clock = nullptr;
        if (item.get() == Last_Arrow)
            Last_Arrow = nullptr;
        // The range's reference keeps the item alive through this call; it is dropped when
        // erase_if discards the entry.
        item->removeFromParentAndCleanup(true);
        return true;
    });
    *range.first = range.items.empty() ? *range.next : range.items.front()->getTag();
}

// Without this, cone tags would run on from 19999 into the clocks' block at 20000. With three
// cones left, they become 10000 to 10002 and next becomes 10003. The spawn horizon holds the live
// cones to roughly 200000 / 1400, about 143, so renumbering frees nearly the whole block.
void Drive_the_kitty::renumberIfFull(ItemRange& range)
{
    if (*range.next < range.base + kTagBlock)
        return;
    int tag = range.base;
    for (const auto& item : range.items)
        item->setTag(tag++);
    *range.first = range.base;
    *range.next = tag;
}

// ---- collisions

bool Drive_the_kitty::hitsPet(const engine::Node* item) const
{
    // Needs a pet; fun_Check_InterSect returns early without one.
    if (!item->getBoundingBox().intersectsRect(Kitty_Skeleton->getBoundingBox()))
        return false;
    // The boxes of neighbouring lanes can overlap the pet's, so lanes 1 and 2 also demand the
    // item's own lane height, within one design unit. A struck cone sinks out of that band.
    const float y = item->getPositionY();
    switch (Current_Lane)
    {
    case 1:
        return y > 344.0f * ScreenRatioY && y < 346.0f * ScreenRatioY;
    case 2:
        return y > 477.0f * ScreenRatioY && y < 479.0f * ScreenRatioY;
    default:
        // The top lane tests no height: any overlap counts.
        return true;
    }
}

// Handles at most one cone per call, and at most one clock and one arrow in the lower lanes; in
// the top lane every overlapping clock and arrow is taken. Cones come first because a hit ends the
// boost, so an arrow taken in the same call can still start one.
void Drive_the_kitty::fun_Check_InterSect(float)
{
    if (Kitty_Skeleton == nullptr)
        return;
    const bool topLane = Current_Lane == 3;
    // Copies: a hit may start a boost step, which may recycle items of the ranges.
    const auto cones = m_cones.items;
    for (const auto& cone : cones)
    {
        if (hitsPet(cone.get()))
        {
            hitCone(cone.get());
            break;
        }
    }
    const auto clocks = m_clocks.items;
    for (const auto& clock : clocks)
    {
        if (!hitsPet(clock.get()))
            continue;
        takeClock(clock.get());
        if (!topLane)
            break;
    }
    const auto arrows = m_arrows.items;
    for (const auto& arrow : arrows)
    {
        if (!hitsPet(arrow.get()))
            continue;
        takeArrow(arrow.get());
        if (!topLane)
            return;
    }
}

void Drive_the_kitty::hitCone(engine::Sprite* cone)
{
    // Ends the scroll move under way, which would compete with the knock-down move. The cone stays
    // in its range, scrolls on from the next step and is still counted when it leaves.
    cone->stopAllActions();
    cone->setLocalZOrder(kHitZ);
    playEffect("cone collison.mp3");
    cone->runAction(engine::Spawn::create(
        engine::RotateTo::create(0.5f, 180.0f),
        engine::MoveTo::create(0.1f, Vec2(cone->getPositionX(), cone->getPositionY() - 100.0f * ScreenRatioY))));
    // A cone ends a boost; the normal scroll goes on with its own timing.
    unschedule(schedule_selector(Drive_the_kitty::fun_SpeedAction));
    schedule(schedule_selector(Drive_the_kitty::fun_backGround_Move), 0.3f);
}

void Drive_the_kitty::takeClock(engine::Sprite* clock)
{
    // A scroll move still running would pull the clock back from its parking place.
    clock->stopAllActions();
    clock->setLocalZOrder(kHitZ);
    clock->runAction(engine::Sequence::create(engine::Hide::create(), engine::MoveTo::create(0.0f, kParked)));
    addBonusSeconds(2, ": %d");
}

void Drive_the_kitty::takeArrow(engine::Sprite* arrow)
{
    arrow->stopAllActions();
    arrow->setLocalZOrder(kHitZ);
    arrow->runAction(engine::Sequence::create(engine::Hide::create(), engine::MoveTo::create(0.0f, kParked)));
    playEffect("speed up.mp3");
    // The first boost step is taken at once, as the timer's own first call comes only after its
    // interval.
    fun_SpeedAction();
    // Both already scheduled during a boost: they keep their timing, so a boost ends 5 s after its first arrow.
    schedule(schedule_selector(Drive_the_kitty::fun_SpeedAction), 0.2f);
    scheduleOnce(schedule_selector(Drive_the_kitty::fun_Reset_Speed), kBoostSeconds);
}

} // namespace game
