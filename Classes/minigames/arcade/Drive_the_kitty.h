#pragma once

#include "base/RefPtr.h"
#include "core/Screen.h"
#include "minigames/TimedGame.h"
#include "render/Sprite.h"

#include <array>
#include <deque>

namespace engine {
class Menu;
class MenuItemImage;
} // namespace engine

namespace game {

class ScoreBoard;
class SkeletonAnimation;

/// Kind 7, the driving game: the pet drives at the left edge of a three-lane road scrolling to the left;
/// the two lane buttons move it one lane up or down. Cones, clocks (+2 s) and speed arrows (a five-second
/// boost) come along the lanes; the board counts the cones that have passed the left edge. The first
/// accepted touch or lane button starts the road; the board ends the play and stops the play steps.
///
/// Items are children of the layer tagged from a block per kind (cones 10000, clocks 20000, arrows
/// 30000), [first, next) naming the items still in play. An item that has passed the left edge, and a
/// taken clock or arrow, leaves the layer at the next scroll step; a cone that leaves is counted in
/// Cones_Recycled, which the board adds to its count. The spawner rests while the newest cone lies more
/// than kSpawnHorizon ahead, and the live tags are renumbered from the base when a block fills, so a long
/// drive keeps its scans to the items ahead and its tags inside their blocks.
class Drive_the_kitty : public Screen<Drive_the_kitty, TimedGame>
{
public:
    static constexpr int TAG_LANE_UP = 101;
    static constexpr int TAG_LANE_DOWN = 102;
    static constexpr int TAG_CONE_BASE = 10000;
    static constexpr int TAG_CLOCK_BASE = 20000;
    static constexpr int TAG_ARROW_BASE = 30000;
    /// Tags per kind.
    static constexpr int kTagBlock = 10000;
    /// Design units ahead of the screen beyond which no further items are spawned for now.
    static constexpr float kSpawnHorizon = 200000.0f;

    bool init() override;
    /// Never scheduled.
    void update(float dt) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    /// The driving pet with its idle loop.
    void fun_Set_Character();
    void idel_animation(float dt = 0.0f);
    /// Both lane buttons; the sender's tag tells which.
    void fun_btn_UpAction(engine::Ref* sender);
    /// The play steps and the board's progress fill, from the first input.
    void fun_Start_game();

    void fun_Generate_Pattern(float dt = 0.0f);
    void fun_backGround_Move(float dt = 0.0f);
    void fun_SpeedAction(float dt = 0.0f);
    void fun_Reset_Speed(float dt = 0.0f);
    void fun_Check_InterSect(float dt = 0.0f);

    int getConeFirstTag() const override { return Cone_First_Tag; }
    int getConeNextTag() const override { return Cone_Next_Tag; }
    int getRecycledConeCount() const override { return Cones_Recycled; }
    void stopPlaySteps() override;

    int Current_Lane = 1;
    int Cone_Next_Tag = TAG_CONE_BASE;
    int Cone_First_Tag = TAG_CONE_BASE;
    int Clock_Next_Tag = TAG_CLOCK_BASE;
    int Clock_First_Tag = TAG_CLOCK_BASE;
    int Arrow_Next_Tag = TAG_ARROW_BASE;
    int Arrow_First_Tag = TAG_ARROW_BASE;
    /// Cones that passed the left edge and left the layer.
    int Cones_Recycled = 0;
    engine::Layer* Road_Layer = nullptr;         // a child
    std::array<engine::Sprite*, 4> Road_Tiles{}; // children of Road_Layer
    engine::MenuItemImage* Btn_Up = nullptr;     // child of Btn_Menu
    engine::Menu* Btn_Menu = nullptr;            // a child
    engine::MenuItemImage* Btn_Down = nullptr;   // child of Btn_Menu
    std::array<float, 3> Lane_Y{};
    engine::Sprite* Last_Cone = nullptr;         // a child while in play
    engine::Sprite* Last_Clock = nullptr;        // a child while in play
    engine::Sprite* Last_Arrow = nullptr;        // a child while in play
    SkeletonAnimation* Kitty_Skeleton = nullptr; // a child

private:
    /// The items of one kind still in play, in tag order, and their tag range.
    struct ItemRange
    {
        int base = 0;
        int* first = nullptr;
        int* next = nullptr;
        std::deque<engine::RefPtr<engine::Sprite>> items;
    };

    void startPlay();
    void addRoad();
    void addLaneButtons();
    void placeFirstCone();
    engine::Sprite* addItem(ItemRange& range, const std::string& image, float x, float y);
    /// An offset in [200, 800) after the cone just placed, in a lane of its own drawing.
    engine::Vec2 pickBonusPlace(float coneX);
    /// One scroll step of `step` design units over 0.3 s.
    void scroll(float step);
    void recyclePassedItems();
    void recycle(ItemRange& range, bool countsForScore);
    /// The live tags of the range from its base again, once its block is full.
    void renumberIfFull(ItemRange& range);
    bool hitsPet(const engine::Node* item) const;
    void hitCone(engine::Sprite* cone);
    void takeClock(engine::Sprite* clock);
    void takeArrow(engine::Sprite* arrow);

    ItemRange m_cones;
    ItemRange m_clocks;
    ItemRange m_arrows;
};

} // namespace game

/// Drive_the_kitty's board (not owned; null when no such game is open).
extern game::ScoreBoard* drive_the_kitty_Score;
