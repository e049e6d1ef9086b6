/*
 * Splits one RGBA colour into the node's colour and opacity, and puts the displayed values
 * together again at draw time to fill the content rectangle. Later changes to the node's colour,
 * opacity or size therefore show at the next draw.
 */
#include "render/LayerColor.h"

#include "render/Renderer.h"
#include "scene/Director.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color)
{
    // The window size is read once, at creation; the layer keeps it as its content size.
    const Size win = Director::getInstance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    Layer::init();
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform)
{
    const Color3B c = getDisplayedColor();
    renderer.fillRect(transform, getContentSize(), Color4B(c.r, c.g, c.b, getDisplayedOpacity()));
}

} // namespace engine
