#pragma once

#include "ManifestEntries.h"

#include <cstdint>
#include <string>

namespace assetgen {

/// Colours of the placeholders: parsed from "#RRGGBB" or derived from a name, always the same for the same name.
class Palette
{
public:
    /// False (and `out` unchanged) unless the text is "#" followed by six hex digits.
    static bool parse(const std::string& text, Rgb& out);
    /// A bright, fairly saturated colour picked by the name's hash.
    static Rgb forName(const std::string& name);
    /// Black or white, whichever reads better on `background`.
    static Rgb inkFor(Rgb background);
    /// FNV-1a, 32 bits: stable across runs and platforms.
    static std::uint32_t hash(const std::string& text);
};

} // namespace assetgen
