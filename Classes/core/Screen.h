#pragma once

#include "base/Ref.h"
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
/// T needs a default constructor that Screen<T> can reach (declare none, or befriend Screen<T>). A family of
/// screens with a shared base of its own (derived from ScreenLayer) names it as Base.
template <class T, class Base = ScreenLayer> class Screen : public Base
{
public:
    /// A new zero-filled T after its init(), autoreleased; nullptr (and freed) when init() fails.
    static T* create()
    {
        T* layer = new (std::nothrow) T();
        if (layer == nullptr)
            return nullptr;
        return engine::autoreleasedIfInitialised(layer, layer->init());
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
