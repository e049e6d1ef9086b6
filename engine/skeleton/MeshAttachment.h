#pragma once

#include "base/Color.h"
#include "base/RefPtr.h"
#include "skeleton/VertexAttachment.h"

#include <string>
#include <vector>

namespace engine {

struct AtlasRegion;

/// An atlas picture drawn as textured triangles whose vertices follow bones. A linked mesh shares its parent's
/// geometry with a picture of its own.
class MeshAttachment : public VertexAttachment
{
public:
    /// Autoreleased, without geometry or region.
    static MeshAttachment* create(const std::string& name, AttachmentType type = AttachmentType::Mesh);

    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }
    Color4F getColor() const { return m_color; }
    void setColor(Color4F color) { m_color = color; }

    /// Each vertex's place in the whole untrimmed picture, 0..1, (0, 0) top-left; two per vertex.
    const std::vector<float>& getRegionUVs() const { return m_regionUVs; }
    void setRegionUVs(std::vector<float> uvs);
    /// Vertex indices, three per triangle.
    const std::vector<int>& getTriangles() const { return m_triangles; }
    void setTriangles(std::vector<int> triangles) { m_triangles = std::move(triangles); }
    int getHullLength() const { return m_hullLength; }
    void setHullLength(int hull) { m_hullLength = hull; }

    /// Takes the region's placement and page texture and recomputes the page UVs; the region need not
    /// outlive the mesh.
    void setRegion(const AtlasRegion& region);
    bool hasRegion() const { return m_hasRegion; }
    /// Page texture coordinates matching the vertices (v = 0 at the top row); the region UVs without a region.
    const std::vector<float>& getUVs() const { return m_uvs; }
    Ref* getTexture() const { return m_texture.get(); }

    /// For a linked mesh: takes the parent's vertices, region UVs, triangles and hull, recomputes the page UVs
    /// and, with `deformWithParent`, follows the parent's deform keys.
    void linkTo(const MeshAttachment& parent, bool deformWithParent);

protected:
    MeshAttachment(const std::string& name, AttachmentType type) : VertexAttachment(name, type) {}

private:
    void updateUVs();

    std::string m_path;
    Color4F m_color;
    std::vector<float> m_regionUVs;
    std::vector<float> m_uvs;
    std::vector<int> m_triangles;
    int m_hullLength = 0;

    bool m_hasRegion = false;
    bool m_rotate = false;
    // Region u/v and sizes in page fractions (0 when there is no page size).
    float m_u = 0.0f, m_v = 0.0f;
    float m_packedWidth = 0.0f, m_packedHeight = 0.0f; // region size / page size, upright
    float m_originalWidth = 0.0f, m_originalHeight = 0.0f;
    float m_offsetX = 0.0f, m_offsetY = 0.0f;
    RefPtr<Ref> m_texture;
};

} // namespace engine
