#pragma once

#include "skeleton/Attachment.h"

#include <cstddef>
#include <vector>

namespace engine {

class Slot;

/// An attachment made of vertices that follow the slot's bone (unweighted) or a weighted blend of several
/// bones: meshes, bounding boxes, paths and clipping polygons. A slot's deform array moves them.
class VertexAttachment : public Attachment
{
public:
    /// Empty for unweighted vertices; otherwise, per vertex, a bone count n and n bone indices.
    const std::vector<int>& getBones() const { return m_bones; }
    /// Unweighted: x, y per vertex in the slot's bone space. Weighted: x, y, weight per bone group.
    const std::vector<float>& getVertices() const { return m_vertices; }
    /// Sets both; the caller has checked that they agree (see isWeighted).
    void setVertices(std::vector<int> bones, std::vector<float> vertices, std::size_t vertexCount);
    bool isWeighted() const { return !m_bones.empty(); }
    std::size_t getVertexCount() const { return m_vertexCount; }
    /// Floats a deform array holds: 2 per vertex (unweighted) or 2 per bone group (weighted).
    std::size_t getDeformLength() const;

    /// The attachment whose deform keys move this one: itself, or the parent of a linked mesh.
    const VertexAttachment* getDeformSource() const { return m_deformSource != nullptr ? m_deformSource : this; }
    /// Not retained: both live in the same skeleton data.
    void setDeformSource(const VertexAttachment* source) { m_deformSource = source; }

    /// World positions (x, y pairs) of every vertex under the slot's bones and deform, as of the skeleton's
    /// last world update. `out` gets 2 × getVertexCount() floats.
    void computeWorldVertices(const Slot& slot, std::vector<float>& out) const;

protected:
    VertexAttachment(std::string name, AttachmentType type) : Attachment(std::move(name), type) {}
    /// Copies another attachment's vertices (a linked mesh takes its parent's).
    void copyVertices(const VertexAttachment& other);

private:
    std::vector<int> m_bones;
    std::vector<float> m_vertices;
    std::size_t m_vertexCount = 0;
    const VertexAttachment* m_deformSource = nullptr;
};

} // namespace engine
