#pragma once

#include <functional>
#include <string>

namespace engine::log {

enum class Priority
{
    Debug,
    Info,
    Warn,
    Error
};

using Sink = std::function<void(Priority, const std::string& tag, const std::string& text)>;

/// Every line goes to the sink; the default sink writes to standard error.
void write(Priority priority, const std::string& tag, const std::string& text);
/// printf-style, Info priority.
void print(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void info(const std::string& tag, const std::string& text);
void warn(const std::string& tag, const std::string& text);
void error(const std::string& tag, const std::string& text);

/// Replaces the sink; an empty function restores the default.
void setSink(Sink sink);

} // namespace engine::log
