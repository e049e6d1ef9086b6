#include "toolkit/StoredCounters.h"

#include "platform/UserDefault.h"

namespace game {

namespace {
void store(const std::string& key, int value)
{
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setIntegerForKey(key, value);
    settings.flush();
}
} // namespace

void IncrementItem(const std::string& key)
{
    store(key, GetValueForKey(key) + 1);
}

void DecrementItem(const std::string& key)
{
    store(key, GetValueForKey(key) - 1);
}

int GetValueForKey(const std::string& key)
{
    return engine::UserDefault::getInstance().getIntegerForKey(key);
}

} // namespace game
