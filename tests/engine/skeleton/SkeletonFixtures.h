/*
 * Gives the skeleton tests their fixture files, a recorder for log lines and a scoped reference
 * holder. The load helpers build a path under the source tree and return raw pointers that the
 * caller does not own, so a test that clears the autorelease pool must first wrap what it still
 * needs in Retained. LogCapture takes over the one log sink for its lifetime, so two captures must
 * not overlap.
 */
#pragma once

#include "base/Log.h"
#include "base/Ref.h"
#include "skeleton/Atlas.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonJson.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace skeletontest {

inline std::string fixturePath(const std::string& name)
{
    return std::string(TOVILI_SOURCE_DIR) + "/tests/engine/skeleton/fixtures/" + name;
}

inline std::string readFixture(const std::string& name)
{
    // Binary mode keeps the bytes as they are on disk, so offsets used for cutting and changing
    // the text are exact. A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(fixturePath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Records every log line while alive.
class LogCapture
{
public:
    struct Line
    {
        engine::log::Priority priority;
        std::string text;
    };

    LogCapture()
    {
        // The sink holds this, so the object must stay at one address while it is installed; that
        // is why copying is deleted.
        engine::log::setSink([this](engine::log::Priority priority, const std::string&, const std::string& text) {
            m_lines.push_back({priority, text});
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Installs an empty sink and does not bring back an earlier one.
    ~LogCapture() { engine::log::setSink({}); }

    const std::vector<Line>& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
};

/// Keeps one reference for the scope, so that draining the autorelease pool in a test is safe.
template <typename T> class Retained
{
public:
    explicit Retained(T* object = nullptr) : m_object(object)
    {
        // Null is allowed, so a failed load can be wrapped first and tested through operator bool
        // afterwards.
        if (m_object != nullptr)
            m_object->retain();
    }
    Retained(const Retained&) = delete;
    Retained& operator=(const Retained&) = delete;
    ~Retained() { engine::safeRelease(m_object); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object;
};

inline engine::Atlas* loadAtlas(const std::string& name)
{
    return engine::Atlas::createFromFile(fixturePath(name));
}

/// A fixture skeleton read against an optional fixture atlas.
inline engine::SkeletonData* loadSkeleton(const std::string& json, const std::string& atlas = "", float scale = 1.0f)
{
    engine::Atlas* pages = atlas.empty() ? nullptr : loadAtlas(atlas);
    engine::SkeletonJson reader(pages);
    // The scale has to be set before the read, because it is applied while the file is being read.
    reader.setScale(scale);
    return reader.readSkeletonDataFile(fixturePath(json));
}

} // namespace skeletontest
