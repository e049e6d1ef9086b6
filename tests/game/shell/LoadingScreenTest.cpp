/*
 * Steps the loading scene through its roughly three seconds and checks the bar, the caption, the
 * ignored input, the host calls and the change to CareView. Successive waits add up, so each check
 * belongs to the sum of the waits before it.
 */
#include "shell/LoadingScreen.h"
#include "Harness.h"
#include "SceneFixtures.h"
#include "core/GameGlobals.h"
#include "input/EventDispatcher.h"
#include "render/Label.h"
#include "render/ProgressTimer.h"

#include <gtest/gtest.h>

using testsupport::Harness;

TEST(LoadingScreen, TheBarFillsFromTheBottomInTwoAndAHalfSeconds)
{
    Harness harness;
    game::LoadingScreen* loading = scenetest::runScene<game::LoadingScreen>(harness);
    ASSERT_NE(loading, nullptr);
    engine::ProgressTimer* bar = loading->getProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getTag(), 1);
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::BAR);
    EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0.0f, 0.0f));
    // Only the height changes, and with the midpoint at y 0 the bar grows upwards from its bottom
    // edge.
    EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(bar->getPosition(), engine::Vec2(384.0f, 562.0f));
    EXPECT_FLOAT_EQ(loading->getScaleY(), 0.8f);

    // The bar took its first step, at 0 %, in the frame the scene entered.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.0f);
    harness.seconds(1.25);
    // 100 % in 2.5 s is 40 % a second, so 1.25 s give 50 %.
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 0.01f);
    harness.seconds(1.25);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    harness.seconds(0.4);
    // At 2.9 s the bar has been full for 0.4 s and the scene is still open.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_EQ(harness.sceneClass(), "LoadingScreen");
}

TEST(LoadingScreen, TheCaptionIsTheDictionaryTextOfLoadingWithThreeDots)
{
    struct Case
    {
        int language;
        const char* caption;
    };
    // The placeholder dictionary prefixes every language but English (13) with its code.
    for (const Case& c : {Case{13, "Loading..."}, Case{12, "em:Loading..."}})
    {
        Harness harness;
        harness.frames(1);
        // Has to come after the launch, which sets 13 itself, and before the scene is created,
        // which picks its caption by this value.
        LanguageID = c.language;
        scenetest::runScene<game::LoadingScreen>(harness);
        const auto* label = harness.findFirst<engine::Label>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.caption);
        EXPECT_EQ(label->getPosition(), engine::Vec2(394.0f, 362.0f));
    }
}

TEST(LoadingScreen, TheBackKeyDoesNothingAndTheSceneLeavesAtThreeSeconds)
{
    Harness harness;
    scenetest::runScene<game::LoadingScreen>(harness);
    harness.clearRecords();
    // The waits add up to 2.5 s, with a back key and a tap on the bar after each.
    for (double at : {0.5, 1.0, 1.0})
    {
        harness.seconds(at);
        harness.backKey();
        scenetest::tapLayer(harness, 384.0f, 562.0f);
    }
    EXPECT_TRUE(harness.hostMethods().empty());
    EXPECT_TRUE(harness.playedEffects().empty());
    EXPECT_TRUE(engine::Director::getInstance().getEventDispatcher().isEnabled());
    EXPECT_EQ(harness.sceneClass(), "LoadingScreen");

    // Now 2.9 s have passed, just short of the change; the next wait makes it 3.1 s, just past it.
    harness.seconds(0.4);
    EXPECT_EQ(harness.sceneClass(), "LoadingScreen");
    harness.seconds(0.2);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"CareView"}));
    // The voice step hides the promotion, then the home room's entry makes its own calls.
    const std::vector<std::string> methods = harness.hostMethods();
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.front(), "hideMore");
    // The loading scene's own report was cleared above, so this one comes from the home room.
    EXPECT_EQ(harness.host().getCallsTo("sendScreen").size(), 1u);
}

TEST(LoadingScreen, EntryReportsItselfAndHidesThePromotion)
{
    Harness harness;
    // Lets the title scene enter first, so its host calls are cleared and do not mix with those of
    // the loading scene.
    harness.frames(1);
    harness.clearRecords();
    scenetest::runScene<game::LoadingScreen>(harness);
    EXPECT_EQ(harness.hostMethods(),
              std::vector<std::string>({"sendScreen", "mainScreenFalse", "hideMore", "stopListnening"}));
    const auto views = harness.host().getCallsTo("sendScreen");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_TRUE(views[0].args == std::vector<engine::HostArgument>({std::string("Tovili : LoadingScreen")}));
}
