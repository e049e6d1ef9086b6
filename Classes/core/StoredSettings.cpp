/*
 * Writes one value to the engine's UserDefault under a key and flushes it at once, so each call is
 * complete on its own. Storing several values in a row therefore costs one flush for each of them.
 */
#include "core/StoredSettings.h"

#include "platform/UserDefault.h"

namespace game {

using engine::UserDefault;

void storeBool(const std::string& key, bool value)
{
    UserDefault::getInstance().setBoolForKey(key, value);
    UserDefault::getInstance().flush();
}

void storeInt(const std::string& key, int value)
{
    UserDefault::getInstance().setIntegerForKey(key, value);
    UserDefault::getInstance().flush();
}

void storeFloat(const std::string& key, float value)
{
    UserDefault::getInstance().setFloatForKey(key, value);
    UserDefault::getInstance().flush();
}

void storeString(const std::string& key, const std::string& value)
{
    UserDefault::getInstance().setStringForKey(key, value);
    UserDefault::getInstance().flush();
}

} // namespace game
