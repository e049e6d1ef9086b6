/*
 * Runs the kitchen, where food is dragged from plates into the pet's mouth to raise the hunger
 * meter. Each stocked food becomes one entry in m_plates, and the carousel lays out the matching
 * nodes on three places of the table. A touch picks a plate, its moves carry the food, and its end
 * either feeds the pet or sends the food back; m_draggedIndex links these steps and is −1 when
 * nothing is held. A bite lowers the stock and the number on the plate, and the last unit removes
 * the entry and closes the gap. The per-frame update offers the way to the stall once no plate is
 * left.
 */
#include "rooms/KitchenView.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "input/EventListenerTouchOneByOne.h"
#include "pet/BabyAnimation.h"
#include "platform/AudioEngine.h"
#include "render/Label.h"
#include "render/ProgressTimer.h"
#include "render/ProgressTo.h"
#include "render/Sprite.h"
#include "rooms/FoodCatalogue.h"
#include "rooms/FoodInventory.h"
#include "rooms/HUDLayer.h"
#include "rooms/KitchenSprites.h"
#include "rooms/Kitchen_stall_view.h"
#include "rooms/RoomScenes.h"
#include "scene/Director.h"
#include "toolkit/EffectHelpers.h"
#include "toolkit/ImageChangeAction.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"
#include "toolkit/SoundAction.h"
#include "toolkit/SoundHelpers.h"

#include <cstdlib>

using engine::Vec2;

namespace game {

namespace {
// Compared for exact equality: at this value the pet refuses food, and a bite is possible only
// below it.
constexpr float kFull = 100.0f;
constexpr float kBite = 10.0f;
constexpr float kBiteSeconds = 0.15f;
// Also the length of the input lock in sendFoodBack, so slide and lock end together.
constexpr float kSlideBackSeconds = 0.25f;
constexpr float kAfterBiteLock = 0.5f;
constexpr float kAfterArrowLock = 0.5f;
// Equal to kAfterBiteLock, so input is locked for as long as the food is off its plate.
constexpr float kFoodReturnSeconds = 0.5f;
constexpr float kFoodButtonDelay = 0.5f;
constexpr int kEatingIdleTurns = 200;
// The plate in hand is drawn over its neighbours. After a drop it goes to 3, not to the 0 it was
// added with.
constexpr int kDraggedPlateZ = 5;
constexpr int kDroppedPlateZ = 3;
// Far outside the window. Nodes put here need no hiding and cannot be hit by a touch.
const Vec2 kParked(100000.0f, 100000.0f);
const Vec2 kFoodButtonOnTable(375.0f, 340.0f);
const char* const kCountFont = "Arial Rounded Mt Bold";
constexpr float kCountFontSize = 23.0f;

/// The squeezed layout shifts its top and bottom rows by this much.
float rowShift()
{
    // With I5_Width at 110 this is 319.
    return 2.9f * static_cast<float>(I5_Width);
}

/// The food is held this far above the finger, and the mouth sits this much lower.
float liftShift()
{
    // With I5_Width at 110 this is 165.
    return 1.5f * static_cast<float>(I5_Width);
}

/// A rectangle of the room (bounds excluded) and the sound a tap in it plays.
struct AmbientArea
{
    float x1;
    float x2;
    float y1;
    float y2;
    const char* sound;
};
} // namespace

bool KitchenView::init()
{
    if (!engine::Layer::init())
        return false;
    isSwipeDisable = true;
    isBubbleOnCharacter = false;
    // Goes back to its start before create_layer lays the plates out with it.
    m_carousel.reset();
    demoClass::StartAnimation();
    sendScreenView();
    hidePromotion();
    addRoom();
    create_layer();
    finishEntry();
    // A cancelled touch needs its own handler, or the food would stay in mid-air and the home
    // button hidden.
    getTouchListener()->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { onTouchCancelled(touch); };
    scheduleUpdate();
    // A burp needs the meter to have been seen below 100 in this visit; update sets the flag.
    m_burpReady = false;
    isKitchenView = true;
    return true;
}

void KitchenView::addRoom()
{
    const engine::Size window = engine::Director::getInstance().getWinSize();
    m_background = addKitchenSprite(this, "Kitchen_Bg.png", Vec2(window.width / 2.0f, window.height / 2.0f), 0);

    m_hud = HUDLayer::create();
    m_hud->setPosition(0.0f, 0.0f);
    addChild(m_hud, 50);

    m_pet = BabyAnimation::create();
    m_pet->setPosition(0.0f, 0.0f);
    addChild(m_pet, 0);
    if (m_pet->skeleton != nullptr)
        m_pet->skeleton->setPosition(384.0f, 0.0f);
    // Needs the pet built above. From here on IdleAnimationKitchen brings it back to this idle
    // after each reaction.
    m_pet->IdleAnimation();

    // Added after the pet, so the table hides the pet's legs.
    m_table = addKitchenSprite(this, "Kitchen_Bg_Table.png", Vec2(384.0f, 130.0f), 0);
    m_nextArrow = addKitchenSprite(this, "Kitchen_R_Arrowe.png", Vec2(728.0f, 490.0f), 10);
    m_nextArrow->setVisible(false);
    m_prevArrow = addKitchenSprite(this, "Kitchen_R_Arrowe.png", Vec2(40.0f, 490.0f), 10);
    m_prevArrow->setFlippedX(true);
    m_prevArrow->setVisible(false);
    // Starts parked and is moved onto the table by update when the food has run out.
    m_foodButton = addKitchenSprite(this, "Kitchen_Food_Btn.png", kParked, 10);
}

void KitchenView::create_layer()
{
    // These three lie below the plate layer and show wherever no food stands; a tap on a visible
    // one opens the stall.
    for (int place = 1; place <= 3; ++place)
        m_emptyPlates[static_cast<std::size_t>(place - 1)] =
            addKitchenSprite(this, "Kitchen_Plate.png", PlateCarousel::place(place), 0);
    m_plateLayer = engine::Layer::create();
    m_plateLayer->setPosition(0.0f, 0.0f);
    addChild(m_plateLayer, 2);
    m_plates.clear();

    // Only foods in stock get a plate, in catalogue order, so an index into m_plates is not an
    // item number.
    for (int category = 1; category <= FoodCatalogue::kCategories; ++category)
        for (int item = 1; item <= FoodCatalogue::kItemsPerCategory; ++item)
            if (const int count = FoodInventory::count(category, item); count > 0)
                addPlate(category, item, count);

    m_carousel.layOut(plateNodes());
    // As many empty plates are hidden as there are foods, three at most. With two foods, places 1
    // and 2 are hidden and the one at place 3 stays visible.
    for (std::size_t place = 0; place < m_emptyPlates.size() && place < m_plates.size(); ++place)
        m_emptyPlates[place]->setVisible(false);
    ApplyFoodCounter();
}

void KitchenView::addPlate(int category, int item, int count)
{
    Plate plate;
    plate.key = FoodCatalogue::storedKey(category, item);
    plate.picture = FoodCatalogue::itemPicture(category, item);
    plate.dragPicture = FoodCatalogue::flyingPicture(category, item);
    plate.plate = kitchenSprite("Kitchen_Plate.png");
    m_plateLayer->addChild(plate.plate, 0);

    const engine::Size size = plate.plate->getContentSize();
    const Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    // The food is anchored at its bottom centre and so stands on the middle of the plate; the low
    // categories are set 15 lower.
    const float foodDrop = FoodCatalogue::sitsLowOnPlate(category) ? 15.0f : 0.0f;
    plate.food = kitchenSprite(plate.picture);
    plate.food->setScale(0.8f);
    plate.food->setAnchorPoint(Vec2(0.5f, 0.0f));
    plate.food->setPosition(centre.x, centre.y - foodDrop);
    plate.plate->addChild(plate.food, 4);

    // Hangs on the plate, not on the food, so the number stays on the table while the food is
    // dragged.
    plate.countFrame = kitchenSprite("PercentageFrame.png");
    plate.countFrame->setPosition(centre);
    plate.countFrame->setScale(1.5f);
    plate.plate->addChild(plate.countFrame, 4);

    const engine::Size frame = plate.countFrame->getContentSize();
    // eat reads the remaining units back from this text, so it must hold nothing but the plain
    // number.
    plate.countLabel =
        engine::Label::createWithSystemFont(std::to_string(count), kCountFont, kCountFontSize, engine::Size::ZERO,
                                            engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    plate.countLabel->setColor(engine::Color3B::BLACK);
    plate.countLabel->setPosition(frame.width / 2.0f, frame.height - 15.0f);
    plate.countFrame->addChild(plate.countLabel, 0);
    m_plates.push_back(plate);
}

// Built afresh for each call and in the order of m_plates, so an index means the same entry in
// both lists.
std::vector<engine::Node*> KitchenView::plateNodes() const
{
    std::vector<engine::Node*> nodes;
    nodes.reserve(m_plates.size());
    for (const Plate& plate : m_plates)
        nodes.push_back(plate.plate);
    return nodes;
}

void KitchenView::NextAction()
{
    m_carousel.next(plateNodes());
    TapSound();
    ScaleInOutEffectOnce(m_nextArrow);
    lockInput(kAfterArrowLock);
}

void KitchenView::PrevAction()
{
    m_carousel.prev(plateNodes());
    TapSound();
    ScaleInOutEffectOnce(m_prevArrow);
    lockInput(kAfterArrowLock);
}

void KitchenView::ArrangeFood(Vec2 freedAt, int removedIndex)
{
    // Called after the entry is erased, so the nodes no longer hold it and removedIndex is the
    // position it had. A result above 0 is the place, counted from 1, that is left without food
    // and gets its empty plate back.
    const int freedPlace = m_carousel.closeGap(plateNodes(), removedIndex, freedAt);
    if (freedPlace > 0)
        m_emptyPlates[static_cast<std::size_t>(freedPlace - 1)]->setVisible(true);
}

void KitchenView::ApplyFoodCounter()
{
    // The table has three places, so there is something to turn to only from the fourth food on.
    const bool carousel = m_plates.size() >= 4;
    m_nextArrow->setVisible(carousel);
    m_prevArrow->setVisible(carousel);
}

void KitchenView::DecreaseFood(const std::string& key)
{
    FoodInventory::take(key);
}

bool KitchenView::TR(float x1, float x2, float y1, float y2) const
{
    const Vec2 point = getTouchPoint();
    // The bounds are excluded: with x1 = 340 a touch at exactly 340 is outside.
    return x1 < point.x && point.x < x2 && y1 < point.y && point.y < y2;
}

void KitchenView::IdleAnimationKitchen()
{
    m_pet->IdleAnimation();
}

void KitchenView::StartAnimationKitchen()
{
    m_pet->start_Animation();
}

void KitchenView::Start_Vocal(float)
{
    // The kitchen has no entry voice of its own.
    engine::AudioEngine::getInstance().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

engine::ProgressTimer* KitchenView::hungerMeter() const
{
    engine::Node* button = m_hud->getChildByTag(TAG_BUTTON_KITCHEN);
    // The cast yields nullptr for a child of another type or no child at all, so callers have to
    // test the result.
    return button == nullptr ? nullptr : dynamic_cast<engine::ProgressTimer*>(button->getChildByTag(TAG_METER));
}

float KitchenView::hungerValue() const
{
    const engine::ProgressTimer* meter = hungerMeter();
    // Without a meter the pet counts as hungry, and a bite is still taken from the stock.
    return meter == nullptr ? 0.0f : meter->getPercentage();
}

void KitchenView::update(float)
{
    // Happens once: the update unschedules itself after it starts the button's move, which lands
    // on the table 0.5 s later. The burp flag needs no further care then, as nothing is left to
    // eat.
    if (m_plates.empty())
    {
        m_foodButton->stopAllActions();
        m_foodButton->runAction(engine::Sequence::create(engine::DelayTime::create(kFoodButtonDelay),
                                                         engine::Place::create(kFoodButtonOnTable)));
        unscheduleUpdate();
    }
    if (hungerValue() < kFull)
        m_burpReady = true;
}

bool KitchenView::onTouchesBegan(engine::Touch*, engine::Event*)
{
    // Cleared first, so a touch on an arrow or on the bare room cannot move the food of an earlier
    // one.
    m_draggedIndex = -1;
    const Vec2 point = getTouchPoint();
    if (m_nextArrow->isVisible() && m_nextArrow->getBoundingBox().containsPoint(point))
    {
        NextAction();
        return true;
    }
    if (m_prevArrow->isVisible() && m_prevArrow->getBoundingBox().containsPoint(point))
    {
        PrevAction();
        return true;
    }
    // No visibility test: parked off the screen, the button is out of reach.
    if (m_foodButton->getBoundingBox().containsPoint(point))
    {
        TapSound();
        ScaleInOutEffectOnce(m_foodButton);
        openStall();
        return true;
    }
    // Plates are placed in their layer's coordinates, so the touch goes through world space into
    // that layer before it is compared.
    const Vec2 inPlates = m_plateLayer->convertToNodeSpace(convertToWorldSpace(point));
    for (std::size_t i = 0; i < m_plates.size(); ++i)
    {
        const Vec2 at = m_plates[i].plate->getPosition();
        // The area is not centred on the plate: for a plate at (200, 100) it covers x 150 to 300
        // and y 100 to 250, which takes in the food standing on it.
        if (engine::Rect(at.x - 50.0f, at.y, 150.0f, 150.0f).containsPoint(inPlates))
        {
            startDrag(static_cast<int>(i));
            break;
        }
    }
    for (engine::Sprite* empty : m_emptyPlates)
    {
        if (empty->isVisible() && empty->getBoundingBox().containsPoint(point))
        {
            TapSound();
            openStall();
            break;
        }
    }
    // Claims the touch even when it hits nothing; without this its moves and its end, which also
    // plays the room sounds, would not arrive.
    return true;
}

void KitchenView::openStall()
{
    // Ends what init began with StartAnimation, before this scene is replaced.
    demoClass::StopAnimation();
    engine::Director::getInstance().replaceScene(Kitchen_stall_view::createScene());
}

void KitchenView::startDrag(int index)
{
    const Plate& plate = m_plates[static_cast<std::size_t>(index)];
    // Positions are within the plate, so they stay right even if the plate itself is moved.
    m_dragFoodHome = plate.food->getPosition();
    m_dragFoodReturn = m_dragFoodHome;
    m_dragFoodPicture = plate.picture;
    // The held food wears another picture. The plate's own is kept in m_dragFoodPicture and put
    // back after a drop that misses.
    plate.food->setTexture(plate.dragPicture);
    TapSound();
    // Set even when the pet refuses, so the release still goes through dropFood, which tests the
    // meter afresh.
    m_draggedIndex = index;
    if (hungerValue() == kFull)
        refuseFood(index);
    else
        startEatingIdle();
}

void KitchenView::refuseFood(int index)
{
    engine::Sprite* food = m_plates[static_cast<std::size_t>(index)].food;
    food->stopAllActions();
    // The picture changes only after the slide, when the food is back on its plate.
    food->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideBackSeconds, m_dragFoodHome),
                                             ImageChangeAction::create(m_dragFoodPicture)));
    m_pet->stop_Animation();
    SkeletonAnimation* skeleton = m_pet->skeleton;
    if (skeleton == nullptr)
        return;
    skeleton->stopAllActions();
    skeleton->clearTracks();
    skeleton->setAnimation(1, "No_Food", false);
    // The sound step lasts as long as the refusal animation, so the pet goes back to idle and then
    // starts listening only when that is over.
    skeleton->runAction(
        engine::Sequence::create(SoundAction::create("No_Food.mp3", GetAnimationDuration(skeleton, "No_Food"), 0),
                                 engine::CallFunc::create([this] { IdleAnimationKitchen(); }),
                                 engine::CallFunc::create([this] { StartAnimationKitchen(); })));
}

void KitchenView::startEatingIdle()
{
    m_pet->stop_Animation();
    SkeletonAnimation* skeleton = m_pet->skeleton;
    if (skeleton != nullptr)
    {
        skeleton->stopAllActions();
        skeleton->clearTracks();
        skeleton->setAnimation(0, "Eat_Idle1", false);
        std::vector<engine::FiniteTimeAction*> sounds;
        sounds.reserve(kEatingIdleTurns);
        // Nothing here loops: 200 turns are queued ahead to outlast a drag. One random draw picks
        // the animation and also sets how long its sound step lasts, so each turn takes the same
        // time in both queues.
        for (int turn = 0; turn < kEatingIdleTurns; ++turn)
        {
            const char* animation = engine::random32() % 2 == 0 ? "Eat_Idle2" : "Eat_Idle2_EB";
            skeleton->addAnimation(0, animation, false, 0.0f);
            sounds.push_back(SoundAction::create("Eat_Idle.mp3", GetAnimationDuration(skeleton, animation), 0));
        }
        skeleton->runAction(engine::Sequence::createWithVector(sounds));
    }
    isFoodMoving = true;
}

void KitchenView::onTouchesMoved(engine::Touch*, engine::Event*)
{
    // The upper bound matters because a finished plate is erased and the list gets shorter.
    if (m_draggedIndex >= 0 && m_draggedIndex < getPlateCount())
        dragFood(m_draggedIndex);
}

void KitchenView::dragFood(int index)
{
    const Plate& plate = m_plates[static_cast<std::size_t>(index)];
    // Hidden for the whole drag; finishTouch shows it again, for an ended touch and a cancelled
    // one alike.
    m_hud->home_button->setVisible(false);
    isFoodMoving = true;
    // With I5_Width at 110 the food hangs 20 + 165 = 185 above the finger.
    const Vec2 held = getTouchPoint() + Vec2(0.0f, 20.0f + liftShift());
    // The food is a child of its plate, so the room point is turned into the plate's own
    // coordinates.
    plate.food->setPosition(plate.plate->convertToNodeSpace(convertToWorldSpace(held)));
    m_plateLayer->reorderChild(plate.plate, kDraggedPlateZ);
}

void KitchenView::finishTouch()
{
    isFoodMoving = false;
    m_hud->home_button->setVisible(true);
}

void KitchenView::onTouchesEnded(engine::Touch*, engine::Event*)
{
    // Comes before every early return below, so no path leaves the home button hidden.
    finishTouch();
    if (m_draggedIndex >= 0 && m_draggedIndex < getPlateCount())
    {
        dropFood(m_draggedIndex);
        return;
    }
    // The bar handles its own buttons; without this test a tap on one would also play a room
    // sound.
    if (isOnRoomBarButton())
        return;
    // The flag is used up here: a tap that the pet has taken makes no room sound, and the next one
    // is judged anew.
    if (IsCharacterTouched)
    {
        IsCharacterTouched = false;
        return;
    }
    playAmbientSound();
}

void KitchenView::onTouchCancelled(engine::Touch*)
{
    // The system took the touch away: the end of a touch without a bite, and no tap on the room.
    finishTouch();
    // A cancelled touch that held no food ends here.
    if (m_draggedIndex < 0 || m_draggedIndex >= getPlateCount())
        return;
    m_plateLayer->reorderChild(m_plates[static_cast<std::size_t>(m_draggedIndex)].plate, kDroppedPlateZ);
    sendFoodBack(m_draggedIndex);
}

void KitchenView::dropFood(int index)
{
    m_plateLayer->reorderChild(m_plates[static_cast<std::size_t>(index)].plate, kDroppedPlateZ);
    const float meter = hungerValue();
    // The finger's point decides, not the food's.
    const bool inMouth = TR(340.0f, 420.0f, 450.0f - liftShift(), 575.0f - liftShift());
    if (inMouth && meter != kFull && isWantToilet != 1)
        eat(index, meter);
    else
        sendFoodBack(index);
}

void KitchenView::sendFoodBack(int index)
{
    m_draggedIndex = -1;
    engine::Sprite* food = m_plates[static_cast<std::size_t>(index)].food;
    food->stopAllActions();
    food->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideBackSeconds, m_dragFoodHome),
                                             ImageChangeAction::create(m_dragFoodPicture)));
    // Locked for the 0.25 s of the slide. A drag begun in between would store a point on the way
    // as the food's home.
    lockInput(kSlideBackSeconds);
    m_pet->start_Animation();
    // Drops the queued eating idles, which would otherwise play on before the normal idle.
    if (m_pet->skeleton != nullptr)
        m_pet->skeleton->clearTracks();
    m_pet->IdleAnimation();
}

void KitchenView::eat(int index, float meterBefore)
{
    const Plate& plate = m_plates[static_cast<std::size_t>(index)];
    // The count before this bite: 1 means the plate is now finished.
    const int unitsLeft = std::atoi(plate.countLabel->getString().c_str());
    DecreaseFood(plate.key);
    // A bite is worth 10 points: from 60 the bar runs to 70 in 0.15 s.
    if (engine::ProgressTimer* meter = hungerMeter())
        meter->runAction(engine::ProgressTo::create(kBiteSeconds, meterBefore + kBite));
    // Let go before the plate may be erased; a later move would otherwise drag the neighbour that
    // has taken over this index.
    m_draggedIndex = -1;

    // 90 is the lowest value from which a bite of 10 fills the meter, so the burp belongs to the
    // bite that makes the pet full.
    const bool burp = meterBefore >= 90.0f && m_burpReady;
    playBite(burp);
    if (unitsLeft == 1)
    {
        emptyPlate(index);
        return;
    }
    if (!burp)
        engine::AudioEngine::getInstance().playEffect("Eat.mp3", false, 1.0f, 0.0f, 1.0f);
    returnFoodAfterBite(index, unitsLeft);
}

void KitchenView::playBite(bool burp)
{
    m_pet->stop_Animation();
    SkeletonAnimation* skeleton = m_pet->skeleton;
    // Used up even when there is no skeleton to play it; update raises it again while the meter is
    // below 100.
    if (burp)
        m_burpReady = false;
    if (skeleton == nullptr)
        return;
    skeleton->stopAllActions();
    skeleton->clearTracks();
    auto idle = engine::CallFunc::create([this] { IdleAnimationKitchen(); });
    auto listen = engine::CallFunc::create([this] { StartAnimationKitchen(); });
    // As long as the Eat animation, so whatever follows in the sequence starts when the chewing
    // ends.
    auto eatSound = SoundAction::create("Eat.mp3", GetAnimationDuration(skeleton, "Eat"), 0);
    if (!burp)
    {
        skeleton->setAnimation(1, "Eat", false);
        skeleton->runAction(engine::Sequence::create(eatSound, idle, listen));
        return;
    }
    // Both are queued on track 1, so Burp begins when Eat is done, in step with the two sounds
    // below.
    skeleton->addAnimation(1, "Eat", false, 0.0f);
    skeleton->addAnimation(1, "Burp", false, 0.0f);
    auto burpSound = SoundAction::create("Burp.mp3", GetAnimationDuration(skeleton, "Burp"), 0);
    skeleton->runAction(engine::Sequence::create(eatSound, burpSound, idle, listen));
}

void KitchenView::emptyPlate(int index)
{
    // A copy on purpose: the erase below would leave a reference pointing at another plate or past
    // the end.
    const Plate plate = m_plates[static_cast<std::size_t>(index)];
    plate.countLabel->stopAllActions();
    plate.countLabel->setString("0");
    plate.food->stopAllActions();
    plate.food->setPosition(kParked);
    plate.countFrame->setVisible(false);
    plate.countLabel->setVisible(false);
    // Read before ArrangeFood, which is told where the gap is.
    const Vec2 freedAt = plate.plate->getPosition();
    // With three plates or fewer it stays on the table as an empty plate.
    if (m_plates.size() > 3)
        plate.plate->setVisible(false);
    // From here each later plate has an index one lower. The arrows are set from the new size:
    // going from four to three hides them.
    m_plates.erase(m_plates.begin() + index);
    ApplyFoodCounter();
    ArrangeFood(freedAt, index);
    lockInput(kAfterBiteLock);
}

void KitchenView::returnFoodAfterBite(int index, int unitsLeft)
{
    const Plate& plate = m_plates[static_cast<std::size_t>(index)];
    plate.countLabel->stopAllActions();
    // The label carries the count on to the next bite: 3 becomes 2.
    plate.countLabel->setString(std::to_string(unitsLeft - 1));
    plate.food->stopAllActions();
    // Takes the food out of sight at once; the sequence below brings it back after 0.5 s.
    plate.food->setPosition(kParked);
    // Into the mouth and out of sight, then back on the plate; it keeps the picture it was dragged with.
    plate.food->runAction(engine::Sequence::create(
        engine::Place::create(Vec2(m_plateLayer->getPositionX() + 1538.0f, 300.0f)),
        engine::DelayTime::create(kFoodReturnSeconds), engine::Place::create(m_dragFoodReturn)));
    lockInput(kAfterBiteLock);
}

bool KitchenView::isOnRoomBarButton() const
{
    // The kitchen's own button is not among them.
    return m_hud->isOnRoomButton(getTouchPoint());
}

void KitchenView::playAmbientSound()
{
    const float shift = rowShift();
    // The first match wins, so the fridge and the window must come before the wall that surrounds
    // them: a tap at (600, 500) lies in both fridge and wall and sounds like the fridge. With
    // I5_Width at 110 the table reaches down to y −319 and the wall up to 1343. A tap at exactly y
    // 390 is in none of the four.
    const std::array<AmbientArea, 4> areas = {{
        {575.0f, 768.0f, 390.0f, 925.0f, "Fridge tap.mp3"},
        {0.0f, 75.0f, 730.0f, 940.0f, "window tap 1.mp3"},
        {0.0f, 768.0f, 0.0f - shift, 390.0f, "table tap.mp3"},
        {0.0f, 768.0f, 390.0f, 1024.0f + shift, "wall tap 1.mp3"},
    }};
    for (const AmbientArea& area : areas)
    {
        if (!TR(area.x1, area.x2, area.y1, area.y2))
            continue;
        engine::AudioEngine& audio = engine::AudioEngine::getInstance();
        // Quick taps replace each other's sound instead of piling up.
        audio.stopEffect(m_tapSoundId);
        m_tapSoundId = audio.playEffect(area.sound, false, 1.0f, 0.0f, 1.0f);
        return;
    }
}

void KitchenView::onBackKey()
{
    RoomScenes::leaveToTitle(*this);
}

} // namespace game
