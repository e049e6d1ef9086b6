#pragma once

#include "core/ScreenLayer.h"
#include "scene/Scene.h"

#include <new>

namespace game {

/// Gives a screen class its create() and createScene():
///
///     class CareView : public Screen<CareView>
///     {
///     public:
///         bool init() override; // beginEntry(), the room, finishEntry()
///     };
///     engine::Director::getInstance().replaceScene(CareView::createScene());
///
/// T needs a default constructor that Screen<T> can reach (declare none, or befriend Screen<T>).
template <class T> class Screen : public ScreenLayer
{
public:
    /// A new zero-filled T after its init(), autoreleased; nullptr (and freed) when init() fails.
    static T* create()
    {
        T* layer = new (std::nothrow) T();
        if (layer == nullptr)
            return nullptr;
        if (!layer->init())
        {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    /// An empty scene holding a new T as its only child at z-order 0 (empty when create() fails).
    static engine::Scene* createScene()
    {
        engine::Scene* scene = engine::Scene::create();
        if (T* layer = create())
            scene->addChild(layer, 0);
        return scene;
    }

protected:
    Screen() = default;
};

} // namespace game
