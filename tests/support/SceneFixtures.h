#pragma once

#include "Harness.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace scenetest {

/// The screen point of a layer point of a scene squeezed to a y scale of 0.8 about the window's middle.
inline engine::Vec2 squeezed(float x, float y)
{
    return {x, 512.0f + (y - 512.0f) * 0.8f};
}

/// A tap at a layer point of a squeezed scene.
inline void tapLayer(testsupport::Harness& harness, float x, float y)
{
    const engine::Vec2 screen = squeezed(x, y);
    harness.tap(screen.x, screen.y);
}

/// The scene replaces the running one and has run one frame; its layer, or nullptr.
template <class T> T* runScene(testsupport::Harness& harness)
{
    harness.frames(1);
    engine::Director::getInstance().replaceScene(T::createScene());
    harness.frames(1);
    return harness.findFirst<T>();
}

/// An empty scene replaces the running one (the title scene, whose input lock it ends) and has run a frame.
inline engine::Scene* runEmptyScene(testsupport::Harness& harness)
{
    harness.frames(1);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().replaceScene(scene);
    harness.frames(1);
    return scene;
}

inline int count(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

/// The sprite shows the picture of that file.
inline bool shows(const engine::Sprite* sprite, const std::string& file)
{
    return sprite != nullptr && sprite->getTexture() != nullptr &&
           sprite->getTexture() == engine::TextureCache::getInstance().getTextureForKey(file);
}

} // namespace scenetest
