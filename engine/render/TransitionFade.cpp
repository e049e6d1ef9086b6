/*
 * Runs a timed scene change: onEnter switches input off and starts the updates, update counts the
 * time, and finish restores input and hands over to the incoming scene. Drawing is derived from
 * the elapsed time alone, so visit changes no state.
 */
#include "render/TransitionFade.h"

#include "input/EventDispatcher.h"
#include "render/Renderer.h"
#include "scene/Director.h"

#include <algorithm>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    if (scene == nullptr)
        return nullptr;
    auto* transition = new TransitionFade();
    transition->init();
    transition->m_duration = duration;
    transition->m_fadeColor = color;
    transition->m_inScene.reset(scene);
    // May be null when no scene is running; visit then draws only the colour during the first
    // half.
    transition->m_outScene.reset(Director::getInstance().getRunningScene());
    transition->autorelease();
    return transition;
}

void TransitionFade::onEnter()
{
    Scene::onEnter();
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    // The earlier state is saved so that finish restores it; input that was already off stays off.
    m_dispatcherWasEnabled = dispatcher.isEnabled();
    dispatcher.setEnabled(false);
    scheduleUpdate();
}

void TransitionFade::update(float dt)
{
    m_elapsed += dt;
    if (!m_finished && m_elapsed >= m_duration)
        finish();
}

void TransitionFade::finish()
{
    // Set first, so that a further update cannot replace the scene twice.
    m_finished = true;
    Director::getInstance().getEventDispatcher().setEnabled(m_dispatcherWasEnabled);
    Director::getInstance().replaceScene(m_inScene.get());
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // The lower bound avoids dividing by zero when the duration is 0.
    const float half = std::max(m_duration * 0.5f, 1e-6f);
    const float t = static_cast<float>(m_elapsed);
    Scene* shown = t < half ? m_outScene.get() : m_inScene.get();
    if (shown != nullptr)
        shown->visit(renderer, parentTransform);
    // Coverage rises from 0 to 1 and falls back. With a duration of 1, both 0.25 and 0.75 give
    // 0.5, an alpha of 127. Late frames are held at 0.
    const float fade = t < half ? t / half : std::max(0.0f, 1.0f - (t - half) / half);
    renderer.fillRect(parentTransform, getContentSize(),
                      Color4B(m_fadeColor.r, m_fadeColor.g, m_fadeColor.b, static_cast<std::uint8_t>(fade * 255.0f)));
}

} // namespace engine
