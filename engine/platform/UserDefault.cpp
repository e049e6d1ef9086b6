#include "platform/UserDefault.h"

#include "base/Log.h"
#include "base/Saturating.h"
#include "base/Trace.h"
#include "platform/FileUtils.h"
#include "platform/detail/AtomicFile.h"
#include "platform/detail/FloatText.h"
#include "platform/detail/SettingCodec.h"
#include "platform/detail/SettingsXml.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

constexpr const char* kTag = "UserDefault";

trace::Value traceValue(const UserDefault::Setting& setting)
{
    switch (setting.index())
    {
    case 0:
        return std::get<bool>(setting);
    case 1:
        return std::get<int>(setting);
    // Through its shortest text, so 0.1f is traced as 0.1 rather than 0.10000000149011612.
    case 2:
        return std::strtod(detail::shortestText(std::get<float>(setting)).c_str(), nullptr);
    case 3:
        return std::get<double>(setting);
    default:
        return std::get<std::string>(setting);
    }
}

} // namespace

UserDefault& UserDefault::getInstance()
{
    static UserDefault instance;
    return instance;
}

void UserDefault::reset()
{
    getInstance().load();
}

UserDefault::UserDefault()
{
    load();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    const Setting* setting = find(key);
    if (setting == nullptr)
        return defaultValue;
    if (const std::string* text = std::get_if<std::string>(setting))
        return !(text->empty() || *text == "0" || *text == "false");
    return detail::toNumber(*setting) != 0.0;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    const Setting* setting = find(key);
    return setting != nullptr ? detail::toInt(detail::toNumber(*setting)) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    const Setting* setting = find(key);
    if (setting == nullptr)
        return defaultValue;
    if (const float* value = std::get_if<float>(setting))
        return *value;
    return saturatingFloat(detail::toNumber(*setting));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    const Setting* setting = find(key);
    return setting != nullptr ? detail::toNumber(*setting) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    const Setting* setting = find(key);
    return setting != nullptr ? detail::settingText(*setting) : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    store(key, value);
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    store(key, value);
}

void UserDefault::setFloatForKey(const std::string& key, float value)
{
    store(key, value);
}

void UserDefault::setDoubleForKey(const std::string& key, double value)
{
    store(key, value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    store(key, value);
}

void UserDefault::flush()
{
    if (trace::hasObserver())
        trace::emit("flush");
    if (!m_dirty)
        return;
    if (writeFile())
        m_dirty = false;
}

void UserDefault::load()
{
    m_settings.clear();
    m_dirty = false;
    m_writeFailing = false;
    m_filePath = FileUtils::getInstance().getWritablePath() + kFileName;

    std::error_code error;
    const bool exists = std::filesystem::exists(m_filePath, error);
    if (!exists && !error)
        return;
    std::string text;
    if (!detail::readWholeFile(m_filePath, text))
    {
        setAside("unreadable");
        return;
    }
    std::map<std::string, Setting> settings;
    std::string reason;
    if (!detail::parseSettingsXml(text, settings, reason))
    {
        setAside(reason);
        return;
    }
    m_settings = std::move(settings);
}

void UserDefault::setAside(const std::string& reason)
{
    const std::string aside = m_filePath + ".damaged";
    const bool moved = std::rename(m_filePath.c_str(), aside.c_str()) == 0;
    log::error(kTag, "damaged settings file " + m_filePath + " (" + reason + "); " +
                         (moved ? "kept as " + aside : std::string("could not move it aside")) + "; starting empty");
}

void UserDefault::store(const std::string& key, Setting value)
{
    if (trace::hasObserver())
        trace::emit("setting", {{"key", key}, {"type", detail::settingTypeName(value)}, {"value", traceValue(value)}});
    const auto found = m_settings.find(key);
    if (found == m_settings.end())
    {
        m_settings.emplace(key, std::move(value));
        m_dirty = true;
        return;
    }
    if (detail::sameSetting(found->second, value))
        return;
    found->second = std::move(value);
    m_dirty = true;
}

const UserDefault::Setting* UserDefault::find(const std::string& key) const
{
    const auto found = m_settings.find(key);
    return found != m_settings.end() ? &found->second : nullptr;
}

bool UserDefault::writeFile()
{
    std::string error;
    if (!detail::replaceFile(m_filePath, detail::writeSettingsXml(m_settings), error))
    {
        if (!m_writeFailing)
            log::error(kTag, error);
        m_writeFailing = true;
        return false;
    }
    m_writeFailing = false;
    return true;
}

} // namespace engine
