/*
 * Simulates a ball and two draggable paddles in a Box2D world and copies the bodies' places onto
 * sprites each frame. Setup builds the world, its walls on one ground body, the paddles and the
 * ball; touches pull a paddle through a mouse joint tied to that ground body. Each frame steps the
 * world first and then moves the sprites, until the ball comes near the left or right side and
 * updates stop. Bodies carry their sprite as a raw user-data pointer, so a sprite must outlive the
 * stepping of its body.
 */
#include "minigames/arcade/Goal_with_kitty.h"

#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "input/Touch.h"
#include "minigames/arcade/CContactListener.h"
#include "minigames/arcade/PhysicsDebugDraw.h"
#include "render/DrawNode.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/PhysicsHelpers.h"

#include <algorithm>
#include <box2d/box2d.h>

using engine::Vec2;

namespace game {

namespace {

// Screen points per world unit: divide on the way into Box2D, multiply on the way back.
constexpr float kRatio = Goal_with_kitty::kPointsPerUnit;
constexpr int kDebugViewZ = 20;
constexpr uint16 kDebugFlags =
    b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit | b2Draw::e_pairBit | b2Draw::e_centerOfMassBit; // 31

} // namespace

Goal_with_kitty::Goal_with_kitty() = default;

Goal_with_kitty::~Goal_with_kitty()
{
    ReleaseWorld(World);
}

bool Goal_with_kitty::init()
{
    if (!beginEntry())
        return false;
    demoClass::setMultiTouchOn(false);
    check_which_minigame = 8;

    Win_Size = engine::Director::getInstance().getWinSize();
    Scale_X = Win_Size.width / 768.0f;
    Scale_Y = Win_Size.height / 1024.0f;

    // No gravity, so the ball is slowed only by damping and contacts.
    World = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    World->SetContinuousPhysics(true);
    Contact_Listener = std::make_unique<CContactListener>();
    // The world keeps a bare pointer to the listener, as it does to the debug drawer below, so the
    // members must own both for as long as the world uses them.
    World->SetContactListener(Contact_Listener.get());

    Background = createSprite(this, "Goal_With_The_KittyBG.png", Win_Size.width / 2.0f, Win_Size.height / 2.0f, 0);
    if (Background != nullptr)
        Background->setVisible(false);

    Debug_View = engine::DrawNode::create();
    addChild(Debug_View, kDebugViewZ);
    Debug_Draw = std::make_unique<PhysicsDebugDraw>(Debug_View, kRatio);
    Debug_Draw->SetFlags(kDebugFlags);
    World->SetDebugDraw(Debug_Draw.get());

    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, 0.0f);
    // The default body type is static, so the walls never move. It has no user data, which makes
    // update pass over it.
    Ground_Body = World->CreateBody(&groundDef);
    createEdge(0.0f, 0.0f, 768.0f, 0.0f, 0);
    createEdge(0.0f, 0.0f, 0.0f, 1024.0f, 0);
    createEdge(768.0f, 0.0f, 768.0f, 1024.0f, 0);
    createEdge(0.0f, 1024.0f, 768.0f, 1024.0f, 0);

    // The last two arguments are half extents already in world units, unlike the position in
    // design points.
    Bottom_Paddle_Body = addPaddle(Bottom_Paddle, Bottom_Paddle_Fixture, 366.0f, 224.0f, 2.2f, 3.5f);
    Top_Paddle_Body = addPaddle(Top_Paddle, Top_Paddle_Fixture, 366.0f, 823.0f, 2.5f, 3.7f);

    const Vec2 ballAt(396.0f * Scale_X, 508.0f * Scale_Y);
    Ball = createSprite(this, "Goal_With_The_KittyFootBall.png", ballAt, 1);
    // Stands in when the picture is missing. Otherwise the radius is half the picture height times
    // the mean of both scales, in world units: height 80 with scales 1.2 and 0.8 gives 40 points.
    float radius = 0.5f;
    if (Ball != nullptr)
    {
        Ball->setTag(TAG_FOOTBALL);
        Ball->setScale((Scale_X + Scale_Y) / 2.0f);
        radius = Ball->getContentSize().height / 2.0f * (Scale_X + Scale_Y) / 2.0f / kRatio;
    }
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    // Bullet bodies get continuous collision against moving bodies too, so a fast ball does not
    // skip through a paddle between two steps.
    ballDef.bullet = true;
    ballDef.position.Set(ballAt.x / kRatio, ballAt.y / kRatio);
    ballDef.linearDamping = 0.55f;
    ballDef.angularDamping = 0.5f;
    ballDef.userData.pointer = reinterpret_cast<uintptr_t>(Ball);
    Ball_Body = World->CreateBody(&ballDef);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef ballFixture;
    ballFixture.shape = &circle;
    ballFixture.friction = 1.0f;
    ballFixture.restitution = 0.9f;
    ballFixture.density = 0.5f;
    // A negative group only keeps fixtures of that same group apart. Walls and paddles have group
    // 0, so the ball still collides with them.
    ballFixture.filter.groupIndex = -10;
    Ball_Fixture = Ball_Body->CreateFixture(&ballFixture);

    scheduleOnce(schedule_selector(Goal_with_kitty::Start_Vocal), 1.0f);
    scheduleOnce(schedule_selector(Goal_with_kitty::EnabledKeyBack), 1.0f);
    addTouchListener();
    scheduleUpdate();
    return true;
}

void Goal_with_kitty::createEdge(float x1, float y1, float x2, float y2, int group)
{
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(x1 * Scale_X / kRatio, y1 * Scale_Y / kRatio),
                     b2Vec2(x2 * Scale_X / kRatio, y2 * Scale_Y / kRatio));
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.filter.groupIndex = static_cast<int16>(group);
    // Box2D clones the shape, so the local edge may go out of scope.
    Ground_Body->CreateFixture(&fixture);
}

// Hands back the sprite and fixture through the references and returns the body. Without a picture
// the body still exists and takes part in the play.
b2Body* Goal_with_kitty::addPaddle(engine::Sprite*& sprite, b2Fixture*& fixture, float x, float y, float halfWidth,
                                   float halfHeight)
{
    sprite = createSprite(this, "Goal_With_The_Kitty_Back.png", x * ScreenRatioX, y * ScreenRatioY, 0);
    if (sprite != nullptr)
        sprite->setScale(Scale_X, Scale_Y);
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.bullet = true;
    bodyDef.position.Set(x * Scale_X / kRatio, y * Scale_Y / kRatio);
    bodyDef.linearDamping = 8.0f;
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    b2Body* body = World->CreateBody(&bodyDef);
    b2PolygonShape box;
    box.SetAsBox(halfWidth * Scale_X, halfHeight * Scale_Y);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &box;
    fixtureDef.friction = 0.3f;
    fixtureDef.restitution = 0.0f;
    fixtureDef.density = 1.1f;
    fixture = body->CreateFixture(&fixtureDef);
    return body;
}

b2MouseJoint* Goal_with_kitty::grab(b2Body* paddle, float worldX, float worldY)
{
    b2MouseJointDef def;
    def.bodyA = Ground_Body;
    def.bodyB = paddle;
    // The walls belong to the ground body, and joined bodies do not collide by default; without
    // this a held paddle could be dragged through them.
    def.collideConnected = true;
    def.target.Set(worldX, worldY);
    // Scaled by mass, so the paddles respond alike despite their different sizes.
    def.maxForce = 10000.0f * paddle->GetMass();
    // Works out stiffness and damping from the masses of both bodies, so it must follow their
    // assignment.
    b2LinearStiffness(def.stiffness, def.damping, 100000.0f, 0.1f, def.bodyA, def.bodyB);
    paddle->SetAwake(true);
    return static_cast<b2MouseJoint*>(World->CreateJoint(&def));
}

bool Goal_with_kitty::onTouchesBegan(engine::Touch* touch, engine::Event*)
{
    const Vec2 point = getTouchPoint();
    const b2Vec2 p(point.x / kRatio, point.y / kRatio);
    // A paddle already held is left alone, so a second finger cannot take it over; it can grab the
    // other paddle under its own touch ID.
    if (Bottom_Paddle_Joint == nullptr && Bottom_Paddle_Fixture->TestPoint(p))
    {
        Bottom_Touch_ID = touch->getID();
        Bottom_Paddle_Joint = grab(Bottom_Paddle_Body, p.x, p.y);
    }
    if (Top_Paddle_Joint == nullptr && Top_Paddle_Fixture->TestPoint(p))
    {
        Top_Touch_ID = touch->getID();
        Top_Paddle_Joint = grab(Top_Paddle_Body, p.x, p.y);
    }
    return true;
}

void Goal_with_kitty::onTouchesMoved(engine::Touch* touch, engine::Event*)
{
    const Vec2 point = getTouchPoint();
    // The target is limited, not the paddle itself: a finger at 500 design points pulls the bottom
    // paddle to 412 at most, and the top one to 612 at least, which keeps each on its own side.
    if (Bottom_Paddle_Joint != nullptr && touch->getID() == Bottom_Touch_ID)
        Bottom_Paddle_Joint->SetTarget(b2Vec2(point.x / kRatio, std::min(point.y, 412.0f * ScreenRatioY) / kRatio));
    if (Top_Paddle_Joint != nullptr && touch->getID() == Top_Touch_ID)
    {
        const float y = point.y > 612.0f * ScreenRatioY ? point.y : 612.0f * ScreenRatioY;
        Top_Paddle_Joint->SetTarget(b2Vec2(point.x / kRatio, y / kRatio));
    }
}

void Goal_with_kitty::onTouchesEnded(engine::Touch* touch, engine::Event*)
{
    if (Top_Paddle_Joint != nullptr && touch->getID() == Top_Touch_ID)
    {
        World->DestroyJoint(Top_Paddle_Joint);
        Top_Paddle_Joint = nullptr;
        Top_Touch_ID = 0;
    }
    if (Bottom_Paddle_Joint != nullptr && touch->getID() == Bottom_Touch_ID)
    {
        World->DestroyJoint(Bottom_Paddle_Joint);
        Bottom_Paddle_Joint = nullptr;
        Bottom_Touch_ID = 0;
    }
    // Runs for every ended touch, so a released paddle stops dead instead of drifting. One still
    // held is drawn on by its joint at the next step.
    for (b2Body* paddle : {Bottom_Paddle_Body, Top_Paddle_Body})
    {
        paddle->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        paddle->SetAngularVelocity(0.0f);
    }
}

void Goal_with_kitty::update(float dt)
{
    World->Step(dt, 8, 1);
    for (b2Body* body = World->GetBodyList(); body != nullptr; body = body->GetNext())
    {
        auto* sprite = reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
        if (sprite == nullptr)
            continue;
        sprite->setPosition(body->GetPosition().x * kRatio, body->GetPosition().y * kRatio);
        // Box2D angles are counterclockwise radians and the sprite turns clockwise in degrees: a
        // quarter turn of 1.5708 becomes -90.
        sprite->setRotation(-(body->GetAngle() * 57.29578f));
    }
    const float width = Win_Size.width;
    // At a width of 768 the margin is 18.75, so play stops once the ball's centre is at 18.75 or
    // less, or at 749.25 or more.
    const float margin = 25.0f * width / 1024.0f;
    if (Ball != nullptr && (Ball->getPositionX() >= width - margin || Ball->getPositionX() <= margin))
        unscheduleUpdate(); // for good: the world stops and the sprites stay where they are
    for (auto [sprite, body] : {std::pair{Bottom_Paddle, Bottom_Paddle_Body}, std::pair{Top_Paddle, Top_Paddle_Body}})
        if (sprite != nullptr)
            sprite->setPosition(body->GetPosition().x * kRatio, body->GetPosition().y * kRatio);
}

void Goal_with_kitty::draw(engine::Renderer& renderer, const engine::AffineTransform& transform)
{
    engine::Layer::draw(renderer, transform);
    if (Debug_Draw == nullptr || World == nullptr)
        return;
    // The shapes are rebuilt from the world at each draw, so the previous ones are cleared first.
    Debug_Draw->clear();
    World->DebugDraw();
}

} // namespace game
