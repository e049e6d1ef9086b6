#pragma once

#include "minigames/tap/TapPatternGame.h"

namespace engine {
class ParticleSystemQuad;
}

namespace game {

class ScoreBoard;

/// The hat-matching game (kind 3): a tap swaps a kitty's hat for the other of its pair; when every kitty
/// of the pattern wears the same hat the pattern scores its size, earns a second and the next one comes;
/// the play ends after the seventeenth.
class Connect_the_kitty : public TapPatternGame
{
public:
    static Connect_the_kitty* create() { return createTapGame<Connect_the_kitty>(); }
    static engine::Scene* createScene() { return sceneHolding(create()); }

    ~Connect_the_kitty() override;

    /// Makes one kitty wearing the hat of the colour (1..4).
    void L3_setCharacter(const engine::Vec2& position, int tag, int colour);
    /// One-shot 0.1 s after the last swap: clears the pattern when all hats are alike.
    void fun_Check_PatternComplete(float dt = 0.0f);
    void rendom_animation(float dt) override;

    int Pattern_Start_Tag = TAG_KITTY_BASE;
    int Last_Kitty_Tag = 0;

    /// The hat colour a kitty carries (0 for a node that is no kitty).
    static int hatColourOf(const engine::Node* kitty);

private:
    friend Connect_the_kitty* createTapGame<Connect_the_kitty>();
    Connect_the_kitty();

    void setUpGame() override;
    void writeSizeTable() override;
    void fun_CreatePattern() override;
    Draw drawOf(int pattern) const override;
    void makeKitty(int position, const engine::Vec2& point, bool marked) override;
    void onPlayTouch() override;
    void Tap_Sound_Kitty();

    int m_nextTag = TAG_KITTY_BASE;
    engine::ParticleSystemQuad* m_sparkle = nullptr; // a child
};

/// The board of the running Connect_the_kitty (nullptr when none).
extern ScoreBoard* connect_the_kitty;

} // namespace game
