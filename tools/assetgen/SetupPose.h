#pragma once

#include "ManifestEntries.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

/// The setup pose of a skeleton's bones (no scale or shear: every bone is a turn and a shift). Resolves the
/// bones the manifest placed in skeleton space into parent-space values, and maps skeleton-space points and
/// turns into a bone's space.
class SetupPose
{
public:
    /// Bones must be in parent-first order (the manifest checks it).
    explicit SetupPose(const std::vector<BoneEntry>& bones);

    /// The bones with every position in its parent's space.
    const std::vector<BoneEntry>& bones() const { return m_bones; }

    /// Skeleton-space point into the space of `bone` (an unknown bone leaves the point as it is).
    void toBoneSpace(const std::string& bone, double x, double y, double& localX, double& localY) const;
    /// Skeleton-space turn (degrees counter-clockwise) relative to `bone`.
    double toBoneRotation(const std::string& bone, double rotation) const;

private:
    struct World
    {
        double x = 0.0;
        double y = 0.0;
        double rotation = 0.0; // degrees counter-clockwise
    };

    std::vector<BoneEntry> m_bones;
    std::map<std::string, World> m_world;
};

} // namespace assetgen
