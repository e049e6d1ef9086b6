/*
 * Opens the language popup over an empty scene, taps it at fixed screen points and checks the
 * sounds, settings, host calls and scene stack that follow. The records are cleared once the popup
 * is open, so they hold only what the taps cause.
 */
#include "shell/LanguageSelection.h"
#include "Harness.h"
#include "SceneFixtures.h"
#include "core/GameGlobals.h"

#include <gtest/gtest.h>

using testsupport::Harness;

namespace {
// Where each flag sits on the screen (the popup is not squeezed).
constexpr float kFlagX[] = {180, 380, 580, 180, 380, 580, 180, 380, 580, 180, 380};
// Paired with kFlagX by index: flag 4 sits at (380, 548). The test loops up to kFlagCount, so both
// arrays need an entry for each flag.
constexpr float kFlagY[] = {718, 718, 718, 548, 548, 548, 378, 378, 378, 218, 218};
} // namespace

TEST(LanguageSelection, EveryFlagStoresEnglishAndReturnsToTheTitle)
{
    for (int flag = 0; flag < game::LanguageSelection::kFlagCount; ++flag)
    {
        SCOPED_TRACE(flag);
        // A tap ends in the title scene, so each flag starts over with a new harness.
        Harness harness;
        scenetest::runEmptyScene(harness);
        harness.setInt("MyMultiLanguageID", 0);
        // The launch has already set 13, so without this the check below would pass even if the
        // tap stored nothing.
        LanguageID = 0;
        ASSERT_NE(scenetest::runScene<game::LanguageSelection>(harness), nullptr);
        harness.clearRecords();

        harness.tap(kFlagX[flag], kFlagY[flag]);
        EXPECT_EQ(harness.playedEffects(), std::vector<std::string>({"Other button.mp3"}));
        EXPECT_EQ(LanguageID, 13);
        EXPECT_EQ(harness.getInt("MyMultiLanguageID"), 13);
        EXPECT_TRUE(harness.getBool("IsLocalAppLanguage"));
        const auto languages = harness.host().getCallsTo("call_multilang");
        ASSERT_EQ(languages.size(), 1u);
        EXPECT_TRUE(languages[0].args == std::vector<engine::HostArgument>({std::string("13")}));

        // The title is looked for a moment after the tap, while the language is already checked
        // right after it.
        harness.seconds(0.15);
        EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen"}));
    }
}

TEST(LanguageSelection, CloseRemovesThePopupAndTheBackgroundDoesNothing)
{
    Harness harness;
    scenetest::runEmptyScene(harness);
    ASSERT_NE(scenetest::runScene<game::LanguageSelection>(harness), nullptr);
    harness.clearRecords();

    harness.tap(384.0f, 130.0f); // on the background, between the flags
    harness.backKey();
    harness.seconds(0.2);
    EXPECT_TRUE(harness.playedEffects().empty());
    EXPECT_NE(harness.findFirst<game::LanguageSelection>(), nullptr);

    harness.tap(675.0f, 828.0f);
    EXPECT_EQ(harness.playedEffects(), std::vector<std::string>({"Other button.mp3"}));
    harness.frames(1);
    EXPECT_EQ(harness.findFirst<game::LanguageSelection>(), nullptr);
    // The popup was the only child of the empty scene.
    EXPECT_EQ(harness.runningScene()->getChildrenCount(), 0u);
}
