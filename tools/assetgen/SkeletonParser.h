#pragma once

#include "ManifestEntries.h"

#include <nlohmann/json.hpp>

#include <string>

namespace assetgen {

/// Reads one skeleton description of the manifest (bones, slots with their regions, motions, animations).
/// Positions given with "at" are kept in skeleton space here; SetupPose turns them into local values.
class SkeletonParser
{
public:
    /// False with error() set when the text is not valid JSON or does not follow the manifest's form.
    bool parse(const std::string& text, const std::string& where, SkeletonEntry& out);
    const std::string& error() const { return m_error; }

private:
    bool readBones(const nlohmann::json& list, SkeletonEntry& out);
    bool readSlots(const nlohmann::json& list, SkeletonEntry& out);
    bool readRegion(const nlohmann::json& object, const std::string& where, RegionEntry& out);
    bool readMotions(const nlohmann::json& map, SkeletonEntry& out);
    bool readAnimations(const nlohmann::json& list, SkeletonEntry& out);

    std::string m_where;
    std::string m_error;
};

} // namespace assetgen
