/*
 * Runs the parts of a play that are the same in every timed mini-game: the two halves of start-up
 * around the game's own scene, then the input guard, countdown start, bonus time and back key.
 * After start-up each call finds the board by its tag, so without one input is refused and bonus
 * seconds are dropped.
 */
#include "minigames/TimedGame.h"

#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "minigames/MiniGameTags.h"
#include "minigames/ScoreBoard.h"
#include "render/Label.h"

#include <cstdio>

namespace game {

// The comparison matters when another layer has already put its own board into the same global:
// that pointer is left alone.
TimedGame::~TimedGame()
{
    // The game's global must not outlive the board it names.
    if (m_boardGlobal != nullptr && *m_boardGlobal == m_board)
        *m_boardGlobal = nullptr;
}

bool TimedGame::beginTimedGame(const Setup& setup)
{
    if (!beginEntry())
        return false;
    if (setup.multiTouchOff)
        demoClass::setMultiTouchOn(false);
    setTapSoundFile(setup.tapSound);
    m_guardHelpChild = setup.guardHelpChild;
    // The board shows the help picture of the kind, so the kind comes first.
    check_which_minigame = setup.kind;
    Current_Level_Score = 0;
    if (setup.beforeBoard)
        setup.beforeBoard();
    m_board = ScoreBoard::create();
    m_boardGlobal = setup.boardGlobal;
    if (m_boardGlobal != nullptr)
        *m_boardGlobal = m_board;
    if (m_board != nullptr)
    {
        // The board reads its game through its parent, so it must be attached before the help
        // layer opens.
        addChild(m_board, setup.boardZ, TAG_SCOREBOARD);
        m_board->create_help_layer();
    }
    FirstTouchPending = 1;
    return true;
}

void TimedGame::finishTimedGame(bool withStartVocal)
{
    if (withStartVocal)
        scheduleOnce(schedule_selector(TimedGame::Start_Vocal), 1.0f);
    scheduleOnce(schedule_selector(TimedGame::EnabledKeyBack), 1.0f);
    addTouchListener();
    applySqueeze();
}

ScoreBoard* TimedGame::getBoard() const
{
    return dynamic_cast<ScoreBoard*>(getChildByTag(TAG_SCOREBOARD));
}

bool TimedGame::acceptsInput() const
{
    const ScoreBoard* board = getBoard();
    return board != nullptr && !board->isRefusingInput(m_guardHelpChild);
}

bool TimedGame::startCountdownOnFirstInput()
{
    if (FirstTouchPending != 1)
        return false;
    if (ScoreBoard* board = getBoard())
        board->scheduleCountdown(0.1f);
    // Moves on even when no board was found, so the hook returns true once per start-up.
    FirstTouchPending = 2;
    return true;
}

void TimedGame::addBonusSeconds(int seconds, const char* labelFormat, bool announce)
{
    ScoreBoard* board = getBoard();
    // Time earned after the play end changes nothing on the finished board.
    if (board == nullptr || board->isPlayEnded())
        return;
    board->Timer_Count += seconds;
    char text[32];
    // The bonus is already in the count: 12 seconds left plus 5 gives 00 : 17 with the format 00 :
    // %02d.
    std::snprintf(text, sizeof text, labelFormat, board->Timer_Count);
    if (board->Timer_Label != nullptr)
        board->Timer_Label->setString(text);
    if (announce)
        board->fun_1SecPlusAction();
}

void TimedGame::onBackKey()
{
    if (ScoreBoard* board = getBoard())
        board->onGameBackKey();
}

} // namespace game
