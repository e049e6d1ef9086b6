#pragma once

#include "core/Screen.h"
#include "minigames/grid/GridGame.h"

#include <array>

namespace engine {
class ParticleSystemQuad;
class Sprite;
} // namespace engine

namespace game {

class ScoreBoard;

/// Kind 8, the treat grid: twelve stands in four rows of three, cell = 3 × row + column from the top left.
/// A tap on the kitty's stand or a king's move from it hops the kitty there and eats a treat lying there
/// (2 points); any other stand shows the wrong mark. Three eaten treats bring a second of bonus time and,
/// 0.5 s later, a new pattern. The board's countdown ends the play.
class L8_TreatKitty : public Screen<L8_TreatKitty, GridGame>
{
public:
    static constexpr int kCells = 12;
    static constexpr int kTreats = 3;

    bool init() override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    int getScoreBoardCount() const override { return Treat_Score; }

    void Create_PlayArea();
    /// Three new treats on three cells of 0..10 other than the kitty's, all of one drawn picture.
    void fun_Generate_Pattern(float dt = 0.0f);
    /// After a treat is eaten: with all three gone, a bonus second and the next pattern.
    void fun_Check_Complete_pattern();
    /// The bonus second shown: burst, sound, label, the board's label in this game's format.
    void Timer_up(float dt = 0.0f);

    engine::ParticleSystemQuad* Bonus_Particle = nullptr; // a child
    int Kitty_Cell = 0;
    std::array<engine::Sprite*, kCells> Stand_Sprites{};   // children
    std::array<engine::Sprite*, kCells> Stand_Hit_Areas{}; // children, invisible
    std::array<int, kCells> Reach_Flags{};
    std::array<engine::Vec2, kCells> Stand_Positions{};
    engine::Sprite* Wrong_Mark = nullptr;                 // a child
    std::array<engine::Sprite*, kTreats> Treat_Sprites{}; // children
    std::array<int, kTreats> Treat_Eaten{};
    int Treat_Score = 0;

private:
    /// The first stand whose hit area holds the point, while the kitty is idle; −1 for none.
    int tappedStand(engine::Vec2 point) const;
    void hopTo(int cell);
    void showWrongMark(int cell);
    void eatTreatAt(int cell);
    void setReachFrom(int cell);
};

} // namespace game

/// L8_TreatKitty's board (not owned; null when no such game is open).
extern game::ScoreBoard* treatkitty_score;
