#pragma once

#include <string>

namespace engine {

struct EventData;

/// An event fired by an event timeline: the key's values, falling back to the event's setup values.
struct AnimationEvent
{
    const EventData* data = nullptr; // belongs to the skeleton data
    float time = 0.0f;               // seconds into the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    float volume = 1.0f;
    float balance = 0.0f;
};

} // namespace engine
