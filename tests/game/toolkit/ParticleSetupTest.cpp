/*
 * Asks a ParticleSetup layer for small and big bursts and checks what it adds to itself and which
 * sound it plays. ResetParticle only schedules a burst; particles and sound come together once the
 * delay has passed in stepped frames. The number of particles tells which particle file was used.
 */
#include "toolkit/ParticleSetup.h"
#include "ToolkitFixtures.h"
#include "render/ParticleSystemQuad.h"

#include <gtest/gtest.h>

#include <vector>

using game::ParticleSetup;
using toolkittest::Stage;

namespace {

// Finds the bursts by class among the direct children, in child order. The layer still owns them.
std::vector<engine::ParticleSystemQuad*> bursts(const engine::Node* layer)
{
    std::vector<engine::ParticleSystemQuad*> found;
    for (engine::Node* child : layer->getChildren())
    {
        if (auto* burst = dynamic_cast<engine::ParticleSystemQuad*>(child))
            found.push_back(burst);
    }
    return found;
}

} // namespace

TEST(ParticleSetup, ASmallBurstComesAfterItsDelayAtItsPositionWithItsSound)
{
    Stage stage;
    ParticleSetup* layer = ParticleSetup::create();
    ASSERT_NE(layer, nullptr);
    stage.layer->addChild(layer, 1001);
    layer->ResetParticle(false, {200.0f, 300.0f}, 0.1f);
    stage.harness.seconds(0.05);
    EXPECT_TRUE(bursts(layer).empty());
    EXPECT_TRUE(stage.harness.playedEffects().empty());

    // Now 0.15 s have passed, which is beyond the 0.1 s delay.
    stage.harness.seconds(0.1);
    const auto added = bursts(layer);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->getPosition(), engine::Vec2(200.0f, 300.0f));
    EXPECT_EQ(added[0]->getLocalZOrder(), 10000);
    EXPECT_EQ(added[0]->getScaleX(), 1.0f);
    // The placeholder "ToolCompleteParticle.plist" holds 60 particles, "PhaseCompleteParticle.plist" 150.
    EXPECT_EQ(added[0]->getTotalParticles(), 60);
    // Comparing the whole list also shows that the sound was played once.
    EXPECT_EQ(stage.harness.playedEffects(), std::vector<std::string>({"particle 1.mp3"}));
}

TEST(ParticleSetup, ABigBurstStartsAtTheMiddleOfTheTopEdge)
{
    Stage stage;
    ParticleSetup* layer = ParticleSetup::create();
    stage.layer->addChild(layer);
    // A big burst ignores the position it is given, as the check on (384, 1024) shows.
    layer->ResetParticle(true, {200.0f, 300.0f}, 0.0f);
    stage.harness.frames(2);
    const auto added = bursts(layer);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->getPosition(), engine::Vec2(384.0f, 1024.0f));
    // Lower than the 10000 of a small burst, so small ones are drawn over big ones in the same
    // layer.
    EXPECT_EQ(added[0]->getLocalZOrder(), 9990);
    EXPECT_EQ(added[0]->getTotalParticles(), 150);
    EXPECT_EQ(stage.harness.playedEffects(), std::vector<std::string>({"particle.mp3"}));

    // Each call adds another burst; they stay children of the layer.
    layer->ResetParticle(false, {10.0f, 20.0f}, 0.0f);
    stage.harness.seconds(3.0);
    // The big burst is still there after three seconds, so a layer that is used again and again
    // keeps gathering children until it is removed itself.
    EXPECT_EQ(bursts(layer).size(), 2u);
}

TEST(ParticleSetup, ItsSceneHoldsOne)
{
    Stage stage;
    engine::Scene* scene = ParticleSetup::createScene();
    // The scene is only inspected, never run, so the layer must be in place as soon as
    // createScene() returns.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<ParticleSetup*>(scene->getChildren().front()), nullptr);
}
