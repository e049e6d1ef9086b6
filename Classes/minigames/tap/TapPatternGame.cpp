/*
 * Runs the play loop that the tap games share. init builds the board, the game's own members, the
 * tables and the first pattern, in that order, because later steps read what earlier ones set. A
 * touch then passes the guard, starts the countdown if it is the first, and reaches the game's
 * rule, which answers a cleared pattern through nextPatternAfterClear or endAfterLastPattern.
 * Inner_Level_Counter ties these together: once a layout is done it stands one past the pattern on
 * screen.
 */
#include "minigames/tap/TapPatternGame.h"

#include "base/Random.h"
#include "core/GameGlobals.h"
#include "core/GoogleAnalytics.h"
#include "core/demoClass.h"
#include "minigames/MiniGameTags.h"
#include "minigames/ScoreBoard.h"
#include "render/Label.h"
#include "scene/Scene.h"
#include "toolkit/CreationHelpers.h"

#include <algorithm>
#include <cstdio>

namespace game {

engine::Scene* sceneHolding(engine::Node* layer)
{
    engine::Scene* scene = engine::Scene::create();
    if (layer != nullptr)
        scene->addChild(layer, 0);
    return scene;
}

TapPatternGame::~TapPatternGame() = default;

bool TapPatternGame::init()
{
    if (!engine::Layer::init())
        return false;
    GoogleAnalytics::sendScreen(m_values.screenName);
    hidePromotion();
    check_which_minigame = m_values.kind;
    demoClass::setMultiTouchOn(m_values.multiTouch);
    Current_Level_Score = 0;
    Inner_Level_Counter = 0;
    Pattern_Kitty_Count = 0;

    m_board = ScoreBoard::create();
    if (m_board != nullptr)
    {
        addChild(m_board, m_values.boardZ, TAG_SCOREBOARD);
        m_board->create_help_layer();
    }
    createSprite(this, m_values.background, 384.0f, 512.0f, 0);
    // The board has to exist by now, since a game may copy m_board here, and the kitty tags set
    // here must be ready before the first layout calls makeKitty.
    setUpGame();
    FirstTouchPending = 1;
    writeSizeTable();
    fun_CreatePattern();
    fun_GeneratePattern();
    scheduleOnce(schedule_selector(TapPatternGame::Start_Vocal), 1.0f);
    scheduleOnce(schedule_selector(TapPatternGame::EnabledKeyBack), 1.0f);
    addGameListener();
    applySqueeze();
    return true;
}

void TapPatternGame::update(float) {}

void TapPatternGame::addGameListener()
{
    addTouchListener();
}

void TapPatternGame::fun_GeneratePattern(float)
{
    const int pattern = Inner_Level_Counter;
    if (pattern < 0 || pattern >= kPatternSlots)
        return;
    schedule(schedule_selector(TapPatternGame::rendom_animation), m_values.animationSeconds, engine::kRepeatForever,
             1.0f);

    std::array<int, kPatternSlots> picked;
    // 50 marks an unused slot, so a position index must stay below 50 or it would count as marked
    // without being drawn.
    picked.fill(kEmptyPick);
    const Draw draw = drawOf(pattern);
    // Draws again on a duplicate: with count 2 and range 4, the draws 3, 3, 1 store 3 and 1. count
    // must not exceed range, or the loop would find no new value and never end.
    for (int stored = 0; stored < draw.count && draw.range > 0 && stored < kPatternSlots;)
    {
        const int v = static_cast<int>(engine::random32() % static_cast<std::uint32_t>(draw.range));
        if (std::find(picked.begin(), picked.end(), v) != picked.end())
            continue;
        picked[static_cast<std::size_t>(stored++)] = v;
    }

    const std::vector<engine::Vec2>& points = PatternPositionTable[static_cast<std::size_t>(pattern)];
    const int size =
        std::min<int>(PatternSizeTable[static_cast<std::size_t>(pattern)], static_cast<int>(points.size()));
    for (int i = 0; i < size; ++i)
    {
        const bool marked = std::find(picked.begin(), picked.end(), i) != picked.end();
        makeKitty(i, points[static_cast<std::size_t>(i)], marked);
    }
    Pattern_Kitty_Count = PatternSizeTable[static_cast<std::size_t>(pattern)];
    // Advanced only after the loop, so makeKitty still sees the index of the pattern it is
    // filling; with pattern 0 on screen the counter reads 1.
    Inner_Level_Counter = pattern + 1;
}

void TapPatternGame::game_over(float)
{
    if (m_board != nullptr)
        m_board->check_game_complated();
}

bool TapPatternGame::isGuarded() const
{
    // A missing board counts as guarded, which is why startOnFirstTouch can use m_board without a
    // check.
    return m_board == nullptr || m_board->isRefusingInput(true) || m_board->isPlayEnded();
}

void TapPatternGame::startOnFirstTouch()
{
    if (FirstTouchPending != 1)
        return;
    m_board->scheduleCountdown(0.1f);
    onFirstTouch();
    FirstTouchPending = 2;
}

bool TapPatternGame::onTouchesBegan(engine::Touch*, engine::Event*)
{
    if (isGuarded())
        return true;
    startOnFirstTouch();
    onPlayTouch();
    return true;
}

void TapPatternGame::grantBonusSeconds()
{
    // Seconds earned under the completion popup would float over it and count for nothing.
    if (m_board == nullptr || m_board->isPlayEnded())
        return;
    m_board->Timer_Count += m_values.bonusSeconds;
    char text[32];
    std::snprintf(text, sizeof text, "00 : %02d", m_board->Timer_Count);
    if (m_board->Timer_Label != nullptr)
        m_board->Timer_Label->setString(text);
    m_board->fun_1SecPlusAction();
}

void TapPatternGame::nextPatternAfterClear()
{
    grantBonusSeconds();
    if (m_values.stopAnimationBeforeNext)
        unschedule(schedule_selector(TapPatternGame::rendom_animation));
    // Drops a layout still pending, so one clear leads to one layout; fun_GeneratePattern
    // schedules the animation again itself.
    unschedule(schedule_selector(TapPatternGame::fun_GeneratePattern));
    scheduleOnce(schedule_selector(TapPatternGame::fun_GeneratePattern), m_values.nextPatternSeconds);
}

void TapPatternGame::endAfterLastPattern()
{
    // No bonus seconds here, unlike after the other patterns.
    Inner_Level_Counter = 0;
    unschedule(schedule_selector(TapPatternGame::rendom_animation));
    unschedule(schedule_selector(TapPatternGame::game_over));
    scheduleOnce(schedule_selector(TapPatternGame::game_over), 1.0f);
}

engine::Node* TapPatternGame::kittyAt(int tag, const engine::Vec2& point) const
{
    engine::Node* kitty = getChildByTag(tag);
    return kitty != nullptr && kitty->getBoundingBox().containsPoint(point) ? kitty : nullptr;
}

void TapPatternGame::onBackKey()
{
    if (m_board != nullptr)
        m_board->onGameBackKey();
}

} // namespace game
