#pragma once

#include "base/Geometry.h"
#include "minigames/TimedGame.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace game {

class SkeletonAnimation;

/// What the three stand games (the treat grid, the leaping tower, the conveyor belt) share on top of the
/// timed-game protocol: the board at z-order 1000 with the host's multi-touch left alone, a guard that
/// stands on `Is_Help_Open` rather than on the help layer's presence, the kitty's idle chooser on track 1,
/// the bonus label of the game's own seconds, delayed sounds run by the background, and the touch-end log
/// line. A game derives through Screen<Game, GridGame>. Engine thread only.
class GridGame : public TimedGame
{
public:
    /// The idle chooser, every frame: when track 1 has nothing queued, queues a drawn entry of Idle_List
    /// and then Idle_Tail behind whatever plays there.
    void randomAnimation(float dt = 0.0f);

    /// Logs the touch point.
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    engine::Sprite* Background = nullptr;        // a child
    SkeletonAnimation* Kitty_Skeleton = nullptr; // a child
    std::vector<std::string> Idle_List;
    /// What follows the drawn entry of each idle group.
    std::vector<std::string> Idle_Tail;
    engine::Label* Bonus_Label = nullptr; // a child; scale 0 while hidden

protected:
    GridGame() = default;

    /// beginTimedGame with the grid games' board z-order, guard and multi-touch.
    bool beginGridGame(int kind, ScoreBoard** boardGlobal);
    /// The kitty's idle chooser on from the next frame.
    void startIdleChooser();

    /// The bonus label: "LUCKIESTGUY.ttf" 30, left and top, at the unscaled point, scale 0, z-order 4;
    /// `boxed` gives it a 100 × 100 box.
    void addBonusLabel(const std::string& text, engine::Vec2 position, bool boxed);
    /// Adds the seconds while the board's count is above 0; false (nothing added) otherwise.
    bool addGridBonusSeconds(int seconds);
    /// Grows to 1.5 in 0.2 s, stays 0.5 s, gone in 0.1 s.
    void popBonusLabel();
    /// The board's countdown label in the game's own format (one int: the board's count).
    void writeTimerLabel(const char* format);
    /// The background plays the effect after `delay` seconds for `seconds`; `cancelWaiting` first drops
    /// a sound still waiting or playing from an earlier request.
    void playDelayedSound(const std::string& file, float delay, float seconds, bool cancelWaiting);
};

} // namespace game
