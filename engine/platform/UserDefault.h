#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

namespace detail {
class SettingsWriter;
}

/// The settings store: typed values under text keys, kept in one file in FileUtils' writable folder.
/// Main thread only; the file is written behind it by a thread of its own. Keys and texts may hold any bytes, the empty
/// key included; floats and doubles keep their exact bit pattern. A key read as another type than it was written is
/// converted (numbers to and from text, 0 and 1 for bools).
class UserDefault
{
public:
    using Setting = std::variant<bool, int, float, double, std::string>;

    static constexpr const char* kFileName = "UserDefault.xml";

    /// Reads the file on first use.
    static UserDefault& getInstance();
    /// Drops unflushed changes and, once every flushed change is written, reads the file in FileUtils'
    /// current writable folder again, as a new launch would. A damaged or unreadable file is logged, kept
    /// aside with ".damaged" appended (".damaged.2", ... when an earlier copy is kept), and the store starts
    /// empty.
    static void reset();

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;
    /// Waits until every flushed change is written.
    ~UserDefault();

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

    /// Traced on every call. Hands what changed since the last flush to the writer and returns at once; the
    /// writer replaces the file with the newest state (a new file written beside the old one, synced and
    /// renamed over it), so a kill at any moment leaves one of the two whole, and flushes that arrive while
    /// it writes share its next write. Nothing changed, nothing is written. A failed write is logged (on
    /// this thread, at a later flush or wait) and retried by the next flush.
    void flush();
    /// Blocks until every flushed change is in the file: for going to the background and quitting.
    void waitForWrites();
    /// While held, flushes gather into one write, which starts at release: a launch writes once.
    void holdWrites();
    void releaseWrites();

    bool hasKey(const std::string& key) const { return m_settings.count(key) != 0; }
    const std::map<std::string, Setting>& getSettings() const { return m_settings; }
    /// The file this store reads and writes (fixed at load time).
    const std::string& getFilePath() const { return m_filePath; }

private:
    UserDefault();

    void load();
    void readFile();
    void setAside(const std::string& reason);
    void store(const std::string& key, Setting value);
    const Setting* find(const std::string& key) const;
    void reportWriteError();
    static void forgetWriterAfterFork();

    std::map<std::string, Setting> m_settings;
    // Changed since the last flush, by key: what the next flush hands over.
    std::map<std::string, Setting> m_changes;
    std::string m_filePath;
    bool m_restartWriter = false; // after a fork, the next flush starts a writer of its own
    std::unique_ptr<detail::SettingsWriter> m_writer;
};

} // namespace engine
