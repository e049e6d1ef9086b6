#pragma once

#include "TempFolder.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testsupport {

struct HeadlessRun
{
    int status = -1;                   // tovili's exit status
    std::vector<nlohmann::json> trace; // one object per trace line
    std::string errors;                // its standard error
};

/// Runs `tovili --headless` on the script inside the folder, with the clock 2026-03-02T10:00, seed 7 and
/// the data folder "data" there; files the script writes land in the folder.
HeadlessRun runHeadlessScript(const TempFolder& folder, const std::string& script);
/// The trace lines of one kind, in order.
std::vector<nlohmann::json> ofKind(const std::vector<nlohmann::json>& lines, const std::string& kind);
std::string readWholeFile(const std::string& path);

} // namespace testsupport
