#pragma once

#include "minigames/tap/TapPatternGame.h"

namespace engine {
class Sprite;
}

namespace game {

class ScoreBoard;

/// The tap-every-kitty game (kind 1): plain kitties go with one tap, capped ones with two, helmeted ones
/// with three; each that goes scores and bursts; a cleared pattern earns a second; the play ends after the
/// seventeenth.
class Tap_Tap_Cat : public TapPatternGame
{
public:
    static constexpr int TAG_CAP_KITTY_BASE = 20000;
    static constexpr int TAG_HELMET_KITTY_BASE = 30000;
    static constexpr int kBurstFrames = 17;

    static Tap_Tap_Cat* create() { return createTapGame<Tap_Tap_Cat>(); }
    static engine::Scene* createScene() { return sceneHolding(create()); }

    ~Tap_Tap_Cat() override;

    /// Makes one kitty; its kind follows the tag's range.
    void L1_setCharacter(const engine::Vec2& point, int tag);
    /// One-shot after a scoring tap: is the pattern cleared?
    void fun_CheckTap(float dt = 0.0f);
    void rendom_animation(float dt) override;

    int LastPlainTag = 0;
    int LastCapTag = 0;
    int LastHelmetTag = 0;
    int rand_main_animation = 0;
    int rand_main_animation_two = 0;

private:
    friend Tap_Tap_Cat* createTapGame<Tap_Tap_Cat>();
    Tap_Tap_Cat();

    void setUpGame() override;
    void writeSizeTable() override;
    void fun_CreatePattern() override;
    Draw drawOf(int pattern) const override;
    void makeKitty(int position, const engine::Vec2& point, bool marked) override;
    void onFirstTouch() override;
    void onPlayTouch() override;

    /// The kitty's reaction to a tap (after the 0.1 s lock).
    void reactPlain(engine::Node* kitty);
    void reactCapped(engine::Node* kitty);
    void reactHelmeted(engine::Node* kitty);
    void score(engine::Node* kitty, int points);
    void playAnimationOn(int tag);

    int m_plainTag = TAG_KITTY_BASE;
    int m_capTag = TAG_CAP_KITTY_BASE;
    int m_helmetTag = TAG_HELMET_KITTY_BASE;
    engine::Sprite* BurstSprite = nullptr; // a child
};

/// The board of the running Tap_Tap_Cat (nullptr when none).
extern ScoreBoard* tap_tap_score;

} // namespace game
