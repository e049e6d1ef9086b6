#pragma once

#include <string>

namespace engine {

/// The engine's alert box. On the desktop it only logs and traces; it never blocks.
void MessageBox(const std::string& text, const std::string& title);

} // namespace engine
