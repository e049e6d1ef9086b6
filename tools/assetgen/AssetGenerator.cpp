/*
 * Writes the whole asset set a manifest describes into one folder. A run starts the SDL libraries,
 * clears and marks the folder, opens the label font, then writes images and skeletons, sounds,
 * texts, videos and fonts in that order. Each step returns false on failure, which stops the run
 * and leaves the files written so far; the reason is kept in one shared error string. The image,
 * skeleton and video steps borrow the same label painter, which must not outlive the libraries.
 */
#include "AssetGenerator.h"

#include "ImageWriter.h"
#include "LabelPainter.h"
#include "Manifest.h"
#include "ParticleWriter.h"
#include "SkeletonWriter.h"
#include "StringTableWriter.h"
#include "ToneWriter.h"
#include "VideoWriter.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fstream>
#include <vector>

namespace assetgen
{

namespace fs = std::filesystem;

namespace
{

// TTF and IMG are process-wide; this keeps them up exactly while the generator paints.
class LibraryScope
{
public:
    // TTF_Init returns 0 on success; the result is kept so that TTF_Quit runs only after a start
    // that worked.
    LibraryScope() : m_ttf(TTF_Init() == 0) { IMG_Init(IMG_INIT_PNG); }
    ~LibraryScope()
    {
        IMG_Quit();
        if (m_ttf)
            TTF_Quit();
    }
    // A copy would shut the libraries down a second time.
    LibraryScope(const LibraryScope&) = delete;
    LibraryScope& operator=(const LibraryScope&) = delete;

    bool hasFonts() const { return m_ttf; }

private:
    bool m_ttf;
};

} // namespace

AssetGenerator::AssetGenerator(const Manifest& manifest, fs::path fontFolder)
    : m_manifest(manifest), m_fontFolder(std::move(fontFolder))
{
}

// Keeps the first message, which is nearest to the cause, and returns false so that callers can
// report and leave in one statement.
bool AssetGenerator::fail(const std::string& what)
{
    if (m_error.empty())
        m_error = what;
    return false;
}

bool AssetGenerator::prepare(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return fail(folder.string() + ": cannot be created");
    // The paths are gathered first, so nothing is deleted while the directory is still being
    // walked.
    std::vector<fs::path> present;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        present.push_back(entry.path());
    // Guards against a mistyped output path: a folder with content but no marker is refused before
    // anything in it is removed. An empty folder needs no marker.
    if (!present.empty() && !fs::exists(folder / kMarker, ec))
        return fail(folder.string() + ": not empty and not written by assetgen; refusing to clear it");
    for (const fs::path& path : present)
    {
        fs::remove_all(path, ec);
        if (ec)
            return fail(path.string() + ": cannot be removed");
    }
    // The old marker went with the other files, so it is written anew before any asset; a run that
    // stops later still leaves a folder the next one may clear.
    return writeFile(folder / kMarker, "placeholder asset set written by assetgen\n");
}

bool AssetGenerator::writeFile(const fs::path& path, const std::string& bytes)
{
    // Binary mode keeps Windows from turning newline bytes into pairs, which would damage the
    // sounds.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened ends up here too, as the stream stays in its failed state.
    return out ? true : fail(path.string() + ": cannot be written");
}

bool AssetGenerator::writeImagesAndSkeletons(LabelPainter& labels, const fs::path& folder)
{
    ImageWriter images(labels);
    for (const ImageSpec& image : m_manifest.images())
    {
        if (!images.write(image, (folder / image.name).string()))
            return fail(image.name + ": cannot be painted or saved: " + SDL_GetError());
    }
    SkeletonWriter skeletons(images);
    for (const SkeletonSpec& skeleton : m_manifest.skeletons())
    {
        // The writer puts its message straight into m_error, so fail() is not called.
        if (!skeletons.write(skeleton, folder, m_error))
            return false;
    }
    return true;
}

bool AssetGenerator::writeSounds(const fs::path& folder)
{
    for (const SoundSpec& sound : m_manifest.sounds())
    {
        // The bytes are WAV data whatever extension the manifest name carries.
        const std::vector<std::uint8_t> bytes = ToneWriter::wav(sound.name, sound.seconds);
        if (!writeFile(folder / sound.name, std::string(bytes.begin(), bytes.end())))
            return false;
    }
    return true;
}

bool AssetGenerator::writeTexts(const fs::path& folder)
{
    for (const ParticleSpec& particle : m_manifest.particles())
    {
        if (!writeFile(folder / particle.name, ParticleWriter::document(particle)))
            return false;
    }
    // Without strings no table is written at all, rather than an empty one.
    if (!m_manifest.strings().empty() &&
        !writeFile(folder / Manifest::kStringTable, StringTableWriter::document(m_manifest.strings())))
        return false;
    return true;
}

bool AssetGenerator::writeVideos(LabelPainter& labels, const fs::path& folder)
{
    VideoWriter videos(labels);
    for (const VideoSpec& video : m_manifest.videos())
    {
        std::string error;
        if (!videos.write(video, (folder / video.name).string(), error))
            return fail(video.name + ": " + error);
    }
    return true;
}

bool AssetGenerator::copyFonts(const fs::path& folder)
{
    for (const FontSpec& font : m_manifest.fonts())
    {
        std::error_code ec;
        // The font may get a different name in the output. Passing ec makes a failed copy return
        // an error instead of throwing.
        fs::copy_file(m_fontFolder / font.source, folder / font.name, fs::copy_options::overwrite_existing, ec);
        if (ec)
            return fail(font.name + ": cannot copy " + (m_fontFolder / font.source).string() + ": " + ec.message());
    }
    return true;
}

bool AssetGenerator::run(const fs::path& folder)
{
    // fail() keeps an existing message, so one left from an earlier run would hide the new one.
    m_error.clear();
    // Must be declared before the label painter: locals are destroyed in reverse order, so the
    // painter is gone before TTF_Quit runs.
    const LibraryScope libraries;
    if (!libraries.hasFonts())
        return fail(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    if (!prepare(folder))
        return false;
    LabelPainter labels((m_fontFolder / "DejaVuSans.ttf").string());
    if (!labels.isValid())
        return fail((m_fontFolder / "DejaVuSans.ttf").string() + ": cannot be opened: " + TTF_GetError());
    return writeImagesAndSkeletons(labels, folder) && writeSounds(folder) && writeTexts(folder) &&
           writeVideos(labels, folder) && copyFonts(folder);
}

} // namespace assetgen
