#include "toolkit/gestures/Gesture.h"

Gesture* Gesture::create()
{
    Gesture* gesture = new Gesture();
    gesture->autorelease();
    return gesture;
}
