#pragma once

#include "base/Geometry.h"

#include <string>

namespace engine {
class Node;
class ParticleSystemQuad;
class Sprite;
} // namespace engine

namespace game {

// Props of the bath, bedroom and toilet room that those rooms keep using after they are built. A missing
// picture or particle file is the engine's to report (one log line); the room then gets an empty stand-in in
// its place, so that it never holds a null prop.

/// A sprite of the image at the position, added to the parent at z-order `z`; an empty sprite when the
/// image cannot be loaded.
engine::Sprite* addProp(engine::Node* parent, const std::string& fileName, const engine::Vec2& position, int z);
/// A particle system of the file at the position, added at z-order `z`, running; an empty one when the
/// file cannot be loaded.
engine::ParticleSystemQuad* addParticleProp(engine::Node* parent, const std::string& plistFile,
                                            const engine::Vec2& position, int z);
/// A sprite that plays the frames `pattern` (one %d) first..last forever, `seconds` each.
engine::Sprite* addFrameLoop(engine::Node* parent, const std::string& pattern, int first, int last, float seconds,
                             const engine::Vec2& position, int z);

} // namespace game
