/*
 * Keeps keys as equal-sized records in one float array and interpolates between neighbours. addKey
 * appends a time, the channel values and the packed curve; both lookups first check the time
 * against the first key, then let the binary search pick the record.
 */
#include "skeleton/KeyframeTimeline.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Takes off the nearest whole number of turns, so the result lies within -180..180: 350 - 360 * 1
// = -10.
float wrapDegrees(float degrees)
{
    return degrees - 360.0f * std::round(degrees / 360.0f);
}

} // namespace

void KeyframeTimeline::addKey(float time, std::span<const float> values, const Curve& curve)
{
    assert(values.size() == m_channels);
    // This write order is what stride(), keyValues and curveOf index by; change them together.
    m_keys.push_back(time);
    for (float value : values)
        m_keys.push_back(value);
    float packed[Curve::kPackedFloats];
    curve.pack(packed);
    for (float value : packed)
        m_keys.push_back(value);
    ++m_keyCount;
}

void KeyframeTimeline::reserve(std::size_t keys)
{
    m_keys.reserve(keys * stride());
}

Curve KeyframeTimeline::curveOf(std::size_t key) const
{
    return Curve::unpack(&m_keys[key * stride() + 1 + m_channels]);
}

std::size_t KeyframeTimeline::lastKeyAtOrBefore(float time) const
{
    // Binary search over the key times, which are ascending.
    std::size_t low = 0;
    std::size_t count = m_keyCount;
    while (count > 0)
    {
        const std::size_t half = count / 2;
        if (timeOf(low + half) <= time)
        {
            low += half + 1;
            count -= half + 1;
        }
        else
        {
            count = half;
        }
    }
    // `low` now counts the keys at or before `time`. A count of 0 would wrap around, hence the
    // callers' check of the first key.
    return low - 1;
}

bool KeyframeTimeline::keyAt(float time, std::size_t& key) const
{
    if (m_keyCount == 0 || !(time >= timeOf(0)))
        return false;
    key = lastKeyAtOrBefore(time);
    return true;
}

bool KeyframeTimeline::valuesAt(float time, std::span<float> out) const
{
    assert(out.size() == m_channels);
    // Also rejects a NaN time.
    if (m_keyCount == 0 || !(time >= timeOf(0)))
        return false;
    const std::size_t key = lastKeyAtOrBefore(time);
    const float* from = keyValues(key);
    if (key + 1 == m_keyCount)
    {
        std::copy(from, from + m_channels, out.begin());
        return true;
    }
    const float* to = keyValues(key + 1);
    const float span = timeOf(key + 1) - timeOf(key);
    const float p = span > 0.0f ? std::clamp((time - timeOf(key)) / span, 0.0f, 1.0f) : 1.0f;
    const float eased = curveOf(key).apply(p);
    for (std::size_t i = 0; i < m_channels; ++i)
    {
        float change = to[i] - from[i];
        // From 350 to 10 the change of -340 becomes 20, so halfway gives 360; the result itself is
        // not wrapped.
        if (i == 0 && m_wrapsFirstChannel)
            change = wrapDegrees(change);
        out[i] = from[i] + change * eased;
    }
    return true;
}

} // namespace engine
