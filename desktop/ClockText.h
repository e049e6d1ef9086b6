#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

/// "YYYY-MM-DDTHH:MM" as seconds since the epoch, the fields read as UTC (the local zone of headless runs);
/// nullopt when the text is not exactly of that form or names no real date and time.
std::optional<std::int64_t> parseClockText(const std::string& text);

} // namespace desktop
