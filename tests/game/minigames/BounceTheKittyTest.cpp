/*
 * Opens the bubble game through the chooser and checks its physics box, tap kicks, item collecting
 * and clean-up on the live layer. The world is measured in metres and the layer in points, 32
 * points to the metre, so expected lengths are divided by 32. Time advances through the harness,
 * and the order of steps matters: the help layer has to close before taps count, and the bubble
 * needs about a second to settle before a kick can be measured. The board and the burst layer are
 * also reached through globals, which must follow the current layer.
 */
#include "MiniGameFixtures.h"

#include "minigames/arcade/Bounce_the_kitty.h"
#include "minigames/arcade/MyContactListener.h"
#include "minigames/arcade/PhysicsDebugDraw.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SkeletonAnimation.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace minigametest;
using game::Bounce_the_kitty;
using game::ScoreBoard;
using testsupport::Harness;

namespace {

Bounce_the_kitty* openFromChooser(Harness& harness)
{
    return openByChooserValue<Bounce_the_kitty>(harness, 4);
}

/// A tap at a point of the game layer (squeezed to 0.8 about the middle).
void tapLayer(Harness& harness, engine::Vec2 point)
{
    tapAt(harness, point);
}

engine::Vec2 bubbleAt(const Bounce_the_kitty* play)
{
    return play->Bubble_Sprite->getPosition();
}

/// The item waiting now (a fruit or a clock), or nullptr.
engine::Node* waitingItem(const Bounce_the_kitty* play)
{
    // The counters hold the next tag to hand out, so the newest item carries the counter minus
    // one: with Fruit_Tag at 7, the newest fruit would have tag 6.
    if (engine::Node* fruit = play->getChildByTag(play->Fruit_Tag - 1))
        return fruit;
    return play->getChildByTag(play->Clock_Tag - 1);
}

} // namespace

TEST(BounceTheKitty, ChooserButtonFourBuildsTheBoxTheBubbleAndOneItem)
{
    Harness harness;
    Bounce_the_kitty* play = openFromChooser(harness);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(check_which_minigame, 5);
    EXPECT_EQ(bounce_the_kitty_score, play->getBoard());
    ASSERT_NE(bounce_parti, nullptr);
    EXPECT_EQ(bounce_parti->getLocalZOrder(), 1001);
    const auto& children = play->getChildren();
    // std::find gives positions in the child list, so the smaller iterator is the earlier child. A
    // burst layer missing from the list would give end() and fail as well.
    EXPECT_LT(std::find(children.begin(), children.end(), bounce_parti),
              std::find(children.begin(), children.end(), play->getBoard()))
        << "the burst layer lies under the board";
    EXPECT_FLOAT_EQ(play->getScaleY(), 0.8f);

    b2World* world = play->getWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->GetGravity(), b2Vec2(0.0f, -50.0f));
    EXPECT_EQ(play->getDebugDraw()->GetFlags(), 31u);

    // The box: floor, ceiling and left wall bounce (0.4); the right wall keeps Box2D's defaults.
    struct Edge
    {
        b2Vec2 from, to;
        float friction, restitution;
    };
    std::vector<Edge> edges;
    // Box2D puts new bodies and fixtures at the head of their lists, so this walk meets the newest
    // first. Inserting at the front of the vector turns that back into creation order, which the
    // expected table follows: floor, ceiling, left wall, right wall.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        if (body->GetType() == b2_staticBody)
            for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext())
            {
                // Nothing checks the shape type here, so the cast holds as long as the static
                // bodies carry edge shapes and no others.
                const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
                edges.insert(edges.begin(), {edge->m_vertex1, edge->m_vertex2, f->GetFriction(), f->GetRestitution()});
            }
    ASSERT_EQ(edges.size(), 4u);
    // Points to metres: 12.4 / 32 = 0.3875 for the floor and 1151.6 / 32 = 35.9875 for the
    // ceiling. The box width of 24 is 768 / 32.
    const float floorY = 12.4f / 32.0f;
    const float top = 1151.6f / 32.0f;
    const Edge expected[4] = {{{0, floorY}, {24, floorY}, 0.1f, 0.4f},
                              {{0, top}, {24, top}, 0.1f, 0.4f},
                              {{0, top}, {0, 0}, 0.1f, 0.4f},
                              {{24, top}, {24, 0}, 0.2f, 0.0f}};
    for (std::size_t k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_NEAR(edges[k].from.x, expected[k].from.x, 1e-4);
        EXPECT_NEAR(edges[k].from.y, expected[k].from.y, 1e-4);
        EXPECT_NEAR(edges[k].to.x, expected[k].to.x, 1e-4);
        EXPECT_NEAR(edges[k].to.y, expected[k].to.y, 1e-4);
        EXPECT_FLOAT_EQ(edges[k].friction, expected[k].friction);
        EXPECT_FLOAT_EQ(edges[k].restitution, expected[k].restitution);
    }

    b2Body* bubble = play->getBubbleBody();
    EXPECT_TRUE(bubble->IsBullet());
    const b2Fixture* fixture = bubble->GetFixtureList();
    EXPECT_NEAR(fixture->GetShape()->m_radius, 100.0f / 32.0f, 1e-4);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.05f);
    // In Box2D, fixtures that share a negative group index do not collide with one another.
    EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
    EXPECT_EQ(reinterpret_cast<engine::Node*>(bubble->GetUserData().pointer), play->Bubble_Sprite);
    EXPECT_EQ(play->Kitty_Skeleton->getParent(), play->Bubble_Sprite);

    engine::Node* item = waitingItem(play);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getLocalZOrder(), 14);
    EXPECT_GE(item->getPositionY(), 200.0f);
    EXPECT_GE(item->getPositionX(), 50.0f);
    EXPECT_LE(item->getPositionX(), 713.0f);

    harness.seconds(2.0);
    // The centre rests one radius of 100 above the floor line, at 112.4.
    EXPECT_NEAR(bubbleAt(play).y, 12.4f + 100.0f, 2.0f) << "the bubble fell onto the floor";
    EXPECT_FALSE(countdownRuns(play->getBoard()));
}

TEST(BounceTheKitty, ATapOnTheDrawnBubbleKicksItUpAndAwayFromTheTappedSide)
{
    struct Case
    {
        float dx;
        float minVx, maxVx, minVy, maxVy;
    };
    // Within 30 points of the centre straight up; further out sideways away from the tap, and higher.
    const Case cases[] = {{0.0f, -0.5f, 0.5f, 10.0f, 30.0f},
                          {25.0f, -0.5f, 0.5f, 10.0f, 30.0f},
                          {60.0f, -30.0f, -10.0f, 20.0f, 40.0f},
                          {-60.0f, 10.0f, 30.0f, 20.0f, 40.0f},
                          {-90.0f, 10.0f, 30.0f, 20.0f, 40.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dx);
        // A fresh game for each offset, so the speed and position left by one kick do not reach
        // the next case.
        Harness harness;
        Bounce_the_kitty* play = openFromChooser(harness);
        ASSERT_NE(play, nullptr);
        closeHelp(harness);
        harness.seconds(1.0);
        const b2Vec2 before = play->getBubbleBody()->GetLinearVelocity();
        ASSERT_NEAR(before.y, 0.0f, 1.0f) << "resting on the floor";
        // Set by hand so that the reset done by the kick can be seen; starting from zero, the
        // check below would pass without one.
        play->Left_Border_Hit = 1;
        tapLayer(harness, bubbleAt(play) + engine::Vec2(c.dx, 0.0f));
        const b2Vec2 after = play->getBubbleBody()->GetLinearVelocity();
        // One world step of gravity (50/60) and the floor's friction lie between the kick and the reading.
        EXPECT_GE(after.x - before.x, c.minVx - 1.0f);
        EXPECT_LE(after.x - before.x, c.maxVx + 1.0f);
        // Gravity takes about 0.83 off the upward speed before the reading, so the slack is wider
        // below than above: a kick of 10 reads near 9.2 and passes the lower limit of 8.
        EXPECT_GE(after.y, c.minVy - 2.0f);
        EXPECT_LE(after.y, c.maxVy + 0.5f);
        EXPECT_EQ(play->Left_Border_Hit, 0) << "a kick re-arms the borders";
        EXPECT_TRUE(countdownRuns(play->getBoard()));
    }
}

TEST(BounceTheKitty, ATapBesideTheDrawnBubbleGivesNoKickButStartsTheCountdown)
{
    Harness harness;
    Bounce_the_kitty* play = openFromChooser(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    closeHelp(harness);
    harness.seconds(1.0);
    play->Left_Border_Hit = 1;
    // Right of the bubble's rim, where a tap area shifted by 44 points would still reach.
    tapLayer(harness, bubbleAt(play) + engine::Vec2(120.0f, 0.0f));
    // The bubble was at rest, so an upward speed under 1 means that no kick was given.
    EXPECT_LT(play->getBubbleBody()->GetLinearVelocity().y, 1.0f);
    EXPECT_EQ(play->Left_Border_Hit, 1) << "a miss does not re-arm the borders";
    // The value is 1 until the first tap that reaches the game and 2 after it; a miss counts as
    // that tap.
    EXPECT_EQ(play->FirstTouchPending, 2);
    EXPECT_TRUE(countdownRuns(board));
    // Its left rim is the bubble too.
    tapLayer(harness, bubbleAt(play) + engine::Vec2(-80.0f, 0.0f));
    EXPECT_GT(play->getBubbleBody()->GetLinearVelocity().y, 15.0f);
}

TEST(BounceTheKitty, TapsUnderTheHelpOrPauseLayerMoveNothing)
{
    Harness harness;
    Bounce_the_kitty* play = openFromChooser(harness);
    ASSERT_NE(play, nullptr);
    harness.seconds(2.0);
    tapLayer(harness, bubbleAt(play));
    EXPECT_LT(play->getBubbleBody()->GetLinearVelocity().y, 1.0f);
    EXPECT_EQ(play->FirstTouchPending, 1);
    harness.backKey();
    harness.seconds(0.6);
    // The first press closes the help and this one opens the pause layer, so the next tap is tried
    // under a different cover.
    harness.backKey();
    harness.seconds(0.6);
    tapLayer(harness, bubbleAt(play));
    EXPECT_LT(play->getBubbleBody()->GetLinearVelocity().y, 1.0f);
    EXPECT_FALSE(countdownRuns(play->getBoard()));
}

TEST(BounceTheKitty, KeepingTheBubbleUnderTheItemsCollectsThemThroughTheBoard)
{
    Harness harness;
    Bounce_the_kitty* play = openFromChooser(harness);
    ASSERT_NE(play, nullptr);
    ScoreBoard* board = play->getBoard();
    closeHelp(harness);
    int fruits = 0;
    int clocks = 0;
    int score = 0;
    // The item is followed by its tag and not by its pointer, because a collected node may already
    // be destroyed when it is looked up again.
    int waitingTag = waitingItem(play)->getTag();
    // Steer: whenever the bubble sinks, tap it on the side away from the waiting item.
    for (int frame = 0; frame < 60 * 18 && !board->isPlayEnded(); ++frame)
    {
        const engine::Node* item = waitingItem(play);
        const b2Vec2 v = play->getBubbleBody()->GetLinearVelocity();
        // Tapping waits until the bubble has stopped rising and lies below the item, so kicks do
        // not pile up.
        if (item != nullptr && v.y <= 0.5f && bubbleAt(play).y < item->getPositionY())
        {
            // A kick drives the bubble away from the tapped side. An item 100 to the right gives a
            // side of -60, a tap left of the centre, which sends the bubble right. Within 40 the
            // tap is central and the kick goes straight up.
            const float dx = item->getPositionX() - bubbleAt(play).x;
            const float side = std::abs(dx) < 40.0f ? 0.0f : (dx > 0.0f ? -60.0f : 60.0f);
            tapLayer(harness, bubbleAt(play) + engine::Vec2(side, 0.0f));
            harness.frames(1);
        }
        else
        {
            harness.frames(1);
        }
        if (play->getChildByTag(waitingTag) != nullptr)
            continue;
        // Clock tags start at this base and fruit tags lie below it, so the remembered tag still
        // tells the kind of an item that is gone.
        if (waitingTag >= Bounce_the_kitty::TAG_CLOCK_BASE)
            ++clocks;
        else
        {
            ++fruits;
            score += 3;
            EXPECT_EQ(Current_Level_Score, score);
        }
        ASSERT_NE(waitingItem(play), nullptr) << "the next item comes at once";
        waitingTag = waitingItem(play)->getTag();
    }
    // Without a single fruit, the checks of the fruit sound and the progress bar below would pass
    // on zeros.
    ASSERT_GT(fruits, 0);
    EXPECT_EQ(countOf(harness.playedEffects(), "fruit collect.mp3"), fruits);
    EXPECT_EQ(countOf(harness.playedEffects(), "time collect.mp3"), 2 * clocks) << "a clock is heard twice";
    // The first 20 fruits add 1 per cent each and later ones 2: 15 fruits give 15, and 23 give 20
    // + 2 × 3 = 26.
    EXPECT_NEAR(board->progress_main->getPercentage(),
                static_cast<float>(fruits <= 20 ? fruits : 20 + 2 * (fruits - 20)), 1e-3);
    harness.seconds(0.2);
    EXPECT_GT(countOf(harness.playedEffects(), "particle 1.mp3"), 0) << "the burst followed 0.1 s later";
}

TEST(BounceTheKitty, RestartsReleaseTheWorldWithTheirLayer)
{
    Harness harness;
    Bounce_the_kitty* play = openFromChooser(harness);
    ASSERT_NE(play, nullptr);
    for (int restart = 0; restart < 4; ++restart)
    {
        harness.seconds(1.1);
        harness.backKey(); // help away
        harness.seconds(0.6);
        harness.backKey(); // pause
        harness.seconds(0.6);
        tapAt(harness, kPauseMenu[2]);
        harness.frames(2);
        Bounce_the_kitty* next = harness.findFirst<Bounce_the_kitty>();
        ASSERT_NE(next, nullptr);
        // Old and new layer share this global. If the old one cleared it after the new one had set
        // it, the comparison would fail.
        EXPECT_EQ(bounce_the_kitty_score, next->getBoard());
        play = next;
    }
    engine::Director::getInstance().popScene();
    harness.frames(2);
    // No new layer follows this time, so the globals must end up null and not keep pointing at
    // released nodes.
    EXPECT_EQ(bounce_the_kitty_score, nullptr);
    EXPECT_EQ(bounce_parti, nullptr);
}
