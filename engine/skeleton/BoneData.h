#pragma once

#include <string>

namespace engine {

/// What a bone inherits from its parent: everything, its position only, its axis lengths but not its rotation
/// or mirroring, everything but its scale (keeping or dropping its mirroring).
enum class TransformMode
{
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection
};

/// A bone's setup pose as read from the file. Lengths in skeleton units (load scale applied), angles in degrees
/// counter-clockwise.
struct BoneData
{
    std::string name;
    int index = 0;
    int parentIndex = -1; // -1 for a root; parents come before their children
    float length = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;
    TransformMode transformMode = TransformMode::Normal;
    /// Active only when the active skin lists it.
    bool skinRequired = false;
};

} // namespace engine
