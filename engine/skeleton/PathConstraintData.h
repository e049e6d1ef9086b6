#pragma once

#include <string>
#include <vector>

namespace engine {

/// Whether a path constraint's position is a distance along the path or a fraction of its length.
enum class PositionMode
{
    Fixed,
    Percent
};
/// The gap between bones: the bone's length plus spacing, spacing alone, or a fraction of the path's length.
enum class SpacingMode
{
    Length,
    Fixed,
    Percent
};
/// Bones take the path's direction, aim at the next point, or aim and stretch to reach it.
enum class RotateMode
{
    Tangent,
    Chain,
    ChainScale
};

/// Setup data of a path constraint: bones placed one after another along the path attachment of a slot.
struct PathConstraintData
{
    std::string name;
    int index = 0;
    int order = 0;
    bool skinRequired = false;
    std::vector<int> bones; // in order along the path
    int target = -1;        // slot index
    PositionMode positionMode = PositionMode::Percent;
    SpacingMode spacingMode = SpacingMode::Length;
    RotateMode rotateMode = RotateMode::Tangent;
    float offsetRotation = 0.0f; // degrees
    float position = 0.0f;
    float spacing = 0.0f;
    float rotateMix = 1.0f;
    float translateMix = 1.0f;
};

} // namespace engine
