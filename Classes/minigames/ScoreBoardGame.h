#pragma once

namespace engine {
class Scene;
}

namespace game {

/// What the score board reads of, and asks of, the game layer it is a child of. A timed game derives from
/// it beside its layer class and overrides what its kind uses; the board finds it as its parent and, by
/// `check_which_minigame`, reads the count or makes the call of that kind. A parent that is no
/// ScoreBoardGame reads as these defaults.
class ScoreBoardGame
{
public:
    virtual ~ScoreBoardGame() = default;

    /// The game's own count that the board reads for its kind: `Jump_Score` (kind 2, at play end),
    /// `Pattern_Kitty_Count` (3 and 6), `Blocks_Landed` (4), `Treat_Score` (8), `Leap_Score` (9),
    /// `Fed_Count` (10).
    virtual int getScoreBoardCount() const { return 0; }
    /// Kind 7: `Cone_First_Tag` and `Cone_Next_Tag`. The board counts the children of the game layer tagged
    /// from the first up to the next − 1 whose x is below 0; a tag without a child is skipped.
    virtual int getConeFirstTag() const { return 0; }
    virtual int getConeNextTag() const { return 0; }
    /// Kind 7: cones that passed the left edge and have left the layer since; the board adds them to its
    /// count.
    virtual int getRecycledConeCount() const { return 0; }
    /// Kind 4: makes and swings the first row of blocks; the board calls it when its help layer first closes.
    virtual void fun_Create_Cheeze() {}
    /// Kind 7, at play end: the game's play steps (`fun_Generate_Pattern`, `fun_backGround_Move`,
    /// `fun_Check_InterSect`, `fun_SpeedAction`, `fun_Reset_Speed`) unscheduled, its pet's actions stopped
    /// and its tracks cleared.
    virtual void stopPlaySteps() {}
    /// A new scene of this very game for the board's restarts, when its kind would open another game;
    /// nullptr: the game of the running kind.
    virtual engine::Scene* createRestartScene() const { return nullptr; }

protected:
    ScoreBoardGame() = default;
};

} // namespace game
