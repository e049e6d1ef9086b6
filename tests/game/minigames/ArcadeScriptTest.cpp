/*
 * Plays two arcade games from launch through the headless driver, with taps and waits written as
 * script text. Both tests share the route to the chooser, run their script in a temporary folder
 * and then judge the run from two sources: the trace of events, filtered by kind, and the JSON
 * dumps read back from the folder. No game object is touched directly, so the tap coordinates and
 * waits must stay in step with the screens they are meant for.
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

namespace {

/// Title → home room → chooser, then the chooser button at (x, y).
std::string chooserThenButton(const std::string& tap)
{
    return testsupport::kLaunchToChooser + tap + "\nwait 1\n";
}

// Flattens the scene events to "op scene" strings in trace order. A missing field becomes empty
// text, so it shows up as a failed comparison and not as an exception.
std::vector<std::string> sceneChanges(const testsupport::HeadlessRun& run)
{
    std::vector<std::string> scenes;
    for (const json& change : ofKind(run.trace, "scene"))
        scenes.push_back(change.value("op", "") + " " + change.value("scene", ""));
    return scenes;
}

} // namespace

// Chooser button 3, Done, then a tap every 0.75 s until the countdown ends; the popup's menu leaves.
TEST(ArcadeScript, BlockStackingPlayedToThePopupThroughTheDriver)
{
    testsupport::TempFolder folder;
    std::string script = chooserThenButton("tap 555 702") + "tap 630 726\nwait 0.8\n"; // button 3, then Done
    for (int drop = 0; drop < 34; ++drop)
        script += "tap 60 600\nwait 0.75\n";
    script += "wait 1\ndump ended.json\ntap 250 322\nwait 0.5\ndump left.json\n";
    const testsupport::HeadlessRun run = testsupport::runHeadlessScript(folder, script);
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto scenes = sceneChanges(run);
    // Guards the index below: entry 4 is the fifth change, the push made by the chooser button.
    ASSERT_GE(scenes.size(), 5u);
    EXPECT_EQ(scenes[4], "push Build_with_kitty");
    EXPECT_EQ(scenes.back(), "pop Mini_game_Level_Screen");

    // With exceptions turned off, an empty or broken dump parses to a discarded value, which
    // is_object then rejects.
    const json ended = json::parse(testsupport::readWholeFile(folder.file("ended.json")), nullptr, false);
    ASSERT_TRUE(ended.is_object());
    const json popup = findNode(
        ended["tree"], [](const json& node) { return node.value("class", "") == "Mini_game_complated_screen"; });
    EXPECT_FALSE(popup.is_null()) << "the play ran to its popup";
    // The default of -1 makes an absent global fail the check that follows.
    const int score = ended["globals"].value("Current_Level_Score", -1);
    EXPECT_GT(score, 0);
    int drops = 0;
    for (const json& sound : ofKind(run.trace, "audio"))
        drops += sound.value("file", "") == "blocks put.mp3" ? 1 : 0;
    EXPECT_GT(drops, 20);
    int stored = 0;
    for (const json& write : ofKind(run.trace, "setting"))
        stored += write.value("key", "") == "L4_Earn_Score" ? 1 : 0;
    EXPECT_EQ(stored, 1) << "the best score of kind 4";
}

// Chooser button 4, Done, taps near the bubble; the same seed and script give the same trace and tree.
TEST(ArcadeScript, BubbleBounceRepeatsUnderTheSameSeedAndScript)
{
    std::string script = chooserThenButton("tap 555 414") + "tap 630 726\nwait 0.8\n"; // button 4, then Done
    // The tap height cycles through 104, 134 and 164, and the twelve steps cover 4.8 s.
    for (int k = 0; k < 12; ++k)
        script += "tap 384 " + std::to_string(104 + (k % 3) * 30) + "\nwait 0.4\n";
    script += "dump state.json\n";
    // Separate folders keep the second run from overwriting the state.json of the first.
    testsupport::TempFolder first;
    testsupport::TempFolder second;
    const testsupport::HeadlessRun a = testsupport::runHeadlessScript(first, script);
    const testsupport::HeadlessRun b = testsupport::runHeadlessScript(second, script);
    ASSERT_EQ(a.status, 0) << a.errors;
    ASSERT_EQ(b.status, 0) << b.errors;
    EXPECT_EQ(sceneChanges(a)[4], "push Bounce_the_kitty");
    EXPECT_EQ(a.trace, b.trace);
    const json stateA = json::parse(testsupport::readWholeFile(first.file("state.json")), nullptr, false);
    const json stateB = json::parse(testsupport::readWholeFile(second.file("state.json")), nullptr, false);
    ASSERT_TRUE(stateA.is_object());
    EXPECT_EQ(stateA["tree"], stateB["tree"]);
    const json bubble =
        findNode(stateA["tree"], [](const json& node) { return node.value("class", "") == "Bounce_the_kitty"; });
    EXPECT_FALSE(bubble.is_null());
}
