/*
 * Checks how finger moves given to the runner between frames reach the game's touch listeners.
 * Each test feeds downs, moves and lifts through the runner's finger input, steps frames, and
 * compares the events a listener wrote down with the expected texts. Moves are held until the next
 * frame boundary or a lift, so where a test steps decides what it sees.
 */
#include "GameRunner.h"
#include "Harness.h"
#include "TempFolder.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchAllAtOnce.h"
#include "input/Touch.h"
#include "platform/HostBridge.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The game through the driver's runner, with a listener that writes down every move event it gets:
/// "0@10,20 1@30,40" (each finger of the event, by id, at its point).
class GameRunnerMovesTest : public ::testing::Test
{
protected:
    // Clock and seed are fixed, so each test starts from the same game.
    void SetUp() override
    {
        desktop::SessionOptions options;
        options.assetsDir = testsupport::Harness::defaultAssets();
        options.dataDir = m_data.path();
        options.clockEpoch = 1772445600;
        options.seed = 1;
        m_runner = std::make_unique<desktop::GameRunner>(options, std::vector<std::string>{}, nullptr);
        m_runner->launch();
        // Past the title's opening (the game takes no input meanwhile), then an empty scene, so that no touch
        // starts anything of the game's.
        m_runner->steps(300);
        engine::Director::getInstance().replaceScene(engine::Scene::create());
        m_runner->steps(2);
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
            // An empty stream stands at position 0, so the blank goes only between fingers.
            std::ostringstream event;
            for (const engine::Touch* touch : touches)
                event << (event.tellp() > 0 ? " " : "") << touch->getID() << '@' << touch->getLocation().x << ','
                      << touch->getLocation().y;
            moves.push_back(event.str());
        };
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    }
    void TearDown() override { m_runner.reset(); }

    desktop::FingerInput& fingers() { return m_runner->fingers(); }
    void step() { m_runner->step(); }
    // Switches through the host call by name, not by a setter of the runner.
    void multiTouch(bool on)
    {
        engine::HostBridge::getInstance().callStaticVoid("PlatformGlView", on ? "multitouchon" : "multitouchoff", "()V",
                                                         {});
    }

    std::vector<std::string> moves;

private:
    // Declared before the runner, so the folder outlives the game that writes in it.
    testsupport::TempFolder m_data;
    std::unique_ptr<desktop::GameRunner> m_runner;
};

} // namespace

TEST_F(GameRunnerMovesTest, MovesAtOneFrameBoundaryGoAsOneEventOfEveryFingerAtItsLatestPoint)
{
    fingers().down({10, 20}, 0);
    fingers().down({300, 400}, 1);
    step();
    // Finger 0 moves twice within one frame; only its last point, 14,24, is expected.
    fingers().move({12, 22}, 0);
    fingers().move({14, 24}, 0);
    fingers().move({305, 405}, 1);
    EXPECT_TRUE(moves.empty()) << "they wait for the frame boundary";
    step();
    // Only finger 0 moves now, yet the event must still name finger 1, at the 305,405 it had
    // before.
    fingers().move({16, 26}, 0);
    step();
    // Nothing is waiting at the lifts, so they must add no third move event.
    fingers().up({16, 26}, 0);
    fingers().up({305, 405}, 1);
    EXPECT_EQ(moves, (std::vector<std::string>{"0@14,24 1@305,405", "0@16,26 1@305,405"}));
}

TEST_F(GameRunnerMovesTest, WithMultiTouchOffTheOneFingerDownMovesAlone)
{
    multiTouch(false);
    // With multi-touch off the second finger's down is not taken, so its move to 305,405 must not
    // show up either.
    fingers().down({10, 20}, 0);
    fingers().down({300, 400}, 1);
    fingers().move({12, 22}, 0);
    fingers().move({305, 405}, 1);
    fingers().move({13, 23}, 0);
    step();
    // No step follows: the lift itself must send the waiting move on, or 14,24 would be missing
    // from the list.
    fingers().move({14, 24}, 0);
    fingers().up({14, 24}, 0);
    EXPECT_EQ(moves, (std::vector<std::string>{"0@13,23", "0@14,24"})) << "the lift goes after the move before it";
}
