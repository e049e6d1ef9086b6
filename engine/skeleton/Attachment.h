#pragma once

#include "base/Ref.h"

#include <string>

namespace engine {

enum class AttachmentType
{
    Region,
    Mesh,
    LinkedMesh,
    BoundingBox,
    Path,
    Point,
    Clipping
};

/// Something a slot can show. The base class alone is the inert stand-in for the kinds we do not draw (meshes,
/// bounding boxes, ...), so that setup attachments and attachment keys naming them still resolve.
class Attachment : public Ref
{
public:
    /// Autoreleased placeholder that draws nothing; for any type but Region (see RegionAttachment).
    static Attachment* create(const std::string& name, AttachmentType type);

    const std::string& getName() const { return m_name; }
    AttachmentType getType() const { return m_type; }

protected:
    Attachment(std::string name, AttachmentType type) : m_name(std::move(name)), m_type(type) {}

private:
    std::string m_name;
    AttachmentType m_type;
};

} // namespace engine
