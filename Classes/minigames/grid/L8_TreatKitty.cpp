/*
 * Runs a game where a character hops between twelve stands, in four rows of three, to eat the
 * treats on them. tappedStand matches a tap to a stand; if it lies within one row and column,
 * hopTo moves the character and eats what is there, otherwise the wrong mark is shown. Kitty_Cell
 * and Reach_Flags both describe the character's position and must change together. Eating the last
 * treat of a pattern adds a second while the countdown still runs, and a new pattern follows after
 * 0.5 s.
 */
#include "minigames/grid/L8_TreatKitty.h"

#include "actions/DelayTime.h"
#include "actions/JumpTo.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "minigames/ScoreBoard.h"
#include "render/Label.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SetAnimationAction.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"
#include "toolkit/SoundHelpers.h"

#include <cstdlib>

game::ScoreBoard* treatkitty_score = nullptr;

using engine::Vec2;

namespace game {

namespace {

const Vec2 kParked(100000.0f, 100000.0f);
constexpr int kColumns = 3;
constexpr int kStandZ = 3;
constexpr int kTreatZ = 4;
constexpr int kKittyZ = 5;
constexpr int kWrongZ = 10;

// Design x of each cell: the tenths differ by row, so a stand is known by its x alone.
constexpr std::array<double, L8_TreatKitty::kCells> kStandX = {183.9, 383.9, 583.9, 184.2, 384.2, 584.2,
                                                               183.8, 383.8, 583.8, 184.1, 384.1, 584.1};
// Cells count row by row from the top left: cell 7 is row 2, column 1, at design point 383.8, 410.
constexpr std::array<double, 4> kRowY = {730.0, 570.0, 410.0, 250.0};
/// How high each treat picture (1..7, [0] unused) sits over its stand.
constexpr std::array<float, 8> kTreatLift = {0.0f, 50.0f, 35.0f, 35.0f, 35.0f, 25.0f, 20.0f, 45.0f};

const char* const kSlotsHidden[] = {"_0006_Bubble-Big", "Body2", "Body3", "Body4"};

} // namespace

bool L8_TreatKitty::init()
{
    if (!beginGridGame(8, &treatkitty_score))
        return false;
    Background = createSprite(this, "L8_TreatKitty_BG.png", 384.0f * ScreenRatioX, 512.0f * ScreenRatioY, 0);
    Create_PlayArea();
    finishTimedGame();
    return true;
}

void L8_TreatKitty::Create_PlayArea()
{
    Kitty_Cell = 0;
    setReachFrom(0);
    for (int cell = 0; cell < kCells; ++cell)
    {
        const auto j = static_cast<std::size_t>(cell);
        Stand_Positions[j] =
            Vec2(static_cast<float>(kStandX[j] * ScreenRatioX), static_cast<float>(kRowY[j / kColumns] * ScreenRatioY));
    }
    for (std::size_t j = 0; j < kCells; ++j)
    {
        Stand_Sprites[j] = createSprite(this, "L8_Treatkitty_stand.png", Stand_Positions[j], kStandZ);
        const Vec2 hitPlace(Stand_Positions[j].x, Stand_Positions[j].y + 15.0f);
        // A larger, hidden copy of the stand, used for its bounding box, so that taps a little off
        // the stand count too.
        Stand_Hit_Areas[j] = createSprite(this, "L8_Treatkitty_stand.png", hitPlace, kStandZ);
        if (Stand_Hit_Areas[j] != nullptr)
        {
            Stand_Hit_Areas[j]->setScaleX(1.25f);
            Stand_Hit_Areas[j]->setScaleY(1.6f);
            Stand_Hit_Areas[j]->setVisible(false);
        }
    }
    Wrong_Mark = createSprite(this, "L8_Wrong.png", kParked, kWrongZ);
    for (engine::Sprite*& treat : Treat_Sprites)
        treat = createSprite(this, "L8_Food_1.png", kParked, kTreatZ);
    Idle_List = {"Random", "Idle", "Happy", "Idle", "Random", "Happy", "Random"};
    Idle_Tail = {"Idle"};
    // Starts 10 design points above stand 0, the height at which hopTo also lands, to agree with
    // Kitty_Cell 0.
    Kitty_Skeleton = createSkeletonAnimation(this, "Doll_MiniGame.json", "Doll_MiniGame.atlas", 0.175f,
                                             Vec2(184.0f * ScreenRatioX, 740.0f * ScreenRatioY), kKittyZ);
    if (Kitty_Skeleton != nullptr)
    {
        Kitty_Skeleton->setTimeScale(2.0f);
        Kitty_Skeleton->setAnimation(1, "Idle", true);
        for (const char* slot : kSlotsHidden)
            HideSlot(Kitty_Skeleton, slot);
    }
    startIdleChooser();
    const Vec2 labelPlace(377.0f, 848.0f);
    addBonusLabel("+1 Second", labelPlace, true);
    Bonus_Particle = AddParticle(this, "ToolCompleteParticle.plist", labelPlace, true, false, 0);
    if (Bonus_Particle != nullptr)
        Bonus_Particle->setLocalZOrder(4);
    // Comes last, since it reads the stand positions and the treat sprites made above.
    fun_Generate_Pattern();
}

void L8_TreatKitty::setReachFrom(int cell)
{
    const int row = cell / kColumns;
    const int column = cell % kColumns;
    for (int j = 0; j < kCells; ++j)
    {
        // From cell 0 this marks 0, 1, 3 and 4; from cell 4 it marks 0 to 8. The cell itself is
        // included.
        const bool near = std::abs(j / kColumns - row) <= 1 && std::abs(j % kColumns - column) <= 1;
        Reach_Flags[static_cast<std::size_t>(j)] = near ? 1 : 0;
    }
}

void L8_TreatKitty::fun_Generate_Pattern(float)
{
    // kTreats must not exceed 10: with the kitty on one of the eleven drawable cells ten are free,
    // and a further treat would be redrawn forever.
    std::array<int, kTreats> cells{};
    for (int k = 0; k < kTreats; ++k)
    {
        int c = 0;
        bool taken = true;
        while (taken)
        {
            // Modulo 11: the bottom right stand never holds a treat.
            c = static_cast<int>(engine::random32() % 11u);
            taken = c == Kitty_Cell;
            for (int before = 0; before < k; ++before)
                taken = taken || cells[static_cast<std::size_t>(before)] == c;
        }
        cells[static_cast<std::size_t>(k)] = c;
    }
    const int picture = static_cast<int>(engine::random32() % 7u) + 1;
    const std::string file = getFormatedString("L8_Food_%d.png", picture);
    for (std::size_t k = 0; k < kTreats; ++k)
    {
        engine::Sprite* treat = Treat_Sprites[k];
        Treat_Eaten[k] = 0;
        if (treat == nullptr)
            continue;
        const Vec2 stand = Stand_Positions[static_cast<std::size_t>(cells[k])];
        treat->setTexture(file);
        treat->setPosition(stand.x, stand.y + 45.0f);
        // The last eaten treat's sequence runs 0.6 s, but the new pattern comes after 0.5 s; left
        // running, it would shrink this treat and park it.
        treat->stopAllActions();
        treat->setScale(0.0f);
        treat->runAction(engine::ScaleTo::create(0.1f, 1.0f));
        treat->setPosition(stand.x, stand.y + kTreatLift[static_cast<std::size_t>(picture)]);
    }
}

int L8_TreatKitty::tappedStand(Vec2 point) const
{
    // Taps are ignored while a hop or its eating step is running, so one hop ends before the next
    // begins.
    if (Kitty_Skeleton != nullptr && Kitty_Skeleton->getNumberOfRunningActions() > 0)
        return -1;
    for (int j = 0; j < kCells; ++j)
    {
        const engine::Sprite* area = Stand_Hit_Areas[static_cast<std::size_t>(j)];
        if (area != nullptr && area->getBoundingBox().containsPoint(point))
            return j;
    }
    return -1;
}

bool L8_TreatKitty::onTouchesBegan(engine::Touch*, engine::Event*)
{
    if (!acceptsInput())
        return true;
    const int cell = tappedStand(getTouchPoint());
    if (cell < 0)
        return true;
    // A tap on a stand gets here whether it is within reach or not; taps beside the stands have
    // returned above and do not start the countdown.
    if (FirstTouchPending == 1)
    {
        if (ScoreBoard* board = getBoard())
            board->schedule(schedule_selector(ScoreBoard::fun_ProgressFill));
        startCountdownOnFirstInput();
    }
    if (Reach_Flags[static_cast<std::size_t>(cell)] == 1)
        hopTo(cell);
    else
        showWrongMark(cell);
    return true;
}

void L8_TreatKitty::hopTo(int cell)
{
    Kitty_Cell = cell;
    // 0.5 s is the 0.3 s wait plus the 0.2 s jump, so the sound falls on the landing.
    playDelayedSound("wood tap.mp3", 0.5f, 0.26f, true);
    const Vec2 stand = Stand_Positions[static_cast<std::size_t>(cell)];
    if (Kitty_Skeleton != nullptr)
    {
        Kitty_Skeleton->stopAllActions();
        Kitty_Skeleton->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f),
            engine::JumpTo::create(0.2f, Vec2(stand.x, stand.y + 10.0f * ScreenRatioY), 10.0f, 1)));
        Kitty_Skeleton->setAnimation(1, "Jump_EB", false);
    }
    setReachFrom(cell);
    // Must follow the stopAllActions above, which would otherwise cancel the Eat step that
    // eatTreatAt adds to the skeleton.
    eatTreatAt(cell);
}

void L8_TreatKitty::eatTreatAt(int cell)
{
    const float standX = Stand_Positions[static_cast<std::size_t>(cell)].x;
    for (std::size_t k = 0; k < kTreats; ++k)
    {
        engine::Sprite* treat = Treat_Sprites[k];
        // Exact comparison works because the treat's x was set from the same stand position and
        // scaling leaves it alone. Cells 0 and 3 differ, at 183.9 and 184.2, and a parked treat is
        // far off. The eaten flag covers the 0.6 s before a treat is parked.
        if (treat == nullptr || Treat_Eaten[k] != 0 || treat->getPositionX() != standX)
            continue;
        Treat_Eaten[k] = 1;
        if (Kitty_Skeleton != nullptr)
            Kitty_Skeleton->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.5f), SetAnimationAction::create(Kitty_Skeleton, "Eat", false)));
        treat->stopAllActions();
        treat->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.1f, 0.0f),
                                                  engine::MoveTo::create(0.0f, kParked)));
        Treat_Score += 2;
        // The board's per-frame fill runs after its countdown: a treat eaten in the last frame still counts.
        if (ScoreBoard* board = getBoard())
            board->fun_ProgressFill();
        fun_Check_Complete_pattern();
        // A stand holds at most one treat, so the search can stop here.
        return;
    }
}

void L8_TreatKitty::showWrongMark(int cell)
{
    PlayEffect("wrong put.mp3");
    if (Wrong_Mark == nullptr)
        return;
    // A second wrong tap restarts the mark at the new stand instead of running two sequences at
    // once.
    Wrong_Mark->stopAllActions();
    Wrong_Mark->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.0f, Stand_Positions[static_cast<std::size_t>(cell)]),
        engine::ScaleTo::create(0.0f, 0.0f), engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(0.5f),
        engine::ScaleTo::create(0.1f, 0.0f), engine::MoveTo::create(0.0f, kParked)));
}

void L8_TreatKitty::fun_Check_Complete_pattern()
{
    for (int eaten : Treat_Eaten)
        if (eaten == 0)
            return;
    // The second is added at once, but label, particles and sound wait 0.5 s for the landing. A
    // countdown at 0 skips them, while the new pattern still comes.
    if (addGridBonusSeconds(1))
        scheduleOnce(schedule_selector(L8_TreatKitty::Timer_up), 0.5f);
    scheduleOnce(schedule_selector(L8_TreatKitty::fun_Generate_Pattern), 0.5f);
}

void L8_TreatKitty::Timer_up(float)
{
    if (Bonus_Particle != nullptr)
        Bonus_Particle->resetSystem();
    PlayEffect("time collect.mp3");
    popBonusLabel();
    // Pads to two digits: 9 seconds show as 00: 09.
    writeTimerLabel("00: %02d");
}

} // namespace game
