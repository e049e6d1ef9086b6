/*
 * Prepares the stored settings for a new run and keeps nothing in memory between calls. Two steps
 * read before they write: the cache step takes the range of entries to clear from a stored
 * counter, and the offline step takes the meters and the last launch time. Both overwrite what
 * they read, so the reading must come first.
 */
#include "shell/LaunchSettings.h"

#include "core/LocalDate.h"
#include "core/StoredSettings.h"
#include "platform/UserDefault.h"
#include "toolkit/SkeletonDataCache.h"

#include <algorithm>
#include <string>

using engine::UserDefault;

namespace game {

namespace {
constexpr int kFirstMeterTag = 112; // care; then dress-up, hunger, toilet, bath, sleep
constexpr int kLastMeterTag = 117;
constexpr float kFirstLaunchMeter = 60.0f;
constexpr int kFirstCacheEntry = SkeletonDataCache::kFirstRegistration;
// One entry per slot of the cache's table at most: a damaged counter must not stall the launch.
constexpr int kLastCacheEntry = kFirstCacheEntry + SkeletonDataCache::kTableSize - 1;

UserDefault& settings()
{
    return UserDefault::getInstance();
}

// Prefix "View" and tag 112 give the key "View112".
std::string meterKey(const char* prefix, int tag)
{
    return prefix + std::to_string(tag);
}

void storeLaunchTime(const LaunchSettings::Stamp& now)
{
    storeInt("LastDate", now.day);
    storeInt("LastHour", now.hour);
    storeInt("LastMinute", now.minute);
}
} // namespace

void LaunchSettings::resetSkeletonCacheBookkeeping()
{
    // A stored counter of 1003 clears the flags of entries 1000 to 1003; one below 1000 clears
    // none.
    const int lastEntry = std::min(settings().getIntegerForKey("SpineResetData"), kLastCacheEntry);
    for (int entry = kFirstCacheEntry; entry <= lastEntry; ++entry)
    {
        const std::string name = settings().getStringForKey(std::to_string(entry));
        storeBool("SpineDataFlag_" + name, false);
    }
    storeInt("SpineIndex", 1);
    storeBool("IsAppOpenFirsTime_Spine", false);
    storeInt("SpineResetData", kFirstCacheEntry);
}

void LaunchSettings::writeAdLayout()
{
    storeFloat("AdScaleRatio", 1.0f);
    storeFloat("Scale_Ratio", 1.0f);
    storeBool("Ad_Gravity_Bottom", true);
}

void LaunchSettings::writeSoundCheck()
{
    storeBool("SoundCheck", true);
}

// Compares clock numbers, not elapsed time: from 23:59 to 00:01 the day differs and the meter
// drops to 0, while 10:59 to 11:00 counts as a full hour and costs 10.
float LaunchSettings::decayed(float old, const Stamp& last, const Stamp& now)
{
    // The day of the month alone decides: the same day a month later counts as the same day.
    if (now.day != last.day)
        return 0.0f;
    const int hours = now.hour - last.hour;
    // The result may go below zero: 15 after two hours is 15 − 20 = −5.
    if (hours >= 1 && hours <= 4)
        return old - 10.0f * static_cast<float>(hours);
    // Five or more hours later, or a clock set back to an earlier hour, empties the meter.
    if (hours != 0)
        return 0.0f;
    const int minutes = now.minute - last.minute;
    if (minutes <= 10)
        return old - 3.0f;
    if (minutes <= 30)
        return old - 6.0f;
    if (minutes <= 50)
        return old - 9.0f;
    return old - 12.0f;
}

void LaunchSettings::applyOfflineDecay()
{
    // One stamp serves the whole step, so the six meters are measured against the same moment that
    // is stored.
    const LocalDate* date = LocalDate::createWithCurrentTime();
    const Stamp now{date->getDay(), date->getHours(), date->getMinutes()};
    // Without this branch a first launch would be compared with a launch time that was not yet
    // stored.
    if (!settings().getBoolForKey("isAppLaunchOnce"))
    {
        storeBool("isAppLaunchOnce", true);
        storeLaunchTime(now);
        for (int tag = kFirstMeterTag; tag <= kLastMeterTag; ++tag)
        {
            storeFloat(meterKey("View", tag), kFirstLaunchMeter);
            storeFloat(meterKey("LastPercentage", tag), kFirstLaunchMeter);
        }
        return;
    }
    const Stamp last{settings().getIntegerForKey("LastDate"), settings().getIntegerForKey("LastHour"),
                     settings().getIntegerForKey("LastMinute")};
    // Just the "View" values fall; "LastPercentage" keeps what it held.
    for (int tag = kFirstMeterTag; tag <= kLastMeterTag; ++tag)
    {
        const std::string key = meterKey("View", tag);
        storeFloat(key, decayed(settings().getFloatForKey(key), last, now));
    }
    // The next launch measures from here, so the same gap is not charged twice.
    storeLaunchTime(now);
}

void LaunchSettings::resetOutfit()
{
    settings().setIntegerForKey("DressupAccesories", 0);
    settings().setIntegerForKey("DressupCap", 0);
    settings().setIntegerForKey("DressupDress", 1);
    settings().setIntegerForKey("DressupGlass", 0);
    settings().setIntegerForKey("DressupSocks", 1);
    settings().setIntegerForKey("DressupShoes", 1);
    settings().flush();
}

} // namespace game
