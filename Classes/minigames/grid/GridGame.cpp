/*
 * Gives several mini-games a shared base: start-up with fixed board settings, an idle-animation
 * chooser that runs each frame, a bonus label, extra seconds on the countdown and delayed sounds.
 * The derived game fills Background, Kitty_Skeleton and the idle lists, and must call
 * addBonusLabel before popBonusLabel can show anything. The helpers read those shared pointers and
 * return quietly while one they need is null.
 */
#include "minigames/grid/GridGame.h"

#include "actions/DelayTime.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "base/Random.h"
#include "core/GameLog.h"
#include "minigames/ScoreBoard.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "skeleton/TrackEntry.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SoundAction.h"

#include <cstdio>

namespace game {

namespace {
constexpr int kIdleTrack = 1;
constexpr int kBoardZ = 1000;
constexpr int kBonusLabelZ = 4;
constexpr float kBonusFontSize = 30.0f;
} // namespace

bool GridGame::beginGridGame(int kind, ScoreBoard** boardGlobal)
{
    return beginTimedGame(
        {.kind = kind, .boardZ = kBoardZ, .multiTouchOff = false, .boardGlobal = boardGlobal, .guardHelpChild = false});
}

void GridGame::startIdleChooser()
{
    schedule(schedule_selector(GridGame::randomAnimation));
}

void GridGame::randomAnimation(float)
{
    if (Kitty_Skeleton == nullptr || Idle_List.empty())
        return;
    const engine::TrackEntry* current = Kitty_Skeleton->getCurrent(kIdleTrack);
    // A queued entry means the last group has not run out. With Happy drawn and Idle as the tail,
    // next stays set until Idle starts; the following frame then draws again, so the track does
    // not run dry.
    if (current != nullptr && current->getNext() != nullptr)
        return;
    // The empty check above also keeps this modulo from dividing by zero.
    const std::size_t i = engine::random32() % Idle_List.size();
    Kitty_Skeleton->addAnimation(kIdleTrack, Idle_List[i], false, 0.0f);
    for (const std::string& name : Idle_Tail)
        Kitty_Skeleton->addAnimation(kIdleTrack, name, false, 0.0f);
}

void GridGame::onTouchesEnded(engine::Touch*, engine::Event*)
{
    const engine::Vec2 point = getTouchPoint();
    char text[64];
    std::snprintf(text, sizeof text, "Vec2(POSX*%.0f,POSY*%.0f)", point.x, point.y);
    engine::log::info(kLogTag, text);
}

void GridGame::addBonusLabel(const std::string& text, engine::Vec2 position, bool boxed)
{
    Bonus_Label = engine::Label::createWithTTF(text, "LUCKIESTGUY.ttf", kBonusFontSize, engine::Size::ZERO,
                                               engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (Bonus_Label == nullptr)
        return;
    if (boxed)
        Bonus_Label->setDimensions(100.0f, 100.0f);
    Bonus_Label->setPosition(position);
    Bonus_Label->setScale(0.0f);
    addChild(Bonus_Label, kBonusLabelZ);
}

bool GridGame::addGridBonusSeconds(int seconds)
{
    ScoreBoard* board = getBoard();
    // A countdown already at 0 gets no seconds, so a late bonus cannot lift it again.
    if (board == nullptr || board->Timer_Count <= 0)
        return false;
    board->Timer_Count += seconds;
    return true;
}

void GridGame::popBonusLabel()
{
    if (Bonus_Label == nullptr)
        return;
    // Ends at scale 0, where addBonusLabel left it, so the label can be popped again; one run
    // takes 0.8 s.
    Bonus_Label->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.5f), engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.1f, 0.0f)));
}

void GridGame::writeTimerLabel(const char* format)
{
    ScoreBoard* board = getBoard();
    if (board == nullptr || board->Timer_Label == nullptr)
        return;
    char text[32];
    // The format must take exactly one int; text beyond 31 characters is cut.
    std::snprintf(text, sizeof text, format, board->Timer_Count);
    board->Timer_Label->setString(text);
}

void GridGame::playDelayedSound(const std::string& file, float delay, float seconds, bool cancelWaiting)
{
    if (Background == nullptr)
        return;
    // Stops whatever runs on the background, not just sounds, so other actions placed there would
    // be lost.
    if (cancelWaiting)
        Background->stopAllActions();
    Background->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), SoundAction::create(file, seconds, 0)));
}

} // namespace game
