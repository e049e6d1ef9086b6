/*
 * Creates pinch reports that the autorelease pool frees unless someone retains them.
 */
#include "toolkit/gestures/PinchGesture.h"

namespace game {

PinchGesture* PinchGesture::create()
{
    PinchGesture* gesture = new PinchGesture();
    gesture->autorelease();
    return gesture;
}

} // namespace game
