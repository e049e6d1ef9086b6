/*
 * Wraps one shared Mersenne Twister whose raw 32-bit draws feed all the derived ranges, so each
 * non-trivial call advances the same sequence.
 */
#include "base/Random.h"

namespace engine {

Random& Random::getInstance()
{
    static Random instance;
    return instance;
}

void Random::seed(std::uint32_t value)
{
    m_engine.seed(value);
}

std::uint32_t Random::next()
{
    return static_cast<std::uint32_t>(m_engine());
}

std::uint32_t Random::nextBelow(std::uint32_t range)
{
    // Returns before drawing, so a zero range neither divides by zero nor advances the sequence.
    if (range == 0)
        return 0;
    return next() % range;
}

float Random::nextFloat()
{
    return static_cast<float>(static_cast<double>(next()) / 4294967296.0);
}

float Random::nextMinus1To1()
{
    return nextFloat() * 2.0f - 1.0f;
}

std::uint32_t random32()
{
    return Random::getInstance().next();
}

} // namespace engine
