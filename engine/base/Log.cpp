/*
 * Sends every log line through one process-wide sink, a function kept in a static that is created
 * on first use. Formatted and plain-text calls meet in the same write step, so replacing the sink
 * redirects them all at once.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine::log {

namespace {

void defaultSink(Priority, const std::string& tag, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
}

Sink& currentSink()
{
    static Sink sink = defaultSink;
    return sink;
}

} // namespace

void write(Priority priority, const std::string& tag, const std::string& text)
{
    currentSink()(priority, tag, text);
}

void print(const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real
    // formatting.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // An empty result or a format error (negative length) logs empty text. The extra byte holds
    // the terminator: "abc" measures 3 and needs 4.
    if (length > 0)
    {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    write(Priority::Info, tag != nullptr ? tag : "", text);
}

void info(const std::string& tag, const std::string& text)
{
    write(Priority::Info, tag, text);
}

void warn(const std::string& tag, const std::string& text)
{
    write(Priority::Warn, tag, text);
}

void error(const std::string& tag, const std::string& text)
{
    write(Priority::Error, tag, text);
}

void setSink(Sink sink)
{
    currentSink() = sink ? std::move(sink) : Sink(defaultSink);
}

} // namespace engine::log
