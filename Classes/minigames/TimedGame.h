#pragma once

#include "core/ScreenLayer.h"
#include "minigames/ScoreBoardGame.h"

#include <functional>
#include <string>

namespace game {

class ScoreBoard;

/// The protocol every timed mini-game shares: its board, input guard, countdown hook, back key and bonus
/// seconds. A game derives through Screen<Game, TimedGame> (create() and createScene()) and overrides what
/// the board reads of it (ScoreBoardGame).
///
/// Its init() (or constructor) runs, as a rule:
///
///     if (!beginTimedGame({.kind = 4, .tapSound = "blocks put.mp3", .boardGlobal = &build_with_kitty_score}))
///         return false;
///     ... the game's own scene ...
///     finishTimedGame();
///
/// beginTimedGame: layer init, screen view "Tovili : <class>", promotion hidden, multi-touch off where
/// asked, `check_which_minigame` = kind, `Current_Level_Score` = 0, the board under TAG_SCOREBOARD with its
/// help layer open (so every play starts with the countdown stopped), FirstTouchPending = 1.
/// finishTimedGame: Start_Vocal (unless skipped) and EnabledKeyBack once after 1.0 s (the back key does
/// nothing in the first second), the one-by-one touch listener, the y squeeze when isIphone5.
///
/// In its touch or button handler a game asks acceptsInput() (the guard: false under the help layer, the
/// pause layer or the completion popup; the touch stays claimed), then, for its first accepted input,
/// startCountdownOnFirstInput(). The back key runs the board's ladder (help closed and countdown on, popup
/// left, pause closed, or countdown off and pause opened). Engine thread only.
class TimedGame : public ScreenLayer, public ScoreBoardGame
{
public:
    struct Setup
    {
        /// The game's `check_which_minigame` number.
        int kind = 0;
        /// The board's z-order: 1001 for the arcade games, 1000 for the grid games.
        int boardZ = 1001;
        /// Turn the host's multi-touch off at start-up (false leaves it as it is).
        bool multiTouchOff = true;
        /// Tap_Sound's effect.
        std::string tapSound = "Other button.mp3";
        /// The game's own global that keeps its board (not owned); cleared again when this layer goes.
        ScoreBoard** boardGlobal = nullptr;
        /// The guard also refuses while a help layer child is there (the grid games do not test it).
        bool guardHelpChild = true;
        /// What the game adds to its layer just before the board (a burst layer under it at the same z).
        std::function<void()> beforeBoard = {};
    };

    ~TimedGame() override;

    /// The board under TAG_SCOREBOARD, or nullptr.
    ScoreBoard* getBoard() const;

    /// The input guard: true when the game may act on an input now.
    bool acceptsInput() const;
    /// The first accepted input's hook: the countdown on (every 1.0 s, first after 0.1 s) unless it already
    /// runs, FirstTouchPending 1 → 2. True when this was the first input.
    bool startCountdownOnFirstInput();
    /// Bonus seconds: `seconds` added to the board's count and its label rewritten with `labelFormat` (a
    /// printf format of one int); with `announce`, the board's "+N Seconds" label and sound.
    void addBonusSeconds(int seconds, const char* labelFormat, bool announce = true);

    /// The sounds the games name without a file: silent.
    void Entry_Sound() {}
    void Start_Vocal(float) override {}

    /// 1 until the first accepted input passed the countdown hook, then 2.
    int FirstTouchPending = 0;

protected:
    TimedGame() = default;

    /// Prologue steps up to the board with its help layer; false when the layer's init fails.
    bool beginTimedGame(const Setup& setup);
    /// The tail of the prologue; `withStartVocal` false for a game that has no entry voice.
    void finishTimedGame(bool withStartVocal = true);

    void onBackKey() override;

private:
    ScoreBoard** m_boardGlobal = nullptr;
    ScoreBoard* m_board = nullptr; // a child
    bool m_guardHelpChild = true;
};

} // namespace game
