#pragma once

#include "base/Trace.h"

#include <nlohmann/json.hpp>

namespace desktop {

/// A trace event's fields as a JSON object (keys sorted, a repeated name keeping its last value).
nlohmann::json traceFieldsToJson(const engine::trace::Fields& fields);

} // namespace desktop
