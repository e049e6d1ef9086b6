#pragma once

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
