/*
 * Plays a fade by drawing the two scenes itself: visit picks the scene for the current half and
 * lays a coloured rectangle over it, while update only counts time. Entering switches event
 * dispatch off, and finish restores the earlier setting before handing over to the incoming scene.
 */
#include "scene/TransitionFade.h"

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
    scene->retain();
    transition->m_inScene = scene;
    transition->m_outScene = Director::getInstance().getRunningScene();
    if (transition->m_outScene != nullptr)
        transition->m_outScene->retain();
    transition->autorelease();
    return transition;
}

TransitionFade::~TransitionFade()
{
    safeRelease(m_inScene);
    safeRelease(m_outScene);
}

void TransitionFade::onEnter()
{
    Scene::onEnter();
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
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
    // Keeps later updates from asking for the replacement again.
    m_finished = true;
    Director::getInstance().getEventDispatcher().setEnabled(m_dispatcherWasEnabled);
    Director::getInstance().replaceScene(m_inScene);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // The lower bound avoids dividing by zero when the duration is 0.
    const float half = std::max(m_duration * 0.5f, 1e-6f);
    const float t = static_cast<float>(m_elapsed);
    Scene* shown = t < half ? m_outScene : m_inScene;
    if (shown != nullptr)
        shown->visit(renderer, parentTransform);
    // Opacity peaks midway: with a 1 s duration it is 0.5 at t 0.25, 1 at 0.5 and 0.5 again at
    // 0.75; the max holds it at 0 past the end.
    const float fade = t < half ? t / half : std::max(0.0f, 1.0f - (t - half) / half);
    renderer.fillRect(parentTransform, getContentSize(),
                      Color4B(m_fadeColor.r, m_fadeColor.g, m_fadeColor.b, static_cast<std::uint8_t>(fade * 255.0f)));
}

} // namespace engine
