#pragma once

#include "base/Trace.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace desktop {

/// Writes every trace event as one JSON line: "kind", then "f" (frame) and "t" (simulated seconds), then the
/// event's fields. While it lives it also routes the engine log into the trace as "log" events; the lines
/// go to standard error as well only when `echoLog` is set. The stream must outlive the writer.
///
/// Lines are gathered and written in large pieces: when the buffer fills, at flush(), and at destruction.
/// Given the file descriptor under the stream, a crash signal writes what is gathered before the process
/// dies, so a run that dies keeps its trace up to its last event.
class TraceWriter
{
public:
    /// The frame number now.
    using FrameSource = std::function<std::uint64_t()>;

    /// Frames count as 0 until a frame source is set. `crashFd` (-1: none) is the descriptor the stream
    /// writes to, kept in step with it.
    TraceWriter(std::ostream& out, double frameSeconds, bool echoLog, int crashFd = -1);
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;
    ~TraceWriter();

    /// The source must stay valid while anything may still emit.
    void setFrameSource(FrameSource frame) { m_frame = std::move(frame); }
    /// Writes the gathered lines to the stream and flushes it.
    void flush();
    /// False once a line could not be written.
    bool isGood() const { return m_out.good(); }

private:
    void write(const std::string& kind, const engine::trace::Fields& fields);
    void append(const std::string& line);
    void installCrashHandlers();
    void removeCrashHandlers();
    static void onCrashSignal(int signal);

    std::ostream& m_out;
    FrameSource m_frame;
    double m_frameSeconds = 0.0;
    int m_token = 0;
    int m_crashFd = -1;
    std::string m_line;
    std::string m_stamp; // "f" and "t" of the frame m_stampFrame
    std::uint64_t m_stampFrame = 0;
    std::unique_ptr<char[]> m_buffer;
    // Read by the crash handler: the bytes of whole lines gathered, and whether they are being written.
    std::atomic<std::size_t> m_used = 0;
    std::atomic<bool> m_writing = false;
};

} // namespace desktop
