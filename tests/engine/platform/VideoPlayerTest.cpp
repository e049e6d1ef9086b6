/*
 * Runs a video player inside a test scene and compares its clock, its events and its pixels with
 * what a known generated video should give. The fixture adds a new player to the scene before a
 * test and records the events it sends together with the playback time at which they arrived.
 * Tests load a file, start playback and move simulated time on with seconds(), so positions can be
 * predicted without waiting. The last test draws the scene through a headless renderer and probes
 * points of the screen.
 */
#include "platform/VideoPlayer.h"

#include "render/Renderer.h"
#include "render/Texture2D.h"

#include "EngineTestScene.h"
#include "Harness.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

using namespace engine;
using testsupport::LogCapture;
using testsupport::TempFolder;

namespace {

using VideoEvent = VideoPlayer::EventType;

// The shortest generated rhyme: 54.55 s of 192 × 256 pictures at 5 a second.
constexpr float kVideoSeconds = 54.55f;

std::string generatedVideo()
{
    return testsupport::Harness::defaultAssets() + "/IncyWincySpider.mp4";
}

std::string readBytes(const std::string& path)
{
    // Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that
    // cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VideoPlayerTest : public testsupport::EngineTestScene
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because the player is added to its scene below.
        EngineTestScene::SetUp();
        player = VideoPlayer::create();
        player->setContentSize(Size(192, 256));
        // The two vectors grow together, so eventTimes[i] is the playback time at which events[i]
        // was sent.
        player->addEventListener([this](Ref* sender, VideoEvent event) {
            EXPECT_EQ(sender, player);
            events.push_back(event);
            eventTimes.push_back(player->getCurrentTime());
        });
        scene->addChild(player);
    }

    // Returns a copy, so a picture kept from one moment can still be compared after the texture
    // has changed.
    engine::Bytes picture() { return player->getTexture()->getPixels(); }

    VideoPlayer* player = nullptr;
    std::vector<VideoEvent> events;
    std::vector<float> eventTimes;
};

} // namespace

TEST_F(VideoPlayerTest, PlaysPausesResumesAndCompletesOnTheSimulatedClock)
{
    player->setFileName(generatedVideo());
    player->play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->getDuration(), kVideoSeconds, 1e-3);

    seconds(1.0);
    EXPECT_NEAR(player->getCurrentTime(), 1.0f, 0.02f);
    const engine::Bytes atOne = picture();
    // Four bytes a pixel: 192 × 256 × 4 = 196608.
    ASSERT_EQ(atOne.size(), 192u * 256u * 4u);
    // Two seconds on is ten pictures later at 5 a second.
    seconds(2.0);
    EXPECT_NE(picture(), atOne);

    player->pause();
    const float pausedAt = player->getCurrentTime();
    seconds(3.0);
    EXPECT_FALSE(player->isPlaying());
    // Compared exactly, since a paused clock must not move at all.
    EXPECT_EQ(player->getCurrentTime(), pausedAt);
    player->resume();

    // The seek goes to 54.05 s and 0.45 s of play reaches 54.50 s, just short of the end, so
    // COMPLETED must not have come yet. The next 0.1 s crosses the end. The list also shows that
    // seeking sends no event of its own.
    player->seekTo(kVideoSeconds - 0.5f);
    seconds(0.45);
    EXPECT_EQ(events, std::vector<VideoEvent>({VideoEvent::PLAYING, VideoEvent::PAUSED, VideoEvent::PLAYING}));
    seconds(0.1);
    // Five idle seconds after the end would reveal a second COMPLETED or a restart.
    seconds(5.0);
    EXPECT_EQ(events, std::vector<VideoEvent>(
                          {VideoEvent::PLAYING, VideoEvent::PAUSED, VideoEvent::PLAYING, VideoEvent::COMPLETED}));
    // The clock is held at the duration when the event goes out, not at the 54.60 s that the steps
    // add up to.
    EXPECT_FLOAT_EQ(eventTimes.back(), kVideoSeconds);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, SeekingBackShowsTheEarlierPictureAgain)
{
    player->setFileName(generatedVideo());
    player->play();
    player->seekTo(2.0f);
    // No simulated time passes between seek and read, so seekTo itself has to refresh the texture.
    const engine::Bytes atTwo = picture();
    player->seekTo(30.0f);
    EXPECT_NE(picture(), atTwo);
    player->seekTo(2.0f);
    EXPECT_EQ(picture(), atTwo);
}

TEST_F(VideoPlayerTest, StopGoesBackToTheStartAndPlayStartsOver)
{
    player->setFileName(generatedVideo());
    // Stopping a player that has not started must send no STOPPED event.
    player->stop();
    EXPECT_TRUE(events.empty());
    player->play();
    seconds(2.0);
    player->stop();
    EXPECT_EQ(player->getCurrentTime(), 0.0f);
    seconds(1.0);
    EXPECT_EQ(player->getCurrentTime(), 0.0f);
    player->play();
    seconds(1.0);
    // About 1 s, not 3 s: play after stop counts from zero instead of going on from the old
    // position.
    EXPECT_NEAR(player->getCurrentTime(), 1.0f, 0.02f);
    EXPECT_EQ(events, std::vector<VideoEvent>({VideoEvent::PLAYING, VideoEvent::STOPPED, VideoEvent::PLAYING}));
}

TEST_F(VideoPlayerTest, AFileThatIsNoVideoLogsOneLineAndSendsNothing)
{
    const TempFolder folder;
    const std::string video = readBytes(generatedVideo());
    struct Case
    {
        const char* name;
        std::string path;
    };
    // The last two cases begin with genuine video bytes, so looking at the start of the file is
    // not enough to reject them.
    const Case cases[] = {
        {"missing", folder.file("Missing.mp4")},
        {"empty", folder.write("Empty.mp4", "")},
        {"text", folder.write("Text.mp4", "{\"placeholderVideo\":1}\n")},
        {"truncated", folder.write("Truncated.mp4", video.substr(0, video.size() / 2))},
        {"header only", folder.write("Header.mp4", video.substr(0, 64))},
    };
    // One player goes through all the files, and events is not cleared in between, so a stray
    // event from an earlier case would fail the later ones too.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        player->setFileName(c.path);
        player->play();
        seconds(0.5);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(logs.count("cannot play"), 1);
        // With the count above, this shows that the "cannot play" line is the whole output, even
        // after half a second of updates.
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_EQ(player->getTexture()->getPixelsWide(), 0);
    }
}

TEST_F(VideoPlayerTest, DrawsItsPictureInItsRectangleWithOrWithoutItsProportionsOrOverTheWindow)
{
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless();
    ASSERT_NE(renderer, nullptr);
    player->setFileName(generatedVideo());
    player->play();
    seconds(0.5);
    // A point of the screen (GL orientation) is the video's colour ("#8E44AD") or the cleared black.
    auto isVideo = [&renderer](int x, int y) {
        const engine::Bytes pixels = renderer->readPixels();
        // readPixels gives the top row first while y counts from the bottom, hence 1023 - y. Point
        // (4, 512) is row 511, byte (511 × 768 + 4) × 4 = 1569808.
        const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(1023 - y) * 768 + x) * 4;
        // The margin of 16 a channel absorbs small colour shifts from video coding, while black
        // misses the red value by 142.
        return std::abs(p[0] - 0x8E) < 16 && std::abs(p[1] - 0x44) < 16 && std::abs(p[2] - 0xAD) < 16;
    };
    struct Case
    {
        const char* name;
        Size content;
        bool keepAspectRatio;
        bool fullScreen;
        bool leftEdgeShows; // screen (4, 512)
        bool barShows;      // screen (196, 512), just inside a 3:4 picture fitted into 768 × 512
    };
    // The 192 × 256 picture fitted into 768 × 512 is 384 wide and covers x 192 to 576, so 196 is
    // inside and 4 is in the bar. The 768 × 1024 window has the same 3:4 shape, so full screen
    // leaves no bars even with proportions kept. A 50 × 50 rectangle round x 384 reaches neither
    // point.
    const Case cases[] = {
        {"proportions kept: bars at the sides", Size(768, 512), true, false, false, true},
        {"stretched over its rectangle", Size(768, 512), false, false, true, true},
        {"full screen over a small rectangle", Size(50, 50), true, true, true, true},
        {"a small rectangle", Size(50, 50), true, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        player->setContentSize(c.content);
        player->setPosition(Vec2(384, 512));
        player->setKeepAspectRatioEnabled(c.keepAspectRatio);
        player->setFullScreenEnabled(c.fullScreen);
        renderer->drawScene(scene);
        EXPECT_EQ(isVideo(4, 512), c.leftEdgeShows);
        EXPECT_EQ(isVideo(196, 512), c.barShows);
    }
}
