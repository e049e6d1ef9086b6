/*
 * Runs a leaping game in which the course slides down under the kitty. The course is built once as
 * child nodes tagged in three ranges (real stands, decoys, clocks), and later steps find the nodes
 * by walking those ranges. A button press goes through leap and fun_Move_bg_Down, which shut input
 * and start moves of 0.1 s, to fun_Stand_Check, which compares node positions with Leap_Column. A
 * landing scores and reopens input; a decoy leads through a fall and fun_find_new_Stand to a
 * second check. Leap_Column, the tag counters and Saved_Kitty_Y carry the state between these
 * steps.
 */
#include "minigames/grid/L9_LeapKitty.h"

#include "actions/Hide.h"
#include "actions/JumpTo.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "minigames/ScoreBoard.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"
#include "render/Sprite.h"
#include "scene/Layer.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"
#include "toolkit/SoundHelpers.h"

game::ScoreBoard* leapkitty_score = nullptr;

using engine::Vec2;

namespace game {

namespace {

// Far outside the visible area: a picked clock is sent here so that its box cannot meet the
// kitty's in a later check.
const Vec2 kParked(100000.0f, 100000.0f);
constexpr int kCourseZ = 3;
constexpr int kKittyZ = 5;
constexpr int kButtonZ = 5;
// Both the distance between rows and the length of one slide, so the two stay in step: with a
// ratio of 1 the second row is built at y 500 and one leap brings it to 300, where the check
// looks.
constexpr float kRowStep = 200.0f;
constexpr float kFirstRowY = 300.0f;
/// Action tags of the moves a landing check waits for.
constexpr int kSlideActionTag = 9101;
constexpr int kLeapActionTag = 9102;

// 1 = real stand, 0 = decoy; a table row serves a three-stand row and the four-stand row above it.
constexpr std::array<std::array<int, 3>, L9_LeapKitty::kPatternRows> kThree = {{
    {1, 1, 1},
    {1, 0, 1},
    {1, 1, 1},
    {1, 0, 1},
    {0, 1, 1},
    {0, 1, 1},
    {0, 1, 1},
    {0, 1, 1},
    {1, 0, 1},
    {0, 1, 1},
    {0, 1, 1},
    {1, 1, 1},
    {1, 0, 1},
    {1, 0, 1},
    {1, 0, 1},
}};
// Each row needs at least one real stand, because placeRow measures the next row from the last
// real one. Rows whose first real stand is on column 3 must also fit the choices in
// fun_find_new_Stand.
constexpr std::array<std::array<int, 4>, L9_LeapKitty::kPatternRows> kFour = {{
    {0, 1, 1, 0},
    {1, 1, 0, 1},
    {0, 1, 1, 0},
    {0, 1, 0, 1},
    {0, 1, 1, 1},
    {1, 1, 1, 1},
    {1, 1, 0, 1},
    {0, 1, 1, 0},
    {0, 1, 0, 1},
    {0, 0, 1, 1},
    {1, 1, 0, 1},
    {0, 1, 0, 1},
    {1, 0, 1, 1},
    {0, 1, 1, 1},
    {0, 1, 1, 0},
}};
/// Design x of the seven stand places: three-stand rows on places 0..2, four-stand rows on 3..6.
constexpr std::array<float, 7> kPlaceX = {204.0f, 384.0f, 564.0f, 114.0f, 294.0f, 474.0f, 664.0f};
/// The kitty's column of each stand place.
constexpr std::array<int, 7> kPlaceColumn = {2, 4, 6, 1, 3, 5, 7};

const char* const kSlotsHidden[] = {"_0006_Bubble-Big", "Body2", "Body3", "Body4"};

// One cloud's crossing, in the coordinates of Background_Layer.
struct CloudPath
{
    Vec2 start;
    Vec2 end;
};
constexpr std::array<CloudPath, 3> kCloudPaths = {{
    {{-200.0f, 1050.0f}, {950.0f, 1050.0f}},
    {{-300.0f, 1350.0f}, {1300.0f, 1350.0f}},
    {{-350.0f, 1650.0f}, {1200.0f, 1650.0f}},
}};

/// Brings a move that may lag the check by a frame to its end, then drops it.
void finishAction(engine::Node* node, int tag)
{
    engine::Action* action = node->getActionByTag(tag);
    if (action == nullptr)
        return;
    // Two steps at most: a move that has not run yet may spend its first step on starting its
    // clock, and the second then carries it far past its 0.1 s.
    for (int step = 0; step < 2 && !action->isDone(); ++step)
        action->step(1.0f);
    // Comes last, since the node may release the action here. Left in place, the move could set
    // the node's position again on the next frame.
    node->stopAction(action);
}

} // namespace

float L9_LeapKitty::columnX(int column)
{
    return 384.0f + 90.0f * static_cast<float>(column - 4);
}

float L9_LeapKitty::testPlace(int column)
{
    // The landing window reaches only 1 unit to each side, so looking for column 7 at the kitty's
    // own 654 would miss the stand built at 664.
    return column == 7 ? 664.0f : columnX(column);
}

// The range is half open, and tags without a node are skipped, so a sprite that could not be
// created leaves a harmless gap. The body is in this source file, so a call from another one would
// not link.
template <class F> void L9_LeapKitty::forEachTagged(int first, int next, F&& f)
{
    for (int tag = first; tag < next; ++tag)
        if (engine::Node* node = getChildByTag(tag))
            f(node);
}

bool L9_LeapKitty::init()
{
    if (!beginGridGame(9, &leapkitty_score))
        return false;
    // Set before Create_PlayArea, whose addButtons reads it: with 88 the buttons stand at y 97
    // instead of 185.
    Button_Y_Offset = isIphone5 ? 88.0f : 0.0f;
    Create_PlayArea();
    finishTimedGame();
    return true;
}

void L9_LeapKitty::Create_PlayArea()
{
    Is_Recovering = 0;
    Pattern_Row = 0;
    // Matches the kitty's start at x 384. The first row has a real stand there, so the play begins
    // on firm ground.
    Leap_Column = 4;
    First_Row_Done = 0;
    // Each counter holds the next free tag of its range. All three must be back at their bases
    // before the course is built.
    Real_Stand_Tag = TAG_REAL_STAND_BASE;
    Decoy_Stand_Tag = TAG_DECOY_STAND_BASE;
    Clock_Tag = TAG_LEAP_CLOCK_BASE;
    Background_Layer = engine::Layer::create();
    addChild(Background_Layer, 1);
    Three_Stand_Pattern = kThree;
    Four_Stand_Pattern = kFour;
    Background = engine::Sprite::create("L9_bg.png");
    if (Background != nullptr)
    {
        Background->setAnchorPoint({0.5f, 0.0f});
        Background->setPosition(384.0f * ScreenRatioX, -2.9f * static_cast<float>(I5_Width));
        Background_Layer->addChild(Background, 0);
    }
    addButtons();
    // Must be filled before fun_Generate_Pattern, which takes the x of every stand from it.
    for (std::size_t place = 0; place < Stand_X.size(); ++place)
        Stand_X[place] = kPlaceX[place] * ScreenRatioX;
    fun_Generate_Pattern();
    Kitty_Skeleton = createSkeletonAnimation(this, "Doll_MiniGame.json", "Doll_MiniGame.atlas", 0.175f,
                                             Vec2(384.0f * ScreenRatioX, 327.0f * ScreenRatioY - 20.0f), kKittyZ);
    if (Kitty_Skeleton != nullptr)
    {
        Kitty_Skeleton->setAnimation(1, "Idle", true);
        for (const char* slot : kSlotsHidden)
            HideSlot(Kitty_Skeleton, slot);
    }
    Idle_List = {"Random", "Idle", "Happy", "Idle", "Random", "Happy", "Random"};
    Idle_Tail = {"Idle"};
    startIdleChooser();
    addClouds();
    addBonusLabel("+4 Second", Vec2(384.0f, 848.0f), false);
}

void L9_LeapKitty::addButtons()
{
    const float y = 185.0f - Button_Y_Offset;
    Left_Button = engine::MenuItemImage::create("L9_btn1.png", "L9_btn1.png",
                                                [this](engine::Ref* sender) { fun_btn_LeftAction(sender); });
    Left_Menu = engine::Menu::create(Left_Button);
    Left_Menu->setPosition(110.0f, y);
    addChild(Left_Menu, kButtonZ);
    Right_Button = engine::MenuItemImage::create("L9_btn2.png", "L9_btn2.png",
                                                 [this](engine::Ref* sender) { fun_btn_RightAction(sender); });
    Right_Menu = engine::Menu::create(Right_Button);
    Right_Menu->setPosition(658.0f, y);
    addChild(Right_Menu, kButtonZ);
}

void L9_LeapKitty::addClouds()
{
    // Drawn once, in cloud order.
    const std::array<float, 3> seconds = {static_cast<float>((engine::random32() & 3u) + 12u),
                                          static_cast<float>(engine::random32() % 6u + 15u),
                                          static_cast<float>((engine::random32() & 3u) + 15u)};
    for (std::size_t k = 0; k < Cloud_Sprites.size(); ++k)
    {
        engine::Sprite* cloud = createSprite(
            Background_Layer, getFormatedString("L9_cloud%d.png", static_cast<int>(k) + 1), kCloudPaths[k].start, 3);
        Cloud_Sprites[k] = cloud;
        if (cloud == nullptr)
            continue;
        cloud->setPosition(kCloudPaths[k].start);
        // Crosses in its drawn time (12 to 15, 15 to 20 and 15 to 18 s in cloud order), jumps back
        // to the start and repeats. Being children of Background_Layer, the clouds also sink with
        // it on each leap.
        cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(seconds[k], kCloudPaths[k].end), engine::Place::create(kCloudPaths[k].start))));
    }
}

// ---- the course

void L9_LeapKitty::fun_Generate_Pattern()
{
    for (int pair = 0; pair < kPairs; ++pair)
    {
        // 0: no clock; 1: on the three-stand row; 2: on the four-stand row.
        int clockRow = 0;
        // Three of the ten values bring a clock, and a second draw picks the row: 3 followed by a
        // set low bit gives clockRow 2, the four-stand row.
        const std::uint32_t r = engine::random32() % 10u + 1u;
        if (r == 1u || r == 3u || r == 5u)
            clockRow = static_cast<int>(engine::random32() & 1u) + 1;
        bool clockPlaced = false;
        const auto row = static_cast<std::size_t>(Pattern_Row);
        // The three-stand row goes first, because the four-stand row takes its height from it.
        placeRow(0, Three_Stand_Pattern[row].data(), 3, clockRow == 1, clockPlaced);
        placeRow(3, Four_Stand_Pattern[row].data(), 4, clockRow == 2, clockPlaced);
        // The tables hold 15 rows, so the 150 pairs run through them ten times.
        Pattern_Row = (Pattern_Row + 1) % kPatternRows;
    }
}

void L9_LeapKitty::placeRow(std::size_t firstPlace, const int* pattern, std::size_t places, bool withClock,
                            bool& clockPlaced)
{
    // The last real stand made so far belongs to the row below, so rows stack without a height
    // counter. It is read once before the loop; the stands added in the loop would otherwise lift
    // the rest of the row.
    const engine::Node* base = getChildByTag(Real_Stand_Tag - 1);
    const float y = (base != nullptr ? base->getPositionY() : 0.0f) + kRowStep * ScreenRatioY;
    for (std::size_t k = 0; k < places; ++k)
    {
        const std::size_t place = firstPlace + k;
        const float x = Stand_X[place];
        if (pattern[k] == 0)
        {
            if (engine::Sprite* decoy = createSprite(this, "L9_leap3.png", x, y, kCourseZ))
                decoy->setTag(Decoy_Stand_Tag);
            // The tag is used up even when the sprite could not be created.
            Decoy_Stand_Tag += 1;
            continue;
        }
        // The very first row lies at its fixed height, having no row below to measure from. It
        // skips the clock step too, so a clock drawn for the three-stand row of pair 0 is not
        // placed. The flag turns at place 2, which must therefore be a real stand in the table's
        // first row.
        if (First_Row_Done == 0)
        {
            if (engine::Sprite* stand = createSprite(this, "L9_leap1.png", x, kFirstRowY, kCourseZ))
                stand->setTag(Real_Stand_Tag);
            Real_Stand_Tag += 1;
            if (place == 2)
                First_Row_Done = 1;
            continue;
        }
        if (engine::Sprite* stand = createSprite(this, "L9_leap1.png", x, y, kCourseZ))
            stand->setTag(Real_Stand_Tag);
        Real_Stand_Tag += 1;
        if (withClock && !clockPlaced)
        {
            if (engine::Sprite* clock = createSprite(this, "L9_clock.png", x, y + 35.0f * ScreenRatioY, kCourseZ))
                clock->setTag(Clock_Tag);
            Clock_Tag += 1;
            clockPlaced = true;
        }
    }
}

// ---- the leap cycle

void L9_LeapKitty::fun_btn_LeftAction(engine::Ref*)
{
    leap(-1);
}

void L9_LeapKitty::fun_btn_RightAction(engine::Ref*)
{
    leap(+1);
}

void L9_LeapKitty::leap(int step)
{
    // A press against the edge is dropped before anything starts, so it does not set the countdown
    // going either.
    if ((step < 0 && Leap_Column == 1) || (step > 0 && Leap_Column == 7) || !acceptsInput())
        return;
    startCountdownOnFirstInput();
    // Input stays off until the landing check has decided, so a second press cannot move
    // Leap_Column while the rows are still sliding.
    fun_Touch_off();
    engine::MenuItemImage* button = step < 0 ? Left_Button : Right_Button;
    // Ends a press animation still running and restores full size, so that quick presses do not
    // start from a shrunken button.
    button->stopAllActions();
    button->setScale(1.0f);
    PlayEffect("tap buttton.mp3");
    button->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.0f)));
    // Quick leaps and a fall each keep their own knock.
    playDelayedSound("wood tap.mp3", 0.3f, 0.26f, false);
    if (Kitty_Skeleton != nullptr)
    {
        const Vec2 at = Kitty_Skeleton->getPosition();
        engine::Action* jump =
            engine::JumpTo::create(0.1f, Vec2(at.x + 90.0f * static_cast<float>(step), at.y), 70.0f, 1);
        jump->setTag(kLeapActionTag);
        Kitty_Skeleton->runAction(jump);
        // Kept for the recovery: a fall takes the kitty 520 down, and fun_find_new_Stand springs
        // it back to this height.
        Saved_Kitty_Y = at.y;
    }
    Leap_Column += step;
    fun_Move_bg_Down();
}

void L9_LeapKitty::fun_Move_bg_Down()
{
    const float drop = kRowStep * ScreenRatioY;
    auto slide = [drop](engine::Node* node) {
        engine::Action* move = engine::MoveTo::create(0.1f, Vec2(node->getPositionX(), node->getPositionY() - drop));
        move->setTag(kSlideActionTag);
        node->runAction(move);
    };
    forEachTagged(TAG_REAL_STAND_BASE, Real_Stand_Tag, slide);
    forEachTagged(TAG_DECOY_STAND_BASE, Decoy_Stand_Tag, slide);
    forEachTagged(TAG_LEAP_CLOCK_BASE, Clock_Tag, slide);
    // With a ratio of 1, nine leaps lower the layer from 0 to −900 and the tenth moves it to −950,
    // where it stays while the course goes on.
    const Vec2 layer = Background_Layer->getPosition();
    if (layer.y > -900.0f)
        Background_Layer->runAction(engine::MoveTo::create(0.1f, Vec2(layer.x, layer.y - 100.0f * ScreenRatioY)));
    else if (layer.y > -950.0f)
        Background_Layer->runAction(engine::MoveTo::create(0.1f, Vec2(layer.x, -950.0f)));
    scheduleOnce(schedule_selector(L9_LeapKitty::fun_Stand_Check), 0.1f);
}

void L9_LeapKitty::finishLeapMoves()
{
    // The engine's one-shot timer may fire a frame before the 0.1 s moves take their last step; the check
    // is about where they end.
    auto finish = [](engine::Node* node) { finishAction(node, kSlideActionTag); };
    forEachTagged(TAG_REAL_STAND_BASE, Real_Stand_Tag, finish);
    forEachTagged(TAG_DECOY_STAND_BASE, Decoy_Stand_Tag, finish);
    forEachTagged(TAG_LEAP_CLOCK_BASE, Clock_Tag, finish);
    if (Kitty_Skeleton != nullptr)
        finishAction(Kitty_Skeleton, kLeapActionTag);
}

// The window is 1 unit to each side and scales with the screen. Rows are 200 apart, so just one
// row can be inside it; a node still sliding is outside, which is why finishLeapMoves runs before
// this test.
bool L9_LeapKitty::atLandingColumn(const engine::Node* node, int column) const
{
    const Vec2 at = node->getPosition();
    const float place = testPlace(column);
    return at.y > 299.0f * ScreenRatioY && at.y < 301.0f * ScreenRatioY && at.x > (place - 1.0f) * ScreenRatioX &&
           at.x < (place + 1.0f) * ScreenRatioX;
}

void L9_LeapKitty::fun_Stand_Check(float)
{
    finishLeapMoves();
    // A check that follows a recovery leaves input as it is, because fun_find_new_Stand has
    // scheduled its return 0.05 s before this check.
    if (Is_Recovering == 1)
        Is_Recovering = 0;
    else
        fun_Touch_off();
    if (Kitty_Skeleton != nullptr)
    {
        const engine::Rect kitty = Kitty_Skeleton->getBoundingBox();
        forEachTagged(TAG_LEAP_CLOCK_BASE, Clock_Tag, [this, &kitty](engine::Node* clock) {
            if (!clock->getBoundingBox().intersectsRect(kitty))
                return;
            PlayEffect("time collect.mp3");
            // Hiding alone would leave the box in place, and the check after a recovery would pick
            // the same clock again.
            clock->runAction(engine::Sequence::create(engine::Hide::create(), engine::MoveTo::create(0.0f, kParked)));
            time_increase();
        });
    }
    // Decoys come first, and a hit ends the check: no point is given until the recovery brings a
    // second check.
    for (int tag = TAG_DECOY_STAND_BASE; tag < Decoy_Stand_Tag; ++tag)
    {
        engine::Node* decoy = getChildByTag(tag);
        if (decoy != nullptr && atLandingColumn(decoy, Leap_Column))
        {
            fallThroughDecoy(decoy);
            return;
        }
    }
    bool standUnder = false;
    forEachTagged(TAG_REAL_STAND_BASE, Real_Stand_Tag, [this, &standUnder](engine::Node* stand) {
        standUnder = standUnder || atLandingColumn(stand, Leap_Column);
    });
    // Past the course's last row nothing holds the kitty.
    if (!standUnder)
    {
        fallOffTheCourse();
        return;
    }
    fun_Toouch_On();
    ScoreBoard* board = getBoard();
    // A check already scheduled when the countdown ran out scores nothing: the play's score is final.
    if (board == nullptr || board->isPlayEnded())
        return;
    Leap_Score += 1;
    // The board's per-frame fill runs after its countdown: a landing in the last frame still counts.
    board->fun_ProgressFill();
    board->schedule(schedule_selector(ScoreBoard::fun_ProgressFill));
}

void L9_LeapKitty::fallThroughDecoy(engine::Node* decoy)
{
    fun_Touch_off();
    playDelayedSound("leap_fall.mp3", 0.2f, 1.28f, false);
    // The drop also takes the decoy out of the landing window, from y 300 to −50 with a ratio of
    // 1.
    decoy->runAction(
        engine::MoveTo::create(0.2f, Vec2(decoy->getPositionX(), decoy->getPositionY() - 350.0f * ScreenRatioY)));
    if (Kitty_Skeleton != nullptr)
    {
        // Stopped first so that no other move works against the fall.
        Kitty_Skeleton->stopAllActions();
        Kitty_Skeleton->runAction(engine::MoveTo::create(
            0.2f, Vec2(Kitty_Skeleton->getPositionX(), Kitty_Skeleton->getPositionY() - 520.0f)));
    }
    // Leaves the 0.2 s fall time to end before the kitty springs back.
    scheduleOnce(schedule_selector(L9_LeapKitty::fun_find_new_Stand), 0.5f);
}

// The 150 pairs make 300 rows and the kitty starts on the first, so leap 300 is the first to find
// no row. The 0.75 s wait equals the 0.5 s before a recovery plus the 0.25 s until it returns
// input.
void L9_LeapKitty::fallOffTheCourse()
{
    // The fall without a row to be put back on: input returns when a recovery's would.
    playDelayedSound("leap_fall.mp3", 0.2f, 1.28f, false);
    if (Kitty_Skeleton != nullptr)
    {
        Kitty_Skeleton->stopAllActions();
        Kitty_Skeleton->runAction(engine::MoveTo::create(
            0.2f, Vec2(Kitty_Skeleton->getPositionX(), Kitty_Skeleton->getPositionY() - 520.0f)));
    }
    scheduleOnce(schedule_selector(L9_LeapKitty::fun_Toouch_On), 0.75f);
}

int L9_LeapKitty::firstRealStandColumn()
{
    for (int tag = TAG_REAL_STAND_BASE; tag < Real_Stand_Tag; ++tag)
    {
        const engine::Node* stand = getChildByTag(tag);
        if (stand == nullptr)
            continue;
        // Tags rise from left to right within a row, so the first match is the leftmost real
        // stand.
        for (std::size_t place = 0; place < kPlaceX.size(); ++place)
            if (atLandingColumn(stand, kPlaceColumn[place]))
                return kPlaceColumn[place];
    }
    return 0;
}

void L9_LeapKitty::fun_find_new_Stand(float)
{
    // Scheduled before the early return, so that input comes back even when there is no stand or
    // no kitty.
    scheduleOnce(schedule_selector(L9_LeapKitty::fun_Toouch_On), 0.25f);
    const int first = firstRealStandColumn();
    if (first == 0 || Kitty_Skeleton == nullptr)
        return;
    int column = first;
    // With column 3 real, the target depends on the fall: from 1 to 3, from 7 to 5, from 5 to 7.
    // Each is a real stand in the tables: {0, 1, 1, 0} can drop the kitty at 7 and has 5, {0, 1,
    // 0, 1} can drop it at 5 and has 7.
    if (first == 3)
        column = Leap_Column == 1 ? 3 : (Leap_Column == 7 ? 5 : 7);
    // The distance uses the old Leap_Column, so the update has to follow: from column 7 back to 5
    // is −180.
    Kitty_Skeleton->runAction(engine::JumpTo::create(
        0.2f, Vec2(Kitty_Skeleton->getPositionX() + 90.0f * static_cast<float>(column - Leap_Column), Saved_Kitty_Y),
        150.0f, 1));
    Leap_Column = column;
    Is_Recovering = 1;
    // The 0.2 s spring is over by then, and this second check gives the point that the fall held
    // back.
    scheduleOnce(schedule_selector(L9_LeapKitty::fun_Stand_Check), 0.3f);
}

void L9_LeapKitty::time_increase()
{
    // Label and timer text change only if the bonus was granted.
    if (addGridBonusSeconds(4))
    {
        popBonusLabel();
        writeTimerLabel("00 : %02d");
    }
    if (ScoreBoard* board = getBoard())
        board->scheduleOnce(schedule_selector(ScoreBoard::fun_ProgressFill), 0.0f);
}

} // namespace game
