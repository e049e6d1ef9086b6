/*
 * Turns the text of a driver script into a list of ScriptCommand values, or into the number of the
 * first bad line and a message. parse() cuts the text into lines and hands them to parseLine(),
 * which strips the comment, takes the first word and looks it up in kVerbs. The row's read
 * function pulls the other words through an Arguments object, which walks the line from left to
 * right and keeps the first problem. A reader sets its action only after its checks have passed.
 * The string views point into the line being parsed, so commands copy the text they keep.
 */
#include "ScriptParser.h"

#include "ClockText.h"
#include "core/BackKey.h"
#include "core/SceneTable.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace desktop {

using Action = ScriptCommand::Action;

namespace {

// `word` is compared exactly, case included; `usage` is appended to the first problem found on the
// verb's line.
struct VerbInfo
{
    std::string_view word;
    std::string_view usage;
};

bool isBlank(char c)
{
    // '\r' counts as blank so that scripts with CRLF line ends work: parse() splits at '\n' alone
    // and leaves the '\r' for trim() to remove.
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
        // A '#' inside a word is kept, so file names may contain it: `shot a#1` stays whole, while
        // `shot a #1` loses everything from the '#'.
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
    // Trimming again after the word means that an empty `rest` has no word left; optionalFinger(),
    // end() and rest() count on this.
    rest = trim(rest);
    return word;
}

// A line runs at most a simulated week of frames; more is a typing slip, not a plan (it would run for days).
constexpr double kMaxLineSeconds = 7.0 * 24.0 * 3600.0;
// 604,800 seconds at 60 frames each give 36,288,000 frames.
constexpr std::int64_t kMaxLineFrames = static_cast<std::int64_t>(kMaxLineSeconds) * 60;

bool toNumber(std::string_view word, double& out)
{
    const auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    // The number must use up the whole word: `12x` stops at the x and is refused. from_chars also
    // reads `inf` and `nan`, which isfinite() turns away, so later range checks need not deal with
    // them.
    return result.ec == std::errc() && result.ptr == word.data() + word.size() && std::isfinite(out);
}

/// A number that is kept as a float: finite as a float too.
bool toFloat(std::string_view word, float& out)
{
    double value = 0.0;
    // Compared while still a double, because converting a value beyond the float range is
    // undefined: 1e39 is a finite double but lies above the float maximum of about 3.4e38.
    if (!toNumber(word, value) || std::abs(value) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(value);
    return true;
}

template <class Int> bool toInt(std::string_view word, Int& out)
{
    // A value too large for Int is an error here, not a wrap. A leading minus is accepted for
    // signed types, so callers that want 0 or more test for it themselves.
    const auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

/// Reads the words of one line for one verb, remembering the first problem.
class Arguments
{
public:
    // `info` is kept by reference; parseLine() passes a row of kVerbs, which outlives this object.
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
    template <class Int> bool count(Int& out, const char* what)
    {
        const std::string_view word = nextWord(m_rest);
        if (word.empty())
            return fail(std::string("missing ") + what);
        if (!toInt(word, out) || out < 0)
            return fail(std::string(what) + " is not a whole number of 0 or more: '" + std::string(word) + "'");
        return true;
    }
    /// Seconds of simulated time, 0 to a week.
    bool seconds(double& out)
    {
        if (!number(out, "S"))
            return false;
        // number() has already refused NaN, so these two comparisons cover the range; 0 and
        // exactly 604,800 both pass.
        if (out < 0.0)
            return fail("S is negative");
        if (out > kMaxLineSeconds)
            return fail("S is more than a week of frames");
        return true;
    }
    bool coordinate(float& out, const char* what)
    {
        const std::string_view word = nextWord(m_rest);
        if (word.empty())
            return fail(std::string("missing ") + what);
        if (!toFloat(word, out))
            return fail(std::string(what) + " is not a number within the float range: '" + std::string(word) + "'");
        return true;
    }
    bool point(engine::Vec2& out) { return coordinate(out.x, "X") && coordinate(out.y, "Y"); }
    bool optionalFinger(int& out)
    {
        // Leaving `out` alone keeps the caller's default, which is finger 0 in the command
        // structs. A word that is present must be a valid id.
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
        // The text may be empty, and the caller decides whether that is allowed. Outer blanks are
        // already gone, since parseLine() trims the line and nextWord() trims after the word it
        // takes.
        std::string text(m_rest);
        m_rest = {};
        return text;
    }
    bool end()
    {
        // Called last, so that extra words are an error instead of being ignored: `tap 10 20 30`
        // fails with unexpected '30'.
        if (!m_rest.empty())
            return fail("unexpected '" + std::string(m_rest) + "'");
        return true;
    }
    bool fail(const std::string& reason)
    {
        // A later failure does not replace the first. The constant false lets a check report and
        // return in one statement.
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

// Reads KEY and TYPE, then a value whose C++ type follows TYPE: `float 0.5` is assigned as a float
// and `double 0.5` as a double.
bool readSetting(Arguments& args, Action& action)
{
    ScriptCommand::Set set;
    std::string type;
    if (!args.word(set.key, "KEY") || !args.word(type, "TYPE"))
        return false;
    // Handled before VALUE is read as a word, because a string takes the rest of the line and may
    // contain blanks or be empty. `set name string a b` stores `a b`, whereas `set n int 1 2`
    // fails at end().
    if (type == "string")
    {
        set.value = args.rest();
        action = std::move(set);
        return true;
    }
    std::string text;
    if (!args.word(text, "VALUE") || !args.end())
        return false;
    if (type == "bool")
    {
        if (text != "true" && text != "false" && text != "1" && text != "0")
            return args.fail("a bool is true, false, 1 or 0: '" + text + "'");
        set.value = text == "true" || text == "1";
    }
    else if (type == "int")
    {
        int value = 0;
        if (!toInt(text, value))
            return args.fail("not an int: '" + text + "'");
        set.value = value;
    }
    else
    {
        double value = 0.0;
        if (type != "float" && type != "double")
            return args.fail("unknown TYPE '" + type + "'");
        if (type == "float")
        {
            float single = 0.0f;
            if (!toFloat(text, single))
                return args.fail("not a number within the float range: '" + text + "'");
            set.value = single;
        }
        else
        {
            if (!toNumber(text, value))
                return args.fail("not a number: '" + text + "'");
            set.value = value;
        }
    }
    action = std::move(set);
    return true;
}

bool readKey(Arguments& args, Action& action)
{
    std::string word;
    if (!args.word(word, "key") || !args.end())
        return false;
    ScriptCommand::Key key;
    // `back` saves scripts from carrying the game's key code; another word has to be an int of 0
    // or more.
    if (word == "back")
        key.code = game::kBackKeyCode;
    else if (!toInt(word, key.code) || key.code < 0)
        return args.fail("a key is back or a key code: '" + word + "'");
    action = key;
    return true;
}

bool readClock(Arguments& args, Action& action)
{
    std::string text;
    if (!args.word(text, "time") || !args.end())
        return false;
    const std::optional<std::int64_t> seconds = parseClockText(text);
    if (!seconds)
        return args.fail("not a time: '" + text + "'");
    action = ScriptCommand::Clock{*seconds};
    return true;
}

bool readWait(Arguments& args, Action& action)
{
    ScriptCommand::Wait wait;
    if (!args.seconds(wait.seconds) || !args.end())
        return false;
    action = wait;
    return true;
}

bool readFrames(Arguments& args, Action& action)
{
    ScriptCommand::Frames frames;
    if (!args.count(frames.count, "N") || !args.end())
        return false;
    // count() sets no upper limit of its own, so it is checked here: 36,288,000 passes and one
    // more is refused.
    if (frames.count > kMaxLineFrames)
        return args.fail("N is more than a week of frames");
    action = frames;
    return true;
}

bool readTap(Arguments& args, Action& action)
{
    ScriptCommand::Tap tap;
    if (!args.point(tap.point) || !args.end())
        return false;
    action = tap;
    return true;
}

/// down, move and up: a point and an optional finger.
template <class Touch> bool readTouch(Arguments& args, Action& action)
{
    Touch touch;
    if (!args.point(touch.point) || !args.optionalFinger(touch.finger) || !args.end())
        return false;
    // Down, Move and Up have the same fields but are separate types, so this assignment also
    // records which of the three the line asked for.
    action = touch;
    return true;
}

bool readDrag(Arguments& args, Action& action)
{
    ScriptCommand::Drag drag;
    // && stops at the first failure, so the words are read in the order written: `drag 0 0 100 50
    // 0.5 2` goes from (0, 0) to (100, 50) in 0.5 seconds with finger 2.
    if (!args.point(drag.from) || !args.point(drag.to) || !args.seconds(drag.seconds))
        return false;
    if (!args.optionalFinger(drag.finger) || !args.end())
        return false;
    action = drag;
    return true;
}

bool readNotice(Arguments& args, Action& action)
{
    ScriptCommand::Notice notice;
    if (!args.word(notice.name, "NAME"))
        return false;
    // ARG is optional, so an empty text is accepted. No end() is needed, as rest() leaves nothing
    // over.
    notice.argument = args.rest();
    action = std::move(notice);
    return true;
}

/// shot and dump: a file name, inner blanks included.
template <class Output> bool readFile(Arguments& args, Action& action)
{
    // The braces fill the first member, so an Output type must have `file` in first place.
    Output output{args.rest()};
    if (output.file.empty())
        return args.fail("missing FILE");
    action = std::move(output);
    return true;
}

bool readOpen(Arguments& args, Action& action)
{
    ScriptCommand::Open open;
    if (!args.word(open.className, "CLASS") || !args.end())
        return false;
    // Looked up while parsing, so a misspelt class is reported with its line number instead of
    // surfacing in the middle of a run.
    if (game::SceneTable::find(open.className) == nullptr)
        return args.fail("no scene class '" + open.className + "' in the game");
    action = std::move(open);
    return true;
}

/// background, foreground and quit: nothing more on the line.
template <class Bare> bool readBare(Arguments& args, Action& action)
{
    if (!args.end())
        return false;
    action = Bare{};
    return true;
}

struct VerbRow
{
    VerbInfo info;
    // A reader must go through Arguments::fail() before it returns false. With an empty message,
    // parse() would take the line for a blank one and skip it.
    bool (*read)(Arguments&, Action&);
};

// A new verb needs a row here and an alternative in ScriptCommand::Action. The first row with a
// matching word wins, so the words must differ.
const VerbRow kVerbs[] = {
    {{"wait", "wait S"}, &readWait},
    {{"frames", "frames N"}, &readFrames},
    {{"tap", "tap X Y"}, &readTap},
    {{"down", "down X Y [ID]"}, &readTouch<ScriptCommand::Down>},
    {{"move", "move X Y [ID]"}, &readTouch<ScriptCommand::Move>},
    {{"up", "up X Y [ID]"}, &readTouch<ScriptCommand::Up>},
    {{"drag", "drag X1 Y1 X2 Y2 S [ID]"}, &readDrag},
    {{"key", "key back|N"}, &readKey},
    {{"notice", "notice NAME [ARG]"}, &readNotice},
    {{"set", "set KEY bool|int|float|double|string VALUE"}, &readSetting},
    {{"background", "background"}, &readBare<ScriptCommand::Background>},
    {{"foreground", "foreground"}, &readBare<ScriptCommand::Foreground>},
    {{"clock", "clock YYYY-MM-DDTHH:MM"}, &readClock},
    {{"shot", "shot FILE"}, &readFile<ScriptCommand::Shot>},
    {{"dump", "dump FILE"}, &readFile<ScriptCommand::Dump>},
    {{"open", "open CLASS"}, &readOpen},
    {{"quit", "quit"}, &readBare<ScriptCommand::Quit>},
};

} // namespace

std::optional<ScriptCommand> ScriptParser::parseLine(const std::string& line, int number, std::string& message)
{
    // nullopt with an empty message means a blank or comment line, so text left from an earlier
    // call has to go first.
    message.clear();
    std::string_view rest = trim(withoutComment(line));
    if (rest.empty())
        return std::nullopt;
    const std::string_view word = nextWord(rest);
    for (const VerbRow& row : kVerbs)
    {
        if (row.info.word != word)
            continue;
        ScriptCommand command;
        command.line = number;
        Arguments args(rest, row.info);
        if (row.read(args, command.action))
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
    // `<=` gives the text after the last line break a turn too, even when it is empty. A script of
    // `quit` and a line break has size 5: the second pass starts at 5, reads an empty line and
    // sets start to 6, which ends the loop. An empty script gives an empty list.
    while (start <= script.size())
    {
        std::size_t end = script.find('\n', start);
        if (end == std::string::npos)
            end = script.size();
        // Blank and comment lines count as well, so the number matches the line in a text editor.
        ++number;
        std::string message;
        std::optional<ScriptCommand> command = parseLine(script.substr(start, end - start), number, message);
        if (command)
            commands.push_back(std::move(*command));
        else if (!message.empty())
        {
            // Commands already read are dropped with the return, so the caller gets the whole
            // script or none of it.
            error = {number, message};
            return std::nullopt;
        }
        start = end + 1;
    }
    return commands;
}

} // namespace desktop
