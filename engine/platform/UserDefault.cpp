#include "platform/UserDefault.h"

#include "base/Log.h"
#include "base/Trace.h"
#include "platform/FileUtils.h"

#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kTag = "UserDefault";
constexpr const char* kRootName = "settings";
// In the order of UserDefault::Setting's alternatives.
constexpr const char* kTypeNames[] = {"bool", "int", "float", "double", "string"};

// Percent-encodes '%', control bytes and every byte above 0x7E, so any key or text survives the XML
// attribute (which cannot hold NUL or raw control characters) and the file stays plain ASCII.
std::string encodeText(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || byte == '%')
        {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
        else
            out.push_back(c);
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool decodeText(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            out.push_back(text[i]);
            continue;
        }
        const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return false;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

template <typename T> std::string shortestText(T number)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// A NaN has many bit patterns and no text that keeps them, so it is written as "nan:" and its bits.
template <typename Float, typename Bits> std::string floatText(Float number)
{
    if (!std::isnan(number))
        return shortestText(number);
    Bits bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "nan:%0*llx", static_cast<int>(2 * sizeof bits),
                  static_cast<unsigned long long>(bits));
    return buffer;
}

template <typename T> bool parseWhole(std::string_view text, T& out, int base = 10)
{
    if (text.empty())
        return false;
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(text.data(), text.data() + text.size(), out);
    else
        result = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

template <typename Float, typename Bits> bool parseFloat(std::string_view text, Float& out)
{
    constexpr std::string_view kNanPrefix = "nan:";
    if (text.substr(0, kNanPrefix.size()) != kNanPrefix)
        return parseWhole(text, out);
    Bits bits = 0;
    const std::string_view digits = text.substr(kNanPrefix.size());
    if (digits.size() != 2 * sizeof bits || !parseWhole(digits, bits, 16))
        return false;
    std::memcpy(&out, &bits, sizeof out);
    return std::isnan(out);
}

std::string settingText(const UserDefault::Setting& setting)
{
    switch (setting.index())
    {
    case 0:
        return std::get<bool>(setting) ? "true" : "false";
    case 1:
        return std::to_string(std::get<int>(setting));
    case 2:
        return floatText<float, std::uint32_t>(std::get<float>(setting));
    case 3:
        return floatText<double, std::uint64_t>(std::get<double>(setting));
    default:
        return std::get<std::string>(setting);
    }
}

bool parseSetting(std::string_view type, std::string_view text, UserDefault::Setting& out)
{
    if (type == "bool" && (text == "true" || text == "false"))
    {
        out = text == "true";
        return true;
    }
    if (int number = 0; type == "int" && parseWhole(text, number))
    {
        out = number;
        return true;
    }
    if (float number = 0; type == "float" && parseFloat<float, std::uint32_t>(text, number))
    {
        out = number;
        return true;
    }
    if (double number = 0; type == "double" && parseFloat<double, std::uint64_t>(text, number))
    {
        out = number;
        return true;
    }
    if (std::string decoded; type == "string" && decodeText(text, decoded))
    {
        out = std::move(decoded);
        return true;
    }
    return false;
}

double toNumber(const UserDefault::Setting& setting)
{
    switch (setting.index())
    {
    case 0:
        return std::get<bool>(setting) ? 1.0 : 0.0;
    case 1:
        return std::get<int>(setting);
    case 2:
        return std::get<float>(setting);
    case 3:
        return std::get<double>(setting);
    default:
    {
        const std::string& text = std::get<std::string>(setting);
        double number = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), number);
        return number;
    }
    }
}

int toInt(double number)
{
    if (std::isnan(number))
        return 0;
    if (number >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (number <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(number);
}

// Same type and same bits: writing it again changes nothing.
bool sameSetting(const UserDefault::Setting& a, const UserDefault::Setting& b)
{
    if (a.index() != b.index())
        return false;
    if (a.index() == 2)
        return std::memcmp(&std::get<float>(a), &std::get<float>(b), sizeof(float)) == 0;
    if (a.index() == 3)
        return std::memcmp(&std::get<double>(a), &std::get<double>(b), sizeof(double)) == 0;
    return a == b;
}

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
        return std::strtod(shortestText(std::get<float>(setting)).c_str(), nullptr);
    case 3:
        return std::get<double>(setting);
    default:
        return std::get<std::string>(setting);
    }
}

bool parseDocument(const std::string& text, std::map<std::string, UserDefault::Setting>& out, std::string& error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
    {
        error = std::string("not well-formed XML: ") + result.description();
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), kRootName) != 0)
    {
        error = "no <settings> root";
        return false;
    }
    for (const pugi::xml_node entry : root.children("entry"))
    {
        std::string key;
        UserDefault::Setting value;
        if (!entry.attribute("key") || !decodeText(entry.attribute("key").value(), key) ||
            !parseSetting(entry.attribute("type").value(), entry.attribute("value").value(), value))
        {
            error = "bad entry at offset " + std::to_string(entry.offset_debug());
            return false;
        }
        out[std::move(key)] = std::move(value);
    }
    return true;
}

std::string serialize(const std::map<std::string, UserDefault::Setting>& settings)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child(kRootName);
    for (const auto& [key, value] : settings)
    {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key") = encodeText(key).c_str();
        entry.append_attribute("type") = kTypeNames[value.index()];
        const std::string text = settingText(value);
        entry.append_attribute("value") = value.index() == 4 ? encodeText(text).c_str() : text.c_str();
    }
    struct StringWriter : pugi::xml_writer
    {
        std::string text;
        void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return std::move(writer.text);
}

bool writeAll(int fd, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reaches the disk before the rename, so a power cut cannot leave an empty file under the old name.
// File systems that cannot sync (EINVAL, ENOTSUP) still get the atomic rename.
bool syncFile(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
}

// Temp file in the same folder, synced, then renamed over the old file: rename is atomic, so readers
// and crashes see the old file or the new one, never a mix.
bool replaceFile(const std::string& path, const std::string& text, std::string& error)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const std::string temp = path + ".tmp";
    auto fail = [&](const std::string& what) {
        error = what + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("cannot create " + temp);
    if (!writeAll(fd, text) || !syncFile(fd))
    {
        const int writeError = errno;
        ::close(fd);
        errno = writeError;
        return fail("cannot write " + temp);
    }
    if (::close(fd) != 0)
        return fail("cannot write " + temp);
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot replace " + path);
    return true;
}

bool readFile(const std::string& path, std::string& out)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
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
    return toNumber(*setting) != 0.0;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    const Setting* setting = find(key);
    return setting != nullptr ? toInt(toNumber(*setting)) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    const Setting* setting = find(key);
    if (setting == nullptr)
        return defaultValue;
    if (const float* value = std::get_if<float>(setting))
        return *value;
    return static_cast<float>(toNumber(*setting));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    const Setting* setting = find(key);
    return setting != nullptr ? toNumber(*setting) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    const Setting* setting = find(key);
    return setting != nullptr ? settingText(*setting) : defaultValue;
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
    if (!readFile(m_filePath, text))
    {
        setAside("unreadable");
        return;
    }
    std::map<std::string, Setting> settings;
    std::string reason;
    if (!parseDocument(text, settings, reason))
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
        trace::emit("setting", {{"key", key}, {"type", kTypeNames[value.index()]}, {"value", traceValue(value)}});
    const auto found = m_settings.find(key);
    if (found == m_settings.end())
    {
        m_settings.emplace(key, std::move(value));
        m_dirty = true;
        return;
    }
    if (sameSetting(found->second, value))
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
    if (!replaceFile(m_filePath, serialize(m_settings), error))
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
