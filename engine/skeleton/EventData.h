#pragma once

#include <string>

namespace engine {

/// An event's setup values, as the skeleton file's "events" section gives them; keys fall back to these.
struct EventData
{
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    /// A sound the game may play; empty for none. Volume and balance are read only with it.
    std::string audioPath;
    float volume = 1.0f;
    float balance = 0.0f;
};

} // namespace engine
