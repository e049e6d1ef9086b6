#pragma once

#include "core/Screen.h"
#include "minigames/grid/GridGame.h"

#include <array>

namespace engine {
class Layer;
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
} // namespace engine

namespace game {

class ScoreBoard;

/// Kind 9, the leaping tower: the kitty leaps a column left or right (1..7) onto the next row of a course
/// of 150 pairs of rows (a three-stand row on the even columns, a four-stand row above it on the odd ones)
/// built once from two pattern tables. A real stand holds it (1 point); a decoy drops it and it is put
/// back on the row's first real stand (its point comes after). Clocks on some stands add 4 seconds. The
/// two buttons are the only input; the board's countdown ends the play.
class L9_LeapKitty : public Screen<L9_LeapKitty, GridGame>
{
public:
    static constexpr int TAG_REAL_STAND_BASE = 10000;
    static constexpr int TAG_DECOY_STAND_BASE = 20000;
    static constexpr int TAG_LEAP_CLOCK_BASE = 30000;
    static constexpr int kPairs = 150;
    static constexpr int kPatternRows = 15;

    bool init() override;

    int getScoreBoardCount() const override { return Leap_Score; }

    void Create_PlayArea();
    /// The whole course, once.
    void fun_Generate_Pattern();
    void fun_btn_LeftAction(engine::Ref* sender);
    void fun_btn_RightAction(engine::Ref* sender);
    /// Every stand and clock 200 down, the background 100 down (to −950 at most); the check 0.1 s later.
    void fun_Move_bg_Down();
    /// The landing check: clocks picked, a decoy under the kitty drops it, else the landing scores.
    void fun_Stand_Check(float dt = 0.0f);
    /// The recovery after a fall: the kitty springs onto a real stand of the landing row.
    void fun_find_new_Stand(float dt = 0.0f);
    /// A clock picked: 4 seconds while time is left, and the board's fill once.
    void time_increase();
    void fun_Touch_off() { Touch_Disable(); }
    void fun_Toouch_On(float = 0.0f) { Touch_Enable(); }

    /// The x of the kitty's column 1..7: 384 + 90 × (c − 4).
    static float columnX(int column);
    /// Where the checks look for a stand of column 1..7: its stand place (664, not 654, for column 7).
    static float testPlace(int column);

    float Button_Y_Offset = 0.0f;
    int First_Row_Done = 0;
    int Is_Recovering = 0;
    std::array<float, 7> Stand_X{};
    std::array<std::array<int, 3>, kPatternRows> Three_Stand_Pattern{};
    std::array<std::array<int, 4>, kPatternRows> Four_Stand_Pattern{};
    int Pattern_Row = 0;
    int Leap_Column = 0;
    int Real_Stand_Tag = 0;
    int Decoy_Stand_Tag = 0;
    int Clock_Tag = 0;
    engine::Layer* Background_Layer = nullptr;      // a child
    std::array<engine::Sprite*, 3> Cloud_Sprites{}; // children of Background_Layer
    engine::MenuItemImage* Left_Button = nullptr;   // in Left_Menu
    engine::Menu* Left_Menu = nullptr;              // a child
    engine::MenuItemImage* Right_Button = nullptr;  // in Right_Menu
    engine::Menu* Right_Menu = nullptr;             // a child
    float Saved_Kitty_Y = 0.0f;
    int Leap_Score = 0;

private:
    void leap(int step);
    void addButtons();
    void addClouds();
    /// One row of the course from its first stand place; `withClock` puts the pair's clock on its first
    /// real stand unless `clockPlaced`.
    void placeRow(std::size_t firstPlace, const int* pattern, std::size_t places, bool withClock, bool& clockPlaced);
    /// The course nodes of a tag range, from its base up to the next tag.
    template <class F> void forEachTagged(int first, int next, F&& f);
    /// The node lies in the landing row (y 300) at the test place of the column.
    bool atLandingColumn(const engine::Node* node, int column) const;
    /// The slides and the leap started by the last press have reached their end.
    void finishLeapMoves();
    void fallThroughDecoy(engine::Node* decoy);
    void fallOffTheCourse();
    /// The column 1..7 of the first real stand in the landing row; 0 when there is none.
    int firstRealStandColumn();
};

} // namespace game

/// L9_LeapKitty's board (not owned; null when no such game is open).
extern game::ScoreBoard* leapkitty_score;
