#pragma once

#include <variant>

namespace game {

/// One global as the state dump shows it: a flag, a number, or nothing (a dictionary not loaded yet).
struct GlobalValue
{
    const char* name = "";
    std::variant<std::monostate, bool, int, double> value;
};

} // namespace game
