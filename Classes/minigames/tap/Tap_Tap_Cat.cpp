/*
 * Plays the tap-every-kitty rule on top of the shared frame, with the state of each kitty kept on
 * its node: the tag range gives its kind and the opacity the taps it has taken. onPlayTouch finds
 * the kitties under the finger, a reaction strips the headgear or passes the kitty to score, and
 * score parks it and schedules fun_CheckTap, which asks the frame for the next pattern or the end.
 * Tags run on through the whole play, and the random animation's fixed ranges depend on that.
 */
#include "minigames/tap/Tap_Tap_Cat.h"

#include "base/Random.h"
#include "core/GameGlobals.h"
#include "minigames/MiniGameGlobals.h"
#include "minigames/ScoreBoard.h"
#include "minigames/tap/KittyGridPatternTable.h"
#include "platform/AudioEngine.h"
#include "render/Animate.h"
#include "render/FrameAnimation.h"
#include "render/Sprite.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"

#include <array>
#include <string>

namespace game {

ScoreBoard* tap_tap_score = nullptr;

namespace {

// Opacity serves as the tap counter of capped and helmeted kitties: 255 untouched, 254 after one
// tap, 253 after two. The steps are too small to see, and other code that fades a kitty would
// break the count.
constexpr std::uint8_t kIntact = 255;
constexpr std::uint8_t kOnce = 254;
constexpr std::uint8_t kTwice = 253;

// Marked kitties per pattern and the range they are drawn from (capped in 4..7, helmeted in 8..16).
constexpr std::array<TapPatternGame::Draw, 17> kDraws = {{{0, 0},
                                                          {0, 0},
                                                          {0, 0},
                                                          {0, 0},
                                                          {1, 10},
                                                          {2, 12},
                                                          {3, 14},
                                                          {3, 14},
                                                          {2, 8},
                                                          {2, 4},
                                                          {3, 6},
                                                          {3, 8},
                                                          {4, 9},
                                                          {4, 10},
                                                          {5, 12},
                                                          {5, 14},
                                                          {6, 15}}};

// A run of tags from lowest to lowest + count - 1: {10004, 6} covers 10004 to 10009. The numbers
// follow from the layout order: pattern 0 takes the plain tags 10000 to 10003, so pattern 1 starts
// at 10004. A change to the pattern sizes or to kDraws therefore shifts the later rows too. A
// count of 0 means no second range.
struct Pick
{
    int lowest = 0;
    int count = 0;
};

// The random animation's fixed ranges by pattern on screen. The second ranges of patterns 5 to 7 start one
// below the pattern's first capped kitty and pattern 16's leaves out its sixth helmet: kept as they are.
constexpr std::array<std::array<Pick, 2>, 17> kPicks = {{
    {{{10000, 4}, {0, 0}}},
    {{{10004, 6}, {0, 0}}},
    {{{10010, 8}, {0, 0}}},
    {{{10018, 9}, {0, 0}}},
    {{{10027, 9}, {0, 0}}},
    {{{10036, 10}, {20000, 2}}},
    {{{10046, 11}, {20002, 3}}},
    {{{10057, 12}, {20005, 3}}},
    {{{10069, 6}, {30000, 2}}},
    {{{10075, 2}, {30002, 2}}},
    {{{10077, 3}, {30004, 3}}},
    {{{10080, 5}, {30007, 3}}},
    {{{10085, 5}, {30010, 4}}},
    {{{10090, 6}, {30014, 4}}},
    {{{10096, 7}, {30018, 5}}},
    {{{10103, 9}, {30023, 5}}},
    {{{10112, 9}, {30028, 5}}},
}};

void playOnce(const char* file)
{
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

TapPatternGame::Values tapValues()
{
    TapPatternGame::Values v;
    v.kind = 1;
    v.screenName = "Tovvili : Tap_Tap_Cat";
    v.multiTouch = false;
    v.boardZ = 1000;
    v.background = "Loading_Screen.png";
    v.animationSeconds = 2.5f;
    v.bonusSeconds = 1;
    v.nextPatternSeconds = 0.15f;
    v.stopAnimationBeforeNext = true;
    return v;
}

} // namespace

Tap_Tap_Cat::Tap_Tap_Cat() : TapPatternGame(tapValues()) {}

Tap_Tap_Cat::~Tap_Tap_Cat()
{
    // Clears the global only while it still names this game's board; a newer game may already have
    // put its own there.
    if (tap_tap_score == m_board)
        tap_tap_score = nullptr;
}

void Tap_Tap_Cat::setUpGame()
{
    tap_tap_score = m_board;
    m_plainTag = TAG_KITTY_BASE;
    m_capTag = TAG_CAP_KITTY_BASE;
    m_helmetTag = TAG_HELMET_KITTY_BASE;
    Lv1_Char_No_Of_Tap = 0;
    BurstSprite = createSprite(this, "Lv1_Particles0.png", 684.0f, 957.0f, 50);
}

void Tap_Tap_Cat::writeSizeTable()
{
    PatternSizeTable = KittyGridPatternTable::sizes();
}

void Tap_Tap_Cat::fun_CreatePattern()
{
    KittyGridPatternTable::fill(PatternPositionTable);
}

TapPatternGame::Draw Tap_Tap_Cat::drawOf(int pattern) const
{
    return pattern >= 0 && pattern < static_cast<int>(kDraws.size()) ? kDraws[static_cast<std::size_t>(pattern)]
                                                                     : Draw{};
}

void Tap_Tap_Cat::makeKitty(int, const engine::Vec2& point, bool marked)
{
    // Marked kitties wear a cap in patterns 4 to 7 and a helmet from pattern 8 on.
    int tag = 0;
    // The tag counters are not reset between patterns, so each kitty of a play gets a tag of its
    // own.
    if (!marked)
        tag = m_plainTag++;
    else if (Inner_Level_Counter < 8)
        tag = m_capTag++;
    else
        tag = m_helmetTag++;
    L1_setCharacter(point, tag);
}

void Tap_Tap_Cat::L1_setCharacter(const engine::Vec2& point, int tag)
{
    SkeletonAnimation* kitty = createSkeletonAnimation(this, "Doll_Dressup.json", "Doll_Dressup.atlas", 0.3f,
                                                       engine::Vec2(point.x + 3.0f, point.y - 196.0f), 0);
    if (kitty == nullptr)
        return;
    kitty->setAnimation(0, "Idle_EB", true);
    kitty->setTag(tag);
    HideSlotSubStr(kitty, "Hat");
    if (tag >= TAG_CAP_KITTY_BASE && tag < TAG_HELMET_KITTY_BASE)
    {
        ShowSlot(kitty, "Hat_01");
        LastCapTag = tag;
    }
    else if (tag >= TAG_HELMET_KITTY_BASE)
    {
        ShowSlot(kitty, "Hat_02_1");
        LastHelmetTag = tag;
    }
    else
    {
        LastPlainTag = tag;
    }
}

void Tap_Tap_Cat::onFirstTouch()
{
    m_board->schedule(schedule_selector(ScoreBoard::fun_ProgressFill));
}

void Tap_Tap_Cat::onPlayTouch()
{
    const engine::Vec2 point = getTouchPoint();
    // Walks the tags of earlier patterns as well; their kitties are parked out of reach, so only
    // those on screen can match.
    for (int tag = TAG_KITTY_BASE; tag <= LastPlainTag; ++tag)
    {
        if (engine::Node* kitty = kittyAt(tag, point))
        {
            reactPlain(kitty);
            break;
        }
    }
    // LastCapTag is 0 until the first cap is made, so the loop does not run in patterns 0 to 3.
    // Unlike the plain loop it does not stop at a hit, so overlapping capped kitties each react to
    // the one touch.
    for (int tag = TAG_CAP_KITTY_BASE; tag <= LastCapTag; ++tag)
        if (engine::Node* kitty = kittyAt(tag, point))
            reactCapped(kitty);
    for (int tag = TAG_HELMET_KITTY_BASE; tag <= LastHelmetTag; ++tag)
        if (engine::Node* kitty = kittyAt(tag, point))
            reactHelmeted(kitty);
}

void Tap_Tap_Cat::reactPlain(engine::Node* kitty)
{
    lockInput(0.1f);
    playOnce("tap.mp3");
    score(kitty, 1);
}

void Tap_Tap_Cat::reactCapped(engine::Node* kitty)
{
    lockInput(0.1f);
    playOnce("tap.mp3");
    if (kitty->getOpacity() == kIntact)
    {
        kitty->setOpacity(kOnce);
        HideSlotSubStr(dynamic_cast<engine::SkeletonAnimation*>(kitty), "Hat");
        return;
    }
    score(kitty, 2);
}

void Tap_Tap_Cat::reactHelmeted(engine::Node* kitty)
{
    lockInput(0.1f);
    auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(kitty);
    // Three taps: 255 to 254 swaps the helmet for a cap, 254 to 253 takes the cap off, and the
    // third scores 2 points, as many as a capped kitty gives.
    if (kitty->getOpacity() == kIntact)
    {
        playOnce("helmet crack.mp3");
        kitty->setOpacity(kOnce);
        kitty->stopAllActions();
        HideSlotSubStr(skeleton, "Hat");
        ShowSlot(skeleton, "Hat_01");
        return;
    }
    if (kitty->getOpacity() == kOnce)
    {
        playOnce("Cap Tap.mp3");
        kitty->setOpacity(kTwice);
        HideSlotSubStr(skeleton, "Hat");
        return;
    }
    playOnce("tap.mp3");
    score(kitty, 2);
}

void Tap_Tap_Cat::score(engine::Node* kitty, int points)
{
    Current_Level_Score += points;
    if (BurstSprite != nullptr)
    {
        BurstSprite->setPosition(getTouchPoint());
        // The one sprite serves every burst, so a quick second tap cuts the first short; 17 frames
        // at 0.02 s last 0.34 s.
        BurstSprite->stopAllActions();
        engine::FrameAnimation* frames = engine::FrameAnimation::create();
        for (int frame = 1; frame <= kBurstFrames; ++frame)
            frames->addSpriteFrameWithFile(getFormatedString("Lv1_Particles%d.png", frame));
        frames->setDelayPerUnit(0.02f);
        BurstSprite->runAction(engine::Animate::create(frames));
    }
    kitty->setVisible(false);
    // Hiding is not enough, because kittyAt tests only the bounding box; without the move the
    // kitty could be tapped and scored again.
    kitty->setPosition(kParked, kParked);
    Lv1_Char_No_Of_Tap += 1;
    scheduleOnce(schedule_selector(Tap_Tap_Cat::fun_CheckTap), 0.1f);
}

void Tap_Tap_Cat::fun_CheckTap(float)
{
    if (Lv1_Char_No_Of_Tap != Pattern_Kitty_Count)
        return;
    Lv1_Char_No_Of_Tap = 0;
    // The counter is already one ahead, so 17 means that pattern 16, the last, was cleared, while
    // clearing pattern 15 leaves 16 and goes on.
    if (Inner_Level_Counter == kPlayedPatterns)
    {
        endAfterLastPattern();
        return;
    }
    rand_main_animation = 0;
    rand_main_animation_two = 0;
    nextPatternAfterClear();
}

void Tap_Tap_Cat::rendom_animation(float)
{
    rand_main_animation = 0;
    rand_main_animation_two = 0;
    const int pattern = Inner_Level_Counter - 1;
    if (pattern < 0 || pattern >= static_cast<int>(kPicks.size()))
        return;
    const auto& picks = kPicks[static_cast<std::size_t>(pattern)];
    // In pattern 4, with the row {10027, 9}, a remainder of 5 picks tag 10032. The first range's
    // count must not be 0, or the modulo would divide by zero.
    rand_main_animation =
        picks[0].lowest + static_cast<int>(engine::random32() % static_cast<std::uint32_t>(picks[0].count));
    if (picks[1].count > 0)
        rand_main_animation_two =
            picks[1].lowest + static_cast<int>(engine::random32() % static_cast<std::uint32_t>(picks[1].count));
    playAnimationOn(rand_main_animation);
    if (rand_main_animation_two != 0)
        playAnimationOn(rand_main_animation_two);
}

void Tap_Tap_Cat::playAnimationOn(int tag)
{
    auto* kitty = dynamic_cast<engine::SkeletonAnimation*>(getChildByTag(tag));
    if (kitty == nullptr)
        return;
    kitty->stopAllActions();
    // Track 0 loses its idle loop here, so track 1 has to carry the kitty back: Random once, Idle
    // once, then Idle_EB looped. setAnimation must come first, since it replaces what addAnimation
    // has queued.
    kitty->clearTracks();
    kitty->setAnimation(1, "Random", false);
    kitty->addAnimation(1, "Idle", false, 0.0f);
    kitty->addAnimation(1, "Idle_EB", true, 0.0f);
}

} // namespace game
