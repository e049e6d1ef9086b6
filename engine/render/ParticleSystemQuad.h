#pragma once

#include "render/ParticleSystem.h"

namespace engine {

/// The name games create particle systems by; draws each particle as a textured quad.
class ParticleSystemQuad : public ParticleSystem
{
public:
    /// nullptr and one log line when the file is missing or holds no emitter.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ValueMap& dictionary);
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);

    std::string getDescription() const override { return "ParticleSystemQuad"; }

protected:
    ParticleSystemQuad() = default;
};

} // namespace engine
