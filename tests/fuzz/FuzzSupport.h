#pragma once

#include "base/AutoreleasePool.h"
#include "base/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target shares: a silent log (each bad input logs one line by design) and the input as text.
namespace fuzzsupport {

inline void silenceLog()
{
    engine::log::setSink([](engine::log::Priority, const std::string&, const std::string&) {});
}

inline std::string text(const std::uint8_t* bytes, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

/// Frees what the run autoreleased, so memory stays flat over millions of runs.
inline void drainPool()
{
    engine::AutoreleasePool::getInstance().clear();
}

} // namespace fuzzsupport
