/*
 * Runs a pairing game for two fingers: a two-finger move records the kitties under both points,
 * and the next lift parks them if they are two different kitties of one colour. The touch handlers
 * share the four L12 globals as the current selection, and PairCheckDone marks a gesture that has
 * already been scanned. Once the parked pairs amount to half the pattern size, clearPattern
 * empties the layer and schedules the next pattern. Tags start again at TAG_KITTY_BASE for each
 * pattern, and the loops that look kitties up by tag rely on that.
 */
#include "minigames/tap/Double_tap_the_kitty.h"

#include "base/Random.h"
#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchAllAtOnce.h"
#include "input/Touch.h"
#include "minigames/ScoreBoard.h"
#include "platform/AudioEngine.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace game {

// Set in setUpGame and cleared by the destructor, so a reader has to expect nullptr between plays.
ScoreBoard* Double_tap_the_kitty_score = nullptr;
// Colour 0 stands for "nothing taken", which works because the colours made here start at 1.
int L12_Touch1 = 0;
int L12_Touch1_tag = 0;
int L12_Touch2 = 0;
int L12_Touch2_tag = 0;

namespace {

using Points = std::initializer_list<engine::Vec2>;

// Patterns 0 to 8 and 16; 9 to 15 repeat 0 to 6.
const std::array<Points, 10> kPatterns = {{
    {{324, 479}, {324, 289}, {444, 479}, {444, 289}},
    {{384, 479}, {384, 289}, {264, 479}, {264, 289}, {504, 479}, {504, 289}},
    {{324, 479}, {324, 289}, {444, 479}, {444, 289}, {204, 479}, {204, 289}, {564, 479}, {564, 289}},
    {{384, 574}, {384, 194}, {264, 574}, {264, 194}, {504, 574}, {504, 194}, {444, 384}, {324, 384}},
    {{384, 479},
     {384, 289},
     {264, 479},
     {264, 289},
     {504, 479},
     {504, 289},
     {144, 479},
     {144, 289},
     {624, 479},
     {624, 289}},
    {{324, 574},
     {444, 574},
     {204, 574},
     {564, 574},
     {324, 384},
     {444, 384},
     {204, 384},
     {564, 384},
     {324, 194},
     {444, 194},
     {204, 194},
     {564, 194}},
    {{384, 194},
     {264, 194},
     {144, 194},
     {504, 194},
     {624, 194},
     {384, 574},
     {264, 574},
     {144, 574},
     {504, 574},
     {624, 574},
     {324, 384},
     {204, 384},
     {444, 384},
     {564, 384}},
    {{384, 574},
     {264, 574},
     {144, 574},
     {504, 574},
     {624, 574},
     {384, 194},
     {264, 194},
     {144, 194},
     {504, 194},
     {624, 194},
     {444, 384},
     {324, 384},
     {204, 384},
     {564, 384}},
    {{324, 479}, {204, 479}, {84, 479}, {444, 479}, {564, 479}, {684, 479}, {324, 289}, {444, 289}},
    {{384, 384},
     {264, 384},
     {144, 384},
     {504, 384},
     {624, 384},
     {384, 194},
     {264, 194},
     {144, 194},
     {504, 194},
     {624, 194},
     {384, 574},
     {264, 574},
     {144, 574},
     {504, 574}},
}};

// Marked kitties per pattern and the range they are drawn from.
constexpr std::array<TapPatternGame::Draw, 17> kDraws = {{{2, 4},
                                                          {2, 6},
                                                          {4, 8},
                                                          {2, 6},
                                                          {4, 10},
                                                          {6, 12},
                                                          {6, 14},
                                                          {6, 14},
                                                          {4, 8},
                                                          {2, 4},
                                                          {2, 6},
                                                          {4, 8},
                                                          {4, 8},
                                                          {6, 10},
                                                          {6, 12},
                                                          {6, 14},
                                                          {6, 14}}};

// The colour number itself is stored in the pointer, so nothing is allocated or freed and the
// result must never be dereferenced. bodyColourOf turns it back into a number.
void* asUserData(int colour)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(colour));
}

// Handed to the base class by the constructor. nextPatternSeconds comes back through values() in
// clearPattern, as the 0.3 s pause before the next pattern.
TapPatternGame::Values doubleTapValues()
{
    TapPatternGame::Values v;
    v.kind = 6;
    v.screenName = "Tovili : Double_tap_the_kitty";
    v.multiTouch = true;
    v.boardZ = 1001;
    v.background = "Doble_Tag_Kitty_BG.png";
    v.animationSeconds = 3.0f;
    v.bonusSeconds = 2;
    v.nextPatternSeconds = 0.3f;
    v.stopAnimationBeforeNext = true;
    return v;
}

} // namespace

Double_tap_the_kitty::Double_tap_the_kitty() : TapPatternGame(doubleTapValues()) {}

Double_tap_the_kitty::~Double_tap_the_kitty()
{
    // A newer play may already have put its own board here; clearing without this check would take
    // it away from that play.
    if (Double_tap_the_kitty_score == m_board)
        Double_tap_the_kitty_score = nullptr;
}

void Double_tap_the_kitty::onExit()
{
    TapPatternGame::onExit();
    // A restart pushes the next play before this one leaves: it keeps multi-touch on.
    for (engine::Scene* scene : engine::Director::getInstance().getSceneStack())
        for (engine::Node* child : scene->getChildren())
            if (child != this && dynamic_cast<Double_tap_the_kitty*>(child) != nullptr)
                return;
    // Reached only when no other play of this class sits directly under a scene of the stack; the
    // loop looks at direct children and goes no deeper.
    demoClass::setMultiTouchOn(false);
}

int Double_tap_the_kitty::bodyColourOf(const engine::Node* kitty)
{
    // Null user data gives 0 as well, so a child that was never given a colour reads as no kitty.
    return kitty == nullptr ? 0 : static_cast<int>(reinterpret_cast<std::intptr_t>(kitty->getUserData()));
}

void Double_tap_the_kitty::setUpGame()
{
    Double_tap_the_kitty_score = m_board;
    Next_Kitty_Tag = TAG_KITTY_BASE;
    Last_Kitty_Tag = 0;
    MatchedPairs = 0;
    PairCheckDone = 0;
    // The selection lives in globals that outlast the layer, so a kitty left over from an earlier
    // play has to be wiped here.
    L12_Touch1 = 0;
    L12_Touch1_tag = 0;
    L12_Touch2 = 0;
    L12_Touch2_tag = 0;
}

void Double_tap_the_kitty::writeSizeTable()
{
    // Each played entry must equal the number of points of its pattern: onTouchesEnded halves it
    // to know when the pattern is done, and rendom_animation picks a tag offset below it. Pattern
    // 12 repeats pattern 3, so both entries are 8.
    PatternSizeTable = {4, 6, 8, 8, 10, 12, 14, 14, 8, 4, 6, 8, 8, 10, 12, 14, 14, 14, 8, 4};
}

void Double_tap_the_kitty::fun_CreatePattern()
{
    for (std::size_t pattern = 0; pattern < static_cast<std::size_t>(kPlayedPatterns); ++pattern)
    {
        // Pattern 12 takes its points from entry 3, and pattern 16 from entry 9, the last one of
        // kPatterns.
        std::size_t source = pattern;
        if (pattern >= 9 && pattern <= 15)
            source = pattern - 9;
        else if (pattern == 16)
            source = 9;
        std::vector<engine::Vec2>& points = PatternPositionTable[pattern];
        // Emptied first, so that a second call does not double the points.
        points.clear();
        // With both ratios at 1.5 the design point (324, 479) becomes (486, 718.5).
        for (const engine::Vec2& p : kPatterns[source])
            points.emplace_back(p.x * ScreenRatioX, p.y * ScreenRatioY);
    }
}

TapPatternGame::Draw Double_tap_the_kitty::drawOf(int pattern) const
{
    // An index outside the table gets a default Draw. In each row the marked count is even, and so
    // is the pattern size, so both colours can be paired off completely: pattern 3 has 8 kitties,
    // 2 marked and 6 not.
    return pattern >= 0 && pattern < static_cast<int>(kDraws.size()) ? kDraws[static_cast<std::size_t>(pattern)]
                                                                     : Draw{};
}

void Double_tap_the_kitty::makeKitty(int, const engine::Vec2& point, bool marked)
{
    // Even patterns use the colours 1 and 2, odd ones 3 and 4; the marked kitties the first.
    const int first = Inner_Level_Counter % 2 == 0 ? 1 : 3;
    // With the counter at 3 a marked kitty gets colour 3 and an unmarked one colour 4. The tag is
    // used up even if the kitty cannot be made, so code that walks the tags has to accept gaps.
    L12_setCharacter(point, Next_Kitty_Tag++, marked ? first : first + 1);
}

void Double_tap_the_kitty::L12_setCharacter(const engine::Vec2& position, int tag, int colour)
{
    // The point arrives already scaled; the 65 is added on top and is not multiplied by a screen
    // ratio.
    SkeletonAnimation* kitty = createSkeletonAnimation(this, "Doll_MiniGame.json", "Doll_MiniGame.atlas", 0.2f,
                                                       engine::Vec2(position.x, position.y + 65.0f), 0);
    if (kitty == nullptr)
        return;
    kitty->setAnimation(0, "Idle", true);
    kitty->setTag(tag);
    kitty->setUserData(asUserData(colour));
    HideSlot(kitty, "_0006_Bubble-Big");
    // scanAt and remove_child_kitty run up to this tag, so kitties have to be made in rising tag
    // order.
    Last_Kitty_Tag = tag;
    // The body slots are hidden before the one of the colour is shown; the other way round the
    // chosen body would be hidden too. Colour 3 shows Body_3.
    HideSlotSubStr(kitty, "Body");
    ShowSlot(kitty, getFormatedString("Body_%d", colour));
}

void Double_tap_the_kitty::addGameListener()
{
    engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
    // The callbacks capture this, so they must not outlive the layer they are registered for.
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
    listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
    listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
    listener->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesCancelled(t, e);
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    Touch_Enable();
}

void Double_tap_the_kitty::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    if (touches.empty())
        return;
    // Stored even while the game is guarded; the guard only stops what follows.
    TouchPoint = toLayerPoint(touches[0]);
    if (isGuarded())
        return;
    if (touches.size() == 2)
        SecondTouchPoint = toLayerPoint(touches[1]);
    // No kitty is taken at the press; that waits for the first move.
    startOnFirstTouch();
}

void Double_tap_the_kitty::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    if (touches.empty())
        return;
    TouchPoint = toLayerPoint(touches[0]);
    // Pairs are taken on moves: behind an overlay, or after the play end, none may be.
    if (isGuarded())
        return;
    // One scan per gesture: without this every further move would play the sound and run the
    // selection again over the same kitties.
    if (PairCheckDone == 1)
        return;
    if (touches.size() == 2)
    {
        SecondTouchPoint = toLayerPoint(touches[1]);
        // The first finger is scanned before the second, and only its scan plays the tap sound.
        scanAt(TouchPoint, true);
        scanAt(SecondTouchPoint, false);
    }
    // Set after a move with any other number of fingers too, so only the first unguarded move
    // counts until a lift or a cancel resets it.
    PairCheckDone = 1;
}

void Double_tap_the_kitty::scanAt(const engine::Vec2& point, bool withSound)
{
    for (int tag = TAG_KITTY_BASE; tag <= Last_Kitty_Tag; ++tag)
    {
        engine::Node* kitty = kittyAt(tag, point);
        if (kitty == nullptr)
            continue;
        if (withSound)
            engine::AudioEngine::getInstance().playEffect("tap.mp3", false, 1.0f, 0.0f, 1.0f);
        takeKitty(bodyColourOf(kitty), tag);
    }
}

// Builds the selection one kitty at a time. Two kitties of colour 1 fill both places; a kitty of
// colour 1 followed by one of colour 2 empties both, and the lift then parks nothing.
void Double_tap_the_kitty::takeKitty(int colour, int tag)
{
    if (L12_Touch1 == 0)
    {
        L12_Touch1 = colour;
        L12_Touch1_tag = tag;
    }
    else if (tag == L12_Touch1_tag)
    {
        // The kitty already taken first cannot be its own partner.
    }
    else if (colour == L12_Touch1)
    {
        L12_Touch2 = colour;
        L12_Touch2_tag = tag;
    }
    else
    {
        clearSelection();
    }
}

void Double_tap_the_kitty::clearSelection()
{
    L12_Touch1 = 0;
    L12_Touch1_tag = 0;
    L12_Touch2 = 0;
    L12_Touch2_tag = 0;
}

void Double_tap_the_kitty::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    if (!touches.empty())
        TouchPoint = toLayerPoint(touches[0]);
    // Reset before the guard is asked, so the next gesture can be scanned even when this lift does
    // not count.
    PairCheckDone = 0;
    const bool pair = L12_Touch1 != 0 && L12_Touch2 != 0 && L12_Touch1_tag != L12_Touch2_tag;
    // The first lift does the work; the lift of the other finger finds the selection already
    // cleared.
    if (pair && !isGuarded())
    {
        engine::Node* first = getChildByTag(L12_Touch1_tag);
        engine::Node* second = getChildByTag(L12_Touch2_tag);
        if (first != nullptr && second != nullptr)
        {
            // Parked kitties stay children and keep their tags until remove_child_kitty takes the
            // whole pattern away.
            first->setPosition(kParked, kParked);
            second->setPosition(kParked, kParked);
            MatchedPairs += 1;
            // The counter is one ahead of the pattern on screen: counter 5 means pattern 4 with 10
            // kitties, so the fifth pair clears it.
            const int pattern = Inner_Level_Counter - 1;
            if (pattern >= 0 && pattern < kPatternSlots &&
                MatchedPairs == PatternSizeTable[static_cast<std::size_t>(pattern)] / 2)
                clearPattern();
        }
    }
    // Done without a pair as well, so a kitty taken in one gesture cannot be matched with one from
    // the next.
    clearSelection();
}

void Double_tap_the_kitty::onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*)
{
    PairCheckDone = 0;
    clearSelection();
}

void Double_tap_the_kitty::clearPattern()
{
    MatchedPairs = 0;
    // After the last pattern the first one follows. Until it is made, counter minus one gives -1,
    // which the range checks in onTouchesEnded and rendom_animation turn away.
    if (Inner_Level_Counter == kPlayedPatterns)
        Inner_Level_Counter = 0;
    grantBonusSeconds();
    m_board->fun_ProgressFill();
    // Uses Last_Kitty_Tag as its upper end, so the tags may be reset only afterwards.
    remove_child_kitty();
    Last_Kitty_Tag = 0;
    Next_Kitty_Tag = TAG_KITTY_BASE;
    // The random animation pauses while the layer holds no kitties of a pattern.
    unschedule(schedule_selector(TapPatternGame::rendom_animation));
    // Drops a call still pending, so the next pattern is not generated twice.
    unschedule(schedule_selector(TapPatternGame::fun_GeneratePattern));
    scheduleOnce(schedule_selector(TapPatternGame::fun_GeneratePattern), values().nextPatternSeconds);
}

void Double_tap_the_kitty::remove_child_kitty()
{
    for (int tag = TAG_KITTY_BASE; tag <= Last_Kitty_Tag; ++tag)
        removeChildByTag(tag, true);
}

void Double_tap_the_kitty::rendom_animation(float)
{
    const int pattern = Inner_Level_Counter - 1;
    if (pattern < 0 || pattern >= kPatternSlots)
        return;
    const int size = PatternSizeTable[static_cast<std::size_t>(pattern)];
    if (size <= 0)
        return;
    const int tag = TAG_KITTY_BASE + static_cast<int>(engine::random32() % static_cast<std::uint32_t>(size));
    auto* kitty = dynamic_cast<engine::SkeletonAnimation*>(getChildByTag(tag));
    if (kitty == nullptr)
        return;
    kitty->stopAllActions();
    // L12_setCharacter started Idle on track 0; clearing the tracks leaves track 1 alone to drive
    // the pose.
    kitty->clearTracks();
    kitty->setAnimation(1, engine::random32() % 2 == 1 ? "Happy" : "Random", false);
    // Queued behind the one-shot animation: Idle plays once, then Idle_EB loops until this kitty
    // is picked again.
    kitty->addAnimation(1, "Idle", false, 0.0f);
    kitty->addAnimation(1, "Idle_EB", true, 0.0f);
}

} // namespace game
