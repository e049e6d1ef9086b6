#include "toolkit/gestures/PanGesture.h"

PanGesture* PanGesture::create()
{
    PanGesture* gesture = new PanGesture();
    gesture->autorelease();
    return gesture;
}
