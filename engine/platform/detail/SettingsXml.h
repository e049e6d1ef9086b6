#pragma once

#include "platform/UserDefault.h"

#include <map>
#include <string>

// The settings file: <settings> holding one <entry key type value> per setting, keys and texts encoded.
namespace engine::detail {

using SettingMap = std::map<std::string, UserDefault::Setting>;

/// Fills `out` from the file's text; false, with the reason in `error`, for a file that is not one.
bool parseSettingsXml(const std::string& text, SettingMap& out, std::string& error);
/// The file's text for `settings`, tab-indented UTF-8 with an XML declaration.
std::string writeSettingsXml(const SettingMap& settings);

} // namespace engine::detail
