/*
 * Turns the command line into options and hands control to the windowed or the headless driver,
 * whose run() result becomes the process exit status.
 */
#include "CommandLine.h"
#include "HeadlessDriver.h"
#include "WindowRunner.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<desktop::DriverOptions> options = desktop::CommandLine::parse(args, error);
    if (!options)
    {
        // Errors go to stderr with a failing status, while requested help goes to stdout and
        // succeeds.
        std::fprintf(stderr, "tovili: %s\n%s", error.c_str(), desktop::CommandLine::usage().c_str());
        return desktop::kExitBadInput;
    }
    if (options->help)
    {
        std::fputs(desktop::CommandLine::usage().c_str(), stdout);
        return desktop::kExitDone;
    }
    if (options->headless)
        return desktop::HeadlessDriver(*options).run();
    return desktop::WindowRunner(*options).run();
}
