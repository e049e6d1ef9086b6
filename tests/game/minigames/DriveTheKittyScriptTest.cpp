/*
 * Plays the driving game from a script through the headless driver, twice, and compares the two
 * traces. The first run is then examined for scene changes, sounds, the screenshot and the state
 * dumped once the popup is up. Trace and dump are JSON, read with defaults so that a missing field
 * fails a check instead of throwing.
 */
#include "HeadlessRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

using nlohmann::json;
using testsupport::ofKind;

namespace {

// Opened over the title, Done, the road started, a lane up and down, then played to the popup and left.
const char* const kDriveScript = "wait 1\n"
                                 "open Drive_the_kitty\n"
                                 "wait 1.2\n"
                                 "tap 630 726\n" // Done
                                 "wait 0.8\n"
                                 "tap 384 600\n" // the first input starts the road
                                 "wait 0.5\n"
                                 "tap 100 182\n" // up
                                 "wait 0.6\n"
                                 "tap 673 182\n" // down
                                 "wait 4\n"
                                 "shot drive.png\n"
                                 "wait 20\n"
                                 "dump ended.json\n"
                                 "key back\n"
                                 "wait 0.5\n";

// Counts started effects only; a record without an op or a file falls back to an empty text and
// does not match.
int countFile(const std::vector<json>& trace, const std::string& file)
{
    int count = 0;
    for (const json& sound : ofKind(trace, "audio"))
        count += sound.value("op", "") == "playEffect" && sound.value("file", "") == file ? 1 : 0;
    return count;
}

// Searches depth first and stops at the first match. A node without children yields an empty
// array, which ends the recursion.
bool hasNode(const json& node, const std::function<bool(const json&)>& predicate)
{
    if (predicate(node))
        return true;
    for (const json& child : node.value("children", json::array()))
        if (hasNode(child, predicate))
            return true;
    return false;
}

} // namespace

TEST(DriveTheKittyScript, PlayedThroughTheDriverToThePopupAndTheSameSeedGivesTheSameTrace)
{
    // Each run has its own folder, so neither overwrites the other's dump or screenshot.
    testsupport::TempFolder first;
    testsupport::TempFolder second;
    const testsupport::HeadlessRun a = testsupport::runHeadlessScript(first, kDriveScript);
    const testsupport::HeadlessRun b = testsupport::runHeadlessScript(second, kDriveScript);
    ASSERT_EQ(a.status, 0) << a.errors;
    ASSERT_EQ(b.status, 0) << b.errors;
    EXPECT_EQ(a.trace, b.trace);

    std::vector<std::string> scenes;
    for (const json& change : ofKind(a.trace, "scene"))
        scenes.push_back(change.value("op", "") + " " + change.value("scene", ""));
    // Guards the index below; entry 0 precedes the push of the game.
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[1], "push Drive_the_kitty");
    EXPECT_EQ(scenes.back(), "pop MainScreen");
    EXPECT_EQ(countFile(a.trace, "tap button.mp3"), 2) << "two lane changes";
    EXPECT_GT(countFile(a.trace, "cone collison.mp3"), 0);
    EXPECT_TRUE(std::filesystem::exists(first.file("drive.png")));

    // With exceptions turned off, broken JSON gives a discarded value, which the object check then
    // refuses.
    const json ended = json::parse(testsupport::readWholeFile(first.file("ended.json")), nullptr, false);
    ASSERT_TRUE(ended.is_object());
    EXPECT_TRUE(hasNode(ended["tree"],
                        [](const json& node) { return node.value("class", "") == "Mini_game_complated_screen"; }));
    // The default of -1 makes a missing score fail the check for more than 0.
    const int score = ended["globals"].value("Current_Level_Score", -1);
    EXPECT_GT(score, 0) << "cones passed the left edge";
    EXPECT_EQ(ended["settings"].value("L7_Earn_Score", -1), score);
}
