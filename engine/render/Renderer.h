#pragma once

#include "base/Color.h"
#include "base/Geometry.h"

namespace engine {

/// Where a frame is drawn: the window or a software surface. Nodes draw themselves through it with
/// their world transform.
class Renderer
{
public:
    virtual ~Renderer() = default;

    /// Fills the rectangle (0, 0, size) under the transform; colour alpha is straight, 0..255.
    virtual void fillRect(const AffineTransform& transform, const Size& size, const Color4B& color) = 0;
};

} // namespace engine
