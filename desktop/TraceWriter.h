#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace desktop {

/// Writes every trace event as one JSON line: "kind", then "f" (frame) and "t" (simulated seconds), then the
/// event's fields. While it lives it also routes the engine log into the trace as "log" events; the lines
/// go to standard error as well only when `echoLog` is set. The stream must outlive the writer.
class TraceWriter
{
public:
    /// The frame number now.
    using FrameSource = std::function<std::uint64_t()>;

    /// Frames count as 0 until a frame source is set.
    TraceWriter(std::ostream& out, double frameSeconds, bool echoLog);
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;
    ~TraceWriter();

    /// The source must stay valid while anything may still emit.
    void setFrameSource(FrameSource frame) { m_frame = std::move(frame); }
    /// False once a line could not be written.
    bool isGood() const { return m_out.good(); }

private:
    void write(const std::string& kind, const nlohmann::json& fields);

    std::ostream& m_out;
    FrameSource m_frame;
    double m_frameSeconds = 0.0;
    int m_token = 0;
};

} // namespace desktop
