/*
 * Builds an autoreleased root node the size of the director's window; a caller that keeps the
 * scene must retain it.
 */
#include "scene/Scene.h"

#include "scene/Director.h"

namespace engine {

Scene* Scene::create()
{
    Scene* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

} // namespace engine
