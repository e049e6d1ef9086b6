#include "TraceWriter.h"
#include "HeadlessRun.h"
#include "JsonValues.h"
#include "TempFolder.h"
#include "TraceJson.h"
#include "TraceTarget.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "platform/FileUtils.h"
#include "render/RenderTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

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

/// The line as the trace has always written it: through a JSON document.
std::string documentLine(const std::string& kind, std::uint64_t frame, const engine::trace::Fields& fields)
{
    nlohmann::ordered_json line;
    line["kind"] = kind;
    line["f"] = frame;
    line["t"] = desktop::roundedSeconds(static_cast<double>(frame) / 60.0);
    const nlohmann::json object = desktop::traceFieldsToJson(fields);
    for (const auto& [key, value] : object.items())
        line[key] = value;
    return desktop::dumpJson(line) + "\n";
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

// The lines are written without a document per line; they must read byte for byte as they always have.
TEST(TraceWriter, EveryKindOfValueIsWrittenAsTheDocumentWroteIt)
{
    using engine::trace::Fields;
    using engine::trace::List;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        std::uint64_t frame;
        std::string kind;
        Fields fields;
    } cases[] = {
        {0, "flush", {}},
        {1, "setting", {{"key", "View112"}, {"type", "float"}, {"value", 59.5}}},
        {7, "setting", {{"value", 0.1f}, {"key", "Hunger"}, {"type", "float"}}},
        {59, "numbers", {{"a", -1}, {"b", 100.0}, {"c", 1e15}, {"d", 1e16}, {"e", 1e-7}, {"f", 0.0001}, {"g", -0.0}}},
        {60,
         "edges",
         {{"nan", nan},
          {"inf", -inf},
          {"max", std::numeric_limits<std::uint64_t>::max()},
          {"min", std::numeric_limits<std::int64_t>::min()},
          {"yes", true},
          {"no", false}}},
        {61,
         "texts",
         {{"quote", "say \"hi\" \\ back"},
          {"control", "tab\there\nline\x01"},
          {"utf8", "na\xc3\xafve"},
          {"broken", "\xff\xfe half \xc3"},
          {"empty", ""},
          {"del", "\x7f"}}},
        {62,
         "host",
         {{"class", "PlatformActivity"},
          {"method", "startListening"},
          {"sig", "()V"},
          {"args", List{1, "two", 3.5, List{true, List{}}}},
          {"found", true}}},
        {63, "twice", {{"x", 1}, {"y", 2}, {"x", 3}, {"\xe2\x98\x83 name", 4}}},
        {64, "own", {{"kind", "overridden"}, {"t", 9}, {"z", 1}}},
        {123456, "log", {{"tag", "tovili"}, {"text", std::string(300, 'k')}}},
    };
    std::ostringstream out;
    std::string expected;
    {
        desktop::TraceWriter trace(out, 1.0 / 60.0, false);
        std::uint64_t frame = 0;
        trace.setFrameSource([&frame] { return frame; });
        for (const auto& c : cases)
        {
            frame = c.frame;
            engine::trace::emit(c.kind, c.fields);
            expected += documentLine(c.kind, c.frame, c.fields);
        }
    }
    std::istringstream got(out.str());
    std::istringstream want(expected);
    std::string gotLine;
    std::string wantLine;
    while (std::getline(want, wantLine))
    {
        ASSERT_TRUE(std::getline(got, gotLine));
        EXPECT_EQ(gotLine, wantLine);
    }
    EXPECT_FALSE(std::getline(got, gotLine));
}

TEST(TraceWriter, LinesAreGatheredUntilAFlushAndWrittenWhole)
{
    std::ostringstream out;
    desktop::TraceWriter trace(out, 1.0 / 60.0, false);
    engine::trace::emit("flush");
    engine::log::info("main", "gathered");
    EXPECT_EQ(out.str(), "") << "written line by line";
    trace.flush();
    EXPECT_EQ(lines(out.str()).size(), 2u);

    // Far more than the buffer holds: written in pieces along the way, each of whole lines.
    for (int i = 0; i < 5000; ++i)
        engine::log::info("main", "line " + std::to_string(i));
    EXPECT_GT(out.str().size(), 0u);
    EXPECT_EQ(out.str().back(), '\n');
    trace.flush();
    EXPECT_EQ(lines(out.str()).size(), 5002u);
}

// The process dies of a signal with lines still gathered: they reach the file first.
TEST(TraceWriter, ACrashSignalWritesTheGatheredLinesBeforeTheProcessDies)
{
    for (const int signal : {SIGABRT, SIGSEGV, SIGTERM})
    {
        const testsupport::TempFolder folder;
        const std::string path = folder.file("trace.jsonl");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            desktop::TraceTarget target;
            if (!target.open(path))
                ::_exit(3);
            desktop::TraceWriter trace(*target.stream(), 1.0 / 60.0, false, target.fd());
            engine::log::info("main", "just before");
            engine::trace::emit("flush");
            ::raise(signal);
            ::_exit(4);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_FALSE(WIFEXITED(status) && (WEXITSTATUS(status) == 3 || WEXITSTATUS(status) == 4)) << signal;
        const std::vector<json> traced = lines(testsupport::readWholeFile(path));
        ASSERT_EQ(traced.size(), 2u) << signal;
        EXPECT_EQ(traced[0]["text"], "just before");
        EXPECT_EQ(traced[1]["kind"], "flush");
    }
}
