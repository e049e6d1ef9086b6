#pragma once

#include "skeleton/AtlasPage.h"
#include "skeleton/AtlasRegion.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

/// Parses the text atlas format into pages and regions (u/v are left to the caller, which knows the final
/// page sizes). Stops at the first malformed line with a message that names it.
class AtlasReader
{
public:
    explicit AtlasReader(std::string directory) : m_directory(std::move(directory)) {}

    bool read(std::string_view text, std::vector<std::unique_ptr<AtlasPage>>& pages, std::vector<AtlasRegion>& regions,
              std::string& error);

private:
    bool readPageProperty(std::string_view key, std::string_view value, AtlasPage& page);
    bool readRegionProperty(std::string_view key, std::string_view value, AtlasRegion& region);
    bool finishRegion(AtlasRegion& region);
    bool fail(const std::string& message);

    std::string m_directory;
    std::string m_error;
    int m_line = 0;
    // Which of the region's optional keys the current region has given.
    bool m_hasBounds = false;
    bool m_hasOriginal = false;
};

} // namespace engine::detail
