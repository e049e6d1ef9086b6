#pragma once

#include "base/RefPtr.h"

#include <array>
#include <string>

namespace engine {
class SkeletonData;
}

namespace game {

/// Parsed skeleton data kept for the rest of the run, keyed by the atlas file name exactly as passed, so
/// each skeleton is parsed once however many nodes are built on it. The JSON name and the load scale are
/// not part of the key: a later load with another scale gets the data of the first. The bookkeeping lives
/// in the settings store ("SpineDataFlag_<atlas>", "SpineDataIndexNumber_<atlas>", "SpineIndex",
/// "SpineResetData" and the atlas name under each registration number); the launch clears it. Retains
/// every data it holds until the process ends. Engine thread only.
class SkeletonDataCache
{
public:
    /// Slots of the table; index 0 stays empty, so it holds 199 atlases.
    static constexpr int kTableSize = 200;
    /// The first registration number, under which the first cached atlas name is stored.
    static constexpr int kFirstRegistration = 1000;

    static SkeletonDataCache& getInstance();
    /// A new process: the table empties and the engine's skeleton loader (every creation from a JSON
    /// file and an atlas file) goes through the cache.
    static void reset();

    SkeletonDataCache(const SkeletonDataCache&) = delete;
    SkeletonDataCache& operator=(const SkeletonDataCache&) = delete;
    ~SkeletonDataCache();

    /// The atlas's cached data, or the files parsed and registered (five settings writes, each flushed).
    /// A stored flag whose table entry is out of range, empty or another atlas's is stale: the files are
    /// parsed and the atlas registered again. With the table full the data is not cached and belongs to the node that
    /// takes it (autoreleased). nullptr, with the loader's log line, when the files cannot be read; nothing is
    /// registered then.
    engine::SkeletonData* load(const std::string& jsonFile, const std::string& atlasFile, float scale);
    /// The table entry at `index`; nullptr when empty or out of range.
    engine::SkeletonData* getData(int index) const;
    /// Atlases in the table.
    int getCachedCount() const;

private:
    SkeletonDataCache();

    engine::SkeletonData* findCached(const std::string& atlasFile) const;
    void registerData(const std::string& atlasFile, engine::SkeletonData* data);
    int nextFreeIndex() const;

    std::array<engine::RefPtr<engine::SkeletonData>, kTableSize> mydata;
    std::array<std::string, kTableSize> m_atlasNames; // the atlas each entry was read from
};

} // namespace game
