/*
 * Checks that each factory in the scene table creates the screen its row is named after, and that
 * looking up an unknown or empty name gives null.
 */
#include "core/SceneTable.h"
#include "Harness.h"
#include "scene/Director.h"

#include <gtest/gtest.h>

#include <string>

TEST(SceneTable, EachRowOpensTheScreenOfItsName)
{
    testsupport::Harness harness;
    harness.frames(1);
    ASSERT_FALSE(game::SceneTable::rows().empty());
    for (const game::SceneTable::Row& row : game::SceneTable::rows())
    {
        ASSERT_NE(row.create, nullptr) << row.name;
        engine::Director::getInstance().replaceScene(row.create());
        // The new scene needs a frame to become the running one before its class is read.
        harness.frames(1);
        EXPECT_EQ(harness.sceneClass(), std::string(row.name));
    }
}

TEST(SceneTable, AClassNotInTheGameHasNoFactory)
{
    EXPECT_NE(game::SceneTable::find("CareView"), nullptr);
    EXPECT_EQ(game::SceneTable::find("NoSuchScreen"), nullptr);
    EXPECT_EQ(game::SceneTable::find(""), nullptr);
}
