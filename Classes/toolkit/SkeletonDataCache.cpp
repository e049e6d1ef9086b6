/*
 * Answers skeleton loads from a fixed table of parsed data and parses only on a miss. reset makes
 * load the engine's data provider; load asks findCached first, then falls back to the engine's
 * loader and registerData. A hit needs two records to agree: the settings, which hold a flag and
 * an index per atlas name, and the in-memory table with its parallel array of names. The settings
 * outlast the table, so the table has the final say.
 */
#include "toolkit/SkeletonDataCache.h"

#include "base/Log.h"
#include "core/GameLog.h"
#include "core/StoredSettings.h"
#include "platform/UserDefault.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonData.h"

#include <memory>

using engine::SkeletonData;
using engine::UserDefault;

namespace game {

namespace {

std::unique_ptr<SkeletonDataCache>& instanceSlot()
{
    static std::unique_ptr<SkeletonDataCache> instance;
    return instance;
}

UserDefault& settings()
{
    return UserDefault::getInstance();
}

std::string flagKey(const std::string& atlasFile)
{
    return "SpineDataFlag_" + atlasFile;
}

std::string indexKey(const std::string& atlasFile)
{
    return "SpineDataIndexNumber_" + atlasFile;
}

} // namespace

SkeletonDataCache& SkeletonDataCache::getInstance()
{
    std::unique_ptr<SkeletonDataCache>& slot = instanceSlot();
    if (!slot)
        slot.reset(new SkeletonDataCache());
    return *slot;
}

void SkeletonDataCache::reset()
{
    instanceSlot().reset();
    // The lambda looks the instance up on each call instead of capturing it, so it still works
    // after a later reset has destroyed the present one.
    engine::SkeletonAnimation::setDataProvider(
        [](const std::string& jsonFile, const std::string& atlasFile, float scale) {
            return getInstance().load(jsonFile, atlasFile, scale);
        });
}

SkeletonDataCache::~SkeletonDataCache()
{
    for (SkeletonData*& data : mydata)
        engine::safeRelease(data);
}

SkeletonData* SkeletonDataCache::load(const std::string& jsonFile, const std::string& atlasFile, float scale)
{
    if (SkeletonData* cached = findCached(atlasFile))
    {
        engine::log::print(kLogTag, "%s Created From Cache Animations ", atlasFile.c_str());
        return cached;
    }
    SkeletonData* data = engine::SkeletonAnimation::loadData(jsonFile, atlasFile, scale);
    if (data != nullptr)
        registerData(atlasFile, data);
    return data;
}

SkeletonData* SkeletonDataCache::getData(int index) const
{
    // Index 0 is refused because nextFreeIndex returns it to mean a full table; 1 to 199 are
    // accepted.
    if (index < 1 || index >= kTableSize)
        return nullptr;
    return mydata[index];
}

int SkeletonDataCache::getCachedCount() const
{
    int count = 0;
    for (const SkeletonData* data : mydata)
        count += data != nullptr ? 1 : 0;
    return count;
}

SkeletonData* SkeletonDataCache::findCached(const std::string& atlasFile) const
{
    if (!settings().getBoolForKey(flagKey(atlasFile)))
        return nullptr;
    const int index = settings().getIntegerForKey(indexKey(atlasFile));
    // getData also does the range check: an index outside the table gives nullptr, and the test
    // below then stops before it reads m_atlasNames at that index.
    SkeletonData* data = getData(index);
    // A flag can outlive the data: it is stored, the table is not.
    if (data == nullptr || m_atlasNames[index] != atlasFile)
    {
        engine::log::warn(kLogTag, "stale skeleton cache entry for " + atlasFile + ", loading it again");
        return nullptr;
    }
    return data;
}

void SkeletonDataCache::registerData(const std::string& atlasFile, SkeletonData* data)
{
    const int index = nextFreeIndex();
    if (index == 0)
    {
        engine::log::warn(kLogTag, "skeleton cache full, " + atlasFile + " is not cached");
        return;
    }
    storeBool(flagKey(atlasFile), true);
    data->retain();
    mydata[index] = data;
    m_atlasNames[index] = atlasFile;
    storeInt(indexKey(atlasFile), index);
    // Only a hint for the next search. After slot 199 it becomes 200, which nextFreeIndex rejects
    // before scanning from 1.
    storeInt("SpineIndex", index + 1);
    // The counter's value is itself the key: at 1000 the atlas name is stored under "1000" and the
    // counter moves to 1001.
    const int registration = settings().getIntegerForKey("SpineResetData");
    storeString(std::to_string(registration), atlasFile);
    storeInt("SpineResetData", registration + 1);
}

int SkeletonDataCache::nextFreeIndex() const
{
    const int stored = settings().getIntegerForKey("SpineIndex");
    if (stored >= 1 && stored < kTableSize && mydata[stored] == nullptr)
        return stored;
    for (int index = 1; index < kTableSize; ++index)
    {
        if (mydata[index] == nullptr)
            return index;
    }
    return 0;
}

} // namespace game
