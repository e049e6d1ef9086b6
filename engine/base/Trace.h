#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine::trace {

/// Receives every traced event: its kind ("scene", "host", "audio", "setting", "flush", "log", ...)
/// and its fields as a JSON object. The headless driver and the test harness install one each.
using Observer = std::function<void(const std::string& kind, const nlohmann::json& fields)>;

/// Emits to every observer; cheap when none is installed.
void emit(const std::string& kind, const nlohmann::json& fields);
bool hasObserver();
/// Returns a token for removeObserver.
int addObserver(Observer observer);
void removeObserver(int token);

} // namespace engine::trace
