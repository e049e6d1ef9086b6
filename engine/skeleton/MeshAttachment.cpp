/*
 * Keeps a mesh's texture coordinates in step with its atlas region. The region-relative
 * coordinates are the source and m_uvs is derived from them, so whatever changes the coordinates
 * or the region ends in updateUVs, and the two may be set in either order.
 */
#include "skeleton/MeshAttachment.h"

#include "skeleton/AtlasPage.h"
#include "skeleton/AtlasRegion.h"

namespace engine {

MeshAttachment* MeshAttachment::create(const std::string& name, AttachmentType type)
{
    MeshAttachment* mesh = new MeshAttachment(name, type);
    mesh->autorelease();
    return mesh;
}

void MeshAttachment::setRegionUVs(std::vector<float> uvs)
{
    m_regionUVs = std::move(uvs);
    updateUVs();
}

void MeshAttachment::setRegion(const AtlasRegion& region)
{
    const float pw = region.page != nullptr ? static_cast<float>(region.page->getWidth()) : 0.0f;
    const float ph = region.page != nullptr ? static_cast<float>(region.page->getHeight()) : 0.0f;
    m_texture.reset(region.page != nullptr ? region.page->getTexture() : nullptr);
    // A page without size would mean dividing by zero, so the region counts as absent and
    // updateUVs copies the coordinates unchanged.
    m_hasRegion = pw > 0.0f && ph > 0.0f;
    if (!m_hasRegion)
    {
        updateUVs();
        return;
    }
    m_rotate = region.rotate;
    m_u = region.u;
    m_v = region.v;
    // Horizontal sizes over the page width, vertical over its height, in the page's orientation.
    const float across = region.rotate ? ph : pw;
    const float down = region.rotate ? pw : ph;
    // A picture 64 wide on a 256 by 512 page gives 0.25, or 0.125 when rotated, since its width
    // then runs along the page's height.
    m_packedWidth = static_cast<float>(region.width) / across;
    m_packedHeight = static_cast<float>(region.height) / down;
    m_originalWidth = static_cast<float>(region.originalWidth) / across;
    m_originalHeight = static_cast<float>(region.originalHeight) / down;
    m_offsetX = static_cast<float>(region.offsetX) / across;
    m_offsetY = static_cast<float>(region.offsetY) / down;
    updateUVs();
}

void MeshAttachment::updateUVs()
{
    m_uvs.resize(m_regionUVs.size());
    if (!m_hasRegion)
    {
        m_uvs = m_regionUVs;
        return;
    }
    for (std::size_t i = 0; i + 1 < m_regionUVs.size(); i += 2)
    {
        const float s = m_regionUVs[i];
        const float t = m_regionUVs[i + 1];
        if (m_rotate)
        {
            // The picture's downward axis runs along the page's x axis, its rightward axis up the page.
            m_uvs[i] = m_u - (m_originalHeight - m_offsetY - m_packedHeight) + t * m_originalHeight;
            m_uvs[i + 1] = m_v - (m_originalWidth - m_offsetX - m_packedWidth) + (1.0f - s) * m_originalWidth;
        }
        else
        {
            // s spans the untrimmed picture while m_u marks the packed part, so the trimmed margin
            // is taken off first. With m_u 0.5, offset 0.1 and original width 0.4, s = 0.25 lands
            // on 0.5, the packed edge.
            m_uvs[i] = m_u - m_offsetX + s * m_originalWidth;
            // The vertical offset counts from the bottom, so the top margin is what offset and
            // packed height leave over.
            m_uvs[i + 1] = m_v - (m_originalHeight - m_offsetY - m_packedHeight) + t * m_originalHeight;
        }
    }
}

void MeshAttachment::linkTo(const MeshAttachment& parent, bool deformWithParent)
{
    // Geometry is copied, but the region and texture stay this mesh's own, so it can show another
    // picture on the same shape.
    copyVertices(parent);
    m_regionUVs = parent.m_regionUVs;
    m_triangles = parent.m_triangles;
    m_hullLength = parent.m_hullLength;
    // Takes the parent's source, not the parent itself, so a link to a link shares the deform
    // source of the first.
    setDeformSource(deformWithParent ? parent.getDeformSource() : nullptr);
    updateUVs();
}

} // namespace engine
