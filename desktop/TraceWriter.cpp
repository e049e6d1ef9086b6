#include "TraceWriter.h"

#include "TraceLine.h"
#include "base/Log.h"
#include "base/Trace.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace desktop {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr std::size_t kSignalCount = std::size(kCrashSignals);

// One writer at a time owns the crash handlers.
std::atomic<TraceWriter*> g_crashWriter = nullptr;
struct sigaction g_previous[kSignalCount];

} // namespace

TraceWriter::TraceWriter(std::ostream& out, double frameSeconds, bool echoLog, int crashFd)
    : m_out(out), m_frameSeconds(frameSeconds), m_crashFd(crashFd), m_buffer(new char[kBufferSize])
{
    m_token = engine::trace::addObserver(
        [this](const std::string& kind, const engine::trace::Fields& fields) { write(kind, fields); }, true);
    engine::log::setSink([echoLog](engine::log::Priority, const std::string& tag, const std::string& text) {
        engine::trace::emit("log", {{"tag", tag}, {"text", text}});
        if (echoLog)
            std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
    });
    if (m_crashFd >= 0)
        installCrashHandlers();
}

TraceWriter::~TraceWriter()
{
    engine::log::setSink({});
    engine::trace::removeObserver(m_token);
    removeCrashHandlers();
    flush();
}

void TraceWriter::flush()
{
    m_writing = true;
    m_out.write(m_buffer.get(), static_cast<std::streamsize>(m_used.load()));
    m_out.flush();
    m_used = 0;
    m_writing = false;
}

void TraceWriter::write(const std::string& kind, const engine::trace::Fields& fields)
{
    const std::uint64_t frame = m_frame ? m_frame() : 0;
    const double seconds = static_cast<double>(frame) * m_frameSeconds;
    if (m_stamp.empty() || frame != m_stampFrame)
    {
        m_stamp = TraceLine::stamp(frame, seconds);
        m_stampFrame = frame;
    }
    m_line.clear();
    TraceLine::append(m_line, kind, frame, seconds, m_stamp, fields);
    append(m_line);
}

void TraceWriter::append(const std::string& line)
{
    if (m_used.load(std::memory_order_relaxed) + line.size() > kBufferSize)
        flush();
    if (line.size() > kBufferSize)
    {
        m_writing = true;
        m_out.write(line.data(), static_cast<std::streamsize>(line.size()));
        m_out.flush();
        m_writing = false;
        return;
    }
    const std::size_t used = m_used.load(std::memory_order_relaxed);
    std::memcpy(m_buffer.get() + used, line.data(), line.size());
    // Published only once the whole line is in, so a crash never writes half of one.
    m_used.store(used + line.size(), std::memory_order_release);
}

void TraceWriter::installCrashHandlers()
{
    TraceWriter* expected = nullptr;
    if (!g_crashWriter.compare_exchange_strong(expected, this))
        return;
    struct sigaction action = {};
    action.sa_handler = &TraceWriter::onCrashSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignalCount; ++i)
    {
        ::sigaction(kCrashSignals[i], &action, &g_previous[i]);
        // A signal the process was told to ignore (a run under nohup) stays ignored.
        if (g_previous[i].sa_handler == SIG_IGN)
            ::sigaction(kCrashSignals[i], &g_previous[i], nullptr);
    }
}

void TraceWriter::removeCrashHandlers()
{
    if (g_crashWriter.load() != this)
        return;
    for (std::size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kCrashSignals[i], &g_previous[i], nullptr);
    g_crashWriter = nullptr;
}

void TraceWriter::onCrashSignal(int signal)
{
    // Only what is safe in a signal handler: write(2) of the gathered lines, then the signal's old handling.
    TraceWriter* writer = g_crashWriter.exchange(nullptr);
    if (writer != nullptr && !writer->m_writing.load())
    {
        const char* data = writer->m_buffer.get();
        std::size_t left = writer->m_used.load(std::memory_order_acquire);
        while (left > 0)
        {
            const ssize_t written = ::write(writer->m_crashFd, data, left);
            if (written <= 0)
                break;
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    for (std::size_t i = 0; i < kSignalCount; ++i)
    {
        if (kCrashSignals[i] == signal)
            ::sigaction(signal, &g_previous[i], nullptr);
    }
    // Delivered once this handler returns (the signal is blocked while it runs), by the old handling.
    ::raise(signal);
}

} // namespace desktop
