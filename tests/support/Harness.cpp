/*
 * Runs the game inside the test process and lets a test drive and observe it. The constructor
 * builds a session from the options, puts finger input on top and launches unless told to wait.
 * Queries then walk the running scene, while the host, trace and log recordings tell what
 * happened. Director and UserDefault are shared by the whole process, so the destructor resets
 * both before another harness starts.
 */
#include "Harness.h"

#include "ClockText.h"
#include "StateDump.h"
#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <cmath>

namespace testsupport {

using engine::Director;
using engine::Node;
using engine::UserDefault;

// The folder and the log and trace captures are declared before the host and session, so they
// already exist when the session is built.
Harness::Harness(HarnessOptions options) : m_options(std::move(options)), m_host(std::make_shared<RecordingHost>())
{
    for (const std::string& method : m_options.missingHostMethods)
        m_host->setMissing(method);
    desktop::SessionOptions session;
    session.assetsDir = m_options.assets.empty() ? defaultAssets() : m_options.assets;
    session.dataDir = m_folder.path();
    session.clockEpoch = parseClock(m_options.clock);
    session.seed = m_options.seed;
    session.frameSeconds = m_options.frameSeconds;
    session.host = m_host;
    m_session = std::make_unique<desktop::Session>(session);
    m_fingers = std::make_unique<desktop::FingerInput>(
        *m_session, desktop::FingerInput::Hooks{[host = m_host] { return host->isMultiTouchOn(); },
                                                [this] { frames(1); }, nullptr});
    UserDefault::reset();
    if (m_options.launch)
        launch();
}

// Shuts the session down while the singletons still exist. The members go after this body in
// reverse order: the fingers before the session they refer to, the writable folder after both.
Harness::~Harness()
{
    m_session->shutdown();
    Director::reset();
    UserDefault::reset();
    engine::AutoreleasePool::getInstance().drain();
}

std::string Harness::defaultAssets()
{
    return TOVILI_BINARY_DIR "/assets";
}

std::int64_t Harness::parseClock(const std::string& when)
{
    // Text that does not parse gives 0, not an error.
    return desktop::parseClockText(when).value_or(0);
}

void Harness::launch()
{
    // Fingers still held down from an earlier run must not carry over into the new one.
    m_fingers->forget();
    if (m_options.bare)
        m_session->launchBare();
    else
        m_session->launch();
}

void Harness::relaunch()
{
    m_fingers->forget();
    if (m_options.bare)
        m_session->launchBare();
    else
        m_session->relaunch();
}

void Harness::setClock(const std::string& when)
{
    engine::Clock::getInstance().setFixed(parseClock(when));
}

void Harness::setBool(const std::string& key, bool value)
{
    UserDefault::getInstance().setBoolForKey(key, value);
    // Flushed at once so that a relaunch on the same folder finds the value; the other setters do
    // the same.
    UserDefault::getInstance().flush();
}

void Harness::setInt(const std::string& key, int value)
{
    UserDefault::getInstance().setIntegerForKey(key, value);
    UserDefault::getInstance().flush();
}

void Harness::setFloat(const std::string& key, float value)
{
    UserDefault::getInstance().setFloatForKey(key, value);
    UserDefault::getInstance().flush();
}

void Harness::setString(const std::string& key, const std::string& value)
{
    UserDefault::getInstance().setStringForKey(key, value);
    UserDefault::getInstance().flush();
}

bool Harness::getBool(const std::string& key) const
{
    return UserDefault::getInstance().getBoolForKey(key);
}

int Harness::getInt(const std::string& key) const
{
    return UserDefault::getInstance().getIntegerForKey(key);
}

float Harness::getFloat(const std::string& key) const
{
    return UserDefault::getInstance().getFloatForKey(key);
}

std::string Harness::getString(const std::string& key) const
{
    return UserDefault::getInstance().getStringForKey(key);
}

engine::Scene* Harness::runningScene() const
{
    return Director::getInstance().getRunningScene();
}

namespace {
void collect(Node* node, const std::function<bool(Node*)>& predicate, std::vector<Node*>& out)
{
    // A parent comes before its children, and the scene itself is tested too. The predicate must
    // not add or remove children, because the loop is walking them.
    if (predicate(node))
        out.push_back(node);
    for (Node* child : node->getChildren())
        collect(child, predicate, out);
}
} // namespace

std::string Harness::sceneClass() const
{
    return desktop::StateDump::sceneClass(runningScene());
}

std::vector<std::string> Harness::stack() const
{
    std::vector<std::string> names;
    for (const engine::Scene* scene : Director::getInstance().getSceneStack())
        names.push_back(desktop::StateDump::sceneClass(scene));
    return names;
}

std::vector<Node*> Harness::findAll(const std::function<bool(Node*)>& predicate) const
{
    std::vector<Node*> found;
    if (engine::Scene* scene = runningScene())
        collect(scene, predicate, found);
    return found;
}

Node* Harness::findByTag(int tag) const
{
    auto found = findAll([tag](Node* n) { return n->getTag() == tag; });
    // With duplicate tags the first in depth-first order wins: a node deep under the first child
    // comes before the second child itself.
    return found.empty() ? nullptr : found.front();
}

std::vector<std::string> Harness::playedEffects() const
{
    std::vector<std::string> files;
    for (const nlohmann::json& event : m_trace.ofKind("audio"))
    {
        if (event.value("op", "") == "playEffect")
            files.push_back(event.value("file", ""));
    }
    return files;
}

// Effects, host calls and log counts start again from here; the scene, settings and clock stay as
// they are.
void Harness::clearRecords()
{
    m_host->clearCalls();
    m_trace.clear();
    m_logs.clear();
}

} // namespace testsupport
