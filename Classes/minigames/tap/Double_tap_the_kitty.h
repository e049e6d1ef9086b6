#pragma once

#include "minigames/tap/TapPatternGame.h"

#include <vector>

namespace game {

class ScoreBoard;

/// The two-finger pairing game (kind 6): two fingers on two kitties of one colour take them at the first
/// move and park them at the first lift; a pattern paired completely scores its size and two seconds, and
/// after the seventeenth the first comes again until the countdown ends. Multi-touch is on while it runs.
class Double_tap_the_kitty : public TapPatternGame
{
public:
    static Double_tap_the_kitty* create() { return createTapGame<Double_tap_the_kitty>(); }
    static engine::Scene* createScene() { return sceneHolding(create()); }

    ~Double_tap_the_kitty() override;

    /// Multi-touch back off unless another two-finger game takes the stage.
    void onExit() override;

    /// Makes one kitty of the body colour (1..4).
    void L12_setCharacter(const engine::Vec2& position, int tag, int colour);
    /// The kitties of the pattern out of the layer.
    void remove_child_kitty();
    void rendom_animation(float dt) override;

    using TapPatternGame::onTouchesBegan;
    using TapPatternGame::onTouchesEnded;
    using TapPatternGame::onTouchesMoved;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    /// A gesture the system took away: the pairing starts afresh, nothing is parked.
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

    /// The body colour a kitty carries (0 for a node that is no kitty).
    static int bodyColourOf(const engine::Node* kitty);

    engine::Vec2 TouchPoint;
    engine::Vec2 SecondTouchPoint;
    int Next_Kitty_Tag = TAG_KITTY_BASE;
    int Last_Kitty_Tag = 0;
    int MatchedPairs = 0;
    int PairCheckDone = 0;

private:
    friend Double_tap_the_kitty* createTapGame<Double_tap_the_kitty>();
    Double_tap_the_kitty();

    void setUpGame() override;
    void writeSizeTable() override;
    void fun_CreatePattern() override;
    Draw drawOf(int pattern) const override;
    void makeKitty(int position, const engine::Vec2& point, bool marked) override;
    void addGameListener() override;

    void scanAt(const engine::Vec2& point, bool withSound);
    void takeKitty(int colour, int tag);
    void clearSelection();
    void clearPattern();
};

/// The board of the running Double_tap_the_kitty (nullptr when none).
extern ScoreBoard* Double_tap_the_kitty_score;
/// The pair being taken: colour and tag of the first and the second kitty (0: none).
extern int L12_Touch1;
extern int L12_Touch1_tag;
extern int L12_Touch2;
extern int L12_Touch2_tag;

} // namespace game
