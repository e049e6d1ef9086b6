/*
 * Creates drag steps that the autorelease pool frees unless someone retains them.
 */
#include "toolkit/gestures/PanGesture.h"

namespace game {

PanGesture* PanGesture::create()
{
    PanGesture* gesture = new PanGesture();
    gesture->autorelease();
    return gesture;
}

} // namespace game
