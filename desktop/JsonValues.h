#pragma once

#include "platform/UserDefault.h"

#include <nlohmann/json.hpp>

#include <string>

namespace desktop {

/// The float through its shortest decimal text, so 0.1f reads as 0.1 in JSON rather than 0.10000000149011612.
double shortFloat(float value);
/// Simulated seconds rounded to the microsecond, for the trace and the dump.
double roundedSeconds(double seconds);
nlohmann::json settingToJson(const engine::UserDefault::Setting& setting);
/// Never throws: texts that are not valid UTF-8 come out with replacement characters.
std::string dumpJson(const nlohmann::json& value, int indent = -1);
std::string dumpJson(const nlohmann::ordered_json& value);

} // namespace desktop
