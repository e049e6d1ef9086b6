/*
 * Opens the pantry scene in a simulated game, taps its arrows, items and close button, and checks
 * the page strip, the title and the stored counts. The starting page travels through the global
 * check_layer_pos: openPantry writes it before the scene is created, and a page turn changes it
 * for expectPage to read. The waits are chosen against the input locks, either to land inside one
 * or to get past it.
 */
#include "KitchenFixtures.h"

#include "rooms/Kitchen_View_Food.h"

#include <gtest/gtest.h>

using game::Kitchen_View_Food;
using kitchentest::countOf;
using testsupport::Harness;

namespace {

// The category is passed on unchecked, so a test can also ask for a page outside 1 to 7.
Kitchen_View_Food* openPantry(Harness& harness, int category)
{
    harness.frames(1);
    // Written before createScene because the opening page follows this value; set later, the
    // pantry could open on a page left over from earlier.
    check_layer_pos = category;
    engine::Director::getInstance().replaceScene(Kitchen_View_Food::createScene());
    harness.frames(1);
    return harness.findFirst<Kitchen_View_Food>();
}

struct Page
{
    float stripX;
    std::string title;
    int layerPos;
};

Page pageOf(const Kitchen_View_Food* pantry)
{
    return {pantry->getPageStrip()->getPositionX(), pantry->getTitleLabel()->getString(), check_layer_pos};
}

// Checks the four values that must agree on the current page. Pages lie 768 apart and the strip
// moves left, so category 3 means a strip at -1536, check_layer_pos 3 and the zero-based
// check_kitchen_inner_view 2.
void expectPage(const Kitchen_View_Food* pantry, int category, const std::string& title)
{
    EXPECT_FLOAT_EQ(pantry->getPageStrip()->getPositionX(), -768.0f * static_cast<float>(category - 1));
    EXPECT_EQ(pantry->getTitleLabel()->getString(), title);
    EXPECT_EQ(check_layer_pos, category);
    EXPECT_EQ(check_kitchen_inner_view, category - 1);
}

} // namespace

TEST(KitchenPantry, OpensOnThePageTheStallChose)
{
    struct Case
    {
        int layerPos;
        float stripX;
        const char* title;
    };
    // Values outside 1 to 7, here 0 and 9, open with the strip at 0 and the title "Juice", which
    // differs from the "Juices" of page 1.
    for (const Case& c : {Case{4, -2304.0f, "Breakfast"}, Case{1, 0.0f, "Juices"}, Case{7, -4608.0f, "Special"},
                          Case{0, 0.0f, "Juice"}, Case{9, 0.0f, "Juice"}})
    {
        SCOPED_TRACE(c.layerPos);
        Harness harness;
        Kitchen_View_Food* pantry = openPantry(harness, c.layerPos);
        ASSERT_NE(pantry, nullptr);
        EXPECT_EQ(pantry->getPageStrip()->getPosition(), engine::Vec2(c.stripX, 0.0f));
        EXPECT_EQ(pantry->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(pantry->getRightWrapCopy()->getPosition(), engine::Vec2(768.0f, 0.0f));
        EXPECT_EQ(pantry->getLeftWrapCopy()->getPosition(), engine::Vec2(-768.0f, 0.0f));
        // Item positions count from the start of the strip, not from the open page: 892 is 768 +
        // 124 on page 2, and 5122 is 6 * 768 + 514 on page 7.
        EXPECT_EQ(pantry->getItem(2, 1)->getPosition(), engine::Vec2(892.0f, 925.0f));
        EXPECT_EQ(pantry->getItem(7, 8)->getPosition(), engine::Vec2(5122.0f, 485.0f));
    }
}

// Each wait outlasts the lock of the arrow just pressed, 0.3 s for next and 0.55 s for previous,
// so the following tap is not lost.
TEST(KitchenPantry, TheArrowsPageThroughAndWrapAtBothEnds)
{
    Harness harness;
    Kitchen_View_Food* pantry = openPantry(harness, 7);
    ASSERT_NE(pantry, nullptr);
    harness.seconds(1.0);

    kitchentest::tapNode(harness, pantry->getNextArrow());
    harness.seconds(0.35);
    // Past page 7 the strip must come to rest at 0, not one page further on at -5376.
    expectPage(pantry, 1, "Juices");
    EXPECT_EQ(pantry->getRightWrapCopy()->getPosition(), engine::Vec2(768.0f, 0.0f));

    kitchentest::tapNode(harness, pantry->getPrevArrow());
    harness.seconds(0.6);
    expectPage(pantry, 7, "Special");
    EXPECT_EQ(pantry->getLeftWrapCopy()->getPosition(), engine::Vec2(-768.0f, 0.0f));

    kitchentest::tapNode(harness, pantry->getPrevArrow());
    harness.seconds(0.6);
    expectPage(pantry, 6, "Fat Foods");
    kitchentest::tapNode(harness, pantry->getNextArrow());
    harness.seconds(0.35);
    expectPage(pantry, 7, "Special");
}

// Seven pages make a full circle, so both directions end on page 3 after crossing the seam between
// 7 and 1. The list of titles also catches a skipped or repeated page on the way.
TEST(KitchenPantry, SevenTurnsEitherWayComeBackToTheFirstPage)
{
    for (bool forward : {true, false})
    {
        SCOPED_TRACE(forward ? "next" : "previous");
        Harness harness;
        Kitchen_View_Food* pantry = openPantry(harness, 3);
        ASSERT_NE(pantry, nullptr);
        harness.seconds(1.0);
        std::vector<std::string> titles;
        for (int turn = 0; turn < 7; ++turn)
        {
            kitchentest::tapNode(harness, forward ? pantry->getNextArrow() : pantry->getPrevArrow());
            harness.seconds(0.6);
            titles.push_back(pageOf(pantry).title);
        }
        expectPage(pantry, 3, "Vegetables");
        const std::vector<std::string> expected =
            forward ? std::vector<std::string>{"Breakfast", "Fast Foods", "Fat Foods", "Special",
                                               "Juices",    "Fruits",     "Vegetables"}
                    : std::vector<std::string>{"Fruits",     "Juices",    "Special",   "Fat Foods",
                                               "Fast Foods", "Breakfast", "Vegetables"};
        EXPECT_EQ(titles, expected);
    }
}

TEST(KitchenPantry, ArrowsLockInputForTheirTimes)
{
    struct Case
    {
        bool next;
        double lock;
    };
    for (const Case& c : {Case{true, 0.3}, Case{false, 0.55}})
    {
        SCOPED_TRACE(c.next ? "next" : "previous");
        Harness harness;
        Kitchen_View_Food* pantry = openPantry(harness, 3);
        ASSERT_NE(pantry, nullptr);
        harness.seconds(1.0);
        engine::Node* arrow = c.next ? pantry->getNextArrow() : pantry->getPrevArrow();
        kitchentest::tapNode(harness, arrow);
        // Looks 0.1 s before the lock ends, at 0.2 s for next and 0.45 s for previous; the 0.2 s
        // wait further down then ends 0.1 s after it.
        harness.seconds(c.lock - 0.1);
        EXPECT_FALSE(kitchentest::inputOn());
        kitchentest::tapNode(harness, arrow);
        harness.backKey();
        harness.seconds(0.2);
        EXPECT_TRUE(kitchentest::inputOn());
        EXPECT_EQ(harness.sceneClass(), "Kitchen_View_Food") << "the back key fell into the lock too";
        EXPECT_EQ(check_layer_pos, c.next ? 4 : 2) << "one page only";
    }
}

TEST(KitchenPantry, AnItemTapStoresOneUnitAndFliesACopyIntoTheBasket)
{
    Harness harness;
    Kitchen_View_Food* pantry = openPantry(harness, 2);
    ASSERT_NE(pantry, nullptr);
    harness.seconds(1.0);
    harness.clearRecords();
    const std::size_t before = pantry->getChildren().size();
    kitchentest::tapNode(harness, pantry->getItem(2, 3));
    // Checked before any wait: the unit is stored at the tap, not when the copy lands.
    EXPECT_EQ(harness.getInt("Food_2_Item_3"), 1);
    EXPECT_EQ(countOf(harness.playedEffects(), "Food Drop in Basket.mp3"), 1);
    ASSERT_EQ(pantry->getChildren().size(), before + 1);
    engine::Node* copy = nullptr;
    for (engine::Node* child : pantry->getChildren())
        if (child->getLocalZOrder() == 6)
            copy = child;
    ASSERT_NE(copy, nullptr) << "the copy flies between the basket's back (5) and front (10)";
    EXPECT_TRUE(kitchentest::shows(copy, "KItchen_view_2_3ws.png"));
    EXPECT_FALSE(kitchentest::inputOn());

    // A tap on the right half bends the path to the left: the copy first rises and moves left of its start.
    harness.frames(10);
    EXPECT_LT(copy->getPositionX(), 644.0f);
    harness.seconds(0.75);
    EXPECT_EQ(copy->getPosition(), engine::Vec2(255.0f, 110.0f));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 0.5f);
    EXPECT_TRUE(kitchentest::inputOn());

    harness.relaunch();
    EXPECT_EQ(harness.getInt("Food_2_Item_3"), 1) << "the unit reached storage";
}

TEST(KitchenPantry, TapsCountUpAndTheCopiesPileUpInRows)
{
    Harness harness;
    harness.setInt("Food_1_Item_7", 10);
    Kitchen_View_Food* pantry = openPantry(harness, 1);
    ASSERT_NE(pantry, nullptr);
    harness.seconds(1.0);
    std::vector<engine::Vec2> landings;
    for (int tap = 0; tap < 9; ++tap)
    {
        // Read before the tap, while it still names the place where this round's copy will land.
        landings.push_back(pantry->getBasketPoint());
        kitchentest::tapNode(harness, pantry->getItem(1, 7));
        harness.seconds(0.3);
        kitchentest::tapNode(harness, pantry->getItem(1, 7)); // inside the 0.75 s guard: lost
        // The two waits add up to 0.8 s, just past the guard, so one tap counts in each round: 10
        // stored plus 9 makes 19.
        harness.seconds(0.5);
    }
    EXPECT_EQ(harness.getInt("Food_1_Item_7"), 19) << "nothing caps a count";
    // Seven copies fill a row in steps of 43, from x 255 to 513; the eighth starts again at 255,
    // 50 higher.
    const std::vector<engine::Vec2> expected = {{255.0f, 110.0f}, {298.0f, 110.0f}, {341.0f, 110.0f},
                                                {384.0f, 110.0f}, {427.0f, 110.0f}, {470.0f, 110.0f},
                                                {513.0f, 110.0f}, {255.0f, 160.0f}, {298.0f, 160.0f}};
    EXPECT_EQ(landings, expected);
}

TEST(KitchenPantry, TheCloseButtonAndTheBackKeyReturnToTheStall)
{
    for (bool backKey : {false, true})
    {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        Harness harness;
        Kitchen_View_Food* pantry = openPantry(harness, 5);
        ASSERT_NE(pantry, nullptr);
        harness.seconds(0.5);
        EXPECT_EQ(countOf(harness.playedEffects(), "Tool Entry.mp3"), 1);
        harness.backKey();
        harness.frames(2);
        EXPECT_EQ(harness.sceneClass(), "Kitchen_View_Food") << "no back key in the first second";
        harness.seconds(0.6);
        // Drops the earlier records, so the one interstitial counted below belongs to the return
        // to the stall.
        harness.clearRecords();
        if (backKey)
            harness.backKey();
        else
            kitchentest::tapNode(harness, pantry->getCloseButton());
        harness.frames(2);
        EXPECT_EQ(harness.sceneClass(), "Kitchen_stall_view");
        EXPECT_EQ(countOf(harness.hostMethods(), "showInterstitialAd"), 1) << "the stall asks again on its entry";
        EXPECT_EQ(check_layer_pos, 5);
    }
}
