#pragma once

#include "skeleton/VertexAttachment.h"

#include <vector>

namespace engine {

/// A chain of cubic curves (three vertices per knot: in handle, point, out handle) for path constraints;
/// never drawn.
class PathAttachment : public VertexAttachment
{
public:
    static PathAttachment* create(const std::string& name);

    bool isClosed() const { return m_closed; }
    bool isConstantSpeed() const { return m_constantSpeed; }
    /// Cumulative setup lengths of the curves.
    const std::vector<float>& getLengths() const { return m_lengths; }
    void setShape(bool closed, bool constantSpeed, std::vector<float> lengths);

protected:
    explicit PathAttachment(const std::string& name) : VertexAttachment(name, AttachmentType::Path) {}

private:
    bool m_closed = false;
    bool m_constantSpeed = true;
    std::vector<float> m_lengths;
};

} // namespace engine
