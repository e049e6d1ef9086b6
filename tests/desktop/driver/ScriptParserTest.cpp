#include "ScriptParser.h"

#include <gtest/gtest.h>

using desktop::ScriptCommand;
using desktop::ScriptParser;

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
// refused line yields a default command, so the caller can go on.
ScriptCommand parsed(const std::string& line)
{
    std::string message;
    const std::optional<ScriptCommand> command = ScriptParser::parseLine(line, 1, message);
    EXPECT_TRUE(command.has_value()) << line << ": " << message;
    return command.value_or(ScriptCommand{});
}

/// What the line's verb carries (a default one when the line is of another verb, which fails the test).
template <class Verb> Verb as(const std::string& line)
{
    const ScriptCommand command = parsed(line);
    EXPECT_TRUE(command.is<Verb>()) << line;
    // get_if gives null for another verb, where std::get would throw.
    const Verb* verb = std::get_if<Verb>(&command.action);
    return verb != nullptr ? *verb : Verb{};
}

} // namespace

TEST(ScriptParser, TextsRunToTheEndOfTheLineWithTheirInnerBlanks)
{
    struct Case
    {
        std::string line;
        std::string name;
        std::string text;
    };
    // Blanks around the text are dropped and inner ones kept. A '#' opens a comment after a blank
    // but stays text inside a word, as in "a#b", and a trailing carriage return is cut off.
    const Case cases[] = {
        {"notice ScaleMyView 90", "ScaleMyView", "90"},
        {"notice   downloadVideoSuccess   Ba Ba.mp4  ", "downloadVideoSuccess", "Ba Ba.mp4"},
        {"notice TalkingEventStartTalking", "TalkingEventStartTalking", ""},
        {"notice Probe a#b # the comment", "Probe", "a#b"},
        {"notice Probe line\r", "Probe", "line"},
    };
    for (const Case& c : cases)
    {
        const ScriptCommand command = parsed(c.line);
        ASSERT_TRUE(command.is<ScriptCommand::Notice>()) << c.line;
        EXPECT_EQ(std::get<ScriptCommand::Notice>(command.action).name, c.name) << c.line;
        EXPECT_EQ(std::get<ScriptCommand::Notice>(command.action).argument, c.text) << c.line;
    }
    EXPECT_EQ(std::get<std::string>(as<ScriptCommand::Set>("set Greeting string  hello  there ").value),
              "hello  there");
    EXPECT_EQ(std::get<std::string>(as<ScriptCommand::Set>("set Empty string").value), "");
    EXPECT_EQ(as<ScriptCommand::Dump>("dump out/my state.json").file, "out/my state.json");
}

TEST(ScriptParser, ReadsNumbersFingersKeysAndTypedValues)
{
    const ScriptCommand::Drag drag = as<ScriptCommand::Drag>("drag 10 20.5 30 40 0.25 2");
    EXPECT_EQ(drag.from.y, 20.5f);
    EXPECT_EQ(drag.to.x, 30.0f);
    EXPECT_EQ(drag.seconds, 0.25);
    EXPECT_EQ(drag.finger, 2);
    // Without a third number the finger is 0.
    EXPECT_EQ(as<ScriptCommand::Down>("down 1 2").finger, 0);
    EXPECT_EQ(as<ScriptCommand::Key>("key back").code, 6);
    EXPECT_EQ(as<ScriptCommand::Key>("key 82").code, 82);
    EXPECT_EQ(std::get<bool>(as<ScriptCommand::Set>("set k bool 1").value), true);
    EXPECT_EQ(std::get<float>(as<ScriptCommand::Set>("set k float -1").value), -1.0f);
    EXPECT_EQ(std::get<double>(as<ScriptCommand::Set>("set k double 60").value), 60.0);
    // One minute past the epoch gives 60, so the time is read as UTC.
    EXPECT_EQ(as<ScriptCommand::Clock>("clock 1970-01-01T00:01").epoch, 60);
}

TEST(ScriptParser, BlankAndCommentLinesAreSkippedAndTheFirstBadLineIsNamed)
{
    ScriptParser::Error error;
    const auto commands = ScriptParser::parse("# intro\n\n   \nwait 1\n  # indented\nframes 2\n", error);
    ASSERT_TRUE(commands.has_value());
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[1].line, 6);
    EXPECT_FALSE(ScriptParser::parse("wait 1\nwait 1 2\nnonsense\n", error).has_value());
    EXPECT_EQ(error.line, 2);
}

TEST(ScriptParser, CountsReachAWeekOfFramesAndFloatsTheLargestFloat)
{
    EXPECT_EQ(as<ScriptCommand::Frames>("frames 36288000").count, std::int64_t(36288000));
    EXPECT_EQ(as<ScriptCommand::Wait>("wait 604800").seconds, 604800.0);
    EXPECT_EQ(as<ScriptCommand::Tap>("tap 3.4e38 -3.4e38").point.x, 3.4e38f);
    EXPECT_EQ(std::get<double>(as<ScriptCommand::Set>("set k double 1e300").value), 1e300);
    std::string message;
    for (const char* beyond : {"frames 36288001", "wait 604800.5", "tap 1 3.5e38", "set k float 1e39"})
        EXPECT_FALSE(ScriptParser::parseLine(beyond, 1, message).has_value()) << beyond;
}
