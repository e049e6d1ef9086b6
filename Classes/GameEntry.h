#pragma once

#include <nlohmann/json.hpp>

#include <memory>

namespace engine {
class Application;
}

/// What a host needs of the game library: its application object and its plain globals.
namespace game {

/// The game's application object; the host calls its hooks.
std::unique_ptr<engine::Application> createApplication();
/// Every plain global of the game back to its value at load and the toolkit's caches empty, as a fresh
/// process has them.
void resetGlobals();
/// The game's plain globals by name, for the driver's state dump.
nlohmann::json dumpGlobals();

} // namespace game
