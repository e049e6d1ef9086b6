/*
 * Holds the settings in memory and passes changes to a background writer. Setters go through
 * store(), which updates m_settings and notes the key in m_changes; flush() submits those changes,
 * and getters read m_settings and convert to the type asked for. load() ties the store to a file:
 * it runs at construction and on reset(), and has to let earlier writes finish before it reads.
 * Fork handling lets a child process start its own writer at its next flush.
 */
#include "platform/UserDefault.h"

#include "base/Log.h"
#include "base/Saturating.h"
#include "base/Trace.h"
#include "platform/FileUtils.h"
#include "platform/detail/AtomicFile.h"
#include "platform/detail/FloatText.h"
#include "platform/detail/SettingCodec.h"
#include "platform/detail/SettingsWriter.h"
#include "platform/detail/SettingsXml.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <pthread.h>

namespace engine {

namespace {

constexpr const char* kTag = "UserDefault";

// A float through its shortest text, so 0.1f is traced as 0.1 rather than 0.10000000149011612.
double tracedFloat(float value)
{
    // The room bar stores the same few values every frame: each one's text is worked out once.
    struct Known
    {
        std::uint32_t bits = 0;
        double number = 0.0;
        bool used = false;
    };
    static std::array<Known, 64> known;
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Round floats have zeros in their low bits, so the higher bits are folded in to spread them:
    // 1.0f (0x3F800000) lands in slot 48 and 0.5f in slot 32. Two values that share a slot simply
    // replace each other.
    Known& slot = known[(bits ^ bits >> 9 ^ bits >> 19) & 63];
    // Comparing bits rather than floats lets a NaN match itself and keeps 0.0 and -0.0 apart.
    if (slot.used && slot.bits == bits)
        return slot.number;
    const std::string text = detail::shortestText(value);
    double number = 0.0;
    if (!detail::parseWhole(text, number))
        number = std::strtod(text.c_str(), nullptr); // "inf", "nan"
    slot = Known{bits, number, true};
    return number;
}

// The case numbers follow the order of types in UserDefault::Setting; reordering that variant
// means reordering these cases.
trace::Value traceValue(const UserDefault::Setting& setting)
{
    switch (setting.index())
    {
    case 0:
        return std::get<bool>(setting);
    case 1:
        return std::get<int>(setting);
    case 2:
        return tracedFloat(std::get<float>(setting));
    case 3:
        return std::get<double>(setting);
    default:
        return std::get<std::string>(setting);
    }
}

// The fork handler takes no argument, so it reaches the store through this pointer.
UserDefault* g_instance = nullptr;

// The room bar writes a dozen settings a frame: a traced write reuses one event rather than building one.
void traceSetting(const std::string& key, const UserDefault::Setting& value)
{
    // The fields are filled by position below, and the first two must keep holding strings for
    // std::get to succeed. The third is replaced whole because its type varies.
    static trace::Fields fields = {{"key", ""}, {"type", ""}, {"value", false}};
    static bool emitting = false;
    if (emitting)
    {
        // An observer that writes a setting gets an event of its own.
        trace::emit("setting", {{"key", key}, {"type", detail::settingTypeName(value)}, {"value", traceValue(value)}});
        return;
    }
    // Stays set until emit() returns, so a nested write cannot overwrite the event that observers
    // are still reading.
    emitting = true;
    std::get<std::string>(fields[0].second.data).assign(key);
    std::get<std::string>(fields[1].second.data).assign(detail::settingTypeName(value));
    fields[2].second = traceValue(value);
    trace::emit("setting", fields);
    emitting = false;
}

} // namespace

UserDefault& UserDefault::getInstance()
{
    static UserDefault instance;
    return instance;
}

// Reloads the same object in place, so references from getInstance() stay valid.
void UserDefault::reset()
{
    getInstance().load();
}

UserDefault::UserDefault() : m_writer(std::make_unique<detail::SettingsWriter>())
{
    g_instance = this;
    // A child made by fork (tests, a host that forks) has no writer thread: it starts one of its own.
    static const int registered = ::pthread_atfork(nullptr, nullptr, &UserDefault::forgetWriterAfterFork);
    static_cast<void>(registered);
    load();
}

UserDefault::~UserDefault()
{
    // A fork after this point finds no instance, and the handler leaves the destroyed writer
    // alone.
    g_instance = nullptr;
    // The writer's destructor finishes the pending write.
}

// Runs in the child during fork(). It starts no thread itself; the flag leaves that to the next
// flush().
void UserDefault::forgetWriterAfterFork()
{
    if (g_instance == nullptr)
        return;
    g_instance->m_writer->forgetAfterFork();
    g_instance->m_restartWriter = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    const Setting* setting = find(key);
    if (setting == nullptr)
        return defaultValue;
    // Text is judged by exact spelling: empty, "0" and "false" are false, while "no", "False" or
    // "0.0" are true.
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
    // A stored float is returned directly, so its bits do not pass through a double and back.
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
    if (m_restartWriter)
    {
        // Everything, as the parent's writer may not have written what this process holds.
        m_restartWriter = false;
        // The writer starts from an empty state because the next line queues every setting as a
        // change.
        m_writer->start(m_filePath, {});
        m_changes = m_settings;
    }
    // A failing writer is called even with no new changes, which is how an earlier failed write
    // gets retried.
    if (m_changes.empty() && !m_writer->isFailing())
        return;
    reportWriteError();
    m_writer->submit(m_changes);
}

void UserDefault::waitForWrites()
{
    // Waiting comes first so that an error from the write just finished is logged now, not at a
    // later flush.
    m_writer->wait();
    reportWriteError();
}

void UserDefault::holdWrites()
{
    m_writer->hold();
}

void UserDefault::releaseWrites()
{
    m_writer->release();
}

void UserDefault::reportWriteError()
{
    if (std::optional<std::string> error = m_writer->takeError())
        log::error(kTag, *error);
}

void UserDefault::load()
{
    // Flushed changes reach the file before it is read again.
    waitForWrites();
    m_settings.clear();
    m_changes.clear();
    // The path is worked out only here, so a new writable folder has no effect on the store until
    // reset().
    m_filePath = FileUtils::getInstance().getWritablePath() + kFileName;
    readFile();
    // Later flushes submit only changed keys, so the writer needs the loaded settings as its base
    // for a complete file.
    m_writer->start(m_filePath, m_settings);
}

void UserDefault::readFile()
{
    std::error_code error;
    const bool exists = std::filesystem::exists(m_filePath, error);
    // A file that plainly does not exist is a normal first launch and is not logged. If the check
    // itself fails, the read below is still tried, and its failure is reported as unreadable.
    if (!exists && !error)
        return;
    std::string text;
    if (!detail::readWholeFile(m_filePath, text))
    {
        setAside("unreadable");
        return;
    }
    // Parsed into a local map so that a failure halfway leaves m_settings empty rather than partly
    // filled.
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
    // Moving the file away keeps its contents from being replaced by the next write. An empty
    // result means the move failed, and the store carries on either way.
    const std::string aside = detail::moveAside(m_filePath, ".damaged");
    log::error(kTag, "damaged settings file " + m_filePath + " (" + reason + "); " +
                         (!aside.empty() ? "kept as " + aside : std::string("could not move it aside")) +
                         "; starting empty");
}

// Tracing comes before the comparison, so repeated values are traced although they change nothing.
void UserDefault::store(const std::string& key, Setting value)
{
    if (trace::hasObserver())
        traceSetting(key, value);
    const auto found = m_settings.find(key);
    if (found == m_settings.end())
    {
        m_settings.emplace(key, value);
        m_changes.insert_or_assign(key, std::move(value));
        return;
    }
    // The comparison is with the current value, not the last flushed one: after a flushed 1,
    // setting 2 and then 1 again still leaves the key in m_changes, with value 1.
    if (detail::sameSetting(found->second, value))
        return;
    found->second = value;
    m_changes.insert_or_assign(key, std::move(value));
}

// The pointer refers into m_settings and stays valid while other keys are added, but not across
// load(), which clears the map.
const UserDefault::Setting* UserDefault::find(const std::string& key) const
{
    const auto found = m_settings.find(key);
    return found != m_settings.end() ? &found->second : nullptr;
}

} // namespace engine
