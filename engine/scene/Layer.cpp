/*
 * Sets up a node as large as the Director's window, read once in init, so later design size
 * changes don't reach it.
 */
#include "scene/Layer.h"

#include "scene/Director.h"

namespace engine {

Layer* Layer::create()
{
    Layer* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

} // namespace engine
