#pragma once

#include "AssetSpecs.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace assetgen
{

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
    bool write(const SkeletonSpec& skeleton, const std::filesystem::path& folder, std::string& error);

    static constexpr const char* kVersion = "3.8.99";

private:
    static nlohmann::ordered_json header(const SkeletonSpec& skeleton);
    static nlohmann::ordered_json bones(const SetupPose& pose);
    static nlohmann::ordered_json slots(const SkeletonSpec& skeleton);
    static nlohmann::ordered_json skins(const SkeletonSpec& skeleton, const SetupPose& pose);
    static nlohmann::ordered_json animations(const SkeletonSpec& skeleton);
    bool writeAtlas(const SkeletonSpec& skeleton, const std::filesystem::path& folder, std::string& error);

    ImageWriter& m_images;
};

} // namespace assetgen
