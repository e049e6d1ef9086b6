#pragma once

#include "core/GlobalValue.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace desktop {

/// The driver's state dump: simulated time, the running scene and the stack by their layer class, the
/// search paths, every setting, the game's globals and the running scene's node tree.
class StateDump
{
public:
    static nlohmann::json capture(double simulatedSeconds);
    /// The game's globals as one object by name.
    static nlohmann::json globals();
    static nlohmann::json toJson(const std::vector<game::GlobalValue>& values);
    /// The class of a scene's layer (its first child), or the scene's own when it has no child; "" for none.
    static std::string sceneClass(const engine::Scene* scene);
    /// Writes the state as indented JSON; false with one line on standard error when it cannot.
    static bool write(const std::string& path, double simulatedSeconds);
};

} // namespace desktop
