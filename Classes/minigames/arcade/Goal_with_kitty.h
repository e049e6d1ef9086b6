#pragma once

#include "core/Screen.h"

#include <memory>

class b2Body;
class b2Fixture;
class b2MouseJoint;
class b2World;

namespace engine {
class DrawNode;
class Sprite;
} // namespace engine

namespace game {

class CContactListener;
class PhysicsDebugDraw;

/// An unfinished football layer that no scene opens: two kitty paddles, each dragged by a finger through a
/// Box2D mouse joint (the lower one kept below y 412, the upper one above 612), and a ball bouncing in a
/// closed box without gravity. No board, score, countdown or goals; it writes kind 8 and nothing ends it
/// but the freeze when the ball's centre comes within 18.75 points of a side. 32 points per world unit.
class Goal_with_kitty : public Screen<Goal_with_kitty>
{
public:
    static constexpr int TAG_FOOTBALL = 10;
    static constexpr float kPointsPerUnit = 32.0f;

    // Out of line: the world, listener and drawer are complete only there.
    Goal_with_kitty();
    ~Goal_with_kitty() override;

    bool init() override;
    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    /// An edge on the ground body from (x1, y1) to (x2, y2) design points, collision group `group`.
    void createEdge(float x1, float y1, float x2, float y2, int group);

    b2World* getWorld() const { return World.get(); }
    b2Body* getBottomPaddleBody() const { return Bottom_Paddle_Body; }
    b2Body* getTopPaddleBody() const { return Top_Paddle_Body; }
    b2Body* getBallBody() const { return Ball_Body; }
    b2MouseJoint* getBottomPaddleJoint() const { return Bottom_Paddle_Joint; }
    b2MouseJoint* getTopPaddleJoint() const { return Top_Paddle_Joint; }
    const PhysicsDebugDraw* getDebugDraw() const { return Debug_Draw.get(); }

    engine::Size Win_Size;
    float Scale_X = 1.0f;
    float Scale_Y = 1.0f;
    int Bottom_Touch_ID = 0;
    int Top_Touch_ID = 0;
    engine::Sprite* Background = nullptr;    // a child, hidden
    engine::Sprite* Bottom_Paddle = nullptr; // a child
    engine::Sprite* Top_Paddle = nullptr;    // a child
    engine::Sprite* Ball = nullptr;          // a child
    engine::DrawNode* Debug_View = nullptr;  // a child

protected:
    /// The key listener is there; the back key takes no step (the layer has no way out).
    void onBackKey() override {}

private:
    b2Body* addPaddle(engine::Sprite*& sprite, b2Fixture*& fixture, float x, float y, float halfWidth,
                      float halfHeight);
    b2MouseJoint* grab(b2Body* paddle, float worldX, float worldY);

    // The listener and the drawer are declared before the world, so that the world goes first.
    std::unique_ptr<CContactListener> Contact_Listener;
    std::unique_ptr<PhysicsDebugDraw> Debug_Draw;
    std::unique_ptr<b2World> World;
    b2Body* Ground_Body = nullptr;
    b2Body* Bottom_Paddle_Body = nullptr;
    b2Body* Top_Paddle_Body = nullptr;
    b2Body* Ball_Body = nullptr;
    b2Fixture* Bottom_Paddle_Fixture = nullptr;
    b2Fixture* Top_Paddle_Fixture = nullptr;
    b2Fixture* Ball_Fixture = nullptr;
    b2MouseJoint* Bottom_Paddle_Joint = nullptr; // the world's, while a finger holds the paddle
    b2MouseJoint* Top_Paddle_Joint = nullptr;    // the world's, while a finger holds the paddle
};

} // namespace game
