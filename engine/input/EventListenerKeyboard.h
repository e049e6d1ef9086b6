/*
 * Lets a listener react to keys through two assignable functions, one taking presses and the other
 * releases, each given the key code.
 */
#pragma once

#include "input/EventKeyboard.h"
#include "input/EventListener.h"

#include <functional>

namespace engine {

class EventListenerKeyboard : public EventListener
{
public:
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

} // namespace engine
