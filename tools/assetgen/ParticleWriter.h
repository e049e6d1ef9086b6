#pragma once

#include "ManifestEntries.h"

#include <string>

namespace assetgen {

/// Writes particle property lists in the common emitter format: every key the engine's particle loader reads,
/// with the manifest's values over a gentle default fountain.
class ParticleWriter
{
public:
    /// True for the emitter keys a manifest may set.
    static bool knowsKey(const std::string& key);
    /// The property list text of `particle`.
    static std::string document(const ParticleEntry& particle);
};

} // namespace assetgen
