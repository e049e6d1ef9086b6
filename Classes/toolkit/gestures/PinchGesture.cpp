#include "toolkit/gestures/PinchGesture.h"

PinchGesture* PinchGesture::create()
{
    PinchGesture* gesture = new PinchGesture();
    gesture->autorelease();
    return gesture;
}
