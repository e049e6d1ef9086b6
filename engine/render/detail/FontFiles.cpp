/*
 * Maps font names to font file paths. A file the resolver finds wins; for system names the bundled
 * folder is searched next, and finally a bundled face is picked from words in the name.
 * Comparisons use names reduced to lower-case letters and digits.
 */
#include "render/detail/FontFiles.h"

#include "base/Log.h"
#include "render/detail/ResourceFiles.h"

#include <cctype>
#include <filesystem>

namespace engine::detail {

namespace {

// "Arial Rounded MT Bold" → "arialroundedmtbold".
std::string normalised(const std::string& name)
{
    // The loop reads unsigned char because std::isalnum and std::tolower are undefined for
    // negative values.
    std::string out;
    for (unsigned char c : name)
        if (std::isalnum(c))
            out += static_cast<char>(std::tolower(c));
    return out;
}

bool contains(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

std::string bundledFileMatching(const std::string& fontName)
{
    const std::string wanted = normalised(fontName);
    // With an error code, a missing folder gives an empty loop instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kSystemFontFolder, error))
        if (entry.is_regular_file(error) && normalised(entry.path().stem().string()) == wanted)
            return entry.path().string();
    return {};
}

// The bundled family, weight and slant that the name asks for.
std::string closestBundledFile(const std::string& fontName)
{
    const std::string name = normalised(fontName);
    // Monospace words are tested first, and "serif" counts only without "sans", so "MS Sans Serif"
    // stays sans.
    std::string family = "DejaVuSans";
    if (contains(name, "mono") || contains(name, "courier") || contains(name, "console"))
        family = "DejaVuSansMono";
    else if ((contains(name, "serif") && !contains(name, "sans")) || contains(name, "times") ||
             contains(name, "georgia"))
        family = "DejaVuSerif";
    const bool bold = contains(name, "bold") || contains(name, "black") || contains(name, "heavy");
    const bool slanted = contains(name, "italic") || contains(name, "oblique");
    std::string style;
    if (bold)
        style = "Bold";
    // DejaVu calls its slanted serif faces Italic and its slanted sans faces Oblique. The path is
    // composed from the parts: "Courier New Bold" gives DejaVuSansMono-Bold.ttf.
    if (slanted)
        style += family == "DejaVuSerif" ? "Italic" : "Oblique";
    return std::string(kSystemFontFolder) + family + (style.empty() ? "" : "-" + style) + ".ttf";
}

bool isFontFileName(const std::string& name)
{
    // Normalising drops the dot, so the original name is searched for one; "Arial.ttf" passes,
    // "Arialttf" does not.
    const std::string lower = normalised(name);
    return lower.size() > 3 && (lower.ends_with("ttf") || lower.ends_with("otf")) && contains(name, ".");
}

} // namespace

std::string resolveFontFile(const std::string& fontFile)
{
    const std::string fullPath = findFile(fontFile);
    if (!fullPath.empty())
        return fullPath;
    log::warn("render", "Label: font \"" + fontFile + "\" not found, using " + kDefaultFontFile);
    return std::string(kSystemFontFolder) + kDefaultFontFile;
}

std::string resolveSystemFont(const std::string& fontName)
{
    if (isFontFileName(fontName))
    {
        // A miss is not final: "Georgia.ttf" goes on to name matching and ends at DejaVuSerif.ttf.
        const std::string fullPath = findFile(fontName);
        if (!fullPath.empty())
            return fullPath;
    }
    const std::string bundled = bundledFileMatching(fontName);
    if (!bundled.empty())
        return bundled;
    return closestBundledFile(fontName);
}

} // namespace engine::detail
