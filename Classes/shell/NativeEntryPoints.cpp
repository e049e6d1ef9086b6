/*
 * Turns the host's string callbacks into state that the rest of the game can read. registerAll
 * binds each host name to a static handler; a handler then stores a flag, sets globals, logs or
 * shows a message box. Plain events go through raiseFlag, which uses the name it is given as the
 * storage key. Stored flags stay set until someone resets them, as SplashScreen does with
 * "isObbLoaded". ScaleMyView is the one handler that acts at once on the running scene.
 */
#include "shell/NativeEntryPoints.h"

#include "base/Log.h"
#include "core/GameGlobals.h"
#include "core/GameLog.h"
#include "core/HostRoles.h"
#include "core/StoredSettings.h"
#include "core/demoClass.h"
#include "platform/FileUtils.h"
#include "platform/HostBridge.h"
#include "platform/MessageBox.h"
#include "platform/NativeEntries.h"
#include "platform/UserDefault.h"
#include "rhymes/RhymeCatalogue.h"
#include "scene/Director.h"

#include <climits>
#include <cstdlib>

using engine::UserDefault;

namespace game {

namespace {

/// Leading blanks, an optional sign, digits up to the first non-digit; 0 without digits. Clamped to
/// the int range instead of overflowing.
int parseDecimal(const std::string& text)
{
    // strtol stops at the first character that is not a digit, so "50px" gives 50, and it
    // saturates at the limits of long. Where long is wider than int, the two checks below narrow
    // the rest: "3000000000" ends as 2147483647 either way.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
} // namespace

void NativeEntryPoints::registerAll()
{
    engine::NativeEntries& entries = engine::NativeEntries::getInstance();
    // The quoted names are what the host calls by, so they must match its spelling exactly;
    // renaming a C++ handler does not change them.
    entries.add("TalkingEventStartTalking", &TalkingEventStartTalking);
    entries.add("TalkingEventEndTalking", &TalkingEventEndTalking);
    entries.add("TalkingEventPlayTalking", &TalkingEventPlayTalking);
    entries.add("TalkingEventPlayEndedTalking", &TalkingEventPlayEndedTalking);
    entries.add("downloadVideoSuccess", &downloadVideoSuccess);
    entries.add("videoCompleteCallBack", &videoCompleteCallBack);
    entries.add("getMountFilePath", &getMountFilePath);
    entries.add("ScaleMyView", &ScaleMyView);
    entries.add("saveShareCallback", &saveShareCallback);
    entries.add("isAdColonyAdAvailable", &isAdColonyAdAvailable);
    entries.add("AdColonyVideoShown", &AdColonyVideoShown);
}

// Sets the flag to true and nothing else, so a second notice before the reader has put it back to
// false leaves no extra trace.
void NativeEntryPoints::raiseFlag(const char* name)
{
    engine::log::print(kLogTag, "%s", name);
    storeBool(name, true);
}

void NativeEntryPoints::TalkingEventStartTalking(const std::string&)
{
    raiseFlag("TalkingEventStartTalking");
}

void NativeEntryPoints::TalkingEventEndTalking(const std::string&)
{
    raiseFlag("TalkingEventEndTalking");
}

void NativeEntryPoints::TalkingEventPlayTalking(const std::string&)
{
    raiseFlag("TalkingEventPlayTalking");
}

void NativeEntryPoints::TalkingEventPlayEndedTalking(const std::string&)
{
    raiseFlag("TalkingEventPlayEndedTalking");
}

void NativeEntryPoints::downloadVideoSuccess(const std::string& file)
{
    // The file name becomes a settings key below, so this check has to come first: the text
    // "isObbLoaded", for instance, would otherwise release the splash screen.
    if (RhymeCatalogue::findByFileName(file) == nullptr)
    {
        engine::log::warn(kLogTag, "downloadVideoSuccess: ignored, not a rhyme video: \"" + file + "\"");
        return;
    }
    engine::log::print(kLogTag, "%s ==> Downloaded", file.c_str());
    engine::log::print(kLogTag, "VideoName %s", file.c_str());
    storeBool(file, true);
    // A download that ends while "isRhymesView" is false still has its own key stored above; just
    // the success flag is left out.
    if (UserDefault::getInstance().getBoolForKey("isRhymesView"))
        storeBool("isRhymesViewSuccess", true);
}

// The stored key starts with a capital V, unlike the registered name, so a reader has to ask for
// "VideoCompleteCallBack".
void NativeEntryPoints::videoCompleteCallBack(const std::string&)
{
    raiseFlag("VideoCompleteCallBack");
}

void NativeEntryPoints::getMountFilePath(const std::string& path)
{
    // The search path is set before the flag, because the flag lets SplashScreen go on to the
    // title scene, whose pictures are looked up there. The path "/mnt/a" gives "/mnt/a/QEV".
    engine::FileUtils::getInstance().setSearchPaths({path + "/QEV"});
    engine::log::print(kLogTag, "getMountFilePath  1: %s", path.c_str());
    storeBool("isObbLoaded", true);
    engine::log::print(kLogTag, "getMountFilePath : %s", path.c_str());
}

void NativeEntryPoints::ScaleMyView(const std::string& pixels)
{
    const int height = parseDecimal(pixels);
    IsScaleWithAnimation = true;
    // The globals are set before the call below, which takes no arguments. "50" gives 51.0 and
    // text without a number gives 1.0. Converting to float before adding 1 keeps a height clamped
    // to INT_MAX from overflowing.
    ScalePixels = static_cast<float>(height) + 1.0f;
    if (engine::Director::getInstance().getRunningScene() != nullptr)
        demoClass::ScaleMyView_Global();
    else
        engine::HostBridge::getInstance().callStaticVoid(game::kRoleJniBridge, "taskbarRemoveCallback",
                                                         game::kSignatureVoid);
    engine::log::print(kLogTag, "%d View Scale", height);
}

void NativeEntryPoints::saveShareCallback(const std::string&)
{
    engine::log::print(kLogTag, "Sharing Done");
}

// The flag stored here is put back to false by the video-shown entry below, so it reads true
// between the two notices.
void NativeEntryPoints::isAdColonyAdAvailable(const std::string&)
{
    engine::MessageBox("AdColony ad Available", "AdColony ad Available");
    storeBool("isAdColonyAdAvailable", true);
}

void NativeEntryPoints::AdColonyVideoShown(const std::string&)
{
    engine::MessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    storeBool("isAdColonyAdAvailable", false);
}

} // namespace game
