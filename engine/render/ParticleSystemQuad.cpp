/*
 * Builds ParticleSystemQuad objects through the inherited init methods, leaving emission, ageing
 * and drawing to ParticleSystem.
 */
#include "render/ParticleSystemQuad.h"

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    auto* system = new ParticleSystemQuad();
    return autoreleasedIfInitialised(system, system->initWithFile(plistFile));
}

// Passes no folder, so the texture is looked up by its bare name or taken from the embedded data.
ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary)
{
    auto* system = new ParticleSystemQuad();
    return autoreleasedIfInitialised(system, system->initWithDictionary(dictionary));
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles)
{
    auto* system = new ParticleSystemQuad();
    system->initWithTotalParticles(numberOfParticles);
    system->autorelease();
    return system;
}

} // namespace engine
