#pragma once

#include "core/Screen.h"
#include "minigames/TimedGame.h"

#include <array>

namespace engine {
class ParticleSystemQuad;
class Sprite;
} // namespace engine

namespace game {

class ScoreBoard;

/// Kind 4, the block-stacking game: a crane swings a row of up to eight blocks; a tap drops it, blocks
/// that meet the tower's top row stay (scored through the board, the next row as long as what landed),
/// the rest fall away, and the scene scrolls down after every landing. The first row comes when the help
/// layer first closes. The board ends the play.
class Build_with_kitty : public Screen<Build_with_kitty, TimedGame>
{
public:
    static constexpr int TAG_BLOCK_BASE = 10000;

    bool init() override;
    /// Never scheduled.
    void update(float dt) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    /// The next row under the crane, swinging.
    void fun_Create_Cheeze() override;
    void fun_Cheeze_Move_Action();
    void fun_Check_Cheeze_intersect(float dt = 0.0f);
    void fun_Move_View_Down(float dt = 0.0f);
    void fun_removeCheeze(float dt = 0.0f);
    void createNextRow(float = 0.0f) { fun_Create_Cheeze(); }

    int getScoreBoardCount() const override { return Blocks_Landed; }

    int Cheeze_Tag = 0;
    int Row_Pattern = 0;
    std::array<int, 8> Row_Tags{};
    std::array<int, 8> Landed_Tags{};
    std::array<engine::Sprite*, 8> Top_Markers{}; // children
    int Blocks_Landed = 0;
    int Landing_Streak = 0;
    int Crane_Side = 0;
    bool Can_Drop = false;
    int Play_Started = 0;
    int Particle_Shown = 0;
    engine::Layer* Bg_Layer = nullptr;   // a child
    engine::Sprite* Bg_Sprite = nullptr; // child of Bg_Layer
    std::array<engine::Sprite*, 10> Clouds{};
    engine::Sprite* Crane = nullptr;                     // a child
    engine::Sprite* Crane_Line = nullptr;                // child of Crane
    engine::ParticleSystemQuad* Land_Particle = nullptr; // a child

private:
    void addClouds();
    /// Children tagged TAG_BLOCK_BASE .. Cheeze_Tag − 1 that still exist.
    template <class F> void forEachBlock(F&& f);
};

} // namespace game

/// Build_with_kitty's board (not owned; null when no such game is open).
extern game::ScoreBoard* build_with_kitty_score;
