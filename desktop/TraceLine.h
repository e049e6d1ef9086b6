#pragma once

#include "base/Trace.h"

#include <cstdint>
#include <string>

namespace desktop {

/// One trace line's text, written straight from the event: {"kind":..,"f":..,"t":.., then the fields sorted
/// by name, a repeated name keeping its last value}, byte for byte what nlohmann's dump writes for the same
/// object (numbers in its shortest form, non-finite numbers as null, texts that are not UTF-8 with
/// replacement characters), without building a document for every line.
class TraceLine
{
public:
    /// Appends the line and its newline to `out`.
    static void append(std::string& out, const std::string& kind, std::uint64_t frame, double seconds,
                       const engine::trace::Fields& fields);
    /// The same, with the frame and time already written as `"f":F,"t":T` (by stamp()): the time is
    /// the costliest part of a line and the same for every line of a frame.
    static void append(std::string& out, const std::string& kind, std::uint64_t frame, double seconds,
                       const std::string& stamp, const engine::trace::Fields& fields);
    static std::string stamp(std::uint64_t frame, double seconds);

private:
    static void appendValue(std::string& out, const engine::trace::Value& value);
    static void appendText(std::string& out, const std::string& text);
    static void appendNumber(std::string& out, double number);
};

} // namespace desktop
