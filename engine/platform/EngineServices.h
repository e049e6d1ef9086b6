#pragma once

#include <string>

namespace engine {

/// Every engine service that keeps state from one launch to the next.
class EngineServices
{
public:
    /// Back to the start-up state, as in a new process on the writable folder: the director (its scenes and their
    /// actions, timers and listeners), the autorelease pool, the texture and sprite-frame caches, the file resolver
    /// (no search paths), the settings store (read again from the folder; unflushed values are lost), audio, the
    /// host bridge, the native entries, the trace observers of the launch, the real clock and the random source's
    /// default seed. The log sink and the run's own trace recorders belong to the process and stay.
    static void reset(const std::string& writablePath);
};

} // namespace engine
