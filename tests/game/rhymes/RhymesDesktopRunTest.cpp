// The rhyme scenes on the desktop host, as `tovili --headless` runs them: the host answers a download one
// second later by copying the video into the data folder, and headless frames are drawn with the video in them.

#include "GameRunner.h"
#include "Harness.h"
#include "RendererCanvas.h"
#include "RhymesFixtures.h"
#include "TempFolder.h"
#include "platform/UserDefault.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "rhymes/Rymes_level_Screen.h"
#include "rhymes/Rymes_level_screen_new.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

using namespace rhymestest;
using testsupport::TempFolder;

namespace {

/// A saved frame read back: RGBA, top row first.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    /// RGB of a screen point (GL orientation).
    std::array<int, 3> at(int x, int y) const
    {
        const unsigned char* p = pixels.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

class DesktopRun
{
public:
    explicit DesktopRun(bool drawn)
    {
        if (drawn)
            canvas = std::make_unique<desktop::RendererCanvas>(engine::Renderer::createHeadless());
        desktop::SessionOptions options;
        options.assetsDir = testsupport::Harness::defaultAssets();
        options.dataDir = data.path();
        options.clockEpoch = testsupport::Harness::parseClock("2026-03-02T10:00");
        options.seed = 7;
        runner = std::make_unique<desktop::GameRunner>(options, std::vector<std::string>{}, canvas.get());
        runner->launch();
        runner->steps(2);
        engine::Director::getInstance().replaceScene(engine::Scene::create());
        runner->steps(2);
    }

    /// Present from an earlier run: copied into the data folder and its flag stored.
    void makePresent(int number)
    {
        std::filesystem::copy_file(testsupport::Harness::defaultAssets() + "/" + fileOf(number),
                                   data.file(fileOf(number)));
        engine::UserDefault::getInstance().setBoolForKey(fileOf(number), true);
        engine::UserDefault::getInstance().flush();
    }

    void push(engine::Scene* scene)
    {
        engine::Director::getInstance().pushScene(scene);
        runner->steps(1);
    }

    void tapLayer(float x, float y)
    {
        const engine::Vec2 point = onScreen(x, y);
        runner->touchDown(point);
        runner->step();
        runner->touchUp(point);
        runner->step();
    }

    /// The frame as a picture, saved in the data folder (and in TOVILI_SHOT_DIR when set, for a person).
    Picture shot(const std::string& name)
    {
        const std::string path = data.file(name);
        if (!runner->saveShot(path))
            return {};
        if (const char* folder = std::getenv("TOVILI_SHOT_DIR"))
            std::filesystem::copy_file(path, std::string(folder) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        engine::Image* image = engine::Image::create();
        if (!image->initWithImageFile(path))
            return {};
        return {image->getWidth(), image->getHeight(),
                std::vector<unsigned char>(image->getData(), image->getData() + image->getDataLen())};
    }

    TempFolder data;
    std::unique_ptr<desktop::RendererCanvas> canvas;
    std::unique_ptr<desktop::GameRunner> runner;
};

} // namespace

TEST(RhymesDesktopRun, TheHostDeliversAMissingVideoASecondLaterAndTheSceneStepsToIt)
{
    DesktopRun run(false);
    run.makePresent(2);
    RhymesCount = 2;
    run.push(game::RhymesView::createScene());
    run.tapLayer(kNextX, kBarY);
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey("isNext"));

    run.runner->runSeconds(0.9);
    EXPECT_EQ(RhymesCount, 2);
    EXPECT_FALSE(std::filesystem::exists(run.data.file("Oldmacdonald.mp4")));
    run.runner->runSeconds(0.2);
    EXPECT_TRUE(std::filesystem::exists(run.data.file("Oldmacdonald.mp4")));
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey("Oldmacdonald.mp4"));
    EXPECT_EQ(RhymesCount, 3);
    engine::VideoPlayer* player = nullptr;
    for (engine::Node* child : engine::Director::getInstance().getRunningScene()->getChildren().front()->getChildren())
        if (auto* found = dynamic_cast<engine::VideoPlayer*>(child))
            player = found;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getFileName(), run.data.file("Oldmacdonald.mp4"));
    EXPECT_TRUE(player->isPlaying());
}

TEST(RhymesDesktopRun, AHeadlessFrameShowsTheVideoPlayingInsideItsPanel)
{
    DesktopRun run(true);
    run.makePresent(4);
    RhymesCount = 4;
    run.push(game::RhymesView::createScene());
    run.runner->runSeconds(30.0);
    const Picture first = run.shot("rhymes-video.png");
    ASSERT_EQ(first.width, 768);
    // The middle of the player shows the video's own colour ("#2874A6"), give or take the encoding.
    const std::array<int, 3> middle = first.at(384, 450);
    EXPECT_NEAR(middle[0], 0x28, 16);
    EXPECT_NEAR(middle[1], 0x74, 16);
    EXPECT_NEAR(middle[2], 0xA6, 16);

    // Its clock and bar move on.
    run.runner->runSeconds(5.0);
    const Picture later = run.shot("rhymes-video-later.png");
    ASSERT_EQ(later.width, 768);
    EXPECT_NE(first.pixels, later.pixels);
}

TEST(RhymesDesktopRun, BothChoosersDrawAFullFrame)
{
    for (const bool coverFlow : {false, true})
    {
        SCOPED_TRACE(coverFlow);
        DesktopRun run(true);
        run.makePresent(2);
        run.push(coverFlow ? game::Rymes_level_screen_new::createScene() : game::Rymes_level_Screen::createScene());
        run.runner->runSeconds(1.0);
        const Picture image = run.shot(coverFlow ? "rhymes-cover-flow.png" : "rhymes-thumbnails.png");
        EXPECT_EQ(image.width, 768);
        EXPECT_EQ(image.height, 1024);
    }
}
