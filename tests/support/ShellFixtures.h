#pragma once

#include "Harness.h"
#include "TempFolder.h"
#include "core/Screen.h"
#include "input/Touch.h"
#include "platform/Host.h"
#include "scene/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace shelltest {

/// A standard screen that records what reaches it.
class ProbeScreen : public game::Screen<ProbeScreen>
{
public:
    bool onTouchesBegan(engine::Touch*, engine::Event*) override
    {
        began.push_back(getTouchPoint());
        return true;
    }
    void onTouchesEnded(engine::Touch*, engine::Event*) override { ended.push_back(getTouchPoint()); }
    void Start_Vocal(float) override { ++vocals; }

    int backKeys = 0;
    int vocals = 0;
    std::vector<engine::Vec2> began;
    std::vector<engine::Vec2> ended;

protected:
    void onBackKey() override { ++backKeys; }
};

/// A standard screen whose entry takes a 2 s input lock.
class LockingScreen : public game::Screen<LockingScreen>
{
public:
    static constexpr float kLockSeconds = 2.0f;

    bool init() override
    {
        if (!ScreenLayer::init())
            return false;
        lockInput(kLockSeconds);
        return true;
    }
};

/// A screen whose init fails.
class FailingScreen : public game::Screen<FailingScreen>
{
public:
    bool init() override { return false; }
};

/// The game launched, then `T`'s scene replacing the first one and running.
template <class T> T* runScreen(testsupport::Harness& harness)
{
    harness.frames(1);
    engine::Director::getInstance().replaceScene(T::createScene());
    harness.frames(1);
    return harness.findFirst<T>();
}

/// A tap at a point of a layer squeezed to a y scale of 0.8 about the window's middle.
inline engine::Vec2 screenPointOfSqueezedLayer(float x, float y)
{
    return {x, 512.0f + (y - 512.0f) * 0.8f};
}

/// An asset folder with a silent sound "beep.mp3" and, when given, the string dictionary.
class AssetFixture
{
public:
    explicit AssetFixture(const std::string& dictionary = {})
    {
        m_folder.write("beep.mp3", "not really a sound");
        if (!dictionary.empty())
            m_folder.write("MultiLanguage.plist", dictionary);
    }

    testsupport::HarnessOptions options() const
    {
        testsupport::HarnessOptions result;
        result.assets = m_folder.path();
        return result;
    }
    const testsupport::TempFolder& folder() const { return m_folder; }

private:
    testsupport::TempFolder m_folder;
};

/// One host call as the recording host saw it.
struct ExpectedCall
{
    std::string role;
    std::string method;
    std::string signature;
    std::vector<engine::HostArgument> args;
    bool isStatic = true;
};

inline void expectCalls(const testsupport::RecordingHost& host, const std::vector<ExpectedCall>& expected)
{
    const auto& calls = host.getCalls();
    ASSERT_EQ(calls.size(), expected.size()) << "host calls: " << testing::PrintToString(host.getMethodNames());
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        SCOPED_TRACE("call " + std::to_string(i) + ": " + expected[i].method);
        EXPECT_EQ(calls[i].role, expected[i].role);
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].signature, expected[i].signature);
        EXPECT_TRUE(calls[i].args == expected[i].args);
        EXPECT_EQ(calls[i].isStatic, expected[i].isStatic);
    }
}

/// A row of a host-operation table: what to run and the calls it must make.
struct HostRow
{
    std::string operation;
    std::function<void()> run;
    std::vector<ExpectedCall> calls;
};

/// Each row makes exactly its calls; with its first method missing it makes none.
inline void checkHostRows(testsupport::Harness& harness, const std::vector<HostRow>& rows)
{
    for (const HostRow& row : rows)
    {
        SCOPED_TRACE(row.operation);
        harness.clearRecords();
        row.run();
        expectCalls(harness.host(), row.calls);

        const std::string first = row.calls.front().method;
        harness.host().setMissing(first);
        harness.clearRecords();
        row.run();
        EXPECT_TRUE(harness.host().getCalls().empty());
        harness.host().setMissing(first, false);
    }
}

} // namespace shelltest
