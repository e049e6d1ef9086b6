#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

class Manifest;
class LabelPainter;

/// Writes the whole placeholder set of a manifest into one flat folder. The manifest must outlive the generator.
class AssetGenerator
{
public:
    /// `fontFolder` holds the DejaVu fonts: the labels use "DejaVuSans.ttf" and font assets copy from there.
    AssetGenerator(const Manifest& manifest, std::filesystem::path fontFolder);

    /// Creates `folder` when needed. A folder this generator wrote before (it carries the marker file) is
    /// emptied first, so no stale file survives; any other folder that is not empty is refused.
    bool run(const std::filesystem::path& folder);
    const std::string& error() const { return m_error; }

    /// Written into every generated folder.
    static constexpr const char* kMarker = ".assetgen";

private:
    bool prepare(const std::filesystem::path& folder);
    bool writeImagesAndSkeletons(LabelPainter& labels, const std::filesystem::path& folder);
    bool writeSounds(const std::filesystem::path& folder);
    bool writeTexts(const std::filesystem::path& folder);
    bool writeVideos(LabelPainter& labels, const std::filesystem::path& folder);
    bool copyFonts(const std::filesystem::path& folder);
    bool writeFile(const std::filesystem::path& path, const std::string& bytes);
    bool fail(const std::string& what);

    const Manifest& m_manifest;
    std::filesystem::path m_fontFolder;
    std::string m_error;
};

} // namespace assetgen
