/*
 * Runs the headless program once with a fixed script of taps, waits and back keys, then judges
 * that run by what it left: the exit status, the trace of scene and audio events, and two JSON
 * dumps in a temporary folder. The whole script is written before the run starts, so a step that
 * goes wrong shows up in the checks afterwards.
 */
#include "HeadlessRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using nlohmann::json;
using testsupport::findNode;
using testsupport::ofKind;

// The room bar's mini-game button, the chooser's second page, its button 7 into the leaping game and out
// through the back key and the pause layer, and the back key back to the home room, driven by a
// `tovili --headless` script.
TEST(MiniGameScript, TheChooserOverTheHomeRoomThroughTheDriver)
{
    testsupport::TempFolder folder;
    // Each dump records the moment where it stands in the script, so chooser.json has to come
    // after the arrow's wait and before button 7. The first back key in the game is expected to
    // change nothing, which is why three are needed to reach the pause layer.
    const testsupport::HeadlessRun run = testsupport::runHeadlessScript(folder,
                                                                        std::string(testsupport::kLaunchToChooser) +
                                                                            "tap 718 262\n" // the next arrow
                                                                            "wait 0.6\n"
                                                                            "dump chooser.json\n"
                                                                            "tap 555 702\n" // button 7
                                                                            "wait 1\n"
                                                                            "key back\n" // the game's first second
                                                                            "wait 0.6\n"
                                                                            "key back\n" // the help closes
                                                                            "wait 0.6\n"
                                                                            "key back\n" // the pause layer
                                                                            "wait 0.6\n"
                                                                            "tap 369 422\n" // Choose level
                                                                            "wait 0.5\n"
                                                                            "key back\n"
                                                                            "wait 0.5\n"
                                                                            "dump room.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Each change becomes "op scene", and a missing field gives an empty part instead of an
    // exception.
    std::vector<std::string> scenes;
    for (const json& change : ofKind(run.trace, "scene"))
        scenes.push_back(change.value("op", "") + " " + change.value("scene", ""));
    // Comparing the whole list makes an extra, missing or reordered change fail. A pop names the
    // scene it uncovers, not the one that left.
    EXPECT_EQ(scenes, std::vector<std::string>({"run MainScreen", "replace LoadingScreen", "replace CareView",
                                                "push Mini_game_Level_Screen", "push L9_LeapKitty",
                                                "pop Mini_game_Level_Screen", "pop CareView"}));

    // With exceptions off, a missing or broken dump parses to a discarded value, which fails the
    // object check below.
    const json chooser = json::parse(testsupport::readWholeFile(folder.file("chooser.json")), nullptr, false);
    ASSERT_TRUE(chooser.is_object());
    EXPECT_EQ(chooser["stack"], json::array({"CareView", "Mini_game_Level_Screen"}));
    // The shown page is recognised by its x alone; a node without x counts as 0 and cannot match.
    const json pages = findNode(chooser["tree"], [](const json& node) {
        return node.value("class", "") == "Layer" && node.value("x", 0.0) == -768.0;
    });
    EXPECT_FALSE(pages.is_null()) << "the second page is shown";

    int clicks = 0;
    for (const json& sound : ofKind(run.trace, "audio"))
        clicks += sound.value("file", "") == "Other button.mp3" ? 1 : 0;
    // A lower bound, because the script presses other buttons whose clicks are not pinned here.
    EXPECT_GE(clicks, 2) << "button 7 and Choose level click";

    const json room = json::parse(testsupport::readWholeFile(folder.file("room.json")), nullptr, false);
    ASSERT_TRUE(room.is_object());
    EXPECT_EQ(room["stack"], json::array({"CareView"}));
}
