/*
 * The named effects go through playOnce, which leaves PlayEffect's loop flag at its default and
 * drops the returned id, so a caller that must stop a sound uses PlayEffect itself.
 */
#include "toolkit/SoundHelpers.h"

#include "base/Random.h"
#include "platform/AudioEngine.h"

#include <string>

namespace game {

unsigned PlayEffect(const std::string& file, bool loop)
{
    return engine::AudioEngine::getInstance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

namespace {
void playOnce(const std::string& file)
{
    PlayEffect(file);
}
} // namespace

void TapSound()
{
    playOnce("Other button.mp3");
}

void TapButtonSound()
{
    playOnce("tap button.mp3");
}

void PopupOpenSound()
{
    playOnce("window pop up open.mp3");
}

void PopupCloseSound()
{
    playOnce("window pop up close.mp3");
}

void PutSound()
{
    playOnce("put sound.mp3");
}

void ToolEntrySound()
{
    playOnce("tool entry.mp3");
}

void PlaySparkle()
{
    static const char* const kSparkles[] = {"Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3", "Sparkle 5.mp3"};
    // The mask keeps the index within 0 to 3 for the four names: a random 6 gives 2, "Sparkle
    // 4.mp3".
    playOnce(kSparkles[engine::random32() & 3u]);
}

} // namespace game
