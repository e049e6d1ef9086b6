/*
 * Plays two grid mini games from launch to popup by running text scripts of taps, waits,
 * screenshots and state dumps. A test builds its script from chooserPageTwoThen plus a loop of
 * taps, runs it in a temporary folder and checks the exit status before anything else. It then
 * reads two records: the trace, for scene pushes, sounds and saved settings in order, and the
 * dumped JSON, for the node tree and globals at the end. A last test runs one script twice and
 * compares both records.
 */
#include "HeadlessRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using nlohmann::json;
using testsupport::findNode;
using testsupport::ofKind;

namespace {

/// Title → home room → chooser → its second page → the button at (x, y) → Done on the help layer.
std::string chooserPageTwoThen(const std::string& button)
{
    // The button is passed as one command without a line break, because the break is joined on
    // after it. The waits separate the page turn, the opening of the game and the closing of its
    // help layer.
    return testsupport::kLaunchToChooser +
           std::string("tap 718 262\n" // the next arrow
                       "wait 0.6\n") +
           button +
           "\nwait 1\n"
           "tap 630 726\n" // Done
           "wait 0.8\n";
}

// Counts the sounds whose file name matches exactly; an event without a file reads as empty and so
// matches no real name.
int countAudio(const testsupport::HeadlessRun& run, const std::string& file)
{
    int count = 0;
    for (const json& sound : ofKind(run.trace, "audio"))
        count += sound.value("file", "") == file ? 1 : 0;
    return count;
}

// Counts how often a key was written, whatever the value, so a result of 1 shows that a score was
// saved once and not repeatedly.
int writesOf(const testsupport::HeadlessRun& run, const std::string& key)
{
    int count = 0;
    for (const json& write : ofKind(run.trace, "setting"))
        count += write.value("key", "") == key ? 1 : 0;
    return count;
}

// Keeps the pushes in order and skips other scene changes, so comparing the whole list also
// catches an extra push.
std::vector<std::string> pushes(const testsupport::HeadlessRun& run)
{
    std::vector<std::string> scenes;
    for (const json& change : ofKind(run.trace, "scene"))
        if (change.value("op", "") == "push")
            scenes.push_back(change.value("scene", ""));
    return scenes;
}

/// The state the script dumped, with the play's popup.
json endedState(const testsupport::TempFolder& folder)
{
    // With exceptions turned off, malformed text yields a discarded value instead of throwing; the
    // callers' is_object check then stops the test.
    return json::parse(testsupport::readWholeFile(folder.file("ended.json")), nullptr, false);
}

} // namespace

// Button 6; the kitty walks a loop of king moves round the grid's left two columns until the countdown ends.
TEST(GridGameScript, TheTreatGridPlayedToItsPopupFromTheChooser)
{
    testsupport::TempFolder folder;
    // Screen points of the stands' hit areas: cells 1, 4, 7, 10, 9, 6, 3, 0.
    const char* loop[] = {"384 698", "384 570", "384 442", "384 314", "184 314", "184 442", "184 570", "184 698"};
    std::string script = chooserPageTwoThen("tap 215 414"); // button 6
    // Forty taps make five rounds of the eight cells. Neighbouring cells differ by 3 along a
    // column or by 1 across, and cell 0 leads back to cell 1, so the wrap at tap 8 is a legal move
    // too.
    for (int tap = 0; tap < 40; ++tap)
    {
        script += std::string("tap ") + loop[tap % 8] + "\nwait 0.6\n";
        if (tap == 12)
            script += "shot treats.png\n";
    }
    script += "wait 2\ndump ended.json\n";
    const testsupport::HeadlessRun run = testsupport::runHeadlessScript(folder, script);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(pushes(run), std::vector<std::string>({"Mini_game_Level_Screen", "L8_TreatKitty"}));
    const json ended = endedState(folder);
    ASSERT_TRUE(ended.is_object());
    EXPECT_FALSE(findNode(ended["tree"], [](const json& n) {
                     return n.value("class", "") == "Mini_game_complated_screen";
                 }).is_null());
    // The default of -1 makes a missing global fail the next check instead of passing as a score.
    const int score = ended["globals"].value("Current_Level_Score", -1);
    EXPECT_GT(score, 0);
    EXPECT_EQ(score % 2, 0) << "two points a treat";
    // The bound sits below the 40 taps sent, so the test doesn't depend on which tap the countdown
    // ends at.
    EXPECT_GE(countAudio(run, "wood tap.mp3"), 25);
    EXPECT_EQ(countAudio(run, "wrong put.mp3"), 0) << "every tap of the loop is a king move";
    EXPECT_EQ(writesOf(run, "L8_Earn_Score"), 1);
    EXPECT_TRUE(std::filesystem::exists(folder.file("treats.png")));
}

// Button 7; the kitty leaps right and left in turn, falling now and then, until the countdown ends.
TEST(GridGameScript, TheLeapingTowerPlayedToItsPopupFromTheChooser)
{
    testsupport::TempFolder folder;
    std::string script = chooserPageTwoThen("tap 555 702"); // button 7
    // The presses alternate blindly, without reading the course, which is why falls are expected
    // and the later checks use lower bounds, not exact values.
    for (int press = 0; press < 80; ++press)
    {
        script += press % 2 == 0 ? "tap 658 180\n" : "tap 110 180\n";
        script += "wait 0.3\n";
        if (press == 20)
            script += "shot leaps.png\n";
    }
    script += "wait 12\ndump ended.json\n";
    const testsupport::HeadlessRun run = testsupport::runHeadlessScript(folder, script);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(pushes(run), std::vector<std::string>({"Mini_game_Level_Screen", "L9_LeapKitty"}));
    const json ended = endedState(folder);
    ASSERT_TRUE(ended.is_object());
    EXPECT_FALSE(findNode(ended["tree"], [](const json& n) {
                     return n.value("class", "") == "Mini_game_complated_screen";
                 }).is_null());
    EXPECT_GT(ended["globals"].value("Current_Level_Score", -1), 10);
    EXPECT_GE(countAudio(run, "tap buttton.mp3"), 20);
    EXPECT_EQ(writesOf(run, "L9_Earn_Score"), 1);
    EXPECT_TRUE(std::filesystem::exists(folder.file("leaps.png")));
}

// The same seed and script: the same course, clouds, patterns and idle draws, so the same trace.
TEST(GridGameScript, TheSameSeedAndScriptGiveTheSamePlay)
{
    std::string script = chooserPageTwoThen("tap 555 702");
    // Presses 0, 3, 6 and 9 go left with a longer wait and the other six go right, an uneven
    // rhythm unlike the strict alternation above.
    for (int press = 0; press < 10; ++press)
        script += press % 3 == 0 ? "tap 110 180\nwait 0.9\n" : "tap 658 180\nwait 0.3\n";
    script += "dump state.json\n";
    // Each run gets its own folder, since both write state.json and the two dumps must exist side
    // by side.
    testsupport::TempFolder first;
    testsupport::TempFolder second;
    const testsupport::HeadlessRun a = testsupport::runHeadlessScript(first, script);
    const testsupport::HeadlessRun b = testsupport::runHeadlessScript(second, script);
    ASSERT_EQ(a.status, 0) << a.errors;
    ASSERT_EQ(b.status, 0) << b.errors;
    // The traces must match event for event; the trees are compared as well because they hold the
    // final state of the nodes.
    EXPECT_EQ(a.trace, b.trace);
    const json stateA = json::parse(testsupport::readWholeFile(first.file("state.json")), nullptr, false);
    const json stateB = json::parse(testsupport::readWholeFile(second.file("state.json")), nullptr, false);
    ASSERT_TRUE(stateA.is_object());
    EXPECT_EQ(stateA["tree"], stateB["tree"]);
}
