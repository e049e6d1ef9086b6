#pragma once

#include <string>

namespace engine::detail {

/// Where the bundled fonts live (Debian's fonts-dejavu-core).
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kDefaultFontFile = "DejaVuSans.ttf";
constexpr const char* kDefaultBoldFontFile = "DejaVuSans-Bold.ttf";

/// A font file through the file resolver; the default font, with one log line, when it is missing.
std::string resolveFontFile(const std::string& fontFile);
/// A system font by name: a font file the resolver finds, a bundled font whose file name matches the name
/// ignoring case, spaces and punctuation, or else the bundled font closest in weight, slant and family.
std::string resolveSystemFont(const std::string& fontName);

} // namespace engine::detail
