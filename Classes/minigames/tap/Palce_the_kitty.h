#pragma once

#include "core/Screen.h"
#include "minigames/ScoreBoardGame.h"

#include <array>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

class ScoreBoard;

/// The unfinished slot game that nothing opens: place markers on the points of a layout, kitties of four
/// colours on all but one, and a tapped kitty jumps into the empty point. It lays out level 1 and stays
/// there; its board only counts down once its pause layer's Continue starts it.
class Palce_the_kitty : public Screen<Palce_the_kitty>, public ScoreBoardGame
{
public:
    static constexpr int TAG_KITTY_BASE = 10000;
    static constexpr int kLevels = 12;

    ~Palce_the_kitty() override;

    bool init() override;
    /// Empty and never scheduled.
    void update(float dt) override;

    /// Fills PatternPositionTable.
    void fun_Create_Pattern();
    /// Lays out the current level (above 12: level 5); earlier kitties stay.
    void fun_Generate_Pattern();
    /// Empty: the game has no completion rule.
    void fun_Check_Pattern_Complete() {}
    /// Makes one kitty of the colour (1..4) at the point.
    void L17_setCharacter(const engine::Vec2& point, int tag, int colour);

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    /// A restart from the board opens this game again, not the game of its kind.
    engine::Scene* createRestartScene() const override;

    int level = 1;
    int Pattern_Kitty_Count = 0;
    int Next_Kitty_Tag = TAG_KITTY_BASE;
    int Last_Kitty_Tag = 0;
    std::array<std::vector<engine::Vec2>, kLevels> PatternPositionTable;

protected:
    void onBackKey() override;

private:
    std::array<engine::Sprite*, 5> m_markers{}; // children: None, Blue, purple, green, Red
    ScoreBoard* m_board = nullptr;              // a child
};

/// The board of the running Palce_the_kitty (nullptr when none).
extern ScoreBoard* Palce_the_kitty_score;
/// The layout point no kitty stands on.
extern engine::Vec2 L17_Empty_Position;
/// The tag of the kitty tapped last (read nowhere).
extern int L17_Tap_Tag;

} // namespace game
