#pragma once

#include "Harness.h"
#include "core/GameGlobals.h"
#include "platform/VideoPlayer.h"
#include "rhymes/RhymeCatalogue.h"
#include "rhymes/RhymesView.h"
#include "scene/Director.h"
#include "scene/Scene.h"

#include <filesystem>
#include <string>

namespace rhymestest {

inline std::string fileOf(int number)
{
    return game::RhymeCatalogue::find(number)->fileName;
}

/// The video's file in the writable folder: a copy of the generated video `source` (by default its own).
inline void copyVideo(testsupport::Harness& harness, int number, int source = 0)
{
    const std::string from = testsupport::Harness::defaultAssets() + "/" + fileOf(source == 0 ? number : source);
    std::filesystem::copy_file(from, harness.writablePath() + fileOf(number),
                               std::filesystem::copy_options::overwrite_existing);
}

/// The host has delivered the video: its file is there and the notice has come.
inline void deliver(testsupport::Harness& harness, int number, int source = 0)
{
    copyVideo(harness, number, source);
    harness.notice("downloadVideoSuccess", fileOf(number));
}

/// Delivered in an earlier run: the file is there and its flag is stored.
inline void makePresent(testsupport::Harness& harness, int number, int source = 0)
{
    copyVideo(harness, number, source);
    harness.setBool(fileOf(number), true);
}

/// A scene standing for the chooser, then the video scene on `number` pushed over it as a chooser does;
/// one frame run. Its layer, or nullptr.
inline game::RhymesView* openVideoScene(testsupport::Harness& harness, int number)
{
    harness.frames(1);
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    harness.frames(1);
    RhymesCount = number;
    engine::Director::getInstance().pushScene(game::RhymesView::createScene());
    harness.frames(1);
    return harness.findFirst<game::RhymesView>();
}

/// The screen point of a layer point of a scene squeezed to a y scale of 0.8 about the window's middle.
inline engine::Vec2 onScreen(float x, float y)
{
    return {x, 512.0f + (y - 512.0f) * 0.8f};
}

/// The video scene's top bar, in layer x; its y is 975 plus the compact offset of 120.
constexpr float kBarY = 1095.0f;
constexpr float kBackX = 75.0f;
constexpr float kSoundX = 175.0f;
constexpr float kPrevX = 275.0f;
constexpr float kReplayX = 603.0f;
constexpr float kNextX = 703.0f;

inline void tapBar(testsupport::Harness& harness, float x)
{
    const engine::Vec2 point = onScreen(x, kBarY);
    harness.tap(point.x, point.y);
}

inline engine::VideoPlayer* playerOf(testsupport::Harness& harness)
{
    return harness.findFirst<engine::VideoPlayer>();
}

} // namespace rhymestest
