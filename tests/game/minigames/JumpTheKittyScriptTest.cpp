/*
 * Plays one script of Jump_the_kitty twice through the headless driver, each time in its own
 * folder, and expects the two traces to be equal. It then reads the first run's trace, picture and
 * final dump to see that the hops were accepted, scored and saved.
 */
#include "HeadlessRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

using nlohmann::json;
using testsupport::ofKind;

namespace {

// Opened over the title, Done, a long hop onto the first batch, then hops of both kinds, played to the end.
std::string jumpScript()
{
    std::string script = "wait 1\n"
                         "open Jump_the_kitty\n"
                         "wait 1.2\n"
                         "tap 630 726\n" // Done
                         "wait 0.8\n"
                         "tap 643 114\n" // long: the first batch lies 400 ahead
                         "wait 0.6\n";
    // Hops 2 and 5 are long, the others short. The 2.8 s wait outlasts the recovery from a fall,
    // so the next tap is accepted whether or not the hop landed.
    for (int hop = 0; hop < 6; ++hop)
        script += std::string(hop % 3 == 2 ? "tap 643 114\n" : "tap 130 114\n") + "wait 2.8\n";
    script += "shot jump.png\n"
              "wait 10\n"
              "dump ended.json\n";
    return script;
}

// Counts the times one sound file was played. A record without the fields falls back to empty text
// and is not counted.
int countFile(const std::vector<json>& trace, const std::string& file)
{
    int count = 0;
    for (const json& sound : ofKind(trace, "audio"))
        count += sound.value("op", "") == "playEffect" && sound.value("file", "") == file ? 1 : 0;
    return count;
}

} // namespace

TEST(JumpTheKittyScript, HopsThroughTheDriverScoreAndTheSameSeedGivesTheSameTrace)
{
    testsupport::TempFolder first;
    testsupport::TempFolder second;
    const testsupport::HeadlessRun a = testsupport::runHeadlessScript(first, jumpScript());
    const testsupport::HeadlessRun b = testsupport::runHeadlessScript(second, jumpScript());
    ASSERT_EQ(a.status, 0) << a.errors;
    ASSERT_EQ(b.status, 0) << b.errors;
    EXPECT_EQ(a.trace, b.trace);

    const auto scenes = ofKind(a.trace, "scene");
    ASSERT_GE(scenes.size(), 2u);
    // Entry 0 is the scene the run starts with, so the game is entry 1.
    EXPECT_EQ(scenes[1].value("scene", ""), "Jump_the_kitty");
    // The one long hop before the loop and the six in it.
    EXPECT_EQ(countFile(a.trace, "kitty jump.mp3"), 7) << "every hop of the script was free to start";
    EXPECT_TRUE(std::filesystem::exists(first.file("jump.png")));

    // Exceptions are off, so a broken dump gives a value that is no object and fails at the next
    // check.
    const json ended = json::parse(testsupport::readWholeFile(first.file("ended.json")), nullptr, false);
    ASSERT_TRUE(ended.is_object());
    EXPECT_EQ(ended["globals"].value("check_which_minigame", -1), 2);
    // A missing entry reads as -1, which the check for at least 2 then rejects.
    const int score = ended["globals"].value("Current_Level_Score", -1);
    EXPECT_GE(score, 2) << "the first long hop lands";
    EXPECT_EQ(ended["settings"].value("L2_Earn_Score", -1), score);
}
