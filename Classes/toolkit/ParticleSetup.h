#pragma once

#include "base/Geometry.h"
#include "scene/Layer.h"

namespace engine {
class Scene;
}

namespace game {

/// An empty layer that plays a particle burst with its sound after a delay. The bursts stay its children.
class ParticleSetup : public engine::Layer
{
public:
    /// Autoreleased; nullptr when init fails.
    static ParticleSetup* create();
    /// A scene holding one.
    static engine::Scene* createScene();

    bool init() override;
    /// Remembers the kind and the position (design units) and adds the burst `delay` seconds later.
    void ResetParticle(bool big, const engine::Vec2& position, float delay);
    /// Big: "particle.mp3" and "PhaseCompleteParticle.plist" at the middle of the top edge, z-order 9990.
    /// Small: "particle 1.mp3" and "ToolCompleteParticle.plist" at the stored position, z-order 10000.
    void ResetTimer(float = 0.0f);

    std::string getDescription() const override { return "ParticleSetup"; }

protected:
    ParticleSetup() = default;

private:
    bool m_big = false;
    engine::Vec2 m_position;
};

} // namespace game
