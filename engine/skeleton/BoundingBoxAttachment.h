#pragma once

#include "skeleton/VertexAttachment.h"

namespace engine {

/// A polygon for hit tests; never drawn.
class BoundingBoxAttachment : public VertexAttachment
{
public:
    static BoundingBoxAttachment* create(const std::string& name);

    /// Even-odd test of a skeleton-space point against the polygon's world vertices.
    static bool containsPoint(const std::vector<float>& worldVertices, float x, float y);

protected:
    explicit BoundingBoxAttachment(const std::string& name) : VertexAttachment(name, AttachmentType::BoundingBox) {}
};

} // namespace engine
