/*
 * Makes the swipe autoreleased, so whoever keeps it must retain it.
 */
#include "toolkit/gestures/SwipeGesture.h"

namespace game {

SwipeGesture* SwipeGesture::create()
{
    SwipeGesture* gesture = new SwipeGesture();
    gesture->autorelease();
    return gesture;
}

} // namespace game
