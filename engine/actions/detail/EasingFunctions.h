#pragma once

#include "base/Geometry.h"

#include <cmath>

// Easing curves: progress 0..1 in, eased progress out. Each returns exactly 0 at 0 and exactly 1 at 1, so an
// eased action still ends on its target; in between, back and elastic curves leave 0..1.
namespace engine::detail {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// The back curves are written as s * (t - 1) + t rather than (s + 1) * t - s, which rounds away from the
// exact end values.
inline float backIn(float t)
{
    return t * t * (kBackOvershoot * (t - 1.0f) + t);
}

inline float backOut(float t)
{
    const float u = t - 1.0f;
    return u * u * (kBackOvershoot * t + u) + 1.0f;
}

inline float backInOut(float t)
{
    if (t < 0.5f)
    {
        const float v = 2.0f * t;
        return 0.5f * v * v * (kBackInOutOvershoot * (v - 1.0f) + v);
    }
    const float v = 2.0f * t - 2.0f;
    return 0.5f * (v * v * (kBackInOutOvershoot * (v + 1.0f) + v) + 2.0f);
}

inline float sineIn(float t)
{
    return 1.0f - std::cos(t * kPi * 0.5f);
}

inline float sineOut(float t)
{
    return std::sin(t * kPi * 0.5f);
}

inline float sineInOut(float t)
{
    return 0.5f * (1.0f - std::cos(t * kPi));
}

inline float exponentialIn(float t)
{
    return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
}

inline float exponentialOut(float t)
{
    return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}

inline float exponentialInOut(float t)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    const float v = 2.0f * t - 1.0f;
    if (v < 0.0f)
        return 0.5f * std::exp2(10.0f * v);
    return 0.5f * (2.0f - std::exp2(-10.0f * v));
}

/// period > 0.
inline float elasticIn(float t, float period)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - period / 4.0f) * 2.0f * kPi / period);
}

/// period > 0.
inline float elasticOut(float t, float period)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    return std::exp2(-10.0f * t) * std::sin((t - period / 4.0f) * 2.0f * kPi / period) + 1.0f;
}

/// period > 0.
inline float elasticInOut(float t, float period)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    const float v = 2.0f * t - 1.0f;
    const float wave = std::sin((v - period / 4.0f) * 2.0f * kPi / period);
    if (v < 0.0f)
        return -0.5f * std::exp2(10.0f * v) * wave;
    return 0.5f * std::exp2(-10.0f * v) * wave + 1.0f;
}

/// Four arcs of falling height, the last landing on 1.
inline float bounceOut(float t)
{
    constexpr float kStrength = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan)
        return kStrength * t * t;
    if (t < 2.0f / kSpan)
    {
        const float u = t - 1.5f / kSpan;
        return kStrength * u * u + 0.75f;
    }
    if (t < 2.5f / kSpan)
    {
        const float u = t - 2.25f / kSpan;
        return kStrength * u * u + 0.9375f;
    }
    const float u = t - 2.625f / kSpan;
    return kStrength * u * u + 0.984375f;
}

inline float bounceIn(float t)
{
    return 1.0f - bounceOut(1.0f - t);
}

inline float bounceInOut(float t)
{
    if (t < 0.5f)
        return 0.5f * bounceIn(2.0f * t);
    return 0.5f * bounceOut(2.0f * t - 1.0f) + 0.5f;
}

/// t^rate.
inline float easeIn(float t, float rate)
{
    return std::pow(t, rate);
}

/// t^(1/rate).
inline float easeOut(float t, float rate)
{
    return std::pow(t, 1.0f / rate);
}

inline float easeInOut(float t, float rate)
{
    if (t < 0.5f)
        return 0.5f * std::pow(2.0f * t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, rate);
}

} // namespace engine::detail
