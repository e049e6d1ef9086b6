/*
 * Collects the state of the running game into one JSON object and writes it to a file. capture()
 * reads the director, the settings store and the file resolver as they are at the call, and leaves
 * the globals to toJson() and the node tree to NodeFields. It changes none of them itself, so a
 * dump belongs between frames.
 */
#include "StateDump.h"

#include "GameEntry.h"
#include "JsonValues.h"
#include "NodeFields.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <type_traits>
#include <variant>

namespace desktop {

using nlohmann::json;

std::string StateDump::sceneClass(const engine::Scene* scene)
{
    if (scene == nullptr)
        return {};
    const auto& children = scene->getChildren();
    return children.empty() ? scene->getDescription() : children.front()->getDescription();
}

json StateDump::globals()
{
    return toJson(game::dumpGlobals());
}

json StateDump::toJson(const std::vector<game::GlobalValue>& values)
{
    json out = json::object();
    for (const game::GlobalValue& global : values)
    {
        std::visit(
            [&out, name = global.name](const auto& value) {
                // A std::monostate holds no value to convert, so it becomes null; the name stays
                // in the dump.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                    out[name] = nullptr;
                else
                    out[name] = value;
            },
            global.value);
    }
    return out;
}

json StateDump::capture(double simulatedSeconds)
{
    engine::Director& director = engine::Director::getInstance();
    json stack = json::array();
    for (const engine::Scene* scene : director.getSceneStack())
        stack.push_back(sceneClass(scene));
    // Starts as an object so that an empty store is dumped as {} and not as null, the value of a
    // default json.
    json settings = json::object();
    for (const auto& [key, value] : engine::UserDefault::getInstance().getSettings())
        settings[key] = settingToJson(value);
    json state = json::object();
    state["t"] = roundedSeconds(simulatedSeconds);
    state["scene"] = sceneClass(director.getRunningScene());
    state["stack"] = std::move(stack);
    state["searchPaths"] = engine::FileUtils::getInstance().getSearchPaths();
    state["settings"] = std::move(settings);
    state["globals"] = globals();
    state["tree"] = NodeFields::describe(director.getRunningScene());
    return state;
}

bool StateDump::write(const std::string& path, double simulatedSeconds)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out << dumpJson(capture(simulatedSeconds), 1) << '\n';
    // Closing flushes the buffer, so the test after it also catches a write that fails only then,
    // such as on a full disk. A failed open reaches the same test, with capture() skipped.
    out.close();
    if (out)
        return true;
    std::fprintf(stderr, "tovili: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
}

} // namespace desktop
