#pragma once

#include "DriverOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// Reads tovili's command line. Only the form checks are made here; whether the named files exist is
/// for the runner to find out.
class CommandLine
{
public:
    /// The arguments after the program name; nullopt and the reason when they make no sense.
    static std::optional<DriverOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
    /// The generated placeholder asset set of the build tree.
    static std::string defaultAssets();
};

} // namespace desktop
