/*
 * Counts up and down in a launched game and checks the stored value across a relaunch.
 */
#include "toolkit/StoredCounters.h"
#include "ToolkitFixtures.h"

#include <gtest/gtest.h>

using toolkittest::Stage;

TEST(StoredCounters, CountUpAndDownFromZeroAndFlushEachWrite)
{
    Stage stage;
    EXPECT_EQ(game::GetValueForKey("Counter"), 0);
    // Drops the records of the launch, so the three flushes belong to the three changes.
    stage.harness.clearRecords();
    game::IncrementItem("Counter");
    game::IncrementItem("Counter");
    game::DecrementItem("Counter");
    EXPECT_EQ(game::GetValueForKey("Counter"), 1);
    EXPECT_EQ(stage.harness.events("flush").size(), 3u);
    stage.relaunch();
    EXPECT_EQ(game::GetValueForKey("Counter"), 1);
}
