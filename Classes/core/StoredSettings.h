#pragma once

#include <string>

/// The game flushes the settings store after every write; these do both.
namespace game {

void storeBool(const std::string& key, bool value);
void storeInt(const std::string& key, int value);
void storeFloat(const std::string& key, float value);
void storeString(const std::string& key, const std::string& value);

} // namespace game
