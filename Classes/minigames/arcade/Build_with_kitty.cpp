/*
 * Drops swinging rows of blocks on a tower and keeps what lands. Blocks are found by consecutive
 * child tags, while hidden markers hold the boxes of the tower's top row, against which a dropped
 * row is tested. An accepted tap starts a chain: the row falls, the landing test follows after 0.1
 * s, the scroll 0.2 s later if something landed, and the next row 0.5 s after the tap. The number
 * that landed sets the next row's length through Row_Pattern.
 */
#include "minigames/arcade/Build_with_kitty.h"

#include "actions/DelayTime.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "minigames/MiniGameGlobals.h"
#include "minigames/ScoreBoard.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "toolkit/CreationHelpers.h"

#include <string>

game::ScoreBoard* build_with_kitty_score = nullptr;

using engine::Vec2;

namespace game {

namespace {

const Vec2 kParked(100000.0f, 100000.0f);
/// The compact-screen shift, 2.9 × I5_Width.
float shift()
{
    return 2.9f * static_cast<float>(I5_Width);
}
constexpr float kBlockStep = 80.0f;
constexpr float kRowY = 700.0f;
// One layer above the base row: at a ratio of 1 and without the shift the base stands at 181, a
// row lands at 241 = 181 + 60, and the scroll by kScrollStep brings it down to 181 again.
constexpr float kDropY = 120.0f + 121.0f;
constexpr float kFallY = -250.0f;
constexpr float kScrollStep = 60.0f;
constexpr float kBgStep = 30.0f;
constexpr float kBgLowest = -900.0f;
constexpr int kBlockZ = 5;
constexpr int kCraneZ = 10;

// The row's offset from the crane by its length (index n), centring it to within half a unit.
constexpr std::array<float, 9> kRowOffset = {0.0f, 0.0f, 40.5f, 80.0f, 120.5f, 160.0f, 200.5f, 240.0f, 280.5f};

float fraction(double denominator)
{
    return static_cast<float>(static_cast<double>(engine::random32()) / denominator);
}

std::string blockPicture(int number)
{
    return "Buid_with_the_kitty_main_box_" + std::to_string(number) + ".png";
}

engine::Sprite* addBlock(engine::Node* parent, int picture, int z)
{
    engine::Sprite* block = createSprite(parent, blockPicture(picture), 0.0f, 0.0f, z);
    if (block != nullptr)
        block->setScale(ScreenRatioX, ScreenRatioY);
    return block;
}

} // namespace

template <class F> void Build_with_kitty::forEachBlock(F&& f)
{
    for (int tag = TAG_BLOCK_BASE; tag < Cheeze_Tag; ++tag)
        if (engine::Node* block = getChildByTag(tag))
            f(block);
}

bool Build_with_kitty::init()
{
    if (!beginTimedGame(
            {.kind = 4, .boardZ = 1001, .tapSound = "blocks put.mp3", .boardGlobal = &build_with_kitty_score}))
        return false;
    Cheeze_Tag = TAG_BLOCK_BASE;
    Row_Pattern = 1;
    Can_Drop = true;
    Landing_Streak = 0;
    Play_Started = 0;
    built_the_kitty_once = 0;

    Bg_Layer = engine::Layer::create();
    addChild(Bg_Layer, 0);
    Bg_Sprite = createSprite(Bg_Layer, "Buid_with_the_kitty_bg.png", 384.0f * ScreenRatioX, -shift(), 1);
    if (Bg_Sprite != nullptr)
        Bg_Sprite->setAnchorPoint({0.5f, 0.0f});
    addClouds();

    // The markers stay invisible and get no tag, so forEachBlock does not move them; they serve as
    // boxes for the landing test.
    for (std::size_t k = 0; k < Top_Markers.size(); ++k)
    {
        Top_Markers[k] = addBlock(this, static_cast<int>(k) + 1, kCraneZ);
        if (Top_Markers[k] != nullptr)
            Top_Markers[k]->setVisible(false);
    }
    // The base takes tags 10000 to 10007 and, at a ratio of 1, x = 75, 155 and on to 635. Each
    // marker starts on its base block, so the first row has something to land on.
    const float baseY = 181.0f * ScreenRatioY - shift();
    for (std::size_t k = 0; k < Top_Markers.size(); ++k)
    {
        engine::Sprite* block = addBlock(this, static_cast<int>(k) + 1, kBlockZ);
        float x = 75.0f * ScreenRatioX;
        if (const engine::Node* previous = getChildByTag(Cheeze_Tag - 1); k > 0 && previous != nullptr)
            x = previous->getPositionX() + kBlockStep * ScreenRatioX;
        if (block != nullptr)
        {
            block->setTag(Cheeze_Tag);
            block->setPosition(x, baseY);
        }
        if (Top_Markers[k] != nullptr)
            Top_Markers[k]->setPosition(x, baseY);
        Cheeze_Tag += 1;
    }

    Crane = createSprite(this, "built_the_kitty_crane.png", 0.0f, 970.0f * ScreenRatioY + shift(), kCraneZ);
    if (Crane != nullptr)
    {
        Crane->setScale(ScreenRatioX, ScreenRatioY);
        Crane_Line = createSprite(Crane, "built_the_kitty_line.png", 40.0f, -46.0f, 0);
    }
    Land_Particle = AddParticle(this, "Frog_Achivements.plist", Vec2(400.0f * ScreenRatioX, 900.0f * ScreenRatioY),
                                true, false, 15);
    if (Land_Particle != nullptr)
        Land_Particle->setScale(ScreenScaleFactor);

    finishTimedGame();
    return true;
}

void Build_with_kitty::addClouds()
{
    for (engine::Sprite*& cloud : Clouds)
    {
        const float y = 1000.0f + 1000.0f * fraction(4294967296.0);
        cloud = createSprite(Bg_Layer, "L9_cloud3.png", -300.0f * ScreenRatioX, y, 1);
        if (cloud == nullptr)
            continue;
        cloud->setScaleX(ScreenScaleFactor);
        cloud->setScaleY(1.0f);
        // Drawn once per cloud, so each round repeats the same wait of 5 to 10 s and crossing of
        // 10 to 25 s. From the second round on the cloud waits beyond the right edge until Place
        // takes it back to the left.
        const float wait = 5.0f + 5.0f * fraction(4294967295.0);
        const float cross = 10.0f + 15.0f * fraction(4294967295.0);
        cloud->stopAllActions();
        cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(wait), engine::Place::create(Vec2(-300.0f * ScreenRatioX, y)),
            engine::MoveTo::create(cross, Vec2(1100.0f * ScreenRatioX, y)))));
    }
}

void Build_with_kitty::update(float) {}

void Build_with_kitty::fun_Create_Cheeze()
{
    Can_Drop = true;
    const int side = static_cast<int>(engine::random32() & 1u) + 1;
    // A shorter row leaves its last slots at 0, which the other methods take as no block; old tags
    // left there would be swung and tested again.
    Row_Tags.fill(0);
    // Row_Pattern is 9 less the blocks that landed: 1 gives the full eight, 4 gives five. It stays
    // between 1 and 8, so n fits Row_Tags and kRowOffset.
    const int n = 9 - Row_Pattern;
    const float craneY = 970.0f * ScreenRatioY + shift();
    const float rowY = kRowY * ScreenRatioY + shift();
    for (int j = 0; j < n; ++j)
    {
        const int picture = static_cast<int>(engine::random32() & 7u) + 1;
        engine::Sprite* block = addBlock(this, picture, kBlockZ);
        float x = 0.0f;
        if (j == 0)
        {
            Crane_Side = side;
            // For eight blocks at a ratio of 1, coming from the left, the first stands at -280.5
            // and the last at -280.5 + 7 * 80 = 279.5, so the row's middle is half a point from
            // the crane at 0.
            const float offset = kRowOffset[static_cast<std::size_t>(n)];
            if (side == 1)
            {
                if (Crane != nullptr)
                    Crane->setPosition(0.0f, craneY);
                x = -offset * ScreenRatioX;
            }
            else
            {
                if (Crane != nullptr)
                    Crane->setPosition(768.0f * ScreenRatioX, craneY);
                x = 768.0f * ScreenRatioX - offset;
            }
        }
        else if (const engine::Node* previous = getChildByTag(Cheeze_Tag - 1))
        {
            x = previous->getPositionX() + kBlockStep * ScreenRatioX;
        }
        if (block != nullptr)
        {
            block->setTag(Cheeze_Tag);
            block->setPosition(x, rowY);
        }
        Row_Tags[static_cast<std::size_t>(j)] = Cheeze_Tag;
        Cheeze_Tag += 1;
    }
    // Needs the positions set above, since each swing starts from and returns to the node's
    // present place.
    fun_Cheeze_Move_Action();
}

void Build_with_kitty::fun_Cheeze_Move_Action()
{
    // Crane and blocks cover the same distance in the same second, which keeps the row under the
    // crane. At a ratio of 1 a block at -280.5 swings to 487.5 and back.
    const float travel = (Crane_Side == 1 ? 768.0f : -768.0f) * ScreenRatioX;
    auto swing = [travel](engine::Node* node) {
        const Vec2 from = node->getPosition();
        node->stopAllActions();
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(1.0f, Vec2(from.x + travel, from.y)), engine::MoveTo::create(1.0f, from))));
    };
    if (Crane != nullptr)
        swing(Crane);
    for (int tag : Row_Tags)
        if (engine::Node* block = tag != 0 ? getChildByTag(tag) : nullptr)
            swing(block);
}

bool Build_with_kitty::onTouchesBegan(engine::Touch*, engine::Event*)
{
    if (!acceptsInput())
        return true;
    startCountdownOnFirstInput();
    if (!Can_Drop)
        return true;
    Tap_Sound();
    // Locks out further drops until fun_Create_Cheeze brings the next row; a second tap would
    // otherwise start the fall and its timers again.
    Can_Drop = false;
    if (Crane != nullptr)
    {
        Crane->stopAllActions();
        Crane->setPosition(kParked);
    }
    const float dropY = kDropY - shift();
    for (int tag : Row_Tags)
    {
        engine::Node* block = tag != 0 ? getChildByTag(tag) : nullptr;
        if (block == nullptr)
            continue;
        block->stopAllActions();
        block->runAction(engine::MoveTo::create(0.1f, Vec2(block->getPositionX(), dropY)));
    }
    Particle_Shown = 0;
    scheduleOnce(schedule_selector(Build_with_kitty::fun_Check_Cheeze_intersect), 0.1f);
    if (Play_Started == 0)
    {
        Play_Started = 1;
        scheduleOnce(schedule_selector(Build_with_kitty::fun_removeCheeze), 3.0f);
    }
    // The scroll starts about 0.3 s after the tap and takes 0.1 s, so it is over before the new
    // row appears. fun_Move_View_Down stops the actions of the tagged blocks and would halt a row
    // already swinging.
    scheduleOnce(schedule_selector(Build_with_kitty::createNextRow), 0.5f);
    return true;
}

void Build_with_kitty::fun_Check_Cheeze_intersect(float)
{
    Landed_Tags.fill(0);
    bool anyLanded = false;
    for (std::size_t j = 0; j < Row_Tags.size(); ++j)
    {
        engine::Node* block = Row_Tags[j] != 0 ? getChildByTag(Row_Tags[j]) : nullptr;
        if (block == nullptr)
            continue;
        // The test runs in the frame the 0.1 s fall ends; the fall may lag it by a frame: finish it first.
        block->stopAllActions();
        block->setPositionY(kDropY - shift());
        const engine::Rect box = block->getBoundingBox();
        bool lands = false;
        // Any marker will do, not just the one of the same slot, and a partial overlap is enough.
        // Markers at kParked are out of reach.
        for (const engine::Sprite* marker : Top_Markers)
            lands = lands || (marker != nullptr && box.intersectsRect(marker->getBoundingBox()));
        if (lands)
        {
            Landed_Tags[j] = Row_Tags[j];
            anyLanded = true;
        }
        else
        {
            block->stopAllActions();
            block->runAction(engine::MoveTo::create(0.2f, Vec2(block->getPositionX(), kFallY * ScreenRatioY)));
        }
    }
    // A complete miss leaves the markers and Row_Pattern alone, so the next row has the same
    // length and the same target.
    if (!anyLanded)
    {
        Landing_Streak = 0;
        return;
    }
    Landing_Streak += 1;
    // Pays for each second landing in succession: the streak goes 1, 2 with one bonus second, back
    // to 0, then 1, 2 again.
    if (Landing_Streak >= 2)
    {
        Landing_Streak = 0;
        addBonusSeconds(1, "00 : %02d");
    }
    int landed = 0;
    // Runs after the whole row was tested, because it moves the boxes used for that. If slots 3 to
    // 7 land, their markers take the blocks' places, markers 0 to 2 are parked, landed is 5 and
    // Row_Pattern 4.
    for (std::size_t l = 0; l < Top_Markers.size(); ++l)
    {
        engine::Sprite* marker = Top_Markers[l];
        if (marker != nullptr)
            marker->setPosition(kParked);
        const engine::Node* block = Landed_Tags[l] != 0 ? getChildByTag(Landed_Tags[l]) : nullptr;
        if (Landed_Tags[l] == 0)
            continue;
        landed += 1;
        if (marker != nullptr && block != nullptr)
        {
            marker->stopAllActions();
            marker->setPosition(block->getPosition());
        }
        if (Particle_Shown == 0)
        {
            if (Land_Particle != nullptr)
            {
                Land_Particle->setPosition(384.0f * ScreenRatioX, 150.0f * ScreenRatioY);
                Land_Particle->resetSystem();
            }
            Particle_Shown = 1;
        }
    }
    // Set before fun_ProgressFill, so that getScoreBoardCount already gives this landing's count.
    Blocks_Landed = landed;
    Row_Pattern = 9 - landed;
    if (ScoreBoard* board = getBoard())
        board->fun_ProgressFill();
    if (Play_Started == 1)
        scheduleOnce(schedule_selector(Build_with_kitty::fun_Move_View_Down), 0.2f);
}

void Build_with_kitty::fun_Move_View_Down(float)
{
    // The background moves 30 for the blocks' 60, so it seems farther away. From 0 at a ratio of
    // 1, thirty landings bring it to -900, where it stays while the tower scrolls on.
    if (Bg_Layer != nullptr && Bg_Layer->getPositionY() > kBgLowest)
    {
        Bg_Layer->stopAllActions();
        Bg_Layer->runAction(engine::MoveTo::create(
            0.1f, Vec2(Bg_Layer->getPositionX(), Bg_Layer->getPositionY() - kBgStep * ScreenRatioY)));
    }
    forEachBlock([](engine::Node* block) {
        block->stopAllActions();
        block->runAction(engine::MoveTo::create(
            0.1f, Vec2(block->getPositionX(), block->getPositionY() - kScrollStep * ScreenRatioY)));
    });
}

void Build_with_kitty::fun_removeCheeze(float)
{
    for (int tag = TAG_BLOCK_BASE; tag < Cheeze_Tag; ++tag)
    {
        engine::Node* block = getChildByTag(tag);
        // Missed blocks fall towards -250, and at a ratio of 1 without the shift the base row
        // sinks from 181 to -179 after six scrolls; both pass this limit. The loop counts tags, so
        // removing a child does not disturb it.
        if (block != nullptr && block->getPositionY() < -150.0f * ScreenRatioY)
        {
            block->stopAllActions();
            block->removeFromParentAndCleanup(true);
        }
    }
}

} // namespace game
