/*
 * Each test writes a small script of waits, taps and dumps, runs the game headless on it in a
 * temporary folder, and then reads the trace and the files left behind. The exit status is
 * asserted first, with run.err as the message, because the later checks mean nothing after a
 * failed run. Scenes, sounds, images and host calls are picked out of the trace by kind, in the
 * order they happened. Screenshots are checked pixel by pixel with a tolerance.
 */
#include "HeadlessRun.h"
#include "TempFolder.h"
#include "render/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

using nlohmann::json;
using testsupport::TempFolder;

// The title, loading and share roads through `tovili --headless` scripts, as a person would drive them.

namespace {

using testsupport::ofKind;

std::vector<json> runScript(const TempFolder& folder, const std::string& script, int* status)
{
    testsupport::HeadlessRun run = testsupport::runHeadlessScript(folder, script);
    *status = run.status;
    return run.trace;
}

/// The percentage of the first progress timer in a dumped tree, or −1.
double percentIn(const json& node)
{
    // A node's own percentage wins before its children are searched, depth first. Real percentages
    // are not negative, so -1 can stand for "none here" and let the loop go on to the next child.
    if (node.contains("percent"))
        return node["percent"].get<double>();
    for (const json& child : node.value("children", json::array()))
        if (const double found = percentIn(child); found >= 0.0)
            return found;
    return -1.0;
}

bool near(engine::Color4B pixel, engine::Color4B expected)
{
    // Each colour channel may be off by up to 11, so an expected red of 46 accepts 35 to 57. Alpha
    // is not compared.
    return std::abs(pixel.r - expected.r) < 12 && std::abs(pixel.g - expected.g) < 12 &&
           std::abs(pixel.b - expected.b) < 12;
}

} // namespace

TEST(HeadlessScript, ThePetLeadsThroughTheLoadingSceneToTheHomeRoom)
{
    TempFolder folder;
    int status = -1;
    // (384, 422) on the screen is (384, 400) in the squeezed title layer, on the pet.
    const std::vector<json> trace = runScript(folder,
                                              "wait 4.1\n"
                                              "tap 384 422\n"
                                              "wait 2.25\n"
                                              "dump loading.json\n"
                                              "wait 2\n",
                                              &status);
    ASSERT_EQ(status, 0) << testsupport::readWholeFile(folder.file("run.err"));
    std::vector<std::string> scenes;
    for (const json& change : ofKind(trace, "scene"))
        scenes.push_back(change.value("scene", ""));
    // The exact list also rules out a scene entered twice or an extra one in between.
    EXPECT_EQ(scenes, std::vector<std::string>({"MainScreen", "LoadingScreen", "CareView"}));

    int sparkles = 0;
    for (const json& sound : ofKind(trace, "audio"))
        sparkles += sound.value("file", "") == "particle 1.mp3" ? 1 : 0;
    EXPECT_EQ(sparkles, 1);

    // 1.25 s into the loading scene its bar is half full.
    const json dump = json::parse(testsupport::readWholeFile(folder.file("loading.json")), nullptr, false);
    EXPECT_EQ(dump.value("scene", ""), "LoadingScreen");
    // The tap comes at 4.1 s and the dump 2.25 s later, so the change of scene takes up the first
    // second. Half full after 1.25 s means about 2.5 s for the whole bar, and the tolerance of 1.5
    // points is then some 0.04 s. The final wait of 2 s covers the remaining half and the step to
    // the home room.
    EXPECT_NEAR(percentIn(dump["tree"]), 50.0, 1.5);
}

TEST(HeadlessScript, ShareSavesAnOpaqueScreenshotAndHandsItToTheHost)
{
    TempFolder folder;
    int status = -1;
    // (45, 920) on the screen is the share button's middle.
    const std::vector<json> trace = runScript(folder, "wait 4.1\ntap 45 920\nwait 2.1\n", &status);
    ASSERT_EQ(status, 0) << testsupport::readWholeFile(folder.file("run.err"));
    const std::vector<json> images = ofKind(trace, "image");
    ASSERT_EQ(images.size(), 1u);
    // The data folder "data" given on the command line, made absolute as the command line is read.
    EXPECT_EQ(images[0].value("path", ""), folder.file("data/Image_Save.png"));
    EXPECT_FALSE(testsupport::readWholeFile(folder.file("data/Image_Save.png")).empty());
    EXPECT_EQ(images[0].value("w", 0), 768);
    EXPECT_EQ(images[0].value("h", 0), 1024);
    // The default is the opposite of what is expected, so a missing field fails the test; the 0
    // defaults for width and height work the same way.
    EXPECT_EQ(images[0].value("alpha", true), false);

    std::vector<std::string> methods;
    for (const json& call : ofKind(trace, "host"))
        methods.push_back(call.value("method", ""));
    const auto shared = std::find(methods.begin(), methods.end(), "SaveImageAndroidJNI");
    ASSERT_NE(shared, methods.end());
    // The search starts at the save call, so showMore counts only if it comes after the image was
    // handed over. Other calls may lie between them.
    EXPECT_NE(std::find(shared, methods.end(), "showMore"), methods.end());
}

TEST(HeadlessScript, TheTitlePictureAfterFiveSeconds)
{
    TempFolder folder;
    int status = -1;
    runScript(folder, "wait 5\nshot title.png\n", &status);
    ASSERT_EQ(status, 0) << testsupport::readWholeFile(folder.file("run.err"));
    engine::Image* shot = engine::Image::create();
    ASSERT_TRUE(shot->initWithImageFile(folder.file("title.png")));
    ASSERT_EQ(shot->getWidth(), 768);
    ASSERT_EQ(shot->getHeight(), 1024);

    // Screen points (y up) of what the stage shows, and the picture each comes from.
    struct Probe
    {
        const char* what;
        int x;
        int y;
        engine::Color4B colour;
    };
    const engine::Color4B background(0x2E, 0x86, 0xC1, 255);
    const Probe probes[] = {
        {"background between the speakers", 200, 300, background},
        {"nothing above the squeezed layer", 384, 1000, engine::Color4B(0, 0, 0, 255)},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(shot->getPixel(p.x, 1024 - p.y), p.colour)) << p.what;

    // These points are only required to differ from the background. That proves something is drawn
    // there, not that it is the right picture.
    const struct
    {
        const char* what;
        int x;
        int y;
    } shown[] = {{"sound button", 45, 1000}, {"share button", 45, 932},   {"title", 390, 760},
                 {"left speaker", 110, 450}, {"right speaker", 655, 450}, {"pet", 384, 400}};
    for (const auto& s : shown)
        EXPECT_FALSE(near(shot->getPixel(s.x, 1024 - s.y), background)) << s.what;
}
