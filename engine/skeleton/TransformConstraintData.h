#pragma once

#include <string>
#include <vector>

namespace engine {

/// Setup data of a transform constraint: bones moved toward (or by) the target bone's transform.
struct TransformConstraintData
{
    std::string name;
    int index = 0;
    int order = 0;
    bool skinRequired = false;
    std::vector<int> bones;
    int target = -1;
    bool local = false;          // on applied (local) values instead of world matrices
    bool relative = false;       // add the target's values instead of moving toward them
    float offsetRotation = 0.0f; // degrees
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float offsetScaleX = 0.0f;
    float offsetScaleY = 0.0f;
    float offsetShearY = 0.0f;
    float rotateMix = 1.0f;
    float translateMix = 1.0f;
    float scaleMix = 1.0f;
    float shearMix = 1.0f;
};

} // namespace engine
