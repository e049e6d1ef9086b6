/*
 * Delays a particle burst: ResetParticle stores what to play and schedules ResetTimer once, which
 * plays the sound, picks the particle file and adds the burst to the layer. The stored kind and
 * position are what links the two.
 */
#include "toolkit/ParticleSetup.h"

#include "core/GameGlobals.h"
#include "platform/AudioEngine.h"
#include "render/ParticleSystemQuad.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace game {

namespace {
constexpr int kBigBurstZ = 9990;
constexpr int kSmallBurstZ = 10000;
} // namespace

ParticleSetup* ParticleSetup::create()
{
    auto* layer = new ParticleSetup();
    if (!layer->init())
    {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* ParticleSetup::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    // When the layer fails to initialise, the caller still gets a scene, just an empty one.
    if (ParticleSetup* layer = create())
        scene->addChild(layer);
    return scene;
}

bool ParticleSetup::init()
{
    return engine::Layer::init();
}

void ParticleSetup::ResetParticle(bool big, const engine::Vec2& position, float delay)
{
    // ResetTimer reads these two when it fires, so a second call before then changes what a
    // waiting burst shows.
    m_big = big;
    m_position = position;
    scheduleOnce(schedule_selector(ParticleSetup::ResetTimer), delay);
}

void ParticleSetup::ResetTimer(float)
{
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    const engine::Size window = engine::Director::getInstance().getWinSize();
    audio.playEffect(m_big ? "particle.mp3" : "particle 1.mp3", false, 1.0f, 0.0f, 1.0f);
    engine::ParticleSystemQuad* burst =
        engine::ParticleSystemQuad::create(m_big ? "PhaseCompleteParticle.plist" : "ToolCompleteParticle.plist");
    if (burst == nullptr)
        return;
    burst->setScaleX(ScreenRatioX);
    burst->setScaleY(ScreenRatioY);
    // In a 1024 × 768 window the big burst sits at (512, 768), whatever position was passed.
    burst->setPosition(m_big ? engine::Vec2(window.width / 2.0f, window.height) : m_position);
    addChild(burst, m_big ? kBigBurstZ : kSmallBurstZ);
}

} // namespace game
