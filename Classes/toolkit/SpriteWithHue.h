#pragma once

#include "render/Sprite.h"

#include <array>
#include <string>

namespace game {

/// A sprite whose colours are turned about the grey axis of the colour wheel by a hue angle as it is drawn
/// (red towards green as the angle grows), through the sprite's colour matrix; the matrix also carries
/// the opacity, and the tint is ignored. Hue 0 at full opacity draws like a plain sprite.
class SpriteWithHue : public engine::Sprite
{
public:
    /// nullptr when the image cannot be loaded. Autoreleased, like every create below.
    static SpriteWithHue* create(const std::string& fileName);
    static SpriteWithHue* create(const std::string& fileName, const engine::Rect& rect);
    /// nullptr, with "Invalid texture for sprite", for a null texture.
    static SpriteWithHue* createWithTexture(engine::Texture2D* texture);
    static SpriteWithHue* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated);
    static SpriteWithHue* createWithSpriteFrame(engine::SpriteFrame* frame);
    /// nullptr, with "Invalid spriteFrameName: <name>", when the frame cache has no such frame.
    static SpriteWithHue* createWithSpriteFrameName(const std::string& frameName);

    using engine::Sprite::initWithTexture;
    /// The sprite's own initialisation, then hue 0 and the colour matrix.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;

    /// Radians.
    void setHue(float hue);
    float getHue() const { return m_hue; }
    /// The displayed opacity as 0..1.
    float getAlpha() const;
    /// Row by row; the hue rotation times the opacity. Drawn colour = the transpose of this × rgb.
    const std::array<float, 9>& getHueMatrix() const { return m_matrix; }

    /// The engine's colour update, then the matrix and the alpha again.
    virtual void updateColor();
    void setOpacity(std::uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;
    /// Follows a displayed opacity that changed through a cascading parent.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;
    std::string getDescription() const override { return "SpriteWithHue"; }

protected:
    SpriteWithHue() = default;

private:
    void setupDefaultSettings();
    void initShader();
    void updateColorMatrix();
    void updateAlpha();

    float m_hue = 0.0f;
    std::array<float, 9> m_matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    float m_alpha = 1.0f; // the opacity the matrix was built with
};

} // namespace game
