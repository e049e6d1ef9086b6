/*
 * Runs a sliding game in which kitties stand on coloured places and one place is free: a tap sends
 * the touched kitty to the free place, and the place it left becomes the free one. init() builds
 * the scenery and markers, scales the layouts and then sets up level 1 from kLevelRows.
 * L17_Empty_Position carries the free place from the set-up to the touch handler and from one tap
 * to the next.
 */
#include "minigames/tap/Palce_the_kitty.h"

#include "core/GameGlobals.h"
#include "minigames/MiniGameTags.h"
#include "minigames/ScoreBoard.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"
#include "toolkit/SoundHelpers.h"

#include <cstdint>
#include <initializer_list>

namespace game {

ScoreBoard* Palce_the_kitty_score = nullptr;
// Holds the bare layout point, without kKittyOffset.
engine::Vec2 L17_Empty_Position;
int L17_Tap_Tag = 0;

namespace {

// Far off the screen, where markers wait that the level does not use.
constexpr float kParked = 100000.0f;
// Added whenever a kitty is placed and subtracted when its place is read back; both sides must use
// the same value or the places drift with each tap.
const engine::Vec2 kKittyOffset(-20.0f, 12.0f);

// Indexed by Marker, so the order of the images must follow the enum.
constexpr std::array<const char*, 5> kMarkerImages = {
    "place_the_kitty_objects_None.png", "place_the_kitty_objects_Blue.png", "place_the_kitty_objects_purple.png",
    "place_the_kitty_objects_green.png", "place_the_kitty_objects_Red.png"};
enum Marker
{
    None,
    Blue,
    Purple,
    Green,
    Red
};

struct Scenery
{
    const char* image;
    engine::Vec2 place;
};
const std::array<Scenery, 7> kScenery = {{{"place_the_kittysky.png", {384, 512}},
                                          {"place_the_kittywhater.png", {384, 264}},
                                          {"place_the_kittygress.png", {384, 70}},
                                          {"place_the_kittymountain-2.png", {653, 561}},
                                          {"place_the_kittymountain.png", {154, 550}},
                                          {"place_the_kittystone-12.png", {58, 491}},
                                          {"place_the_kittystone.png", {704, 505}}}};

using Points = std::initializer_list<engine::Vec2>;
// Entry n belongs to row n of kLevelRows, and both must have the same number of points.
const std::array<Points, 12> kLayouts = {{
    {{234, 412}, {534, 412}},
    {{384, 482}, {234, 342}, {534, 342}},
    {{384, 412}, {184, 412}, {584, 412}},
    {{384, 412}, {184, 412}, {584, 412}},
    {{214, 412}, {554, 412}, {214, 212}, {554, 212}},
    {{384, 592}, {554, 412}, {214, 412}, {384, 232}},
    {{194, 502}, {384, 502}, {384, 292}, {574, 292}},
    {{574, 502}, {384, 502}, {384, 292}, {194, 292}},
    {{304, 412}, {144, 412}, {464, 412}, {624, 412}},
    {{304, 412}, {144, 412}, {464, 412}, {624, 412}},
    {{384, 412}, {384, 592}, {204, 412}, {564, 412}, {384, 232}},
    {{384, 412}, {384, 592}, {204, 412}, {564, 412}, {384, 232}},
}};

// The kitty points and the empty point together cover each layout point once. A marker may appear
// only once in a row, since there is a single sprite for each.
struct Level
{
    std::vector<int> markers;                 // by layout point
    std::vector<std::pair<int, int>> kitties; // (point, colour), in the order made
    int empty = 0;
};
// Kitty colours are not Marker values: in these rows colour 2 goes with Green and colour 3 with
// Purple, while 1 and 4 go with Blue and Red. Level 2 puts colour 2 on Red and colour 4 on Green,
// with point 0 free.
const std::array<Level, 12> kLevelRows = {{
    {{None, Red}, {{0, 4}}, 1},
    {{None, Red, Green}, {{1, 2}, {2, 4}}, 0},
    {{None, Blue, Purple}, {{1, 3}, {2, 1}}, 0},
    {{None, Red, Purple}, {{1, 3}, {2, 4}}, 0},
    {{None, Red, Purple, Green}, {{0, 3}, {2, 4}, {1, 2}}, 3},
    {{None, Red, Blue, Green}, {{0, 1}, {2, 4}, {1, 2}}, 3},
    {{None, Purple, Blue, Green}, {{0, 1}, {2, 3}, {1, 2}}, 3},
    {{None, Purple, Red, Green}, {{0, 4}, {2, 3}, {1, 2}}, 3},
    {{None, Purple, Red, Blue}, {{0, 4}, {2, 3}, {1, 1}}, 3},
    {{None, Green, Red, Blue}, {{0, 4}, {2, 2}, {1, 1}}, 3},
    {{None, Green, Red, Blue, Purple}, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}, 0},
    {{None, Purple, Red, Blue, Green}, {{1, 1}, {2, 3}, {3, 2}, {4, 4}}, 0},
}};

/// The body slot of each colour, [0] unused.
constexpr std::array<const char*, 5> kBodySlots = {"", "Body2", "Body3", "Body5", "Body1"};

} // namespace

Palce_the_kitty::~Palce_the_kitty()
{
    // Leaves the pointer alone when another play has already set its own board.
    if (Palce_the_kitty_score == m_board)
        Palce_the_kitty_score = nullptr;
}

bool Palce_the_kitty::init()
{
    if (!beginEntry())
        return false;
    check_which_minigame = 9;
    m_board = ScoreBoard::create();
    Palce_the_kitty_score = m_board;
    if (m_board != nullptr)
        addChild(m_board, 1000, TAG_SCOREBOARD);
    Current_Level_Score = 0;
    level = 1;
    Next_Kitty_Tag = TAG_KITTY_BASE;
    for (const Scenery& s : kScenery)
        createSprite(this, s.image, s.place, 0);
    // Markers are made once and parked; each level only moves them, so the array index has to stay
    // the Marker value.
    for (std::size_t k = 0; k < m_markers.size(); ++k)
        m_markers[k] = createSprite(this, kMarkerImages[k], kParked, kParked, 0);
    // Must come before fun_Generate_Pattern, which reads the scaled points.
    fun_Create_Pattern();
    fun_Generate_Pattern();
    // Squeezed like every other game, so that the board's top row is on screen.
    finishEntry();
    return true;
}

void Palce_the_kitty::update(float) {}

void Palce_the_kitty::fun_Create_Pattern()
{
    for (std::size_t layout = 0; layout < kLayouts.size(); ++layout)
    {
        PatternPositionTable[layout].clear();
        for (const engine::Vec2& p : kLayouts[layout])
            PatternPositionTable[layout].emplace_back(p.x * ScreenRatioX, p.y * ScreenRatioY);
    }
}

void Palce_the_kitty::fun_Generate_Pattern()
{
    // Past the last level the play goes on at level 5, the first with four places.
    if (level > kLevels)
        level = 5;
    if (level < 1)
        return;
    // Clears away the markers of the level before, as the new row may not use all of them.
    for (engine::Sprite* marker : m_markers)
        if (marker != nullptr)
            marker->setPosition(kParked, kParked);
    const auto index = static_cast<std::size_t>(level - 1);
    const Level& row = kLevelRows[index];
    const std::vector<engine::Vec2>& points = PatternPositionTable[index];
    // Stops at the shorter of the two lists; the kitty and empty indices below are not checked, so
    // the rows have to be right.
    for (std::size_t point = 0; point < row.markers.size() && point < points.size(); ++point)
        if (engine::Sprite* marker = m_markers[static_cast<std::size_t>(row.markers[point])])
            marker->setPosition(points[point]);
    for (const auto& [point, colour] : row.kitties)
        L17_setCharacter(points[static_cast<std::size_t>(point)], Next_Kitty_Tag++, colour);
    L17_Empty_Position = points[static_cast<std::size_t>(row.empty)];
    Pattern_Kitty_Count = static_cast<int>(row.kitties.size());
}

void Palce_the_kitty::L17_setCharacter(const engine::Vec2& point, int tag, int colour)
{
    SkeletonAnimation* kitty =
        SkeletonAnimation::createWithJsonFile("Bounce_Girl_Cat.json", "Bounce_Girl_Cat.atlas", 1.0f);
    if (kitty == nullptr)
        return;
    kitty->setScaleX(0.25f * ScreenRatioX);
    kitty->setScaleY(0.25f * ScreenRatioY);
    kitty->setAnimation(0, "Idle", true);
    kitty->setAnchorPoint({0.5f, 0.0f});
    kitty->setTag(tag);
    kitty->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(colour)));
    HideSlot(kitty, "_0006_Bubble-Big");
    // Hides the bodies before one is shown, or the chosen one would vanish as well. A colour
    // outside 1 to 4 leaves them all hidden.
    HideSlotSubStr(kitty, "Body");
    if (colour >= 1 && colour <= 4)
        ShowSlot(kitty, kBodySlots[static_cast<std::size_t>(colour)]);
    kitty->setPosition(point + kKittyOffset);
    addChild(kitty, 0);
    // Upper end of the tag loop in onTouchesBegan; a kitty that could not be made does not raise
    // it.
    Last_Kitty_Tag = tag;
}

bool Palce_the_kitty::onTouchesBegan(engine::Touch*, engine::Event*)
{
    const engine::Vec2 point = getTouchPoint();
    for (int tag = TAG_KITTY_BASE; tag <= Last_Kitty_Tag; ++tag)
    {
        engine::Node* kitty = getChildByTag(tag);
        if (kitty == nullptr || !kitty->getBoundingBox().containsPoint(point))
            continue;
        TapSound();
        L17_Tap_Tag = tag;
        // Read before the kitty moves, or its old place would be lost. In level 1 with ratios of 1
        // the kitty stands at (214, 424), so the place is (234, 412); it moves to (514, 424), and
        // (234, 412) is free.
        const engine::Vec2 left = kitty->getPosition() - kKittyOffset;
        kitty->setPosition(L17_Empty_Position + kKittyOffset);
        // The point the kitty left is the empty one now.
        L17_Empty_Position = left;
    }
    return true;
}

engine::Scene* Palce_the_kitty::createRestartScene() const
{
    return createScene();
}

void Palce_the_kitty::onBackKey()
{
    // Returns to the scene below this one on the stack.
    engine::Director::getInstance().popScene();
}

} // namespace game
