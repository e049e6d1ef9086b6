#include "HeadlessRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;
using testsupport::ofKind;

namespace {

/// A screen point of a room layer point (the rooms squeeze their layer to 0.8 about the window's middle).
std::string at(float x, float y)
{
    std::ostringstream text;
    text << x << ' ' << 512.0f + (y - 512.0f) * 0.8f;
    return text.str();
}

/// Finger moves over the pet in the tub, row by row, offset from the point the tool must reach.
std::string sweepOverThePet(float fingerDy)
{
    std::string lines;
    for (float y = 330.0f; y <= 730.0f; y += 40.0f)
        for (float x = 470.0f; x <= 600.0f; x += 30.0f)
            lines += "move " + at(x, y + fingerDy) + "\nframes 1\n";
    return lines;
}

std::vector<std::string> effectsPlayed(const std::vector<json>& trace)
{
    std::vector<std::string> files;
    for (const json& event : ofKind(trace, "audio"))
        if (event.value("op", "") == "playEffect")
            files.push_back(event.value("file", ""));
    return files;
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

json readDump(const testsupport::TempFolder& folder, const std::string& name)
{
    return json::parse(testsupport::readWholeFile(folder.file(name)), nullptr, false);
}

} // namespace

// The road from the home room's room bar through the bath and into the dark bedroom, driven by a
// `tovili --headless` script; the screenshots show the foam and the dark room.
TEST(CareRoomsScript, TheBathFoamsAndRinsesAndTheBedroomGoesDarkThroughTheDriver)
{
    testsupport::TempFolder folder;
    const std::string script = "set CareViewFirstTime bool true\n"
                               "wait 4.1\n"
                               "tap 384 422\n" // the pet on the title
                               "wait 5.5\n"    // the title, the loading scene, the room bar's pop-in
                               "tap 599 150\n" // the bath button
                               "wait 2\n"
                               "down " +
                               at(110.0f, 795.0f) +
                               "\nframes 1\n" // the sponge
                               "move " +
                               at(110.0f, 700.0f) + "\nframes 1\n" + sweepOverThePet(-99.0f) + "up " +
                               at(600.0f, 631.0f) +
                               "\n"
                               "wait 0.5\n"
                               "shot bath.png\n"
                               "dump foam.json\n"
                               "down " +
                               at(390.0f, 950.0f) + "\nframes 1\n" + // the shower
                               sweepOverThePet(180.0f) + sweepOverThePet(180.0f) + "up " + at(600.0f, 910.0f) +
                               "\n"
                               "wait 1\n"
                               "dump rinsed.json\n"
                               "tap 706.5 150\n" // the bedroom button
                               "wait 2\n"
                               "tap " +
                               at(384.0f, 1050.0f) +
                               "\n" // the room's lamp
                               "wait 3\n"
                               "shot bedroom.png\n"
                               "dump dark.json\n";
    const testsupport::HeadlessRun run = testsupport::runHeadlessScript(folder, script);
    ASSERT_EQ(run.status, 0) << run.errors;

    std::vector<std::string> scenes;
    for (const json& change : ofKind(run.trace, "scene"))
        scenes.push_back(change.value("scene", ""));
    EXPECT_EQ(scenes,
              std::vector<std::string>({"MainScreen", "LoadingScreen", "CareView", "BathView", "SleepingView"}));

    const std::vector<std::string> played = effectsPlayed(run.trace);
    for (const char* sound : {"Bath_Start.mp3", "soap rub.mp3", "Shower.mp3", "Shower2.mp3", "light on.mp3",
                              "sleep music.mp3", "Bed_Sleep1_1.mp3"})
        EXPECT_TRUE(contains(played, sound)) << sound;

    const json foam = readDump(folder, "foam.json");
    ASSERT_TRUE(foam.is_object());
    EXPECT_EQ(foam["scene"], "BathView");
    EXPECT_EQ(foam["globals"]["isBubbleOnCharacter"], true);

    const json rinsed = readDump(folder, "rinsed.json");
    ASSERT_TRUE(rinsed.is_object());
    EXPECT_EQ(rinsed["globals"]["isBubbleOnCharacter"], false) << "every blob rinsed off";
    EXPECT_GT(rinsed["settings"]["View116"].get<double>(), foam["settings"]["View116"].get<double>() + 5.0);
    EXPECT_LE(rinsed["settings"]["View116"].get<double>(), 100.0);

    const json dark = readDump(folder, "dark.json");
    ASSERT_TRUE(dark.is_object());
    EXPECT_EQ(dark["scene"], "SleepingView");
    EXPECT_EQ(dark["globals"]["isLightOn"], true);
    EXPECT_EQ(dark["globals"]["isSleepingView"], true);

    for (const char* shot : {"bath.png", "bedroom.png"})
        EXPECT_GT(std::filesystem::file_size(folder.file(shot)), 0u) << shot;
}
