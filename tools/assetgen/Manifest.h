#pragma once

#include "ManifestEntries.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

/// Every asset the game names, read from the manifest folder: the subsystem files "*.json" at its top and one
/// skeleton per file in "skeletons/". Files are read in name order, so the result never depends on the folder
/// listing.
class Manifest
{
public:
    /// False with error() set at the first problem: an unreadable or malformed file, an unknown key, a name
    /// given twice, a reference to something the manifest lacks.
    bool load(const std::filesystem::path& folder);
    const std::string& error() const { return m_error; }

    const std::vector<ImageEntry>& images() const { return m_images; }
    const std::vector<SoundEntry>& sounds() const { return m_sounds; }
    const std::vector<ParticleEntry>& particles() const { return m_particles; }
    const std::vector<FontEntry>& fonts() const { return m_fonts; }
    const std::vector<VideoEntry>& videos() const { return m_videos; }
    const std::vector<SkeletonEntry>& skeletons() const { return m_skeletons; }
    /// Keys of "MultiLanguage.plist".
    const std::vector<std::string>& strings() const { return m_strings; }
    /// Names the game writes itself (not generated).
    const std::vector<std::string>& writtenByGame() const { return m_writtenByGame; }

    /// Every file the generator writes, in writing order.
    std::vector<std::string> outputFiles() const;

    static constexpr const char* kStringTable = "MultiLanguage.plist";

private:
    bool loadFile(const std::filesystem::path& file, bool isSkeleton);
    bool parseSubsystem(const std::string& text, const std::string& where);
    bool validate();
    bool validateSkeleton(const SkeletonEntry& skeleton);
    bool fail(const std::string& what);

    std::string m_error;
    std::vector<ImageEntry> m_images;
    std::vector<SoundEntry> m_sounds;
    std::vector<ParticleEntry> m_particles;
    std::vector<FontEntry> m_fonts;
    std::vector<VideoEntry> m_videos;
    std::vector<SkeletonEntry> m_skeletons;
    std::vector<std::string> m_strings;
    std::vector<std::string> m_writtenByGame;
};

} // namespace assetgen
