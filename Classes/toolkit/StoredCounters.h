#pragma once

#include <string>

namespace game {

// Stored int counters; every write is flushed.

void IncrementItem(const std::string& key);
void DecrementItem(const std::string& key);
/// 0 when the key was never written.
int GetValueForKey(const std::string& key);

} // namespace game
