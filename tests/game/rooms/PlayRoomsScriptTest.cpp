#include "HeadlessRun.h"
#include "TempFolder.h"
#include "render/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using nlohmann::json;
using testsupport::findNode;
using testsupport::ofKind;

namespace {

// Screen points of the squeezed rooms (layer y → 512 + (y − 512) × 0.8).
const char* const kScript = "set CareViewFirstTime bool true\n"
                            "wait 4.1\n"
                            "tap 384 422\n" // the pet on the title
                            "wait 6\n"
                            "tap 276 150\n" // the room bar's dress-up button
                            "wait 1.5\n"
                            "tap 70 702\n" // dress
                            "wait 0.4\n"
                            "tap 700 582\n" // cap
                            "wait 0.5\n"
                            "shot dressup.png\n"
                            "dump dressup.json\n"
                            "wait 2.5\n"
                            "tap 491 150\n" // the room bar's friends button
                            "wait 1.5\n"
                            "tap 70 382\n" // the friend button
                            "wait 0.4\n"
                            "tap 70 742\n" // the pad
                            "wait 0.5\n"
                            "shot friends.png\n"
                            "wait 3\n"
                            "dump friends.json\n"
                            "tap 169 150\n" // the room bar's home button
                            "wait 1.5\n"
                            "tap 700 742\n" // the drum
                            "wait 2.2\n"
                            "tap 320 152\n" // deck 2
                            "wait 0.5\n"
                            "shot dj1.png\n"
                            "wait 0.35\n"
                            "shot dj2.png\n"
                            "tap 727 988\n" // close
                            "wait 0.5\n"
                            "dump home.json\n";

json readJson(const testsupport::TempFolder& folder, const std::string& name)
{
    return json::parse(testsupport::readWholeFile(folder.file(name)), nullptr, false);
}

/// The pet: the skeleton that has the outfit slots.
json petOf(const json& dump)
{
    return findNode(dump["tree"], [](const json& node) {
        return node.contains("hidden") && node.value("class", "") == "SkeletonAnimation" &&
               std::find(node["hidden"].begin(), node["hidden"].end(), "Cap_1") != node["hidden"].end();
    });
}

bool hides(const json& skeleton, const std::string& slot)
{
    const json& hidden = skeleton["hidden"];
    return std::find(hidden.begin(), hidden.end(), slot) != hidden.end();
}

} // namespace

// Through `tovili --headless`: the dress-up room, the friends room and the DJ room, each from where the
// game opens it.
TEST(PlayRoomsScript, TheThreePlayRoomsThroughTheDriver)
{
    testsupport::TempFolder folder;
    const testsupport::HeadlessRun run = testsupport::runHeadlessScript(folder, kScript);
    ASSERT_EQ(run.status, 0) << run.errors;

    std::vector<std::string> scenes;
    for (const json& change : ofKind(run.trace, "scene"))
        scenes.push_back(change.value("op", "") + " " + change.value("scene", ""));
    EXPECT_EQ(scenes, std::vector<std::string>({"run MainScreen", "replace LoadingScreen", "replace CareView",
                                                "replace DressupView", "replace Heart_view", "replace CareView",
                                                "push DJView", "pop CareView"}));

    // Each choice is written and flushed at once.
    const std::vector<json>& trace = run.trace;
    for (const char* key : {"DressupDress", "DressupCap"})
    {
        auto write = std::find_if(trace.begin(), trace.end(), [key](const json& line) {
            return line.value("kind", "") == "setting" && line.value("key", "") == key && line.value("value", 0) != 0 &&
                   line.value("f", 0) > 0;
        });
        ASSERT_NE(write, trace.end()) << key;
        EXPECT_EQ((*write)["value"], 1 + (std::string(key) == "DressupDress" ? 1 : 0));
        ASSERT_NE(write + 1, trace.end());
        EXPECT_EQ((write + 1)->value("kind", ""), "flush") << key;
    }

    const json dressup = readJson(folder, "dressup.json");
    ASSERT_TRUE(dressup.is_object());
    EXPECT_EQ(dressup["globals"]["isDressupView"], true);
    const json dressed = findNode(dressup["tree"], [](const json& node) {
        return node.contains("hidden") && node.value("class", "") == "SkeletonAnimation";
    });
    ASSERT_TRUE(dressed.is_object());
    EXPECT_FALSE(hides(dressed, "Body_2"));
    EXPECT_FALSE(hides(dressed, "Cap_1"));
    EXPECT_TRUE(hides(dressed, "Body"));

    // Two first taps in the friends room: the toilet meter, 60 at the first launch, gains 30.
    const json friends = readJson(folder, "friends.json");
    ASSERT_TRUE(friends.is_object());
    EXPECT_EQ(friends["globals"]["check_hart_view"], 1);
    EXPECT_GE(friends["settings"]["View115"].get<double>(), 89.0);
    EXPECT_LE(friends["settings"]["View115"].get<double>(), 90.0);

    const json home = readJson(folder, "home.json");
    ASSERT_TRUE(home.is_object());
    EXPECT_EQ(home["stack"], json::array({"CareView"}));
    EXPECT_EQ(home["globals"]["check_dj_view"], 0);
    EXPECT_EQ(home["globals"]["isDjView"], false);
    EXPECT_EQ(home["globals"]["isSwipeDisable"], true);
    const json pet = petOf(home);
    ASSERT_TRUE(pet.is_object());
    EXPECT_FALSE(hides(pet, "Body_2")) << "the home room's pet wears the dress";

    // The ceiling light's colour turns between two shots.
    engine::Image* first = engine::Image::create();
    engine::Image* second = engine::Image::create();
    ASSERT_TRUE(first->initWithImageFile(folder.file("dj1.png")));
    ASSERT_TRUE(second->initWithImageFile(folder.file("dj2.png")));
    // Inside the light's rim, left of its label; the light hangs at (384, 1072.6) of the squeezed layer.
    const engine::Color4B before = first->getPixel(330, 1024 - 930);
    const engine::Color4B after = second->getPixel(330, 1024 - 930);
    const int change = std::abs(before.r - after.r) + std::abs(before.g - after.g) + std::abs(before.b - after.b);
    EXPECT_GT(change, 60) << "the light looks the same at both times";
}
