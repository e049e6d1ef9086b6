#pragma once

#include "ScriptCommand.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// Reads driver scripts: one command a line, `#` at the start of a line or after a blank starts a comment.
/// The whole script is checked before anything runs, so a bad line never leaves a run half done.
class ScriptParser
{
public:
    struct Error
    {
        int line = 0;
        std::string message;
    };

    /// The commands of every non-blank line; nullopt and the first bad line's number and reason otherwise.
    static std::optional<std::vector<ScriptCommand>> parse(const std::string& script, Error& error);
    /// One line (without its line break); nullopt for a blank or comment line and for a bad one (then
    /// `message` says why).
    static std::optional<ScriptCommand> parseLine(const std::string& line, int number, std::string& message);
};

} // namespace desktop
