/*
 * Checks the trace, a stream with one JSON object per line, by letting the engine log a message or
 * save an image while a TraceWriter exists. Each test closes the writer's scope before it reads
 * the stream back.
 */
#include "TraceWriter.h"
#include "TempFolder.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/RenderTexture.h"

#include <gtest/gtest.h>

#include <sstream>

using nlohmann::json;

namespace {

// json::parse throws on malformed text, so each line has to be a complete JSON value by itself.
std::vector<json> lines(const std::string& text)
{
    std::vector<json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        out.push_back(json::parse(line));
    return out;
}

} // namespace

TEST(TraceWriter, StampsEveryEventWithFrameAndTimeAndRoutesTheLogIntoIt)
{
    std::ostringstream out;
    {
        desktop::TraceWriter trace(out, 1.0 / 60.0, false);
        std::uint64_t frame = 0;
        // The source is asked per event and captures the counter by reference, so setting frame to
        // 90 stamps the next event with 90 / 60 = 1.5 seconds.
        trace.setFrameSource([&frame] { return frame; });
        engine::log::info("main", "before");
        frame = 90;
        engine::log::warn("host", "\xff not text");
    }
    const std::string text = out.str();
    // Comparing the raw text also fixes the key order, which the parsed form would not show.
    EXPECT_EQ(text.substr(0, text.find('\n')), R"({"kind":"log","f":0,"t":0.0,"tag":"main","text":"before"})");
    const std::vector<json> traced = lines(text);
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[1]["t"], 1.5);
    // The byte ff is invalid in UTF-8 and comes out as the replacement character U+FFFD, written
    // ef bf bd.
    EXPECT_EQ(traced[1]["text"], "\xef\xbf\xbd not text");
}

TEST(TraceWriter, ImagesTheGameSavesAreTracedWithTheirSize)
{
    testsupport::TempFolder folder;
    engine::FileUtils::getInstance().setWritablePath(folder.path());
    std::ostringstream out;
    {
        desktop::TraceWriter trace(out, 1.0 / 60.0, false);
        engine::RenderTexture* target = engine::RenderTexture::create(32, 16);
        ASSERT_TRUE(target->saveToFile("Image_Save.png", false));
        engine::AutoreleasePool::getInstance().clear();
    }
    // The writable path is shared state, so it must not keep pointing at this test's folder.
    engine::FileUtils::reset();
    const std::vector<json> traced = lines(out.str());
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["kind"], "image");
    EXPECT_EQ(traced[0]["path"], folder.file("Image_Save.png"));
    EXPECT_EQ(traced[0]["w"], 32);
    EXPECT_EQ(traced[0]["h"], 16);
    EXPECT_EQ(traced[0]["alpha"], false);
}
