/*
 * Checks that the splash scene polls the stored "isObbLoaded" flag, stays while it is false, and
 * after the host's mount notice lowers it again and opens the title scene half a second later.
 */
#include "shell/SplashScreen.h"
#include "Harness.h"
#include "SceneFixtures.h"

#include <gtest/gtest.h>

using testsupport::Harness;

TEST(SplashScreen, WaitsForTheExpansionFileAndMovesOnHalfASecondAfterIt)
{
    Harness harness;
    // A flag already raised would end the wait at the first poll.
    harness.setBool("isObbLoaded", false);
    harness.frames(1);
    harness.clearRecords();
    ASSERT_NE(scenetest::runScene<game::SplashScreen>(harness), nullptr);
    EXPECT_EQ(harness.hostMethods(), std::vector<std::string>({"hideMore"}));

    harness.seconds(5.0);
    EXPECT_EQ(harness.sceneClass(), "SplashScreen");

    // The host's notice stores the flag; the next frame's poll takes it.
    ASSERT_TRUE(harness.notice("getMountFilePath", harness.writablePath()));
    harness.frames(1);
    EXPECT_FALSE(harness.getBool("isObbLoaded"));
    // Still waiting at 0.45 s, gone by 0.55 s.
    harness.seconds(0.45);
    EXPECT_EQ(harness.sceneClass(), "SplashScreen");
    harness.seconds(0.1);
    EXPECT_EQ(harness.stack(), std::vector<std::string>({"MainScreen"}));
    EXPECT_FALSE(harness.getBool("isObbLoaded"));
}
