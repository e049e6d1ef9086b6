#pragma once

#include "base/Geometry.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {

// Readable positions in failure messages.
inline void PrintTo(const Vec2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}

} // namespace engine

namespace actiontest {

constexpr float kFrame = 1.0f / 60.0f;
// Ten seconds of frames: more than any action here needs.
constexpr int kFrameLimit = 600;

/// A running scene to put nodes in, stepped through real frames of 1/60 s.
class ActionFrames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Director::reset();
        m_scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(m_scene);
        // The scene enters at the start of the next frame.
        step();
    }

    void TearDown() override { engine::Director::reset(); }

    /// A node in the running scene, owned by the scene.
    engine::Node* addNode(engine::Vec2 position = {})
    {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        m_scene->addChild(node);
        return node;
    }

    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            engine::Director::getInstance().mainLoop(kFrame);
    }

    /// Steps until the node has no running action; returns the frames that took.
    static int stepUntilIdle(const engine::Node* node)
    {
        int frames = 0;
        while (node->getNumberOfRunningActions() > 0 && frames < kFrameLimit)
        {
            step();
            ++frames;
        }
        return frames;
    }

    engine::Scene* m_scene = nullptr;
};

} // namespace actiontest
