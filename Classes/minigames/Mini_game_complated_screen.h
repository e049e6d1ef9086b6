#pragma once

#include "core/Screen.h"

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

namespace game {

/// The completion popup the score board adds at the play end (z-order 1001, TAG_COMPLETE_POPUP): the play's
/// score and the best score of the kind on two plates, up to five stars over the thresholds 10, 40, 70, 110
/// and 150 (the count stored under "L<kind>_Earn_Cheeze" on every completion), a restart button (a fresh
/// game of the same kind in place of this one) and a menu button (back to the chooser). It reads
/// `Current_Level_Score`, `Current_Level_BestScore` and `check_which_minigame` once, in init. Its back key
/// does nothing: the game's own back key leaves the popup.
class Mini_game_complated_screen : public Screen<Mini_game_complated_screen>
{
public:
    bool init() override;

    /// Pops the game and pushes a new one of the running kind; nothing for a kind without a game.
    void restart_game();

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    /// Stars earned by a score: 0..5.
    static int starsForScore(int score);

private:
    void addPanel();
    void addPlates();
    void addStars();
    void addCaptions();
    void showStars();
    void popIn();

    engine::Sprite* m_menuButton = nullptr;     // a child; null without its picture
    engine::Sprite* m_restartButton = nullptr;  // a child; null without its picture
    engine::ProgressTimer* m_starBar = nullptr; // a child
};

} // namespace game
