/*
 * Runs the dress-up room, where a tap on a category button puts the next item of that category on
 * the pet. A tap flows from onTouchesEnded through tapButton to wearNext, which reads the
 * category's row in kCategories, swaps the skeleton's slots, stores the new number and starts the
 * cheer. Category indexes the button table, the outfit table, m_buttons and m_counters alike, so
 * all four must keep the same order.
 */
#include "rooms/DressupView.h"

#include "actions/RotateTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Log.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "core/GameLog.h"
#include "core/StoredSettings.h"
#include "core/demoClass.h"
#include "pet/BabyAnimation.h"
#include "pet/ReactionChain.h"
#include "platform/AudioEngine.h"
#include "platform/UserDefault.h"
#include "render/Sprite.h"
#include "rooms/HUDLayer.h"
#include "rooms/RoomScenes.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"

#include <string>
#include <vector>

using engine::Vec2;

namespace game {

namespace {

constexpr int kButtonZ = 10;
constexpr int kPetZ = 8;
constexpr int kBarZ = 50;
constexpr int kParticleZ = 500;
constexpr float kPetScale = 0.6f;
constexpr float kParticleX = 385.0f;
constexpr float kWobbleSeconds = 0.15f;
constexpr float kWobbleDegrees = 10.0f;
constexpr float kWobbleScale = 0.9f;
constexpr float kCheerListenPause = 0.5f;
constexpr char kSparkleParticle[] = "ToolCompleteParticle.plist";

using SlotNames = std::vector<std::string>;

std::string numbered(const char* stem, int value)
{
    return stem + std::to_string(value);
}

// Number 1 has no suffix: 1 gives "Body" and 2 gives "Body_2".
SlotNames dressSlots(int value)
{
    return {value == 1 ? std::string("Body") : numbered("Body_", value)};
}

// One number shows two slots, right and left: 3 gives "R_Socks_3" and "L_Socks_3".
SlotNames socksSlots(int value)
{
    return {numbered("R_Socks_", value), numbered("L_Socks_", value)};
}

SlotNames shoesSlots(int value)
{
    return {numbered("R_Shoes_", value), numbered("L_Shoes_", value)};
}

SlotNames glassesSlots(int value)
{
    return {numbered("Gogolas_", value)};
}

SlotNames capSlots(int value)
{
    return {numbered("Cap_", value)};
}

// Three names break the numbering: 1, 7 and 8 have slots of their own, while 2 to 6 give
// "accesorise/bow_2" to "accesorise/bow_6".
SlotNames accessorySlots(int value)
{
    if (value == 1)
        return {"accesorise/bow"};
    if (value == 7)
        return {"accesorise/Hadphone"};
    if (value == 8)
        return {"accesorise/Hadphone_2"};
    return {numbered("accesorise/bow_", value)};
}

/// A category's button.
struct ButtonRow
{
    const char* image;
    Vec2 position;
};

/// One outfit category: its setting, the slots a value shows and the cheer that greets it.
struct CategoryRow
{
    const char* key;
    // Name parts that cover every slot of the category. wearNext hides by them before it shows the
    // new choice, so a slot whose name contains none of them would stay on the pet.
    std::vector<const char*> hiddenFragments;
    // The highest item number; items count from 1.
    int lastValue;
    /// The value after the last: 1 for what is always worn, 0 (nothing) for the rest.
    int afterLast;
    // Called only with 1 to lastValue, since wearNext returns first on 0.
    SlotNames (*slotsOf)(int value);
    const char* sound;
    float particleY;
};

/// By DressupView::Category.
const ButtonRow kButtons[DressupView::CategoryCount] = {
    {"Dressup_Button_Dress.png", {70, 750}},  {"Dressup_Button_Hand_Object.png", {70, 600}},
    {"Dressup_Button_Shoes.png", {700, 450}}, {"Dressup_Button_Glasses.png", {700, 750}},
    {"Dressup_Button_Cap.png", {700, 600}},   {"Dressup_Button_Bow.png", {70, 450}},
};

/// By DressupView::Category.
const CategoryRow kCategories[DressupView::CategoryCount] = {
    {"DressupDress", {"Body"}, 9, 1, dressSlots, "Sparkle 1.mp3", 500},
    {"DressupSocks", {"R_Socks_", "L_Socks_"}, 10, 1, socksSlots, "Sparkle 2.mp3", 300},
    {"DressupShoes", {"R_Shoes_", "L_Shoes_"}, 10, 1, shoesSlots, "Sparkle 3.mp3", 300},
    {"DressupGlass", {"Gogolas_"}, 10, 0, glassesSlots, "Sparkle 4.mp3", 660},
    {"DressupCap", {"Cap_"}, 10, 0, capSlots, "Sparkle 1.mp3", 750},
    {"DressupAccesories", {"accesorise"}, 8, 0, accessorySlots, "Sparkle 4.mp3", 740},
};

/// The order the buttons are added to the room.
constexpr DressupView::Category kCreationOrder[] = {
    DressupView::Dress,   DressupView::Socks, DressupView::Accessory,
    DressupView::Glasses, DressupView::Cap,   DressupView::Shoes,
};

void playOnce(const std::string& file)
{
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

bool DressupView::init()
{
    if (!engine::Layer::init())
        return false;
    engine::AudioEngine::getInstance().stopAllEffects();
    demoClass::StopAnimation();
    isSwipeDisable = true;

    // Each visit counts from these values, whatever is stored; only the dress looks at the store.
    m_counters = {};
    // With a stored dress of 1 or less the first tap gives 2. A stored 5 starts the counter at 0,
    // so the first tap gives 1.
    m_counters[Dress] = engine::UserDefault::getInstance().getIntegerForKey("DressupDress") <= 1 ? 1 : 0;
    // The first tap steps to 10, the last pair, and the second wraps to 1.
    m_counters[Socks] = 9;
    // The first tap shows pair 2. Glasses, cap and accessory stay at 0, so their first tap shows
    // item 1.
    m_counters[Shoes] = 1;

    sendScreenView();
    hidePromotion();
    createSprite(this, "DressupView_Bg.png", 384.0f, 512.0f, 0);
    addButtons();

    m_hud = HUDLayer::create();
    m_hud->setPosition(0.0f, 0.0f);
    addChild(m_hud, kBarZ);
    // The bar's construction clears the room flags.
    isDressupView = true;
    addPet();
    finishEntry();
    return true;
}

void DressupView::addButtons()
{
    for (Category category : kCreationOrder)
        m_buttons[category] = createSprite(this, kButtons[category].image, kButtons[category].position, kButtonZ);
}

void DressupView::addPet()
{
    m_pet = BabyAnimation::create();
    m_pet->setPosition(0.0f, 0.0f);
    addChild(m_pet, kPetZ);
    m_pet->skeleton->setScale(kPetScale);
    // The pet stands lower as I5_Width grows: a value of 10 puts it at y 255.
    m_pet->skeleton->setPosition(390.0f, 280.0f - 2.5f * static_cast<float>(I5_Width));
}

void DressupView::Start_Vocal(float)
{
    playOnce("");
}

void DressupView::onTouchesEnded(engine::Touch*, engine::Event*)
{
    const Vec2 point = getTouchPoint();
    engine::log::info(kLogTag, "DressupView touch " + std::to_string(point.x) + ", " + std::to_string(point.y));
    // The first match in Category order takes the tap. A button still wobbling is passed over, so
    // a category steps at most once per 0.3 s wobble.
    for (int category = 0; category < CategoryCount; ++category)
    {
        engine::Sprite* button = m_buttons[category];
        if (button == nullptr || !button->getBoundingBox().containsPoint(point) ||
            button->getNumberOfRunningActions() != 0)
            continue;
        tapButton(static_cast<Category>(category));
        return;
    }
}

void DressupView::tapButton(Category category)
{
    wobble(m_buttons[category]);
    wearNext(category);
}

// Both halves aim at absolute values, so repeated taps cannot add up: the button ends at rotation
// 0 and scale 1.
void DressupView::wobble(engine::Sprite* button)
{
    button->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::RotateTo::create(kWobbleSeconds, kWobbleDegrees),
                                                       engine::ScaleTo::create(kWobbleSeconds, kWobbleScale)),
                                 engine::Spawn::create(engine::RotateTo::create(kWobbleSeconds, 0.0f),
                                                       engine::ScaleTo::create(kWobbleSeconds, 1.0f))));
}

// Glasses at 9 go to 10 and show "Gogolas_10"; the next tap makes 11, which wraps to 0 and leaves
// them off. The dress at 9 wraps to 1 instead, so a tap never takes it off.
void DressupView::wearNext(Category category)
{
    const CategoryRow& row = kCategories[category];
    for (const char* fragment : row.hiddenFragments)
        HideSlotSubStr(m_pet->skeleton, fragment);

    int& counter = m_counters[category];
    ++counter;
    if (counter > row.lastValue)
        counter = row.afterLast;
    // Stored before the early return, so that 0, nothing worn, is kept as well.
    storeInt(row.key, counter);
    // Taking off glasses, a cap or an accessory is silent.
    if (counter == 0)
        return;

    for (const std::string& slot : row.slotsOf(counter))
        ShowSlot(m_pet->skeleton, slot);
    playOnce(row.sound);
    AddParticle(this, kSparkleParticle, Vec2(kParticleX, row.particleY), false, true, kParticleZ);
    Animation();
}

// Only the pose is skipped while one of the two still runs. wearNext has by then changed the slots
// and played the sparkle, so quick taps still dress the pet.
void DressupView::Animation()
{
    SkeletonAnimation* skeleton = m_pet->skeleton;
    if (CompareRunningAnimation(skeleton, "Dress_Up_1") || CompareRunningAnimation(skeleton, "Dress_Up_2"))
        return;
    // The lowest random bit picks the pose. Poses and sounds are paired crosswise: Dress_Up_1 goes
    // with Dress2.mp3.
    const bool first = (engine::random32() & 1u) == 0;
    const std::string animation = first ? "Dress_Up_1" : "Dress_Up_2";
    // The pose's own length sets both the wait and the sound, so the chain moves on when the pose
    // ends.
    const float seconds = GetAnimationDuration(skeleton, animation);
    ReactionChain(*m_pet)
        .keepListening()
        .queueInSequence(animation)
        .wait(seconds)
        .parallelSound(first ? "Dress2.mp3" : "Dress1.mp3", seconds)
        .pause(kCheerListenPause)
        .run();
}

void DressupView::onBackKey()
{
    RoomScenes::leaveToTitle(*this);
}

} // namespace game
