/*
 * Produces the property list of one particle emitter by laying the manifest's values over a table
 * of defaults. The table does double duty: it fixes which keys are written and in what order, and
 * it is the list that knowsKey() accepts. The emission rate stands apart because its fallback is
 * computed from two other values, and the texture name comes last.
 */
#include "ParticleWriter.h"

#include "PlistWriter.h"

#include <algorithm>
#include <array>
#include <utility>

namespace assetgen {

namespace {

// One row of the default table: the key as it appears in the property list, and the value used
// when the manifest sets none.
struct EmitterKey
{
    const char* name;
    double value;
};

// Blend factors are GL enums: 770 source alpha, 771 one minus source alpha, 1 one.
constexpr std::array kDefaults = {
    EmitterKey{"maxParticles", 40},
    EmitterKey{"duration", -1},
    EmitterKey{"particleLifespan", 1.0},
    EmitterKey{"particleLifespanVariance", 0.25},
    EmitterKey{"angle", 90},
    EmitterKey{"angleVariance", 20},
    EmitterKey{"speed", 120},
    EmitterKey{"speedVariance", 30},
    EmitterKey{"gravityx", 0},
    EmitterKey{"gravityy", 0},
    EmitterKey{"radialAcceleration", 0},
    EmitterKey{"radialAccelVariance", 0},
    EmitterKey{"tangentialAcceleration", 0},
    EmitterKey{"tangentialAccelVariance", 0},
    EmitterKey{"startParticleSize", 24},
    EmitterKey{"startParticleSizeVariance", 6},
    EmitterKey{"finishParticleSize", 8},
    EmitterKey{"finishParticleSizeVariance", 2},
    EmitterKey{"startColorRed", 1},
    EmitterKey{"startColorGreen", 1},
    EmitterKey{"startColorBlue", 1},
    EmitterKey{"startColorAlpha", 1},
    EmitterKey{"startColorVarianceRed", 0},
    EmitterKey{"startColorVarianceGreen", 0},
    EmitterKey{"startColorVarianceBlue", 0},
    EmitterKey{"startColorVarianceAlpha", 0},
    EmitterKey{"finishColorRed", 1},
    EmitterKey{"finishColorGreen", 1},
    EmitterKey{"finishColorBlue", 1},
    EmitterKey{"finishColorAlpha", 0},
    EmitterKey{"finishColorVarianceRed", 0},
    EmitterKey{"finishColorVarianceGreen", 0},
    EmitterKey{"finishColorVarianceBlue", 0},
    EmitterKey{"finishColorVarianceAlpha", 0},
    EmitterKey{"sourcePositionx", 0},
    EmitterKey{"sourcePositiony", 0},
    EmitterKey{"sourcePositionVariancex", 10},
    EmitterKey{"sourcePositionVariancey", 10},
    EmitterKey{"rotationStart", 0},
    EmitterKey{"rotationStartVariance", 0},
    EmitterKey{"rotationEnd", 0},
    EmitterKey{"rotationEndVariance", 0},
    EmitterKey{"emitterType", 0},
    EmitterKey{"maxRadius", 100},
    EmitterKey{"maxRadiusVariance", 0},
    EmitterKey{"minRadius", 0},
    EmitterKey{"minRadiusVariance", 0},
    EmitterKey{"rotatePerSecond", 0},
    EmitterKey{"rotatePerSecondVariance", 0},
    EmitterKey{"rotationIsDir", 0},
    EmitterKey{"blendFuncSource", 770},
    EmitterKey{"blendFuncDestination", 771},
};

// Kept out of kDefaults because it has no constant default; document() works it out, and
// knowsKey() has to test for it separately.
constexpr const char* kEmissionRate = "emissionRate";

} // namespace

bool ParticleWriter::knowsKey(const std::string& key)
{
    return key == kEmissionRate ||
           std::any_of(kDefaults.begin(), kDefaults.end(), [&](const EmitterKey& known) { return key == known.name; });
}

std::string ParticleWriter::document(const ParticleEntry& particle)
{
    // Looks a key up among the manifest's values. The first match wins if a key occurs twice.
    auto valueOf = [&](const std::string& key, double fallback) {
        for (const auto& [name, value] : particle.values)
        {
            if (name == key)
                return value;
        }
        return fallback;
    };

    PlistWriter plist;
    plist.beginDict();
    // The loop follows the table rather than the particle's own list, so the output order stays
    // fixed and a value whose key is not in the table is not written here. A key added to
    // kDefaults is both accepted and written without further changes.
    for (const EmitterKey& key : kDefaults)
    {
        plist.key(key.name);
        plist.number(valueOf(key.name, key.value));
    }
    // Without its own rate an emitter keeps its pool full: one particle per lifespan slot.
    const double lifespan = std::max(0.01, valueOf("particleLifespan", 1.0));
    // The defaults give 40 / 1.0 = 40 particles per second, and a lifespan of 0.5 gives 80. The
    // lower bound of 0.01 keeps a zero lifespan from dividing by zero; it affects only this rate,
    // as the lifespan itself was written above unclamped.
    plist.key(kEmissionRate);
    plist.number(valueOf(kEmissionRate, valueOf("maxParticles", 40) / lifespan));
    plist.key("textureFileName");
    plist.text(particle.texture);
    plist.endDict();
    return plist.finish();
}

} // namespace assetgen
