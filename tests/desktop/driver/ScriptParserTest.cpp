#include "ScriptParser.h"

#include <gtest/gtest.h>

using desktop::ScriptCommand;
using desktop::ScriptParser;
using Verb = ScriptCommand::Verb;

namespace {

ScriptCommand parsed(const std::string& line)
{
    std::string message;
    const std::optional<ScriptCommand> command = ScriptParser::parseLine(line, 1, message);
    EXPECT_TRUE(command.has_value()) << line << ": " << message;
    return command.value_or(ScriptCommand{});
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
        EXPECT_EQ(command.verb, Verb::Notice) << c.line;
        EXPECT_EQ(command.name, c.name) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
    }
    EXPECT_EQ(std::get<std::string>(parsed("set Greeting string  hello  there ").value), "hello  there");
    EXPECT_EQ(std::get<std::string>(parsed("set Empty string").value), "");
    EXPECT_EQ(parsed("dump out/my state.json").name, "out/my state.json");
}

TEST(ScriptParser, ReadsNumbersFingersKeysAndTypedValues)
{
    const ScriptCommand drag = parsed("drag 10 20.5 30 40 0.25 2");
    EXPECT_EQ(drag.point.y, 20.5f);
    EXPECT_EQ(drag.to.x, 30.0f);
    EXPECT_EQ(drag.seconds, 0.25);
    EXPECT_EQ(drag.finger, 2);
    EXPECT_EQ(parsed("down 1 2").finger, 0);
    EXPECT_EQ(parsed("key back").count, 6);
    EXPECT_EQ(parsed("key 82").count, 82);
    EXPECT_EQ(std::get<bool>(parsed("set k bool 1").value), true);
    EXPECT_EQ(std::get<float>(parsed("set k float -1").value), -1.0f);
    EXPECT_EQ(std::get<double>(parsed("set k double 60").value), 60.0);
    EXPECT_EQ(parsed("clock 1970-01-01T00:01").clock, 60);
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
