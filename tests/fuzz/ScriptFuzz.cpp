// libFuzzer target for the headless driver's script reader: a script either reads whole, every command
// carrying the number of a line of the script, or is refused at one of its lines.
#include "FuzzSupport.h"
#include "ScriptParser.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string script = fuzzsupport::text(bytes, size);
    const int lines = static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1;
    desktop::ScriptParser::Error error;
    const auto commands = desktop::ScriptParser::parse(script, error);
    if (!commands)
    {
        if (error.line < 1 || error.line > lines || error.message.empty())
            std::abort();
        return 0;
    }
    for (const desktop::ScriptCommand& command : *commands)
        if (command.line < 1 || command.line > lines)
            std::abort();
    return 0;
}
