#include "ScriptParser.h"

#include "ClockText.h"
#include "core/BackKey.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace desktop {

using Verb = ScriptCommand::Verb;

namespace {

struct VerbInfo
{
    std::string_view word;
    Verb verb;
    std::string_view usage;
};

constexpr VerbInfo kVerbs[] = {
    {"wait", Verb::Wait, "wait S"},
    {"frames", Verb::Frames, "frames N"},
    {"tap", Verb::Tap, "tap X Y"},
    {"down", Verb::Down, "down X Y [ID]"},
    {"move", Verb::Move, "move X Y [ID]"},
    {"up", Verb::Up, "up X Y [ID]"},
    {"drag", Verb::Drag, "drag X1 Y1 X2 Y2 S [ID]"},
    {"key", Verb::Key, "key back|N"},
    {"notice", Verb::Notice, "notice NAME [ARG]"},
    {"set", Verb::Set, "set KEY bool|int|float|double|string VALUE"},
    {"background", Verb::Background, "background"},
    {"foreground", Verb::Foreground, "foreground"},
    {"clock", Verb::Clock, "clock YYYY-MM-DDTHH:MM"},
    {"shot", Verb::Shot, "shot FILE"},
    {"dump", Verb::Dump, "dump FILE"},
    {"quit", Verb::Quit, "quit"},
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view withoutComment(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1])))
            return line.substr(0, i);
    }
    return line;
}

/// Takes the next blank-separated word off the front of `rest`; empty when none is left.
std::string_view nextWord(std::string_view& rest)
{
    rest = trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isBlank(rest[end]))
        ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    rest = trim(rest);
    return word;
}

bool toNumber(std::string_view word, double& out)
{
    const auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return result.ec == std::errc() && result.ptr == word.data() + word.size() && std::isfinite(out);
}

bool toInt(std::string_view word, int& out)
{
    const auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

/// Reads the words of one line for one verb, remembering the first problem.
class Arguments
{
public:
    Arguments(std::string_view rest, const VerbInfo& info) : m_rest(rest), m_info(info) {}

    bool number(double& out, const char* what)
    {
        const std::string_view word = nextWord(m_rest);
        if (word.empty())
            return fail(std::string("missing ") + what);
        if (!toNumber(word, out))
            return fail(std::string(what) + " is not a number: '" + std::string(word) + "'");
        return true;
    }
    bool count(int& out, const char* what)
    {
        const std::string_view word = nextWord(m_rest);
        if (word.empty())
            return fail(std::string("missing ") + what);
        if (!toInt(word, out) || out < 0)
            return fail(std::string(what) + " is not a whole number of 0 or more: '" + std::string(word) + "'");
        return true;
    }
    bool point(engine::Vec2& out)
    {
        double x = 0.0;
        double y = 0.0;
        if (!number(x, "X") || !number(y, "Y"))
            return false;
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    bool optionalFinger(int& out)
    {
        if (m_rest.empty())
            return true;
        return count(out, "ID");
    }
    bool word(std::string& out, const char* what)
    {
        const std::string_view word = nextWord(m_rest);
        if (word.empty())
            return fail(std::string("missing ") + what);
        out = std::string(word);
        return true;
    }
    /// Everything left on the line, inner blanks included.
    std::string rest()
    {
        std::string text(m_rest);
        m_rest = {};
        return text;
    }
    bool end()
    {
        if (!m_rest.empty())
            return fail("unexpected '" + std::string(m_rest) + "'");
        return true;
    }
    bool fail(const std::string& reason)
    {
        if (m_message.empty())
            m_message = reason + " (usage: " + std::string(m_info.usage) + ")";
        return false;
    }
    const std::string& message() const { return m_message; }

private:
    std::string_view m_rest;
    const VerbInfo& m_info;
    std::string m_message;
};

bool readSetting(Arguments& args, ScriptCommand& command)
{
    std::string type;
    if (!args.word(command.name, "KEY") || !args.word(type, "TYPE"))
        return false;
    if (type == "string")
    {
        command.value = args.rest();
        return true;
    }
    std::string text;
    if (!args.word(text, "VALUE") || !args.end())
        return false;
    if (type == "bool")
    {
        if (text != "true" && text != "false" && text != "1" && text != "0")
            return args.fail("a bool is true, false, 1 or 0: '" + text + "'");
        command.value = text == "true" || text == "1";
        return true;
    }
    if (type == "int")
    {
        int value = 0;
        if (!toInt(text, value))
            return args.fail("not an int: '" + text + "'");
        command.value = value;
        return true;
    }
    double value = 0.0;
    if (type != "float" && type != "double")
        return args.fail("unknown TYPE '" + type + "'");
    if (!toNumber(text, value))
        return args.fail("not a number: '" + text + "'");
    if (type == "float")
        command.value = static_cast<float>(value);
    else
        command.value = value;
    return true;
}

bool readKey(Arguments& args, ScriptCommand& command)
{
    std::string word;
    if (!args.word(word, "key") || !args.end())
        return false;
    if (word == "back")
    {
        command.count = game::kBackKeyCode;
        return true;
    }
    if (!toInt(word, command.count) || command.count < 0)
        return args.fail("a key is back or a key code: '" + word + "'");
    return true;
}

bool readClock(Arguments& args, ScriptCommand& command)
{
    std::string text;
    if (!args.word(text, "time") || !args.end())
        return false;
    const std::optional<std::int64_t> seconds = parseClockText(text);
    if (!seconds)
        return args.fail("not a time: '" + text + "'");
    command.clock = *seconds;
    return true;
}

bool readArguments(Arguments& args, ScriptCommand& command)
{
    switch (command.verb)
    {
    case Verb::Wait:
        if (!args.number(command.seconds, "S") || !args.end())
            return false;
        return command.seconds >= 0.0 || args.fail("S is negative");
    case Verb::Frames:
        return args.count(command.count, "N") && args.end();
    case Verb::Tap:
        return args.point(command.point) && args.end();
    case Verb::Down:
    case Verb::Move:
    case Verb::Up:
        return args.point(command.point) && args.optionalFinger(command.finger) && args.end();
    case Verb::Drag:
        if (!args.point(command.point) || !args.point(command.to) || !args.number(command.seconds, "S"))
            return false;
        if (command.seconds < 0.0)
            return args.fail("S is negative");
        return args.optionalFinger(command.finger) && args.end();
    case Verb::Key:
        return readKey(args, command);
    case Verb::Notice:
        if (!args.word(command.name, "NAME"))
            return false;
        command.text = args.rest();
        return true;
    case Verb::Set:
        return readSetting(args, command);
    case Verb::Clock:
        return readClock(args, command);
    case Verb::Shot:
    case Verb::Dump:
        command.name = args.rest();
        return !command.name.empty() || args.fail("missing FILE");
    case Verb::Background:
    case Verb::Foreground:
    case Verb::Quit:
        return args.end();
    }
    return false;
}

} // namespace

std::optional<ScriptCommand> ScriptParser::parseLine(const std::string& line, int number, std::string& message)
{
    message.clear();
    std::string_view rest = trim(withoutComment(line));
    if (rest.empty())
        return std::nullopt;
    const std::string_view word = nextWord(rest);
    for (const VerbInfo& info : kVerbs)
    {
        if (info.word != word)
            continue;
        ScriptCommand command;
        command.verb = info.verb;
        command.line = number;
        Arguments args(rest, info);
        if (readArguments(args, command))
            return command;
        message = args.message();
        return std::nullopt;
    }
    message = "unknown command '" + std::string(word) + "'";
    return std::nullopt;
}

std::optional<std::vector<ScriptCommand>> ScriptParser::parse(const std::string& script, Error& error)
{
    std::vector<ScriptCommand> commands;
    std::size_t start = 0;
    int number = 0;
    while (start <= script.size())
    {
        std::size_t end = script.find('\n', start);
        if (end == std::string::npos)
            end = script.size();
        ++number;
        std::string message;
        std::optional<ScriptCommand> command = parseLine(script.substr(start, end - start), number, message);
        if (command)
            commands.push_back(std::move(*command));
        else if (!message.empty())
        {
            error = {number, message};
            return std::nullopt;
        }
        start = end + 1;
    }
    return commands;
}

} // namespace desktop
