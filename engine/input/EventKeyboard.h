#pragma once

#include "input/Event.h"

namespace engine {

/// A key pressed or released.
class EventKeyboard : public Event
{
public:
    /// Key codes as the platform numbers them; the device back key is 6.
    enum class KeyCode : int
    {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_ESCAPE = 6,
        KEY_BACKSPACE = 7,
        KEY_SPACE = 59,
        KEY_ENTER = 35,
    };

    EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), m_code(code), m_pressed(pressed) {}

    KeyCode getKeyCode() const { return m_code; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_code;
    bool m_pressed;
};

} // namespace engine
