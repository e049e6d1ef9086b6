/*
 * Runs the desktop program as a child process on a script, then turns its redirected output into
 * parsed JSON that the two search helpers filter. Script, trace and error text pass through files
 * in the caller's folder, so a second run there overwrites the first one's output.
 */
#include "HeadlessRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace testsupport {

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

HeadlessRun runHeadlessScript(const TempFolder& folder, const std::string& script)
{
    folder.write("script.txt", script);
    const std::string command = "cd '" + folder.path() + "' && '" TOVILI_BINARY_DIR "/desktop/tovili'" +
                                " --headless --script script.txt --clock 2026-03-02T10:00 --seed 7 --data data" +
                                " >trace.txt 2>run.err </dev/null";
    const int raw = std::system(command.c_str());
    HeadlessRun run;
    // This is the shell's status: a failed cd shows here too, a program killed by a signal usually
    // appears as 128 plus the signal number, and -1 means the shell itself did not exit normally.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = readWholeFile(folder.file("run.err"));
    std::istringstream in(readWholeFile(folder.file("trace.txt")));
    // With exceptions off, a line that is not JSON becomes a discarded value and still takes its
    // place in the trace.
    for (std::string line; std::getline(in, line);)
        run.trace.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

std::vector<nlohmann::json> ofKind(const std::vector<nlohmann::json>& lines, const std::string& kind)
{
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : lines)
    {
        if (line.value("kind", "") == kind)
            found.push_back(line);
    }
    return found;
}

nlohmann::json findNode(const nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& predicate)
{
    if (predicate(node))
        return node;
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
        if (nlohmann::json found = findNode(child, predicate); !found.is_null())
            return found;
    return nullptr;
}

} // namespace testsupport
