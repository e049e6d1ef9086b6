#pragma once

#include "TempFolder.h"

#include <nlohmann/json.hpp>

#include <functional>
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
/// Depth first, the first node of a dumped scene tree that satisfies the predicate (null json when none).
nlohmann::json findNode(const nlohmann::json& node, const std::function<bool(const nlohmann::json&)>& predicate);

/// Script lines from the launch to the mini-game chooser's first page: the title, the home room (its first
/// visit's help already seen), the room bar's mini-game button.
inline constexpr const char* kLaunchToChooser = "set CareViewFirstTime bool true\n"
                                                "wait 4.1\n"
                                                "tap 384 422\n" // the pet on the title
                                                "wait 5\n"
                                                "tap 61 150\n" // the mini-game button
                                                "wait 1.2\n";

} // namespace testsupport
