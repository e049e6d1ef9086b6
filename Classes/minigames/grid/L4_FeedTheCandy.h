#pragma once

#include "core/Screen.h"
#include "minigames/grid/GridGame.h"

#include <array>

namespace engine {
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
} // namespace engine

namespace game {

class ScoreBoard;

/// Kind 10, the conveyor belt: four fruits of five kinds ride a belt towards the kitty; the button of the
/// front fruit's kind feeds it (1 point), the belt moves one place on and a new fruit comes at the back.
/// Every tenth fruit fed adds 3 seconds. The board's countdown ends the play.
class L4_FeedTheCandy : public Screen<L4_FeedTheCandy, GridGame>
{
public:
    static constexpr int kKinds = 5;
    static constexpr int kWheels = 7;

    bool init() override;

    int getScoreBoardCount() const override { return Fed_Count; }

    void Create_PlayArea();
    /// One fruit of a drawn kind at the back of the belt.
    void fun_Generate_Buttons(float dt = 0.0f);
    void fun_Thumb_RedAction(engine::Ref* sender);
    void fun_Thumb_PurpleAction(engine::Ref* sender);
    void fun_Thumb_greenAction(engine::Ref* sender);
    void fun_Thumb_BlueAction(engine::Ref* sender);
    void fun_Thumb_OrangeAction(engine::Ref* sender);
    /// Every fruit but the one being fed one place forward.
    void fun_Shift_Candy();
    void Belt_animation();
    void fun_3sec_plus();
    void fun_Disable_Buttons();
    void fun_Enable_Buttons(float dt = 0.0f);

    /// The first tag of fruits of kind 1..5: 10000 × k.
    static int firstTagOf(int kind) { return 10000 * kind; }

    float Button_Y_Offset = 0.0f;
    int Fed_Count = 0;
    engine::Sprite* Last_Fruit = nullptr; // a child
    int Feed_Streak = 0;
    int Belt_Started = 0;
    /// By kind 1..5 ([0] unused).
    std::array<int, kKinds + 1> Next_Fruit_Tag{};
    std::array<int, kKinds + 1> First_Fruit_Tag{};
    int Last_Fruit_Tag = 0;
    int Fed_Fruit_Tag = 0;
    std::array<engine::MenuItemImage*, kKinds + 1> Fruit_Button{}; // each in its menu
    std::array<engine::Menu*, kKinds + 1> Fruit_Menu{};            // children
    engine::Sprite* Feed_Box = nullptr;                            // a child
    engine::Sprite* Belt_Front = nullptr;                          // a child
    engine::Sprite* Belt_Sprite = nullptr;                         // a child
    /// 1..7 ([0] unused).
    std::array<engine::Sprite*, kWheels + 1> Belt_Wheel{}; // children

private:
    /// A press of the button of kind 1..5.
    void feed(int kind);
    /// The front fruit of the kind (x 391), or nullptr.
    engine::Node* frontFruitOf(int kind);
};

} // namespace game

/// L4_FeedTheCandy's board (not owned; null when no such game is open).
extern game::ScoreBoard* feedkitty_score;
