#pragma once

#include <string>

namespace game {

/// The host's notices into the game, registered with the engine under the host's method names. Each
/// logs, writes a stored setting or a global and flushes; the scenes that care poll the settings.
/// Called between frames on the engine thread; the entries that take no argument ignore the text.
class NativeEntryPoints
{
public:
    NativeEntryPoints() = delete;

    /// Registers all eleven (again on every launch: a later registration replaces an earlier one).
    static void registerAll();

    static void TalkingEventStartTalking(const std::string& argument);
    static void TalkingEventEndTalking(const std::string& argument);
    static void TalkingEventPlayTalking(const std::string& argument);
    static void TalkingEventPlayEndedTalking(const std::string& argument);
    /// Stores bool true under the video's file name, and raises "isRhymesViewSuccess" while the stored
    /// "isRhymesView" is true. Only the file name of one of the five rhyme videos, matched exactly, is
    /// taken; anything else is logged and ignored, so no other setting can be overwritten.
    static void downloadVideoSuccess(const std::string& file);
    static void videoCompleteCallBack(const std::string& argument);
    /// The path followed by "/QEV" becomes the only search path.
    static void getMountFilePath(const std::string& path);
    /// The banner height in pixels as decimal text (read like atoi: 0 when it does not start with a number).
    static void ScaleMyView(const std::string& pixels);
    static void saveShareCallback(const std::string& argument);
    static void isAdColonyAdAvailable(const std::string& argument);
    static void AdColonyVideoShown(const std::string& argument);

private:
    /// Logs the name, stores bool true under it, flushes.
    static void raiseFlag(const char* name);
};

} // namespace game
