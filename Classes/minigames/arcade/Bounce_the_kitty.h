#pragma once

#include "core/Screen.h"
#include "minigames/TimedGame.h"

#include <memory>

class b2Body;
class b2Fixture;
class b2World;

namespace engine {
class DrawNode;
class Sprite;
} // namespace engine

namespace game {

class MyContactListener;
class ParticleSetup;
class PhysicsDebugDraw;
class ScoreBoard;
class SkeletonAnimation;

/// Kind 5, the bubble bounce game: the pet in a bubble falls in a closed Box2D box; a tap on the bubble
/// kicks it up (and sideways away from the tapped side); one fruit or clock at a time waits at a random
/// spot and is taken when the bubble's box meets it (fruit: score and star bar through the board; clock:
/// five seconds). The board ends the play; the world steps on behind its popup. 32 points per world unit.
class Bounce_the_kitty : public Screen<Bounce_the_kitty, TimedGame>
{
public:
    static constexpr int TAG_FRUIT_BASE = 10000;
    static constexpr int TAG_CLOCK_BASE = 20000;
    static constexpr float kPointsPerUnit = 32.0f;

    // Out of line: the world, listener and drawer are complete only there.
    Bounce_the_kitty();
    ~Bounce_the_kitty() override;

    bool init() override;
    void update(float dt) override;
    /// Refreshes the physics debug view before the layer's children are drawn.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    /// Places the next fruit (nine times in ten) or clock.
    void fun_generate_Candy();

    b2World* getWorld() const { return World.get(); }
    b2Body* getBubbleBody() const { return Bubble_Body; }
    const MyContactListener* getContactListener() const { return Contact_Listener.get(); }
    const PhysicsDebugDraw* getDebugDraw() const { return Debug_Draw.get(); }

    engine::Size Win_Size;
    int Fruit_Tag = 0;
    int Clock_Tag = 0;
    int Left_Border_Hit = 0;
    int Right_Border_Hit = 0;
    engine::Sprite* Background = nullptr;        // a child
    engine::Sprite* Bubble_Sprite = nullptr;     // a child
    engine::Sprite* Bubble_HitBox = nullptr;     // a child
    engine::Sprite* Left_Border = nullptr;       // a child
    engine::Sprite* Right_Border = nullptr;      // a child
    engine::Sprite* Current_Candy = nullptr;     // a child while it waits
    SkeletonAnimation* Kitty_Skeleton = nullptr; // child of Bubble_Sprite
    engine::DrawNode* Debug_View = nullptr;      // a child

private:
    void buildWorld();
    void buildBubble();
    void kick(float worldX, float worldY);
    void testBorder(engine::Sprite* border, int& hitFlag, float impulse);
    void collect();
    void takeItem(engine::Node* item, bool clock);

    // The listener and the drawer are declared before the world, so that the world goes first.
    std::unique_ptr<MyContactListener> Contact_Listener;
    std::unique_ptr<PhysicsDebugDraw> Debug_Draw;
    std::unique_ptr<b2World> World;
    b2Body* Ground_Body = nullptr;       // the world's
    b2Body* Bubble_Body = nullptr;       // the world's
    b2Fixture* Bubble_Fixture = nullptr; // the world's
};

} // namespace game

/// Bounce_the_kitty's board and burst layer (not owned; null when no such game is open).
extern game::ScoreBoard* bounce_the_kitty_score;
extern game::ParticleSetup* bounce_parti;
