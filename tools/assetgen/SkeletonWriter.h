#pragma once

#include "ManifestEntries.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace assetgen {

class ImageWriter;
class SetupPose;

/// Writes one skeleton as the runtime reads it: "<name>.json" in the 3.8 JSON form (skins as an array), a
/// 3.x text atlas "<name>.atlas" and its single page "<name>.png" holding one region per slot that has one.
/// The image writer must outlive this writer.
class SkeletonWriter
{
public:
    explicit SkeletonWriter(ImageWriter& images);

    /// False with `error` set when a file cannot be written.
    bool write(const SkeletonEntry& skeleton, const std::filesystem::path& folder, std::string& error);

    static constexpr const char* kVersion = "3.8.99";

private:
    static nlohmann::ordered_json header(const SkeletonEntry& skeleton);
    static nlohmann::ordered_json bones(const SetupPose& pose);
    static nlohmann::ordered_json slots(const SkeletonEntry& skeleton);
    static nlohmann::ordered_json skins(const SkeletonEntry& skeleton, const SetupPose& pose);
    static nlohmann::ordered_json animations(const SkeletonEntry& skeleton);
    bool writeAtlas(const SkeletonEntry& skeleton, const std::filesystem::path& folder, std::string& error);

    ImageWriter& m_images;
};

} // namespace assetgen
