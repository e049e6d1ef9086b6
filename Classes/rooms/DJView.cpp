/*
 * Builds a stage of looping decorations around a pet and lets four decks choose its track and
 * dance. Init raises a room flag, builds the children, starts the hue timer and holds the decks
 * back for a moment. A press that onTouchesBegan accepts goes to pressDeck, which swaps the track
 * and refills the skeleton's animation queue, while a release on the close button or the back key
 * goes through leave and then pops the scene. Two sprite properties double as state: a running
 * action means the sprite takes no touch, and a deck below full opacity is the one playing.
 */
#include "rooms/DJView.h"

#include "actions/DelayTime.h"
#include "actions/MoveTo.h"
#include "actions/RepeatForever.h"
#include "actions/RotateTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "pet/BabyAnimation.h"
#include "platform/AudioEngine.h"
#include "render/Animate.h"
#include "render/Animation.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"
#include "toolkit/SpriteWithHue.h"

#include <initializer_list>
#include <string>
#include <vector>

using engine::Vec2;

namespace game {

namespace {

// Decks are drawn over the pet, and the close button over both.
constexpr int kDeckZ = 15;
constexpr int kPetZ = 8;
constexpr int kCloseZ = 25;
constexpr int kLampZ = 1;
constexpr int kNotesZ = 25;
constexpr int kDustZ = 100;
constexpr float kDeckY = 190.0f;
constexpr float kDeckX[DJView::kDeckCount] = {190.0f, 320.0f, 450.0f, 580.0f};
/// No deck takes a press before this many seconds.
constexpr float kDeckEntryDelay = 2.0f;
// Length of one half of the wobble; a wobbling sprite ignores touches for the whole 0.3 s.
constexpr float kWobbleSeconds = 0.15f;
constexpr float kPetScale = 0.55f;
constexpr int kDanceRepeats = 200;
constexpr std::uint8_t kSpotOpacity = 150;
constexpr int kSpotFrames = 60;
constexpr char kClick[] = "Other button.mp3";
constexpr const char* kDirtSlots[] = {"Dirt_Body", "Dirt_Face", "Dirt_Hand1", "Dirt_Hand2"};

/// Rows at the top of the canvas shift up by this much; the squeezed layer brings them into view.
float rowShift()
{
    return 2.9f * static_cast<float>(I5_Width);
}

// What one deck shows, loops and makes the pet dance; the row's index is the deck number minus
// one.
struct DeckRow
{
    const char* image;
    const char* track;
    /// Queued in turn, kDanceRepeats times over.
    std::vector<const char*> dances;
};

const DeckRow kDecks[DJView::kDeckCount] = {
    {"DJView_D_1.png", "dj 1.mp3", {"Dance1"}},
    {"DJView_D_2.png", "dj 2.mp3", {"Dance2_1", "Dance2_2_EB", "Dance2_3"}},
    {"DJView_D_3.png", "dj 3.mp3", {"Dance3"}},
    {"DJView_D_4.png", "dj 4.mp3", {"Dance4"}},
};

/// Seconds drawn once, uniformly between the bounds.
float between(float low, float high)
{
    return low + (high - low) * engine::Random::getInstance().nextFloat();
}

// The steps passed in aim at absolute targets (RotateTo, MoveTo, ScaleTo), so endless passes do
// not add up to a drift. A relative step would move the node further on each pass.
engine::RepeatForever* forEver(const std::vector<engine::FiniteTimeAction*>& steps)
{
    return engine::RepeatForever::create(engine::Sequence::createWithVector(steps));
}

/// Rotations to each angle in turn, each step lasting a duration drawn between the bounds.
engine::RepeatForever* swing(std::initializer_list<float> degrees, float low, float high)
{
    // The durations are drawn while the list is built, so one node repeats the same uneven rhythm,
    // and nodes differ because each calls swing for itself.
    std::vector<engine::FiniteTimeAction*> steps;
    for (float angle : degrees)
        steps.push_back(engine::RotateTo::create(between(low, high), angle));
    return forEver(steps);
}

/// A spot drifts round a small square about its place.
engine::RepeatForever* drift(Vec2 centre)
{
    // The centre is the top corner of the path: a spot at (578, 103) goes on to (573, 98), (578,
    // 93) and (583, 98), then back. On the first pass the opening step is a short rest, as the
    // spot is already there.
    const Vec2 corners[] = {centre, centre + Vec2(-5, -5), centre + Vec2(0, -10), centre + Vec2(5, -5)};
    std::vector<engine::FiniteTimeAction*> steps;
    for (const Vec2& corner : corners)
        steps.push_back(engine::MoveTo::create(between(0.2f, 0.25f), corner));
    return forEver(steps);
}

engine::RepeatForever* spotFrames(float secondsPerFrame)
{
    engine::Animation* frames = engine::Animation::create();
    // Plain decimal numbers after "_000": frames 10 to 60 have five digits.
    for (int frame = 1; frame <= kSpotFrames; ++frame)
        frames->addSpriteFrameWithFile("Shape Layer 1 Comp 1_000" + std::to_string(frame) + ".png");
    // With 60 frames, 0.06 s per frame makes a loop of 3.6 s and 0.05 s one of 3 s.
    frames->setDelayPerUnit(secondsPerFrame);
    return engine::RepeatForever::create(engine::Animate::create(frames));
}

engine::RepeatForever* pulse()
{
    std::vector<engine::FiniteTimeAction*> steps;
    for (int step = 0; step < 4; ++step)
    {
        // Even steps scale to 0.95 by 1.0 and odd steps to 1.0 by 0.95, so width and height shrink
        // in turn and the speaker seems to beat.
        const bool wide = step % 2 == 0;
        steps.push_back(engine::ScaleTo::create(between(0.12f, 0.17f), wide ? 0.95f : 1.0f, wide ? 1.0f : 0.95f));
    }
    return forEver(steps);
}

// Tilts and shrinks, then returns to 0 degrees and the screen-ratio scale. These end values are
// fixed, so whatever scale the node had before, it ends at the ratios.
engine::Sequence* wobble()
{
    return engine::Sequence::create(
        engine::Spawn::create(engine::RotateTo::create(kWobbleSeconds, 10.0f),
                              engine::ScaleTo::create(kWobbleSeconds, 0.9f)),
        engine::Spawn::create(engine::RotateTo::create(kWobbleSeconds, 0.0f),
                              engine::ScaleTo::create(kWobbleSeconds, ScreenRatioX, ScreenRatioY)));
}

// Accepts null so that a deck whose image is missing needs no check by the caller.
void runOn(engine::Node* node, engine::Action* action)
{
    if (node != nullptr)
        node->runAction(action);
}

std::uint32_t playOnce(const std::string& file)
{
    return engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

bool DJView::init()
{
    if (!engine::Layer::init())
        return false;
    isSwipeDisable = true;
    // Before the pet is built: its per-frame work stays off in this room.
    check_dj_view = 1;
    sendScreenView();
    hidePromotion();
    // The home room's timer may already have started the host by the time the drum is tapped.
    demoClass::StopAnimation();

    addStage();
    schedule(schedule_selector(DJView::LightChange), kHueSeconds);
    finishEntry();
    // The delay changes nothing on screen; it only counts as a running action, and onTouchesBegan
    // skips a deck that has one. That is how the decks stay closed for the first 2 s.
    for (engine::Sprite* deck : m_decks)
        runOn(deck, engine::DelayTime::create(kDeckEntryDelay));
    return true;
}

void DJView::addStage()
{
    // Added first, because the spots, speakers, lights and lamp shadows share its z-order of 0 and
    // have to come after it.
    createSprite(this, "main-screen.png", 384.0f, 512.0f, 0);
    addSpots();
    addDecks();
    addSpeakers();
    addLights();
    addPet();
    m_closeButton = SpriteWithHue::create("ViewClose.png");
    // Without its image the room has no close button; onTouchesEnded checks for that, and the back
    // key remains as the way out.
    if (m_closeButton != nullptr)
    {
        m_closeButton->setPosition(727.0f, 980.0f + rowShift());
        addChild(m_closeButton, kCloseZ);
    }
    addLamps();
    addParticles();
}

void DJView::addSpots()
{
    struct Spot
    {
        Vec2 position;
        float scaleX;
        float scaleY;
        float secondsPerFrame;
    };
    for (const Spot& row : {Spot{{578, 103}, 0.7f, 0.3f, 0.06f}, Spot{{209, 162}, 0.6f, 0.2f, 0.05f}})
    {
        // Frame 0 is just the starting picture; the loop itself runs through frames 1 to 60.
        engine::Sprite* spot = createSprite(this, "Shape Layer 1 Comp 1_0000.png", row.position, 0);
        if (spot == nullptr)
            continue;
        spot->setScale(row.scaleX, row.scaleY);
        spot->setOpacity(kSpotOpacity);
        // The two endless actions can run together because one changes the picture and the other
        // the position.
        spot->runAction(spotFrames(row.secondsPerFrame));
        spot->runAction(drift(row.position));
    }
}

void DJView::addDecks()
{
    // A missing image leaves null in its own place, so the remaining decks still match their rows
    // in kDecks.
    for (int deck = 0; deck < kDeckCount; ++deck)
        m_decks[deck] = createSprite(this, kDecks[deck].image, kDeckX[deck], kDeckY - rowShift(), kDeckZ);
}

void DJView::addSpeakers()
{
    for (const bool left : {true, false})
    {
        engine::Sprite* speaker = createSprite(this, "DJView_Speacker.png", left ? 110.0f : 655.0f, 350.0f, 0);
        if (speaker == nullptr)
            continue;
        speaker->setFlippedX(left);
        // The pulse scales about this point, 35% up the picture, rather than about its middle.
        speaker->setAnchorPoint(Vec2(0.5f, 0.35f));
        speaker->runAction(pulse());
    }
}

void DJView::addLights()
{
    m_ceilingLight = SpriteWithHue::create("DJView_Light.png");
    if (m_ceilingLight != nullptr)
    {
        m_ceilingLight->setPosition(384.0f, 945.0f + rowShift());
        m_ceilingLight->setScale(ScreenRatioX, ScreenRatioY);
        addChild(m_ceilingLight, 0);
    }
    // The sign mirrors one set of angles: the left beam swings between -10 and -18 degrees, the
    // right one between 10 and 18.
    for (const float side : {-1.0f, 1.0f})
    {
        engine::Sprite* beam =
            createSprite(this, "DJView_Light2.png", side < 0 ? 170.0f : 610.0f, 1050.0f + rowShift(), 0);
        if (beam == nullptr)
            continue;
        beam->setScale(0.6f, ScreenRatioY);
        // Anchored at the top centre, so the beam turns about its upper end, which lies above the
        // 1024-unit canvas.
        beam->setAnchorPoint(Vec2(0.5f, 1.0f));
        beam->setRotation(15.0f * side);
        beam->runAction(
            swing({13 * side, 17 * side, 12 * side, 10 * side, 13 * side, 15 * side, 18 * side}, 0.1f, 0.15f));
    }
}

void DJView::addPet()
{
    m_pet = BabyAnimation::create();
    m_pet->setPosition(0.0f, 0.0f);
    addChild(m_pet, kPetZ);
    SkeletonAnimation* skeleton = m_pet->skeleton;
    skeleton->setVisible(true);
    skeleton->setScale(kPetScale);
    // The pet stands at y 200 when I5_Width is 0 and at 180 when it is 10.
    skeleton->setPosition(384.0f, 2.0f * (100.0f - static_cast<float>(I5_Width)));
    for (const char* slot : kDirtSlots)
        HideSlot(skeleton, slot);
}

void DJView::addLamps()
{
    struct Lamp
    {
        const char* image;
        Vec2 position;
        Vec2 anchor;
        bool flipped;
        float first;
        float second;
    };
    const float top = 1030.0f + rowShift();
    // Each anchor lies near a corner of the picture, so a lamp turns about its mount at the
    // stage's edge. The left and right rows have opposite angles, which mirrors their swings.
    const Lamp lamps[] = {
        {"MS_LightLower.png", {10, 185}, {0.04f, 0.03f}, true, -10, 30},
        {"MS_LightLower.png", {760, 185}, {0.96f, 0.03f}, false, 10, -30},
        {"MS_LightUpper.png", {0, top}, {0.08f, 0.97f}, false, -10, -30},
        {"MS_LightUpper.png", {768, top}, {0.92f, 0.97f}, true, 10, 30},
    };
    const Vec2 shadows[] = {{17, 170}, {751, 170}};
    for (int index = 0; index < 4; ++index)
    {
        // Each lower lamp stands on a shadow of its own.
        if (index < 2)
        {
            // The shadows are matched by index, so the two lower lamps must stay the first two
            // rows, in the same left and right order.
            if (engine::Sprite* shadow = createSprite(this, "Loading_cat_shadow.png", shadows[index], 0))
                shadow->setScale(0.4f);
        }
        const Lamp& row = lamps[index];
        engine::Sprite* lamp = createSprite(this, row.image, row.position, kLampZ);
        if (lamp == nullptr)
            continue;
        lamp->setAnchorPoint(row.anchor);
        lamp->setFlippedX(row.flipped);
        lamp->runAction(swing({row.first, row.second}, 1.0f, 2.0f));
    }
}

void DJView::addParticles()
{
    // Two emitters beside each speaker, one above the other.
    for (const Vec2& place : {Vec2(105, 475), Vec2(105, 335), Vec2(665, 475), Vec2(665, 335)})
        AddParticle(this, "Music_Notes_Particle.plist", place, false, false, kNotesZ);
    AddParticle(this, "Dust.plist", Vec2(384, -100), false, false, kDustZ);
}

engine::Sprite* DJView::getDeck(int deck) const
{
    // Deck numbers start at 1 and the array at 0: deck 4 is index 3, while 0 and 5 give nullptr.
    if (deck < 1 || deck > kDeckCount)
        return nullptr;
    return m_decks[static_cast<std::size_t>(deck - 1)];
}

void DJView::Start_Vocal(float)
{
    playOnce("");
}

void DJView::LightChange(float)
{
    if (m_ceilingLight == nullptr)
        return;
    // The sum is made in double and narrowed once for the setter. At one call every 0.1 s the hue
    // gains about 9 radians a second.
    m_ceilingLight->setHue(static_cast<float>(static_cast<double>(m_ceilingLight->getHue()) + kHueStep));
}

bool DJView::onTouchesBegan(engine::Touch*, engine::Event*)
{
    for (int deck = 1; deck <= kDeckCount; ++deck)
    {
        const engine::Sprite* sprite = getDeck(deck);
        // A deck is skipped if it is missing, not under the touch, still delayed or wobbling, or
        // already playing, which its lower opacity shows. Pressing the playing deck therefore does
        // not restart its track.
        if (sprite == nullptr || !sprite->getBoundingBox().containsPoint(getTouchPoint()) ||
            sprite->getNumberOfRunningActions() != 0 || sprite->getOpacity() != 255)
            continue;
        pressDeck(deck);
        break;
    }
    return true;
}

// Needs a deck from 1 to 4 whose image loaded, since its sprite is used unchecked below;
// onTouchesBegan passes only such decks.
void DJView::pressDeck(int deck)
{
    isDjView = true;
    disableTapAnimation = true;
    playOnce(kClick);
    for (int other = 1; other <= kDeckCount; ++other)
    {
        // Going back to 255 also makes the previously playing deck pressable again.
        if (engine::Sprite* sprite = getDeck(other))
            sprite->setOpacity(other == deck ? kPlayingOpacity : 255);
    }
    const DeckRow& row = kDecks[deck - 1];
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // The old loop has to be stopped by its id before that id is overwritten, or it would play on
    // under the new track.
    audio.stopEffect(m_deckTrackId);
    m_deckTrackId = audio.playEffect(row.track, true, 1.0f, 0.0f, 1.0f);

    m_pet->stop_Animation();
    SkeletonAnimation* skeleton = m_pet->skeleton;
    // Drops the dances still queued from the last deck; otherwise the new ones would wait behind
    // them.
    skeleton->clearTracks();
    // Ends the pet's idle chain.
    skeleton->stopAllActions();
    getDeck(deck)->runAction(wobble());
    // Each entry is queued without looping, so a dance of several parts plays them in order and
    // starts over. The second deck queues 3 parts 200 times, 600 entries in all.
    for (int repeat = 0; repeat < kDanceRepeats; ++repeat)
    {
        for (const char* dance : row.dances)
            skeleton->addAnimation(0, dance, false, 0.0f);
    }
}

void DJView::onTouchesEnded(engine::Touch*, engine::Event*)
{
    // The running-action test ignores a second release during the wobble, which would otherwise
    // pop one more scene.
    if (m_closeButton == nullptr || !m_closeButton->getBoundingBox().containsPoint(getTouchPoint()) ||
        m_closeButton->getNumberOfRunningActions() != 0)
        return;
    // Must come before the click, because leave stops every effect and would cut the click off.
    leave();
    playOnce(kClick);
    m_closeButton->runAction(wobble());
    engine::Director::getInstance().popScene();
}

// Shared by both exits. It clears the flags that init and pressDeck set but does not pop the
// scene; the caller does that afterwards.
void DJView::leave()
{
    isDjView = false;
    check_dj_view = 0;
    m_pet->start_Animation();
    engine::AudioEngine::getInstance().stopAllEffects();
}

void DJView::onBackKey()
{
    stopAllActions();
    leave();
    engine::Director::getInstance().popScene();
}

} // namespace game
