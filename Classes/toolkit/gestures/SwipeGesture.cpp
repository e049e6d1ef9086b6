#include "toolkit/gestures/SwipeGesture.h"

SwipeGesture* SwipeGesture::create()
{
    SwipeGesture* gesture = new SwipeGesture();
    gesture->autorelease();
    return gesture;
}
