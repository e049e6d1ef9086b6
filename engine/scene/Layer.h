#pragma once

#include "scene/Node.h"

namespace engine {

/// A full-window node: position is its bottom-left corner, scale and rotation about its centre.
class Layer : public Node
{
public:
    static Layer* create();

    bool init() override;
    std::string getDescription() const override { return "Layer"; }

protected:
    Layer() = default;
};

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
