/*
 * Steps integer counters by reading the stored value and writing it back one higher or lower;
 * decrementing an unwritten key stores -1.
 */
#include "toolkit/StoredCounters.h"

#include "core/StoredSettings.h"
#include "platform/UserDefault.h"

namespace game {

void IncrementItem(const std::string& key)
{
    storeInt(key, GetValueForKey(key) + 1);
}

void DecrementItem(const std::string& key)
{
    storeInt(key, GetValueForKey(key) - 1);
}

int GetValueForKey(const std::string& key)
{
    return engine::UserDefault::getInstance().getIntegerForKey(key);
}

} // namespace game
