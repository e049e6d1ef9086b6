#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The one uniform 32-bit random source of the engine and the game. Seed it for repeatable runs.
class Random
{
public:
    static Random& getInstance();

    void seed(std::uint32_t value);
    std::uint32_t next();
    /// 0 .. range-1; 0 when range is 0.
    std::uint32_t nextBelow(std::uint32_t range);
    /// Uniform in [0, 1).
    float nextFloat();
    /// Uniform in [-1, 1).
    float nextMinus1To1();

private:
    std::mt19937 m_engine{5489u};
};

/// Shorthand for Random::getInstance().next().
std::uint32_t random32();

} // namespace engine
