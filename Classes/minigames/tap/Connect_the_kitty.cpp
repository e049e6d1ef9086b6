/*
 * Runs a tapping game in which each tap swaps a kitty's hat for the other colour of its pair,
 * until the whole pattern wears one colour. The class supplies its settings, patterns and kitties
 * to TapPatternGame through overridden steps. A kitty's colour is kept in its node's user data,
 * which the tap handler changes and the completion check reads. Tags rise through the whole play,
 * and Pattern_Start_Tag and m_nextTag bound the current pattern. A complete pattern is parked,
 * then the next one or the end follows.
 */
#include "minigames/tap/Connect_the_kitty.h"

#include "base/Random.h"
#include "core/GameGlobals.h"
#include "minigames/ScoreBoard.h"
#include "minigames/tap/KittyGridPatternTable.h"
#include "platform/AudioEngine.h"
#include "render/ParticleSystemQuad.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"

#include <array>
#include <cstdint>

namespace game {

ScoreBoard* connect_the_kitty = nullptr;

namespace {

// The first tags are running totals of the pattern sizes: pattern 0 has 10000 to 10003, as pattern
// 1 starts at 10004. They must agree with the tags makeKitty hands out, so a changed size shifts
// every later entry.
struct Row
{
    int marked = 0;
    int firstTag = 0;
};

// Marked kitties per pattern (drawn from the whole pattern) and the tag of its first kitty.
constexpr std::array<Row, 17> kRows = {{{1, 10000},
                                        {2, 10004},
                                        {3, 10010},
                                        {4, 10018},
                                        {4, 10027},
                                        {4, 10037},
                                        {5, 10049},
                                        {5, 10063},
                                        {4, 10078},
                                        {2, 10086},
                                        {3, 10090},
                                        {3, 10096},
                                        {4, 10104},
                                        {4, 10113},
                                        {5, 10123},
                                        {6, 10135},
                                        {8, 10149}}};

/// Slot of each hat colour, [0] unused.
constexpr std::array<const char*, 5> kHatSlots = {"", "Hat_1", "Hat_02_3", "Hat_2", "Hat_4"};

// Swaps within the pairs (1, 2) and (3, 4), so two taps restore the hat. Any other value, such as
// 0 for no colour, stays as it is.
int partnerOf(int colour)
{
    switch (colour)
    {
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return 4;
    case 4:
        return 3;
    default:
        return colour;
    }
}

// Hides every hat slot before showing one, so hats never pile up; a colour outside 1..4 leaves the
// kitty bareheaded.
void showHat(engine::SkeletonAnimation* kitty, int colour)
{
    HideSlotSubStr(kitty, "Hat");
    if (colour >= 1 && colour <= 4)
        ShowSlot(kitty, kHatSlots[static_cast<std::size_t>(colour)]);
}

// The number itself is stored in the pointer, so there is nothing to free and the result must not
// be dereferenced. hatColourOf is the way back.
void* asUserData(int colour)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(colour));
}

// A free function, because its result goes to the base constructor before the game's own members
// exist.
TapPatternGame::Values connectValues()
{
    TapPatternGame::Values v;
    v.kind = 3;
    v.screenName = "Tovili : Connect_the_kitty";
    v.multiTouch = false;
    v.boardZ = 1000;
    v.background = "Loading_Screen.png";
    v.animationSeconds = 2.5f;
    v.bonusSeconds = 1;
    v.nextPatternSeconds = 0.2f;
    v.stopAnimationBeforeNext = false;
    return v;
}

} // namespace

Connect_the_kitty::Connect_the_kitty() : TapPatternGame(connectValues()) {}

Connect_the_kitty::~Connect_the_kitty()
{
    // Cleared only while it still names this game's board, so a pointer set since by another game
    // survives.
    if (connect_the_kitty == m_board)
        connect_the_kitty = nullptr;
}

int Connect_the_kitty::hatColourOf(const engine::Node* kitty)
{
    // A missing kitty and one without user data both read as 0.
    return kitty == nullptr ? 0 : static_cast<int>(reinterpret_cast<std::intptr_t>(kitty->getUserData()));
}

void Connect_the_kitty::setUpGame()
{
    connect_the_kitty = m_board;
    m_nextTag = TAG_KITTY_BASE;
    Last_Kitty_Tag = 0;
    m_sparkle = engine::ParticleSystemQuad::create("Frog_Achivements.plist");
    if (m_sparkle != nullptr)
    {
        m_sparkle->setScale(ScreenScaleFactor);
        m_sparkle->setPosition(400.0f, 900.0f);
        // Silent until a tap restarts it with resetSystem.
        m_sparkle->stopSystem();
        addChild(m_sparkle);
        m_sparkle->setLocalZOrder(15);
    }
}

void Connect_the_kitty::writeSizeTable()
{
    PatternSizeTable = KittyGridPatternTable::sizes();
}

void Connect_the_kitty::fun_CreatePattern()
{
    KittyGridPatternTable::fill(PatternPositionTable);
}

TapPatternGame::Draw Connect_the_kitty::drawOf(int pattern) const
{
    // An index outside the table gives an empty draw.
    if (pattern < 0 || pattern >= static_cast<int>(kRows.size()))
        return {};
    return {kRows[static_cast<std::size_t>(pattern)].marked, PatternSizeTable[static_cast<std::size_t>(pattern)]};
}

void Connect_the_kitty::makeKitty(int position, const engine::Vec2& point, bool marked)
{
    // Position 0 opens a new pattern; the completion check scans from this tag on.
    if (position == 0)
        Pattern_Start_Tag = m_nextTag;
    // Even patterns wear the pair (1, 2), odd ones (3, 4); the marked kitties the first of the pair.
    const int first = Inner_Level_Counter % 2 == 0 ? 1 : 3;
    // The tag advances even if the skeleton cannot be created. In pattern 4 a marked kitty gets
    // hat 1 and the others hat 2; in pattern 5 they get 3 and 4.
    L3_setCharacter(point, m_nextTag++, marked ? first : first + 1);
}

void Connect_the_kitty::L3_setCharacter(const engine::Vec2& position, int tag, int colour)
{
    // Shifts the grid point to the skeleton's own origin: (300, 800) becomes (303, 604). The
    // sparkle's +200 in onPlayTouch brings it back up to 804.
    SkeletonAnimation* kitty = createSkeletonAnimation(this, "Doll_Dressup.json", "Doll_Dressup.atlas", 0.3f,
                                                       engine::Vec2(position.x + 3.0f, position.y - 196.0f), 0);
    if (kitty == nullptr)
        return;
    kitty->setAnimation(0, "Idle_EB", true);
    kitty->setTag(tag);
    kitty->setUserData(asUserData(colour));
    Last_Kitty_Tag = tag;
    showHat(kitty, colour);
}

void Connect_the_kitty::Tap_Sound_Kitty()
{
    engine::AudioEngine::getInstance().playEffect("kitty tap.mp3", false, 1.0f, 0.0f, 1.0f);
}

void Connect_the_kitty::onPlayTouch()
{
    const engine::Vec2 point = getTouchPoint();
    // Covers the kitties of earlier patterns too, which are parked away from the board. The loop
    // does not stop at a hit, so a touch that matches two kitties swaps both.
    for (int tag = TAG_KITTY_BASE; tag <= Last_Kitty_Tag; ++tag)
    {
        engine::Node* kitty = kittyAt(tag, point);
        if (kitty == nullptr)
            continue;
        Tap_Sound_Kitty();
        const int colour = partnerOf(hatColourOf(kitty));
        showHat(dynamic_cast<engine::SkeletonAnimation*>(kitty), colour);
        // Stored along with the visible hat, because the check reads this value and not the slots.
        kitty->setUserData(asUserData(colour));
        if (m_sparkle != nullptr)
        {
            m_sparkle->resetSystem();
            m_sparkle->setPosition(kitty->getPositionX(), kitty->getPositionY() + 200.0f);
        }
        // Restarts the 0.1 s wait, so several swaps in quick succession end in one check.
        unschedule(schedule_selector(Connect_the_kitty::fun_Check_PatternComplete));
        scheduleOnce(schedule_selector(Connect_the_kitty::fun_Check_PatternComplete), 0.1f);
    }
}

void Connect_the_kitty::fun_Check_PatternComplete(float)
{
    int colour = 0;
    for (int tag = Pattern_Start_Tag; tag < m_nextTag; ++tag)
    {
        const int hat = hatColourOf(getChildByTag(tag));
        // The first kitty sets the colour to match, and either colour of the pair will do: hats 2,
        // 2, 2 pass, while 1, 2, 2 stop at the second.
        if (colour != 0 && hat != colour)
            return;
        colour = hat;
    }
    // Moved away rather than removed, so the nodes and their tags remain.
    for (int tag = Pattern_Start_Tag; tag < m_nextTag; ++tag)
        if (engine::Node* kitty = getChildByTag(tag))
            kitty->setPosition(kParked, kParked);
    m_board->fun_ProgressFill();
    if (Inner_Level_Counter == kPlayedPatterns)
    {
        endAfterLastPattern();
        return;
    }
    nextPatternAfterClear();
}

void Connect_the_kitty::rendom_animation(float)
{
    int pattern = Inner_Level_Counter - 1;
    // Counter 0 stands for the last pattern here; otherwise the pattern is one below the counter,
    // so 3 gives index 2.
    if (Inner_Level_Counter == 0 || Inner_Level_Counter == kPlayedPatterns)
        pattern = kPlayedPatterns - 1;
    if (pattern < 0 || pattern >= static_cast<int>(kRows.size()))
        return;
    const int size = PatternSizeTable[static_cast<std::size_t>(pattern)];
    // The size must be above 0 for the remainder. With index 2 and a size of 8, the tag falls in
    // 10010..10017.
    const int tag = kRows[static_cast<std::size_t>(pattern)].firstTag +
                    static_cast<int>(engine::random32() % static_cast<std::uint32_t>(size));
    auto* kitty = dynamic_cast<engine::SkeletonAnimation*>(getChildByTag(tag));
    if (kitty == nullptr)
        return;
    kitty->stopAllActions();
    // Drops the looping Idle_EB on track 0, so that it does not play along with the animations
    // queued on track 1.
    kitty->clearTracks();
    kitty->setAnimation(1, "Random", false);
    kitty->addAnimation(1, "Idle", false, 0.0f);
    kitty->addAnimation(1, "Idle_EB", true, 0.0f);
}

} // namespace game
