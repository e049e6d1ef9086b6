#pragma once

#include "core/ScreenLayer.h"
#include "minigames/ScoreBoardGame.h"

#include <array>
#include <new>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class ScoreBoard;

/// The scene frame shared by the tap-pattern games: kitties laid out pattern after pattern from a fixed
/// position table, a periodic animation of random kitties, the board's countdown started by the first touch
/// that passes the guard, bonus seconds for a cleared pattern and the back-key ladder. A game fills in its
/// values, its table, its kitties and its touch rule. Engine thread only.
class TapPatternGame : public ScreenLayer, public ScoreBoardGame
{
public:
    static constexpr int kPatternSlots = 20;
    static constexpr int kPlayedPatterns = 17;
    static constexpr int kEmptyPick = 50;
    static constexpr int TAG_KITTY_BASE = 10000;

    /// What a game puts into the frame.
    struct Values
    {
        int kind = 0;
        /// The analytics screen name.
        const char* screenName = "";
        bool multiTouch = false;
        int boardZ = 1000;
        const char* background = "";
        /// Interval of rendom_animation.
        float animationSeconds = 2.5f;
        /// Bonus seconds per cleared pattern.
        int bonusSeconds = 1;
        /// Delay of the next layout after a clear.
        float nextPatternSeconds = 0.15f;
        bool stopAnimationBeforeNext = true;
    };

    /// Marked positions of a pattern: `count` distinct indices drawn from 0..range−1.
    struct Draw
    {
        int count = 0;
        int range = 0;
    };

    ~TapPatternGame() override;

    bool init() override;
    /// Empty and never scheduled.
    void update(float dt) override;

    /// Lays out pattern Inner_Level_Counter and advances the counter; also a one-shot callback.
    void fun_GeneratePattern(float dt = 0.0f);
    /// Periodic: animates random kitties of the pattern on screen.
    virtual void rendom_animation(float dt) = 0;
    /// One-shot after the last pattern: the board ends the play.
    void game_over(float dt = 0.0f);

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    /// Pattern_Kitty_Count, which the board reads for kinds 3 and 6.
    int getScoreBoardCount() const override { return Pattern_Kitty_Count; }

    ScoreBoard* getBoard() const { return m_board; }

    /// Kitty points per pattern (design canvas), filled once by fun_CreatePattern.
    std::array<std::vector<engine::Vec2>, kPatternSlots> PatternPositionTable;
    /// Kitties per pattern.
    std::array<int, kPatternSlots> PatternSizeTable{};
    /// Index of the next pattern to lay out.
    int Inner_Level_Counter = 0;
    /// Kitties of the pattern on screen.
    int Pattern_Kitty_Count = 0;
    /// 1 until the first touch that passes the guard, then 2.
    int FirstTouchPending = 1;

protected:
    explicit TapPatternGame(Values values) : m_values(values) {}

    const Values& values() const { return m_values; }

    /// The game's own members and sprites, after the background.
    virtual void setUpGame() {}
    /// PatternSizeTable and PatternPositionTable.
    virtual void writeSizeTable() = 0;
    virtual void fun_CreatePattern() = 0;
    /// The marked draw of pattern L (count 0: nothing drawn).
    virtual Draw drawOf(int pattern) const = 0;
    /// Makes the kitty of position i of the pattern being laid out.
    virtual void makeKitty(int position, const engine::Vec2& point, bool marked) = 0;
    /// Adds the game's touch listener (the one-by-one listener unless overridden).
    virtual void addGameListener();
    /// The first touch past the guard, after the countdown is scheduled.
    virtual void onFirstTouch() {}
    /// The game's rule for a touch that passed the guard, TouchPoint in getTouchPoint().
    virtual void onPlayTouch() {}

    /// The board shows its help, pause or completion layer (or has ended the play): input counts nothing.
    bool isGuarded() const;
    /// The frame's first-touch step (countdown, the game's own schedules) when still pending.
    void startOnFirstTouch();
    /// Bonus seconds on the board's countdown and its plus-seconds label.
    void grantBonusSeconds();
    /// The cleared pattern was not the last: bonus seconds, the animation stopped if the game does, and
    /// the next layout after the game's delay.
    void nextPatternAfterClear();
    /// The cleared pattern was the last: counter back to 0, no animation, game_over after 1.0 s.
    void endAfterLastPattern();
    /// A node of this layer with the tag hit by the point (its bounding box, in layer space).
    engine::Node* kittyAt(int tag, const engine::Vec2& point) const;

    void onBackKey() override;

    /// Set by init; the global of each game points to it too.
    ScoreBoard* m_board = nullptr; // a child
    /// Where a finished kitty goes: out of reach of every hit test.
    static constexpr float kParked = 100000.0f;

private:
    Values m_values;
};

/// create() and createScene() of a game derived from the frame (its constructor may be private if it
/// befriends these).
template <class T> T* createTapGame()
{
    T* layer = new (std::nothrow) T();
    if (layer == nullptr)
        return nullptr;
    if (!layer->init())
    {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* sceneHolding(engine::Node* layer);

} // namespace game
