/*
 * Turns the program's arguments into a DriverOptions, or into nullopt with a reason. parse() walks
 * the arguments once: flags set a bool, options listed in takesValue() go to applyValue() with the
 * argument after them, and the first error ends the walk. The check across options comes after the
 * loop, so --headless may also stand behind --script.
 */
#include "CommandLine.h"

#include "ClockText.h"

#include <charconv>
#include <filesystem>

namespace desktop {

namespace {

// Empty names are dropped: "a,,b," gives a and b, and an empty list gives none. With no comma
// left, the next start lies one past the size, which ends the loop.
std::vector<std::string> splitNames(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size())
    {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// The whole text must be digits that fit 32 bits: "12x" stops short of the end, "-1" does not
// parse for an unsigned type and "4294967296" is out of range.
bool readSeed(const std::string& text, std::uint32_t& seed)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), seed);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool applyValue(DriverOptions& options, const std::string& name, const std::string& value, std::string& error)
{
    if (name == "--script")
        options.script = value;
    else if (name == "--assets")
    {
        options.assets = value;
        options.assetsGiven = true;
    }
    else if (name == "--data")
        options.data = value;
    else if (name == "--trace")
        options.trace = value;
    else if (name == "--host-missing")
        options.hostMissing = splitNames(value);
    else if (name == "--clock")
    {
        options.clock = parseClockText(value);
        if (!options.clock)
            error = "--clock wants YYYY-MM-DDTHH:MM, not '" + value + "'";
    }
    else if (name == "--seed")
    {
        std::uint32_t seed = 0;
        if (readSeed(value, seed))
            options.seed = seed;
        else
            error = "--seed wants a number from 0 to 4294967295, not '" + value + "'";
    }
    return error.empty();
}

/// The folder as an absolute path, so that what the resolver finds in it stays valid wherever it is used.
std::string absoluteFolder(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Normalising works on the text alone: from /run, "a/../b" becomes /run/b even when neither
    // folder exists. On an error the path stays as given.
    return error ? path : absolute.lexically_normal().string();
}

// An option with a value has to be named here and in applyValue(): missing here it is reported as
// unknown, missing there its value is dropped silently.
bool takesValue(const std::string& name)
{
    return name == "--script" || name == "--assets" || name == "--data" || name == "--clock" || name == "--seed" ||
           name == "--trace" || name == "--host-missing";
}

} // namespace

std::string CommandLine::defaultAssets()
{
    return TOVILI_DEFAULT_ASSETS;
}

std::optional<DriverOptions> CommandLine::parse(const std::vector<std::string>& args, std::string& error)
{
    DriverOptions options;
    options.assets = defaultAssets();
    // applyValue() and the loop both judge by this string, so text left in it by the caller would
    // refuse the first option.
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--draw")
            options.draw = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (!takesValue(arg))
            error = "unknown option '" + arg + "'";
        else if (i + 1 == args.size())
            error = arg + " wants a value";
        else
            applyValue(options, arg, args[++i], error);
        if (!error.empty())
            return std::nullopt;
    }
    if (!options.headless && (options.script || options.draw))
    {
        error = "--script and --draw go with --headless";
        return std::nullopt;
    }
    options.assets = absoluteFolder(options.assets);
    if (options.data)
        options.data = absoluteFolder(*options.data);
    return options;
}

std::string CommandLine::usage()
{
    return "usage: tovili [--assets DIR] [--data DIR] [--clock YYYY-MM-DDTHH:MM] [--seed N] [--trace FILE|-]\n"
           "              [--host-missing METHOD,...]\n"
           "       tovili --headless [--script FILE|-] [--assets DIR] [--data DIR] [--clock YYYY-MM-DDTHH:MM]\n"
           "              [--seed N] [--trace FILE|-] [--host-missing METHOD,...] [--draw]\n";
}

} // namespace desktop
