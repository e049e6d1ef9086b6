#pragma once

#include "base/RefPtr.h"
#include "render/RenderTypes.h"
#include "scene/Node.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

/// A node that draws one rectangle of a texture, tinted by its displayed colour and opacity. Anchor
/// (0.5, 0.5); content size the frame's untrimmed size. Retains its texture.
class Sprite : public Node
{
public:
    /// Without a texture: draws its texture rect (empty at first) in its colour.
    static Sprite* create();
    /// nullptr and one log line ("Invalid filename for sprite") when the image cannot be loaded.
    static Sprite* create(const std::string& filename);
    /// rect in image pixels from the top-left corner.
    static Sprite* create(const std::string& filename, const Rect& rect);
    /// nullptr and one log line for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// Looks the frame up in the sprite-frame cache; nullptr and "Invalid spriteFrameName: <name>" when absent.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    /// False with "Invalid texture for sprite" for a null texture.
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    /// Retains the texture. A sprite that had no texture rect takes the whole texture.
    virtual void setTexture(Texture2D* texture);
    /// Through the texture cache; a missing file logs one line and changes nothing.
    void setTexture(const std::string& filename);
    /// nullptr when the sprite has none.
    Texture2D* getTexture() const { return m_texture.get(); }
    /// Also sets the content size to the rect's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    /// Shows the frame: its texture, rect, trimming offset and original size. A null frame is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// Through the sprite-frame cache; an unknown name logs one line and changes nothing.
    void setSpriteFrame(const std::string& name);
    /// A new autoreleased frame describing what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    /// Mirrors the sprite's own image, not its children.
    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedY() const { return m_flippedY; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    /// Recolours every texel when drawn, as a shader on premultiplied texels would: colour = matrix ×
    /// (rgb × alpha), alpha = alpha × alphaFactor, clamped to 0..1; the sprite's tint and opacity are then not
    /// applied. Row-major: red out = m[0]·r + m[1]·g + m[2]·b. The recoloured pixels are cached while the
    /// matrix, the factor and the texture stay the same.
    void setColorMatrix(const std::array<float, 9>& matrix, float alphaFactor);
    void clearColorMatrix();
    bool hasColorMatrix() const { return m_hasColorMatrix; }
    const std::array<float, 9>& getColorMatrix() const { return m_colorMatrix; }

    /// The drawn rectangle in the sprite's own space: corners bottom-left, bottom-right, top-left,
    /// top-right with their texture coordinates (flips applied); colour white.
    std::array<Vertex, 4> getLocalQuad() const;
    /// The texture as drawn: recoloured when a colour matrix is set.
    const Texture2D* getTextureToDraw();

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "Sprite"; }

protected:
    Sprite();

private:
    void recolor();

    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_frameOffset; // trimming offset of the frame from the untrimmed centre
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;

    bool m_hasColorMatrix = false;
    std::array<float, 9> m_colorMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    float m_alphaFactor = 1.0f;
    RefPtr<Texture2D> m_recolored; // the texture recoloured by the matrix
    const Texture2D* m_recoloredFrom = nullptr;
    std::uint64_t m_recoloredRevision = 0;
    bool m_recolorDirty = true;
};

} // namespace engine
