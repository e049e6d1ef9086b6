/*
 * Walks the bones once, parent first, and accumulates each one's position and rotation in skeleton
 * space. That map turns skeleton-space positions into parent-space ones during the walk and later
 * serves the lookups for points and rotations.
 */
#include "SetupPose.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Turns (x, y) by `degrees` counter-clockwise.
void turn(double degrees, double& x, double& y)
{
    const double c = std::cos(degrees * kRadiansPerDegree);
    const double s = std::sin(degrees * kRadiansPerDegree);
    // Held back in a local because the next line still needs the old x.
    const double turnedX = c * x - s * y;
    y = s * x + c * y;
    x = turnedX;
}

} // namespace

SetupPose::SetupPose(const std::vector<BoneEntry>& bones) : m_bones(bones)
{
    for (BoneEntry& bone : m_bones)
    {
        // Stays at the origin without rotation when the parent is not in the map, as for the root.
        World parent;
        const auto found = m_world.find(bone.parent);
        if (found != m_world.end())
            parent = found->second;
        if (bone.placedInSkeleton)
        {
            // Undoes the parent's shift, then its turn. With the parent at (10, 0) turned by 90
            // degrees, a bone at (10, 5) becomes (5, 0) in the parent's space.
            double x = bone.x - parent.x;
            double y = bone.y - parent.y;
            turn(-parent.rotation, x, y);
            bone.x = x;
            bone.y = y;
            bone.placedInSkeleton = false;
        }
        double x = bone.x;
        double y = bone.y;
        turn(parent.rotation, x, y);
        // Must be stored before any child is reached, as children look up their parent here.
        m_world[bone.name] = {parent.x + x, parent.y + y, parent.rotation + bone.rotation};
    }
}

void SetupPose::toBoneSpace(const std::string& bone, double x, double y, double& localX, double& localY) const
{
    localX = x;
    localY = y;
    const auto found = m_world.find(bone);
    if (found == m_world.end())
        return;
    localX = x - found->second.x;
    localY = y - found->second.y;
    turn(-found->second.rotation, localX, localY);
}

double SetupPose::toBoneRotation(const std::string& bone, double rotation) const
{
    const auto found = m_world.find(bone);
    return found == m_world.end() ? rotation : rotation - found->second.rotation;
}

} // namespace assetgen
