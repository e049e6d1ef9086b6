/*
 * Lets engine tests step the director by hand. The director is reset before and after each test,
 * so no scene carries over.
 */
#pragma once

#include "scene/Director.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

namespace testsupport {

/// A fresh director with one running scene; frames of 1/60 s.
class EngineTestScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Director::reset();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        frame();
    }
    void TearDown() override { engine::Director::reset(); }

    static void frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::getInstance().mainLoop(1.0f / 60.0f, false);
    }
    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20.
    static void seconds(double s) { frame(static_cast<int>(s * 60.0 + 0.5)); }

    engine::Scene* scene = nullptr;
};

} // namespace testsupport
