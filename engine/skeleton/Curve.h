#pragma once

#include <cstddef>

namespace engine {

/// How a key's value moves towards the next key's: linearly, held (stepped), or along a cubic bezier from (0,0)
/// to (1,1) with two control points.
class Curve
{
public:
    static Curve linear() { return Curve(); }
    static Curve stepped();
    /// Control point x values are clamped to 0..1 so that time stays monotonic; y values may overshoot.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    /// Maps p, the fraction (0..1) of the time between two keys, to the fraction of the value change.
    float apply(float p) const;
    bool isStepped() const { return m_type == Type::Stepped; }

    /// Kept as plain floats among a timeline's key values.
    static constexpr std::size_t kPackedFloats = 5;
    void pack(float* out) const
    {
        out[0] = static_cast<float>(m_type);
        out[1] = m_cx1;
        out[2] = m_cy1;
        out[3] = m_cx2;
        out[4] = m_cy2;
    }
    static Curve unpack(const float* in)
    {
        Curve curve;
        curve.m_type = static_cast<Type>(static_cast<int>(in[0]));
        curve.m_cx1 = in[1];
        curve.m_cy1 = in[2];
        curve.m_cx2 = in[3];
        curve.m_cy2 = in[4];
        return curve;
    }

private:
    enum class Type
    {
        Linear,
        Stepped,
        Bezier
    };

    float solveForTime(float p) const;

    Type m_type = Type::Linear;
    float m_cx1 = 0.0f;
    float m_cy1 = 0.0f;
    float m_cx2 = 1.0f;
    float m_cy2 = 1.0f;
};

} // namespace engine
