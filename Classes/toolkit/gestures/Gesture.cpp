/*
 * Creates gestures that the autorelease pool frees unless someone retains them.
 */
#include "toolkit/gestures/Gesture.h"

namespace game {

Gesture* Gesture::create()
{
    Gesture* gesture = new Gesture();
    gesture->autorelease();
    return gesture;
}

} // namespace game
