#include "HeadlessRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using nlohmann::json;
using testsupport::ofKind;

namespace {

// Parsing is told not to throw: a missing or broken dump gives a discarded value, which is not an
// object, so the callers' is_object check stops the test with a plain failure.
json readDump(const testsupport::TempFolder& folder, const std::string& name)
{
    return json::parse(testsupport::readWholeFile(folder.file(name)), nullptr, false);
}

// Counts only the start of a sound, not other audio operations on the same file. The defaults
// given to value() let events without these fields pass as no match.
int countEffects(const std::vector<json>& trace, const std::string& file)
{
    int count = 0;
    for (const json& event : ofKind(trace, "audio"))
        count += event.value("op", "") == "playEffect" && event.value("file", "") == file ? 1 : 0;
    return count;
}

} // namespace

// The feeding road and the food road behind it, driven by a `tovili --headless` script: the room bar's
// kitchen button, a bite, an empty plate to the stall, a category to the pantry, an item taken, the back key
// to the stall and to the kitchen, which then shows the new food.
TEST(KitchenRoadScript, FeedThenFetchFoodThroughTheDriver)
{
    testsupport::TempFolder folder;
    const testsupport::HeadlessRun run =
        testsupport::runHeadlessScript(folder,
                                       "set CareViewFirstTime bool true\n"
                                       "set Food_1_Item_3 int 2\n"
                                       "set Food_2_Item_2 int 1\n"
                                       "wait 4.1\n"
                                       "tap 384 422\n" // the pet on the title
                                       "wait 5\n"
                                       "tap 384 150\n" // the kitchen button
                                       "wait 2\n"
                                       "shot kitchen.png\n"
                                       "drag 159 382.4 380 462.4 0.5\n" // into the mouth
                                       "wait 1\n"
                                       "dump fed.json\n"
                                       "tap 609 350.4\n" // the empty plate in place 3
                                       "wait 1.5\n"
                                       "tap 200 578.4\n" // the fruits button
                                       "wait 1.5\n"
                                       "tap 384 842.4\n" // fruit 2
                                       "wait 1\n"
                                       "dump pantry.json\n"
                                       "key back\n"
                                       "wait 1.5\n"
                                       "key back\n"
                                       "wait 1.5\n"
                                       "dump back.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> scenes;
    for (const json& change : ofKind(run.trace, "scene"))
        scenes.push_back(change.value("scene", ""));
    EXPECT_EQ(scenes,
              std::vector<std::string>({"MainScreen", "LoadingScreen", "CareView", "KitchenView", "Kitchen_stall_view",
                                        "Kitchen_View_Food", "Kitchen_stall_view", "KitchenView"}));

    const json fed = readDump(folder, "fed.json");
    ASSERT_TRUE(fed.is_object());
    EXPECT_EQ(fed["settings"]["Food_1_Item_3"], 1);
    EXPECT_EQ(fed["globals"]["LastView"], 3);
    EXPECT_EQ(fed["globals"]["isKitchenView"], true);
    // 60 on the first launch, then the bite; the meter falls only every 25 s.
    EXPECT_GE(fed["settings"]["View114"].get<double>(), 69.0);
    EXPECT_EQ(fed["settings"]["View114"], fed["settings"]["LastPercentage114"]);
    EXPECT_EQ(countEffects(run.trace, "Eat.mp3"), 2);

    const json pantry = readDump(folder, "pantry.json");
    ASSERT_TRUE(pantry.is_object());
    EXPECT_EQ(pantry["settings"]["Food_2_Item_2"], 2);
    EXPECT_EQ(pantry["globals"]["check_layer_pos"], 2);
    EXPECT_EQ(countEffects(run.trace, "Food Drop in Basket.mp3"), 1);

    int interstitials = 0;
    for (const json& call : ofKind(run.trace, "host"))
        interstitials += call.value("method", "") == "showInterstitialAd" ? 1 : 0;
    EXPECT_EQ(interstitials, 2) << "one for each entry into the stall";

    const json back = readDump(folder, "back.json");
    ASSERT_TRUE(back.is_object());
    EXPECT_EQ(back["scene"], "KitchenView");
    EXPECT_EQ(back["settings"]["Food_1_Item_3"], 1);
    EXPECT_FALSE(testsupport::readWholeFile(folder.file("kitchen.png")).empty());
}
