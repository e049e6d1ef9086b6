#pragma once

#include <string_view>
#include <vector>

namespace engine {

/// Decodes base64 text (the standard and the URL-safe alphabet), skipping whitespace. After the '='
/// padding only padding and whitespace may follow. False, with `out` unspecified, on any other character.
bool decodeBase64(std::string_view text, std::vector<unsigned char>& out);

} // namespace engine
