#pragma once

#include "base/Geometry.h"

namespace engine {

/// The end and the two control points of a cubic bezier path. Relative to the start for BezierBy, absolute
/// for BezierTo.
struct ccBezierConfig
{
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

} // namespace engine
