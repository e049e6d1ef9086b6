#pragma once

#include "skeleton/Curve.h"
#include "skeleton/Timeline.h"

#include <span>
#include <vector>

namespace engine {

/// A timeline of keys holding a fixed number of float channels, interpolated through each key's curve.
class KeyframeTimeline : public Timeline
{
public:
    /// Keys must come in ascending time; `values` holds getChannelCount() floats.
    void addKey(float time, std::span<const float> values, const Curve& curve);
    void reserve(std::size_t keys);
    std::size_t getKeyCount() const { return m_times.size(); }
    std::size_t getChannelCount() const { return m_channels; }

protected:
    /// `wrapsFirstChannel`: channel 0 is an angle in degrees that turns the short way between keys.
    KeyframeTimeline(std::size_t channels, bool wrapsFirstChannel)
        : m_channels(channels), m_wrapsFirstChannel(wrapsFirstChannel)
    {
    }

    /// Fills `out` (getChannelCount() floats) with the values at `time`; false before the first key.
    bool valuesAt(float time, std::span<float> out) const;
    /// The last key at or before `time`; false before the first key. For channels held from key to key.
    bool keyAt(float time, std::size_t& key) const;
    const float* keyValues(std::size_t key) const { return &m_values[key * m_channels]; }

private:
    std::size_t m_channels;
    bool m_wrapsFirstChannel;
    std::vector<float> m_times;
    std::vector<float> m_values; // m_channels per key
    std::vector<Curve> m_curves; // the segment from each key to the next
};

} // namespace engine
