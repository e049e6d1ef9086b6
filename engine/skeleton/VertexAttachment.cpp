/*
 * Turns an attachment's vertices into world positions, through the slot's bone or a weighted blend
 * of skeleton bones. One test, isWeighted, decides how both the vertex array and the slot's deform
 * array are laid out, so bones, vertices and vertex count have to change together.
 */
#include "skeleton/VertexAttachment.h"

#include "skeleton/Bone.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Slot.h"

namespace engine {

void VertexAttachment::setVertices(std::vector<int> bones, std::vector<float> vertices, std::size_t vertexCount)
{
    m_bones = std::move(bones);
    m_vertices = std::move(vertices);
    m_vertexCount = vertexCount;
}

// The deform source is not copied, so a linked mesh needs it set separately.
void VertexAttachment::copyVertices(const VertexAttachment& other)
{
    m_bones = other.m_bones;
    m_vertices = other.m_vertices;
    m_vertexCount = other.m_vertexCount;
}

// Weights are not deformed: 4 bone groups take 12 floats in m_vertices but 8 in a deform array.
std::size_t VertexAttachment::getDeformLength() const
{
    return isWeighted() ? m_vertices.size() / 3 * 2 : m_vertices.size();
}

void VertexAttachment::computeWorldVertices(const Slot& slot, std::vector<float>& out) const
{
    out.resize(m_vertexCount * 2);
    const std::vector<float>& deform = slot.getDeform();
    // A deform array made for another attachment is not used.
    const bool deformed = !deform.empty() && deform.size() == getDeformLength();
    if (!isWeighted())
    {
        const Bone& bone = slot.getBone();
        // Unweighted deform values are whole positions that replace the setup vertices; the
        // weighted branch below adds them as offsets.
        const float* v = deformed ? deform.data() : m_vertices.data();
        const float a = bone.getA(), b = bone.getB(), c = bone.getC(), d = bone.getD();
        const float x = bone.getWorldX(), y = bone.getWorldY();
        for (std::size_t i = 0; i < m_vertexCount * 2; i += 2)
        {
            out[i] = a * v[i] + b * v[i + 1] + x;
            out[i + 1] = c * v[i] + d * v[i + 1] + y;
        }
        return;
    }
    const auto& bones = slot.getBone().getSkeleton().getBones();
    // With m_bones {2, 0, 3, 1, 3}, vertex 0 blends bones 0 and 3 and vertex 1 follows bone 3; b
    // ends at 5 and g at 3.
    std::size_t b = 0; // into m_bones
    std::size_t g = 0; // bone group
    for (std::size_t i = 0; i < m_vertexCount; ++i)
    {
        float wx = 0.0f;
        float wy = 0.0f;
        const int count = m_bones[b++];
        for (int k = 0; k < count; ++k, ++g)
        {
            const Bone& bone = *bones[static_cast<std::size_t>(m_bones[b++])];
            float vx = m_vertices[g * 3];
            float vy = m_vertices[g * 3 + 1];
            const float weight = m_vertices[g * 3 + 2];
            if (deformed)
            {
                vx += deform[g * 2];
                vy += deform[g * 2 + 1];
            }
            wx += (bone.getA() * vx + bone.getB() * vy + bone.getWorldX()) * weight;
            wy += (bone.getC() * vx + bone.getD() * vy + bone.getWorldY()) * weight;
        }
        out[i * 2] = wx;
        out[i * 2 + 1] = wy;
    }
}

} // namespace engine
