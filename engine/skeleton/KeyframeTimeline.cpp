#include "skeleton/KeyframeTimeline.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

float wrapDegrees(float degrees)
{
    return degrees - 360.0f * std::round(degrees / 360.0f);
}

} // namespace

void KeyframeTimeline::addKey(float time, std::span<const float> values, const Curve& curve)
{
    assert(values.size() == m_channels);
    m_times.push_back(time);
    m_values.insert(m_values.end(), values.begin(), values.end());
    m_curves.push_back(curve);
}

void KeyframeTimeline::reserve(std::size_t keys)
{
    m_times.reserve(keys);
    m_values.reserve(keys * m_channels);
    m_curves.reserve(keys);
}

bool KeyframeTimeline::keyAt(float time, std::size_t& key) const
{
    if (m_times.empty() || !(time >= m_times.front()))
        return false;
    key = static_cast<std::size_t>(std::upper_bound(m_times.begin(), m_times.end(), time) - m_times.begin()) - 1;
    return true;
}

bool KeyframeTimeline::valuesAt(float time, std::span<float> out) const
{
    assert(out.size() == m_channels);
    // Also rejects a NaN time.
    if (m_times.empty() || !(time >= m_times.front()))
        return false;
    const std::size_t key =
        static_cast<std::size_t>(std::upper_bound(m_times.begin(), m_times.end(), time) - m_times.begin()) - 1;
    const float* from = &m_values[key * m_channels];
    if (key + 1 == m_times.size())
    {
        std::copy(from, from + m_channels, out.begin());
        return true;
    }
    const float* to = from + m_channels;
    const float span = m_times[key + 1] - m_times[key];
    const float p = span > 0.0f ? std::clamp((time - m_times[key]) / span, 0.0f, 1.0f) : 1.0f;
    const float eased = m_curves[key].apply(p);
    for (std::size_t i = 0; i < m_channels; ++i)
    {
        float change = to[i] - from[i];
        if (i == 0 && m_wrapsFirstChannel)
            change = wrapDegrees(change);
        out[i] = from[i] + change * eased;
    }
    return true;
}

} // namespace engine
