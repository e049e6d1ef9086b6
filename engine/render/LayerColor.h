#pragma once

#include "scene/Layer.h"

namespace engine {

/// A layer filled with one colour (premultiplied when drawn); its opacity is the colour's alpha.
class LayerColor : public Layer
{
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "LayerColor"; }

protected:
    LayerColor() = default;
};

} // namespace engine
