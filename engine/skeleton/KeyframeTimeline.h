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
    std::size_t getKeyCount() const { return m_keyCount; }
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
    const float* keyValues(std::size_t key) const { return &m_keys[key * stride() + 1]; }

private:
    std::size_t stride() const { return 1 + m_channels + Curve::kPackedFloats; }
    float timeOf(std::size_t key) const { return m_keys[key * stride()]; }
    /// The segment from the key to the next.
    Curve curveOf(std::size_t key) const;
    /// The last key at or before `time`, given that the first key is.
    std::size_t lastKeyAtOrBefore(float time) const;

    std::size_t m_channels;
    bool m_wrapsFirstChannel;
    std::size_t m_keyCount = 0;
    // Per key its time, its m_channels values and its curve: one allocation for a whole timeline.
    std::vector<float> m_keys;
};

} // namespace engine
