/*
 * Eases the progress between two keys. Linear and stepped curves answer directly, while a bezier
 * first solves its x polynomial for the parameter that matches the time fraction and then
 * evaluates the y polynomial there.
 */
#include "skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kMaxSolverSteps = 30;
constexpr float kSolverTolerance = 1e-6f;

// One coordinate of the bezier with end points 0 and 1 and control values c1, c2.
float bezierAt(float s, float c1, float c2)
{
    const float r = 1.0f - s;
    return 3.0f * r * r * s * c1 + 3.0f * r * s * s * c2 + s * s * s;
}

// Derivative of bezierAt with respect to s, used for the Newton step.
float bezierSlope(float s, float c1, float c2)
{
    const float r = 1.0f - s;
    return 3.0f * r * r * c1 + 6.0f * r * s * (c2 - c1) + 3.0f * s * s * (1.0f - c2);
}

} // namespace

Curve Curve::stepped()
{
    Curve curve;
    curve.m_type = Type::Stepped;
    return curve;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2)
{
    Curve curve;
    curve.m_type = Type::Bezier;
    // With both x controls in 0..1 the x polynomial never decreases, which the bracket in
    // solveForTime relies on.
    curve.m_cx1 = std::clamp(cx1, 0.0f, 1.0f);
    curve.m_cy1 = cy1;
    curve.m_cx2 = std::clamp(cx2, 0.0f, 1.0f);
    curve.m_cy2 = cy2;
    return curve;
}

float Curve::apply(float p) const
{
    switch (m_type)
    {
    case Type::Linear:
        return p;
    case Type::Stepped:
        // Holds the start value up to the segment's end: 0.99 gives 0, 1 gives 1.
        return p >= 1.0f ? 1.0f : 0.0f;
    case Type::Bezier:
        return bezierAt(solveForTime(p), m_cy1, m_cy2);
    }
    return p;
}

// Newton steps kept inside a shrinking bracket, bisecting whenever a step would leave it.
float Curve::solveForTime(float p) const
{
    float low = 0.0f;
    float high = 1.0f;
    float s = std::clamp(p, 0.0f, 1.0f);
    for (int step = 0; step < kMaxSolverSteps; ++step)
    {
        const float error = bezierAt(s, m_cx1, m_cx2) - p;
        if (std::fabs(error) < kSolverTolerance)
            break;
        if (error > 0.0f)
            high = s;
        else
            low = s;
        const float slope = bezierSlope(s, m_cx1, m_cx2);
        // A flat slope cannot be divided by, so a value below the bracket is chosen to force the
        // bisection that follows.
        const float next = slope > 0.0f ? s - error / slope : low - 1.0f;
        s = next > low && next < high ? next : (low + high) / 2.0f;
    }
    return s;
}

} // namespace engine
