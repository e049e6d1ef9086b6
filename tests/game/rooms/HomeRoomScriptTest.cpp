/*
 * Plays one scripted visit from the title to the home room, on to the kitchen and back, then
 * checks the trace for the order of scenes and the listening call, and the dumped settings for the
 * closed hint and the fallen hunger.
 */
#include "HeadlessRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using nlohmann::json;
using testsupport::ofKind;

// The road into the home room and through its room bar, driven by a `tovili --headless` script.
TEST(HomeRoomScript, TheFirstVisitHintAndTheRoomBarThroughTheDriver)
{
    // The folder has to outlive the run, because home.json is read back from it at the end.
    testsupport::TempFolder folder;
    const testsupport::HeadlessRun run = testsupport::runHeadlessScript(folder,
                                                                        "wait 4.1\n"
                                                                        "tap 384 422\n" // the pet on the title
                                                                        "wait 8.5\n"
                                                                        "tap 730 328\ntap 730 328\ntap 730 328\n"
                                                                        "tap 730 328\ntap 730 328\ntap 730 328\n"
                                                                        "tap 730 328\n" // the hint's pages
                                                                        "wait 22\n"
                                                                        "dump home.json\n"
                                                                        "tap 384 150\n" // the kitchen button
                                                                        "wait 1.5\n"
                                                                        "tap 169 150\n" // the care button
                                                                        "wait 0.5\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> scenes;
    for (const json& change : ofKind(run.trace, "scene"))
        scenes.push_back(change.value("scene", ""));
    EXPECT_EQ(scenes, std::vector<std::string>({"MainScreen", "LoadingScreen", "CareView", "KitchenView", "CareView"}));

    bool listening = false;
    // One matching call anywhere in the trace is enough; later calls of other methods cannot reset
    // the result.
    for (const json& call : ofKind(run.trace, "host"))
        listening |= call.value("method", "") == "startListening";
    EXPECT_TRUE(listening) << "the pet listens once the hint is closed";

    // With exceptions off, a missing or broken dump gives a value that is not an object, and the
    // assertion stops the test before it is indexed.
    const json home = json::parse(testsupport::readWholeFile(folder.file("home.json")), nullptr, false);
    ASSERT_TRUE(home.is_object());
    EXPECT_EQ(home["settings"]["CareViewFirstTime"], true);
    // Hunger loses its first point 25 seconds after the bar is built. The wait of 22 alone is too
    // short, so the part of the earlier 8.5 seconds spent in the room counts too; shortening
    // either can break this.
    EXPECT_LT(home["settings"]["View114"].get<double>(), 60.0) << "hunger fell while the room ran";
}
