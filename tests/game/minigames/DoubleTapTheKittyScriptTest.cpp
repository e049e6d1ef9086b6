#include "HeadlessRun.h"
#include "TapPatternFixtures.h"
#include "TempFolder.h"
#include "minigames/tap/Double_tap_the_kitty.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;
using testsupport::ofKind;

namespace {

/// Screen points of pattern 0's kitties, as any play lays them out (only their colours are drawn).
std::vector<engine::Vec2> patternZeroOnScreen()
{
    testsupport::Harness harness;
    harness.frames(1);
    engine::Director::getInstance().pushScene(game::Double_tap_the_kitty::createScene());
    harness.frames(1);
    std::vector<engine::Vec2> points;
    if (auto* game = harness.findFirst<game::Double_tap_the_kitty>())
        for (int tag = 10000; tag < 10004; ++tag)
            points.push_back(tappatterntest::kittyOnScreen(game->getChildByTag(tag)));
    return points;
}

std::string gesture(engine::Vec2 a, engine::Vec2 b)
{
    std::ostringstream out;
    out << "down " << a.x << ' ' << a.y << " 0\n"
        << "down " << b.x << ' ' << b.y << " 1\n"
        << "move " << a.x + 2 << ' ' << a.y << " 0\n"
        << "up " << a.x + 2 << ' ' << a.y << " 0\n"
        << "up " << b.x << ' ' << b.y << " 1\n";
    return out.str();
}

} // namespace

// The two-finger game from the room bar's chooser through `tovili --headless`: fingers 0 and 1 go down on
// pattern 0's kitties two by two (all three ways of pairing them, so whatever the colours one way clears
// it), then the pause layer's "Choose level" leaves; multi-touch is on meanwhile and off after.
TEST(DoubleTapTheKittyScript, TwoFingersThroughTheDriver)
{
    const std::vector<engine::Vec2> k = patternZeroOnScreen();
    ASSERT_EQ(k.size(), 4u);
    std::string script = testsupport::kLaunchToChooser;
    script += "tap 718 262\n" // the next arrow
              "wait 0.8\n"
              "tap 215 702.4\n" // button 5
              "wait 1.2\n"
              "tap 630 726.4\n" // Done
              "wait 0.6\n";
    script += gesture(k[0], k[1]) + gesture(k[2], k[3]);
    script += gesture(k[0], k[2]) + gesture(k[1], k[3]);
    script += gesture(k[0], k[3]) + gesture(k[1], k[2]);
    script += "wait 0.5\n"
              "dump play.json\n"
              "key back\n"
              "wait 0.6\n"
              "tap 369 400\n" // Choose level
              "wait 0.5\n"
              "dump chooser.json\n";
    testsupport::TempFolder folder;
    const testsupport::HeadlessRun run = testsupport::runHeadlessScript(folder, script);
    ASSERT_EQ(run.status, 0) << run.errors;

    std::vector<std::string> multiTouch;
    for (const json& call : ofKind(run.trace, "host"))
    {
        const std::string method = call.value("method", "");
        if (method == "multitouchon" || method == "multitouchoff")
            multiTouch.push_back(method);
    }
    ASSERT_FALSE(multiTouch.empty());
    EXPECT_EQ(multiTouch.back(), "multitouchoff");
    EXPECT_NE(std::find(multiTouch.begin(), multiTouch.end(), "multitouchon"), multiTouch.end());

    int secondFinger = 0;
    for (const json& touch : ofKind(run.trace, "touch"))
        secondFinger += touch.value("id", 0) == 1 && touch.value("phase", "") == "down" ? 1 : 0;
    EXPECT_EQ(secondFinger, 6) << "every second finger was delivered";

    const json play = json::parse(testsupport::readWholeFile(folder.file("play.json")), nullptr, false);
    ASSERT_TRUE(play.is_object());
    EXPECT_EQ(play["stack"].back(), "Double_tap_the_kitty");
    EXPECT_EQ(play["globals"].value("Current_Level_Score", -1), 4) << "pattern 0 cleared";
    const json chooser = json::parse(testsupport::readWholeFile(folder.file("chooser.json")), nullptr, false);
    ASSERT_TRUE(chooser.is_object());
    EXPECT_EQ(chooser["stack"], json::array({"CareView", "Mini_game_Level_Screen"}));
}
