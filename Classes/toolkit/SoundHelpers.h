#pragma once

#include <string>

namespace game {

/// Plays an effect at pitch 1, pan 0, gain 1, looping or not; the effect id, for stopping it.
unsigned PlayEffect(const std::string& file, bool loop = false);

// One-shot effects (no loop, pitch 1, pan 0, gain 1); no effect id is kept.

/// "Other button.mp3", the click.
void TapSound();
/// "tap button.mp3".
void TapButtonSound();
/// "window pop up open.mp3".
void PopupOpenSound();
/// "window pop up close.mp3".
void PopupCloseSound();
/// "put sound.mp3".
void PutSound();
/// "tool entry.mp3".
void ToolEntrySound();
/// "Sparkle 2.mp3" to "Sparkle 5.mp3", chosen by the two low bits of a random number.
void PlaySparkle();

} // namespace game
