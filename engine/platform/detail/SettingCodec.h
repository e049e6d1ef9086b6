#pragma once

#include "platform/UserDefault.h"

#include <string>
#include <string_view>

// A setting's value as the settings file writes it, and as another type than it was written.
namespace engine::detail {

/// "bool", "int", "float", "double" or "string": the file's name for the setting's type.
const char* settingTypeName(const UserDefault::Setting& setting);

/// Percent-encodes '%', control bytes and every byte above 0x7E, so any key or text survives an XML
/// attribute (which cannot hold NUL or raw control characters) and the file stays plain ASCII.
std::string encodeText(const std::string& text);
/// False for a '%' not followed by two hex digits.
bool decodeText(std::string_view text, std::string& out);

/// The value as text: "true"/"false", the number (floats so that they read back to the same bits), or the
/// text itself (not encoded).
std::string settingText(const UserDefault::Setting& setting);
/// Reads a value of the named type from its text (strings encoded); false when it does not parse.
bool parseSetting(std::string_view type, std::string_view text, UserDefault::Setting& out);

/// The value as a number: 0 or 1 for a bool, the leading number of a text (0 if none).
double toNumber(const UserDefault::Setting& setting);
/// Truncated toward zero and clamped to int's range; NaN gives 0.
int toInt(double number);
/// Same type and same bits: writing it again changes nothing.
bool sameSetting(const UserDefault::Setting& a, const UserDefault::Setting& b);

} // namespace engine::detail
