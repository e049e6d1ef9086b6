#pragma once

#include "base/Color.h"
#include "base/Geometry.h"
#include "skeleton/Attachment.h"

#include <array>
#include <string>

namespace engine {

class Bone;
struct AtlasRegion;

/// A picture placed in a bone's space. Corners and texture coordinates are in the order bottom-left,
/// upper-left, upper-right, bottom-right; draw them as the triangles BL-UL-UR and UR-BR-BL.
class RegionAttachment : public Attachment
{
public:
    using Quad = std::array<Vec2, 4>;

    /// Autoreleased, with no region: it has its size but no texture until setRegion.
    static RegionAttachment* create(const std::string& name);
    ~RegionAttachment() override;

    /// Copies the region's placement and u/v and retains its page's texture; the region and its page need not
    /// outlive the attachment. Call updateOffset afterwards.
    void setRegion(const AtlasRegion& region);
    bool hasRegion() const { return m_hasRegion; }
    /// The page texture (see AtlasPage::setTexture), or nullptr.
    Ref* getTexture() const { return m_texture; }

    /// Recomputes the bone-space corners from the fields below and the region; call after changing them.
    void updateOffset();

    /// The atlas region name the attachment was resolved against.
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }
    /// Centre of the picture in the bone's space, skeleton units.
    float getX() const { return m_x; }
    float getY() const { return m_y; }
    void setPosition(float x, float y);
    /// Degrees counter-clockwise relative to the bone.
    float getRotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setScale(float scaleX, float scaleY);
    /// Size of the whole, untrimmed picture in skeleton units.
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    void setSize(float width, float height);
    Color4F getColor() const { return m_color; }
    void setColor(Color4F color) { m_color = color; }

    /// Bone-space corners as of the last updateOffset.
    const Quad& getOffsets() const { return m_offsets; }
    /// Texture coordinates matching the corners (v = 0 at the image's top row).
    const Quad& getUVs() const { return m_uvs; }
    /// Corners in skeleton space under the bone's current world transform.
    Quad computeWorldVertices(const Bone& bone) const;

protected:
    explicit RegionAttachment(const std::string& name) : Attachment(name, AttachmentType::Region) {}

private:
    std::string m_path;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_rotation = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;
    Color4F m_color;

    bool m_hasRegion = false;
    // The region, in atlas pixels, upright.
    float m_regionWidth = 0.0f;
    float m_regionHeight = 0.0f;
    float m_regionOriginalWidth = 0.0f;
    float m_regionOriginalHeight = 0.0f;
    float m_regionOffsetX = 0.0f;
    float m_regionOffsetY = 0.0f;
    Ref* m_texture = nullptr; // retained

    Quad m_offsets;
    Quad m_uvs = {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)};
};

} // namespace engine
