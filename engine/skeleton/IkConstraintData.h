#pragma once

#include <string>
#include <vector>

namespace engine {

/// Setup data of an IK constraint: one bone, or a parent and its child, turned to reach the target bone.
struct IkConstraintData
{
    std::string name;
    int index = 0;
    int order = 0;             // place in the update order
    bool skinRequired = false; // active only when the active skin lists it
    std::vector<int> bones;    // one, or parent then child
    int target = -1;           // bone index
    float mix = 1.0f;          // 0..1
    float softness = 0.0f;     // skeleton units short of full reach where the chain slows down
    int bendDirection = 1;     // +1 or -1
    bool compress = false;
    bool stretch = false;
    bool uniform = false;
};

} // namespace engine
