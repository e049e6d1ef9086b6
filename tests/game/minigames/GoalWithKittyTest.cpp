/*
 * Drives the football mini game through a harness that advances frames and presses, moves and
 * lifts fingers, then reads back the Box2D bodies, the mouse joints and the ball's node. Each test
 * opens its own layer with openFootball and stops at a null result before using it. Touches and
 * nodes are measured in points but bodies and joint targets in metres, 32 points to a metre, so
 * values are scaled before they are compared.
 */
#include "MiniGameFixtures.h"

#include "minigames/arcade/Goal_with_kitty.h"
#include "minigames/arcade/PhysicsDebugDraw.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

using namespace minigametest;
using game::Goal_with_kitty;
using testsupport::Harness;

namespace {

/// The football layer pushed by hand: no scene of the game opens it.
Goal_with_kitty* openFootball(Harness& harness)
{
    // One frame runs before the push and one after it, so the search sees the tree once the pushed
    // scene has had a frame. The result can be null, which callers must check.
    harness.frames(1);
    engine::Director::getInstance().pushScene(Goal_with_kitty::createScene());
    harness.frames(1);
    return harness.findFirst<Goal_with_kitty>();
}

// Scales a body's position from metres to points: a paddle at y = 7 m gives 224.
engine::Vec2 pointsOf(const b2Body* body)
{
    return {body->GetPosition().x * 32.0f, body->GetPosition().y * 32.0f};
}

} // namespace

TEST(GoalWithKitty, ItBuildsTwoPaddlesAndABallInAClosedBoxWithoutGravity)
{
    Harness harness;
    // Both globals start at values that tell the outcomes apart: 0 must become 8 on opening, while
    // the score of 12 must survive it.
    check_which_minigame = 0;
    Current_Level_Score = 12;
    Goal_with_kitty* play = openFootball(harness);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(check_which_minigame, 8);
    EXPECT_EQ(Current_Level_Score, 12);
    EXPECT_EQ(play->getChildByTag(game::TAG_SCOREBOARD), nullptr) << "no board";
    EXPECT_EQ(countOf(screenViews(harness), "Tovili : Goal_with_kitty"), 1);
    EXPECT_FALSE(play->Background->isVisible());
    EXPECT_EQ(play->getChildByTag(Goal_with_kitty::TAG_FOOTBALL), play->Ball);
    b2World* world = play->getWorld();
    EXPECT_EQ(world->GetGravity(), b2Vec2(0.0f, 0.0f));
    EXPECT_TRUE(world->GetContinuousPhysics());
    // 31 is 0x1f, all five of Box2D's draw flags together: shapes, joints, bounding boxes, pairs
    // and centres of mass.
    EXPECT_EQ(play->getDebugDraw()->GetFlags(), 31u);
    const b2Fixture* ball = play->getBallBody()->GetFixtureList();
    EXPECT_FLOAT_EQ(ball->GetRestitution(), 0.9f);
    // In Box2D, fixtures sharing a negative group index never collide; against another group, the
    // category and mask bits decide.
    EXPECT_EQ(ball->GetFilterData().groupIndex, -10);
    EXPECT_NEAR(ball->GetShape()->m_radius, 30.0f / 32.0f, 1e-4);
    EXPECT_NEAR(pointsOf(play->getBottomPaddleBody()).y, 224.0f, 1e-3);
    EXPECT_NEAR(pointsOf(play->getTopPaddleBody()).y, 823.0f, 1e-3);
    EXPECT_FLOAT_EQ(play->getBottomPaddleBody()->GetLinearDamping(), 8.0f);
}

TEST(GoalWithKitty, APaddleFollowsTheDraggingFingerWithinItsHalf)
{
    // The finger lands at grab and is dragged to the second point; target is where the joint
    // should then pull. Only y is limited: dragging the lower paddle to (500, 700) gives (500,
    // 412), and the upper one to (200, 300) gives (200, 612).
    struct Case
    {
        const char* name;
        engine::Vec2 grab;
        engine::Vec2 to;
        engine::Vec2 target;
        bool top;
    };
    const Case cases[] = {
        {"lower, inside its half", {366, 224}, {200, 300}, {200, 300}, false},
        {"lower, pinned at 412", {366, 224}, {500, 700}, {500, 412}, false},
        {"upper, inside its half", {366, 823}, {500, 900}, {500, 900}, true},
        {"upper, pinned at 612", {366, 823}, {200, 300}, {200, 612}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh harness for each case, so no joint or held finger carries over from the one
        // before.
        Harness harness;
        Goal_with_kitty* play = openFootball(harness);
        ASSERT_NE(play, nullptr);
        // The finger's id is 3 because 0 is what the layer's touch ids hold once the finger is
        // lifted.
        harness.down(c.grab.x, c.grab.y, 3);
        harness.frames(1);
        b2MouseJoint* joint = c.top ? play->getTopPaddleJoint() : play->getBottomPaddleJoint();
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(c.top ? play->getBottomPaddleJoint() : play->getTopPaddleJoint(), nullptr);
        EXPECT_EQ(c.top ? play->Top_Touch_ID : play->Bottom_Touch_ID, 3);
        b2Body* paddle = c.top ? play->getTopPaddleBody() : play->getBottomPaddleBody();
        // Scaling the force by the mass caps the pull at the same 10000 m/s² for either paddle.
        EXPECT_FLOAT_EQ(joint->GetMaxForce(), 10000.0f * paddle->GetMass());
        harness.move(c.to.x, c.to.y, 3);
        harness.frames(1);
        EXPECT_NEAR(joint->GetTarget().x * 32.0f, c.target.x, 1e-2);
        EXPECT_NEAR(joint->GetTarget().y * 32.0f, c.target.y, 1e-2);
        // The joint's target moves within a frame, but the body is pulled there by a soft
        // constraint, hence the half second and the looser 20 point tolerance.
        harness.seconds(0.5);
        EXPECT_NEAR(pointsOf(paddle).x, c.target.x, 20.0f) << "the paddle came to the finger";
        EXPECT_NEAR(pointsOf(paddle).y, c.target.y, 20.0f);
        harness.up(c.to.x, c.to.y, 3);
        harness.frames(1);
        EXPECT_EQ(c.top ? play->getTopPaddleJoint() : play->getBottomPaddleJoint(), nullptr);
        EXPECT_EQ(c.top ? play->Top_Touch_ID : play->Bottom_Touch_ID, 0);
    }
}

TEST(GoalWithKitty, ATouchOutsideThePaddlesGrabsNothingAndLiftingAFingerStopsBoth)
{
    Harness harness;
    Goal_with_kitty* play = openFootball(harness);
    ASSERT_NE(play, nullptr);
    // The press lands between the paddles and only then slides to the lower paddle's height, so a
    // grab must begin with the press, not with a move.
    harness.down(100.0f, 500.0f, 1);
    harness.move(366.0f, 224.0f, 1);
    harness.frames(1);
    EXPECT_EQ(play->getBottomPaddleJoint(), nullptr);
    EXPECT_EQ(play->getTopPaddleJoint(), nullptr);
    // No frame runs between setting these speeds and reading them, so the zeros come from the lift
    // itself and not from damping. The finger held neither paddle.
    play->getTopPaddleBody()->SetLinearVelocity(b2Vec2(3.0f, 0.0f));
    play->getBottomPaddleBody()->SetAngularVelocity(2.0f);
    harness.up(366.0f, 224.0f, 1);
    EXPECT_EQ(play->getTopPaddleBody()->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(play->getBottomPaddleBody()->GetAngularVelocity(), 0.0f);
}

TEST(GoalWithKitty, TheBallBouncesOffTheWallsAndTheLayerHasNoWayOut)
{
    Harness harness;
    engine::Director& director = engine::Director::getInstance();
    Goal_with_kitty* play = openFootball(harness);
    ASSERT_NE(play, nullptr);
    const std::size_t depth = director.getSceneStack().size();
    play->getBallBody()->SetLinearVelocity(b2Vec2(20.0f, 0.0f));
    float farthest = 0.0f;
    bool cameBack = false;
    for (int frame = 0; frame < 120; ++frame)
    {
        harness.frames(1);
        farthest = std::max(farthest, play->Ball->getPositionX());
        // A leftward speed counts only after the ball has passed x = 700, so it must come from the
        // right side.
        cameBack = cameBack || (farthest > 700.0f && play->getBallBody()->GetLinearVelocity().x < -5.0f);
    }
    EXPECT_GT(farthest, 700.0f);
    EXPECT_LE(farthest, 768.0f - 30.0f + 1.0f) << "the wall holds it one radius off";
    EXPECT_TRUE(cameBack) << "the ball bounced back from the right wall";

    harness.seconds(1.0);
    harness.backKey();
    harness.frames(2);
    EXPECT_EQ(director.getSceneStack().size(), depth) << "the back key takes no step";
}

TEST(GoalWithKitty, ABallOfThirtyPointsNeverReachesTheFreezeMargin)
{
    Harness harness;
    Goal_with_kitty* play = openFootball(harness);
    ASSERT_NE(play, nullptr);
    // The ball's radius (30) keeps its centre off the 18.75 margin: driven into the side it keeps updating.
    play->getBallBody()->SetLinearVelocity(b2Vec2(-40.0f, 0.0f));
    harness.seconds(1.0);
    // Two positions five frames apart are compared, since a frozen ball would give the same one
    // twice.
    const engine::Vec2 before = play->Ball->getPosition();
    EXPECT_GT(before.x, 18.75f);
    harness.frames(5);
    EXPECT_NE(play->Ball->getPosition(), before) << "still stepping";
}
