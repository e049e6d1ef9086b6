#pragma once

#include "input/EventKeyboard.h"

namespace game {

/// The device back key as a host sends its code (the desktop maps Escape and Backspace to it).
inline constexpr int kBackKeyCode = static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK);

} // namespace game
