#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

/// The settings store: typed values under text keys, kept in one file in FileUtils' writable folder.
/// Main thread only. Keys and texts may hold any bytes, the empty key included; floats and doubles
/// keep their exact bit pattern. A key read as another type than it was written is converted
/// (numbers to and from text, 0 and 1 for bools).
class UserDefault
{
public:
    using Setting = std::variant<bool, int, float, double, std::string>;

    static constexpr const char* kFileName = "UserDefault.xml";

    /// Reads the file on first use.
    static UserDefault& getInstance();
    /// Drops unflushed changes and reads the file in FileUtils' current writable folder again, as a new
    /// launch would. A damaged or unreadable file is logged, renamed with ".damaged" appended, and the
    /// store starts empty.
    static void reset();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    /// Each set is traced. Writing the value (and type) a key already holds changes nothing.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    /// Traced on every call. Writes only when something changed since the last write: the new file is
    /// written beside the old one, synced and renamed over it, so a kill at any moment leaves one of the
    /// two whole. A failed write is logged and retried by the next flush.
    void flush();

    bool hasKey(const std::string& key) const { return m_settings.count(key) != 0; }
    const std::map<std::string, Setting>& getSettings() const { return m_settings; }
    /// The file this store reads and writes (fixed at load time).
    const std::string& getFilePath() const { return m_filePath; }

private:
    UserDefault();

    void load();
    void setAside(const std::string& reason);
    void store(const std::string& key, Setting value);
    const Setting* find(const std::string& key) const;
    bool writeFile();

    std::map<std::string, Setting> m_settings;
    std::string m_filePath;
    bool m_dirty = false;
    bool m_writeFailing = false; // logs one line per run of failed writes
};

} // namespace engine
