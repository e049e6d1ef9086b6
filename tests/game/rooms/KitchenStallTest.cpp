/*
 * Opens the stall scene in a simulated game and checks its entry, the way from a category button
 * into the pantry and the way back to the kitchen. Input stays off for about the first second, so
 * the tests act once inside that time to see the input lost and once after it to see it work.
 */
#include "KitchenFixtures.h"

#include "rooms/Kitchen_View_Food.h"
#include "rooms/Kitchen_stall_view.h"

#include <gtest/gtest.h>

using game::Kitchen_stall_view;
using kitchentest::countOf;
using testsupport::Harness;

namespace {

Kitchen_stall_view* openStall(Harness& harness)
{
    harness.frames(1);
    engine::Director::getInstance().replaceScene(Kitchen_stall_view::createScene());
    harness.frames(1);
    return harness.findFirst<Kitchen_stall_view>();
}

} // namespace

TEST(KitchenStall, EntryGrowsSevenCategoryButtonsAndAsksForOneInterstitial)
{
    Harness harness;
    harness.frames(1);
    // The frame before this lets the launch finish its first calls; clearing them leaves only
    // those of the stall's entry, so the counts of exactly one hold.
    harness.clearRecords();
    Kitchen_stall_view* stall = openStall(harness);
    ASSERT_NE(stall, nullptr);
    EXPECT_EQ(countOf(harness.hostMethods(), "showInterstitialAd"), 1);
    EXPECT_EQ(countOf(harness.hostMethods(), "sendScreen"), 1);
    EXPECT_FLOAT_EQ(stall->getScaleY(), 0.8f);
    EXPECT_FALSE(kitchentest::inputOn()) << "the buttons cannot be pressed while they grow";
    EXPECT_EQ(stall->getCloseButton()->getPosition(), engine::Vec2(727.0f, 1107.6f));

    const std::vector<engine::Vec2> positions = {{535.0f, 330.0f}, {200.0f, 595.0f}, {500.0f, 615.0f}, {120.0f, 905.0f},
                                                 {275.0f, 340.0f}, {355.0f, 885.0f}, {590.0f, 875.0f}};
    for (int category = 1; category <= 7; ++category)
    {
        EXPECT_EQ(stall->getCategoryButton(category)->getPosition(), positions[static_cast<std::size_t>(category - 1)]);
        EXPECT_TRUE(kitchentest::shows(stall->getCategoryButton(category),
                                       "H_Fruit_stall_main_fast_" + std::to_string(category) + ".png"));
    }
    harness.seconds(0.5);
    EXPECT_EQ(countOf(harness.playedEffects(), "Tool Entry.mp3"), 1);
    // Together with the 0.5 s above this makes 1.05 s, just past the moment when the buttons reach
    // full size and input comes back.
    harness.seconds(0.55);
    EXPECT_TRUE(kitchentest::inputOn());
    for (int category = 1; category <= 7; ++category)
        EXPECT_FLOAT_EQ(stall->getCategoryButton(category)->getScale(), 1.0f);
}

TEST(KitchenStall, ACategoryButtonOpensThePantryOnItsPageOnceInputIsOn)
{
    Harness harness;
    Kitchen_stall_view* stall = openStall(harness);
    ASSERT_NE(stall, nullptr);
    harness.seconds(0.5);
    kitchentest::tapNode(harness, stall->getCategoryButton(5));
    harness.frames(2);
    EXPECT_EQ(harness.sceneClass(), "Kitchen_stall_view") << "within the first second the touch is lost";
    harness.seconds(0.6);
    kitchentest::tapNode(harness, stall->getCategoryButton(5));
    harness.frames(2);
    EXPECT_EQ(check_layer_pos, 5);
    EXPECT_EQ(harness.sceneClass(), "Kitchen_View_Food");
    auto* pantry = harness.findFirst<game::Kitchen_View_Food>();
    ASSERT_NE(pantry, nullptr);
    // Page 5 lies four page widths to the left: -768 * 4 = -3072.
    EXPECT_EQ(pantry->getPageStrip()->getPosition(), engine::Vec2(-3072.0f, 0.0f));
}

TEST(KitchenStall, TheCloseButtonAndTheBackKeyReturnToTheKitchenWithItsNewPlates)
{
    for (bool backKey : {false, true})
    {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        Harness harness;
        Kitchen_stall_view* stall = openStall(harness);
        ASSERT_NE(stall, nullptr);
        harness.seconds(0.8);
        harness.backKey();
        harness.frames(2);
        EXPECT_EQ(harness.sceneClass(), "Kitchen_stall_view");
        // Brings the total to 1.1 s, so the same back key that was ignored at 0.8 s now leaves the
        // stall.
        harness.seconds(0.3);
        // Written while the stall is still open: the kitchen lays its plates from the stored
        // counts on entry, so this single food must appear as its only plate.
        harness.setInt("Food_2_Item_4", 3); // taken in the pantry meanwhile
        // From here on, only calls made by leaving the stall and entering the kitchen are counted.
        harness.clearRecords();
        if (backKey)
            harness.backKey();
        else
            kitchentest::tapNode(harness, stall->getCloseButton());
        harness.frames(2);
        EXPECT_EQ(harness.sceneClass(), "KitchenView");
        EXPECT_EQ(countOf(harness.hostMethods(), "startListening"), backKey ? 1 : 2)
            << "the close button and the kitchen's entry each start the listening";
        auto* room = harness.findFirst<game::KitchenView>();
        ASSERT_NE(room, nullptr);
        ASSERT_EQ(room->getPlateCount(), 1);
        EXPECT_EQ(room->getPlate(0).key, "Food_2_Item_4");
    }
}
