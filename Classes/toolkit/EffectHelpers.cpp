/*
 * Starts ready-made scale and move actions on a node and returns at once; the engine plays them
 * over the following frames. Each action carries a tag, so other code can find or stop it by kind,
 * and the delayed pulse uses this to avoid starting twice. Null nodes are ignored.
 */
#include "toolkit/EffectHelpers.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EasingAction.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "core/GameGlobals.h"
#include "scene/Node.h"
#include "toolkit/ToolkitTags.h"

#include <memory>

namespace game {

namespace {

// A finite count, so that the repeat can follow a delay inside a sequence. At 1 s a round it lasts
// about 136 years, which is endless in practice.
constexpr unsigned kPulseRepeats = 4294967295u;
constexpr float kMoveSeconds = 1.0f;
const engine::Vec2 kParkedTool(200000.0f, 200000.0f);

// Worked out in double precision and stored as a float.
float grown(float scale)
{
    return static_cast<float>(static_cast<double>(scale) * 1.1);
}

// Takes twice `seconds` and ends at ScreenScaleFactor on both axes, whatever scale the node had
// before. With a factor of 1.0 it grows to 1.1 and returns to 1.0.
engine::Sequence* pulse(float seconds)
{
    return engine::Sequence::create(engine::ScaleTo::create(seconds, grown(ScreenScaleFactor)),
                                    engine::ScaleTo::create(seconds, ScreenScaleFactor));
}

} // namespace

void ScaleInOutEffect(engine::Node* node)
{
    if (node == nullptr)
        return;
    engine::Action* action = engine::RepeatForever::create(pulse(0.5f));
    action->setTag(TAG_SCALE_PULSE);
    node->runAction(action);
}

void ScaleInOutEffect(engine::Node* node, float delay)
{
    if (node == nullptr)
        return;
    // The resting scale is read from the node below. Without this check, a second call in
    // mid-pulse could take 1.05 for the resting size and leave the node growing with each call. A
    // pulse from the other two variants blocks it as well, since they share the tag.
    if (node->getActionByTag(TAG_SCALE_PULSE) != nullptr)
        return;
    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    engine::Sequence* once = engine::Sequence::create(engine::ScaleTo::create(0.5f, scaleX + 0.1f, scaleY + 0.1f),
                                                      engine::ScaleTo::create(0.5f, scaleX, scaleY));
    engine::Action* action =
        engine::Sequence::create(engine::DelayTime::create(delay), engine::Repeat::create(once, kPulseRepeats));
    action->setTag(TAG_SCALE_PULSE);
    node->runAction(action);
}

void ScaleInOutEffectOnce(engine::Node* node)
{
    if (node == nullptr)
        return;
    engine::Action* action = pulse(0.2f);
    action->setTag(TAG_SCALE_PULSE);
    node->runAction(action);
}

void TapEffect(engine::Node* node)
{
    if (node == nullptr)
        return;
    engine::Action* action = engine::EaseBackOut::create(pulse(0.2f));
    // A tag of its own, so the delayed pulse does not mistake a tap bounce for a running pulse.
    action->setTag(TAG_TAP_BOUNCE);
    node->runAction(action);
}

void MoveToPositionEffect(engine::Node* node, const engine::Vec2& position, float delay)
{
    if (node == nullptr)
        return;
    engine::Action* action = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::EaseBackOut::create(engine::MoveTo::create(kMoveSeconds, position)));
    action->setTag(TAG_MOVE_EFFECT);
    node->runAction(action);
}

void ToolBackToPositionEffect(engine::Node* tool, engine::Node* restingCopy, const engine::Vec2& position, float delay)
{
    if (tool == nullptr || restingCopy == nullptr)
        return;
    // The copy is kept alive until the sequence that shows it has gone.
    restingCopy->retain();
    // The callback may be copied inside the action; the shared pointer ensures that the one retain
    // above is matched by one release, when the last copy goes, even if the sequence is stopped
    // early.
    const std::shared_ptr<engine::Node> copy(restingCopy, [](engine::Node* node) { node->release(); });
    // The order matters: the tool glides home for 1 s, jumps far out of view, and then its copy
    // appears in its place. The tool stays parked there, so its next use has to set its position
    // again.
    engine::Action* action = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::EaseSineOut::create(engine::MoveTo::create(kMoveSeconds, position)),
        engine::Place::create(kParkedTool), engine::CallFunc::create([copy] { copy->setVisible(true); }));
    action->setTag(TAG_MOVE_EFFECT);
    tool->runAction(action);
}

} // namespace game
