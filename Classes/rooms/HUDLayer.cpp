/*
 * Builds and runs the bar of seven buttons with their meters, the home button and the paged hint
 * popup. createActor builds the parts, restores the meters from the settings and marks the room
 * given by LastView. From then on update stores the meters and derives the need flags every frame,
 * while ProgressUpdate lowers meters on a one-second beat. A room tap passes from onTouchesBegan
 * and onTouchesEnded to pressRoom, which sets LastView and lets ReplaceScene open the room after a
 * short delay. Consecutive tags from TAG_BUTTON_MINIGAME tie button, icon, meter and room number
 * together.
 */
#include "rooms/HUDLayer.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EasingAction.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/Hide.h"
#include "actions/RotateTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "actions/Spawn.h"
#include "core/GameGlobals.h"
#include "core/LanguageTable.h"
#include "core/QevMultiLanguageString.h"
#include "core/StoredSettings.h"
#include "core/demoClass.h"
#include "platform/AudioEngine.h"
#include "platform/UserDefault.h"
#include "render/Label.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "rooms/RoomScenes.h"
#include "toolkit/CreationHelpers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

using engine::UserDefault;
using engine::Vec2;

namespace {
constexpr int kButtonCount = 7;
constexpr float kFull = 100.0f;

constexpr float kButtonY = 187.0f;
constexpr float kFirstButtonX = 61.5f;
constexpr float kButtonSpacing = 107.5f;
constexpr float kGlowScale = 0.85f;
constexpr float kPopInDelay = 0.2f;
constexpr float kPopInSeconds = 0.5f;
constexpr float kFlashSeconds = 1.0f;
constexpr float kWobbleSeconds = 0.15f;
constexpr float kWobbleDegrees = 10.0f;
constexpr float kWobbleScale = 0.9f;
constexpr float kSwitchDelay = 0.3f;
constexpr float kTapSlop = 10.0f;
constexpr std::uint8_t kDimmed = 150;
constexpr double kPettingBonus = 0.1;

const engine::Color3B kMeterColor(0, 168, 189);
const engine::Color3B kLowMeterBack(230, 158, 203);
const char* const kFont = "Arial Rounded MT Bold";

// Indexed by tag − TAG_BUTTON_MINIGAME, the number LastView holds for a room, so the order must
// match the lists in buildButtons and buttonOfTag.
constexpr std::array<const char*, kButtonCount> kIcons = {
    "HUD_Minigame.png", "HUD_Care.png", "HUD_Dress.png",    "HUD_Kitchen.png",
    "HUD_Toilet.png",   "HUD_Bath.png", "HUD_Bed_Time.png",
};

/// A meter that falls by one point every `period` decay steps.
struct Decay
{
    int tag;
    // One step is one second, so 35 means a point lost every 35 s.
    int period;
};
// In the order the steps lower them.
constexpr std::array<Decay, 5> kDecays = {{
    {TAG_BUTTON_CARE, 35},
    {TAG_BUTTON_FRIENDS, 25},
    {TAG_BUTTON_KITCHEN, 25},
    {TAG_BUTTON_BED, 50},
    {TAG_BUTTON_BATH, 30},
}};

struct HintPage
{
    const char* textKey;
    const char* picture;
};
// By hint step − 1.
constexpr std::array<HintPage, 7> kHintPages = {{
    {"MiniGameHintText", "Alert_Gameing.png"},
    {"CareViewHintText", "Alert_Care_VIew.png"},
    {"DressupViewHintText", "Alert_Dress_View.png"},
    {"KitchenViewHintText", "Alert_Food_View.png"},
    {"SelfiViewHintText", "Alert_Toiler_View.png"},
    {"BathViewHintText", "Alert_Bath_View.png"},
    {"SleepingViewHintText", "Alert_Sleeping_View.png"},
}};
constexpr int kLastHintPage = 7;
// One past the last page: Alert does nothing at this step.
constexpr int kHintClosed = 8;
constexpr float kHintTextSize = 30.0f;
constexpr float kHintTextSizeOtherLanguage = 25.0f;
constexpr float kLastHintTextSize = 25.0f;
constexpr float kLastHintTextSizeOtherLanguage = 20.0f;
// Far outside the window: the closed popup stays in the bar until the bar goes.
const Vec2 kHintMenuAway(54546.0f, 56456456.0f);
const Vec2 kHintLabelAway(5456564.0f, 654654.0f);

/// Top and bottom rows shift by this much on the squeezed layout.
float rowShift()
{
    // Added to heights at the top and subtracted at the bottom, so the rows move apart: an
    // I5_Width of 10 gives 29 units each way.
    return 2.9f * static_cast<float>(I5_Width);
}

/// A sprite of the image, or an empty one (after the engine's log line) so that the layout goes on.
engine::Sprite* spriteOf(const std::string& file)
{
    if (engine::Sprite* sprite = engine::Sprite::create(file))
        return sprite;
    return engine::Sprite::create();
}

std::string percentText(float value)
{
    // Every frame for every meter: a whole number of percent is written without printf, rounded as printf
    // rounds (to nearest, ties to even); signs, far-off values and non-numbers still go through printf.
    if (value >= 0.0f && value < 1e9f && !std::signbit(value))
    {
        // Below 1e9 the number has at most nine digits, which leaves room for the percent sign.
        // 62.5 gives "62%" and 63.5 gives "64%".
        char text[16];
        const auto end = std::to_chars(text, text + sizeof text - 1, static_cast<long>(std::nearbyint(value))).ptr;
        *end = '%';
        return std::string(text, end + 1);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%0.0f%%", value);
    return text;
}

/// 1 below 50, 2 from 50 up to `high` inclusive, 0 above.
int needOf(float value, float high)
{
    // With `high` at 90, a value of 49 gives 1, 50 and 90 give 2, and 91 gives 0.
    if (value < 50.0f)
        return 1;
    if (value <= high)
        return 2;
    return 0;
}

// A button with a running action refuses taps, which covers both the pop-in and the wobble after a
// press.
bool isTappable(const engine::Sprite* button, Vec2 point)
{
    return button->getBoundingBox().containsPoint(point) && button->getNumberOfRunningActions() == 0 &&
           button->isVisible();
}

// Two steps of 0.15 s that end exactly on the given scales, so the caller passes the scale at
// which the node should come to rest.
engine::FiniteTimeAction* wobbleTo(float scaleX, float scaleY)
{
    return engine::Sequence::create(
        engine::Spawn::create(engine::RotateTo::create(kWobbleSeconds, kWobbleDegrees),
                              engine::ScaleTo::create(kWobbleSeconds, kWobbleScale * scaleX, kWobbleScale * scaleY)),
        engine::Spawn::create(engine::RotateTo::create(kWobbleSeconds, 0.0f),
                              engine::ScaleTo::create(kWobbleSeconds, scaleX, scaleY)));
}
} // namespace

bool HUDLayer::init()
{
    if (!engine::Layer::init())
        return false;
    addTouchListener();
    createActor();
    scheduleUpdate();
    return true;
}

// The order matters: the glow takes its place from button_care, and popIn, restoreMeters and
// markCurrentRoom reach into the buttons and their children.
void HUDLayer::createActor()
{
    buildHomeButton();
    clearRoomFlags();
    buildButtons();
    buildGlow();
    buildLamp();
    popIn();
    restoreMeters();
    markCurrentRoom();
    // Each new bar counts from 0, so seconds gathered towards the next point in an earlier bar are
    // dropped. A bar that lives less than 25 s lowers no meter by decay.
    m_decaySeconds = 0;
    schedule(schedule_selector(HUDLayer::ProgressUpdate), 1.0f);
}

void HUDLayer::buildHomeButton()
{
    home_button = spriteOf("SettingHome.png");
    home_button->setPosition(61.0f, 964.0f + rowShift());
    addChild(home_button, 0);
}

// A room that needs its flag must raise it after creating the bar, as DressupView::init does.
void HUDLayer::clearRoomFlags()
{
    isSleepingView = false;
    isDressupView = false;
    isDjView = false;
    isLightOn = false;
    isHeartView = false;
    check_hart_view = 0;
}

void HUDLayer::buildButtons()
{
    // The position in this list gives the tag, the icon and the room number: button_kitchen at 3
    // gets TAG_BUTTON_MINIGAME + 3 and "HUD_Kitchen.png".
    const std::array<engine::Sprite**, kButtonCount> fields = {
        &button_minigame, &button_care, &button_dress, &button_kitchen, &button_friends, &button_bath, &button_bed,
    };
    for (int index = 0; index < kButtonCount; ++index)
        *fields[static_cast<std::size_t>(index)] = buildButton(index);
}

engine::Sprite* HUDLayer::buildButton(int index)
{
    const int tag = TAG_BUTTON_MINIGAME + index;
    engine::Sprite* button = spriteOf("HUD_Stroke.png");
    // Index 0 lies at x 61.5, index 3 at 384 and index 6 at 706.5.
    button->setPosition(kFirstButtonX + kButtonSpacing * static_cast<float>(index), kButtonY - rowShift());
    button->setScale(ScreenRatioX, ScreenRatioY);
    button->setTag(tag);
    addChild(button, 5);
    buildMeter(button, tag);
    return button;
}

// Back, bar, shine and icon all go in at z −1, behind the button's own stroke image, so the order
// in which they are added decides how they overlap.
void HUDLayer::buildMeter(engine::Sprite* button, int tag)
{
    const engine::Size size = button->getContentSize();
    const Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    const auto index = static_cast<std::size_t>(tag - TAG_BUTTON_MINIGAME);

    engine::Sprite* back = spriteOf("HUD_White_Part.png");
    back->setPosition(centre);
    button->addChild(back, -1, TAG_METER_BACK);

    engine::ProgressTimer* bar = engine::ProgressTimer::create(spriteOf("HUD_White_Part.png"));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint on the lower edge and a change rate along y alone make the bar fill from the
    // bottom up.
    bar->setMidpoint(Vec2(0.0f, 0.0f));
    bar->setBarChangeRate(Vec2(0.0f, 1.0f));
    bar->setPercentage(kFull);
    bar->setColor(kMeterColor);
    bar->setPosition(centre);
    button->addChild(bar, -1, TAG_METER);

    engine::Sprite* shine = spriteOf("HUD_Shinig.png");
    shine->setPosition(centre);
    shine->setRotation(-50.0f);
    button->addChild(shine, -1);

    engine::Sprite* icon = spriteOf(kIcons[index]);
    icon->setPosition(centre);
    button->addChild(icon, -1);
    if (tag == TAG_BUTTON_MINIGAME)
    {
        // This button gets a tagged icon, which markCurrentRoom dims, but no percent label or
        // frame. Loops that use those two children must therefore leave its tag out.
        icon->setTag(TAG_BUTTON_ICON);
        return;
    }

    const Vec2 above(size.width / 2.0f, size.height + 15.0f);
    engine::Label* label = engine::Label::createWithSystemFont("100%", kFont, 15.0f);
    label->setPosition(above);
    label->setColor(engine::Color3B::BLACK);
    button->addChild(label, 0, TAG_PERCENT_LABEL);

    engine::Sprite* frame = spriteOf("PercentageFrame.png");
    frame->setPosition(above);
    frame->setScaleX(1.2f);
    button->addChild(frame, -1, TAG_PERCENT_FRAME);
}

void HUDLayer::buildGlow()
{
    m_glow = spriteOf("HUDBUTTON_glow.png");
    // The default place, kept when LastView gives markCurrentRoom no room to mark.
    m_glow->setPosition(button_care->getPosition());
    m_glow->setScale(kGlowScale * ScreenRatioX, kGlowScale * ScreenRatioY);
    addChild(m_glow, 5);
}

void HUDLayer::buildLamp()
{
    lamp = spriteOf("HUD_Lamp_On.png");
    lamp->setPosition(700.0f, 350.0f);
    lamp->setScale(ScreenRatioX, ScreenRatioY);
    addChild(lamp, 4);
    // LightOn and LightOff change only the picture, so showing the lamp is a separate step.
    lamp->setVisible(false);
}

// Grows the nodes from scale 0 after 0.2 s, over 0.5 s. The action running on each button keeps
// isTappable false, so none of the seven answers a tap for the first 0.7 s.
void HUDLayer::popIn()
{
    auto popTo = [](engine::Node* node, float scale) {
        node->setScale(0.0f);
        node->runAction(
            engine::Sequence::create(engine::DelayTime::create(kPopInDelay),
                                     engine::EaseBackOut::create(engine::ScaleTo::create(kPopInSeconds, scale))));
    };
    for (int tag = TAG_BUTTON_MINIGAME; tag <= kLastMeterTag; ++tag)
        popTo(buttonOfTag(tag), ScreenScaleFactor);
    popTo(m_glow, kGlowScale * ScreenScaleFactor);
}

void HUDLayer::restoreMeters()
{
    const UserDefault& store = UserDefault::getInstance();
    for (int tag = kFirstMeterTag; tag <= kLastMeterTag; ++tag)
    {
        // The stored value is the one storeMeters and ProgressUpdate write under the same key, so
        // a meter goes on from where the last bar left it.
        meter(tag)->setPercentage(store.getFloatForKey(meterKey(tag)));
        buttonChild(tag, TAG_PERCENT_LABEL)->setVisible(false);
        buttonChild(tag, TAG_PERCENT_FRAME)->setVisible(false);
    }
}

void HUDLayer::markCurrentRoom()
{
    // 0 stands for the mini-game button, which is no room, so only 1 to 6 are marked.
    if (LastView < 1 || LastView > kButtonCount - 1)
        return;
    const int tag = TAG_BUTTON_MINIGAME + LastView;
    m_glow->setPosition(buttonOfTag(tag)->getPosition());
    // Dimming also locks the button, because onTouchesEnded accepts it only at opacity 255. Its
    // tagged children are dimmed one by one to match.
    if (tag != TAG_BUTTON_CARE)
    {
        // The chooser opens only from the home room.
        button_minigame->setOpacity(kDimmed);
        for (int childTag : {TAG_METER, TAG_METER_BACK, TAG_BUTTON_ICON})
            buttonChild(TAG_BUTTON_MINIGAME, childTag)->setOpacity(kDimmed);
    }
    flash(buttonChild(tag, TAG_PERCENT_LABEL));
    flash(buttonChild(tag, TAG_PERCENT_FRAME));
}

// The dress meter is refilled before storeMeters compares and shows its value. The flags and
// colours use the values after the petting bonus, while the bonus itself is stored on the next
// frame.
void HUDLayer::update(float)
{
    meter(TAG_BUTTON_DRESS)->setPercentage(kFull);
    storeMeters();
    addPettingBonus();
    deriveNeedFlags();
    colourMeterBacks();
}

// The value under lastMeterKey dates from the previous update, so a difference means that the
// meter has moved since, and its percentage is shown again.
void HUDLayer::storeMeters()
{
    const UserDefault& store = UserDefault::getInstance();
    for (int tag = kFirstMeterTag; tag <= kLastMeterTag; ++tag)
    {
        const float value = meter(tag)->getPercentage();
        auto* label = static_cast<engine::Label*>(buttonChild(tag, TAG_PERCENT_LABEL));
        label->setString(percentText(value));
        const std::string lastKey = lastMeterKey(tag);
        if (store.getFloatForKey(lastKey) != value)
        {
            // While petting moves the value every frame, the display restarts each time, so the
            // label stays solid until the petting ends.
            reflash(label);
            reflash(buttonChild(tag, TAG_PERCENT_FRAME));
        }
        // Written after the comparison; written earlier, it would hide every change.
        game::storeFloat(lastKey, value);
    }
    // The dress-up meter is never stored: it is full in every bar anyway.
    for (int tag : {TAG_BUTTON_CARE, TAG_BUTTON_KITCHEN, TAG_BUTTON_FRIENDS, TAG_BUTTON_BATH, TAG_BUTTON_BED})
        game::storeFloat(meterKey(tag), meter(tag)->getPercentage());
}

void HUDLayer::addPettingBonus()
{
    if (!isPetContinue)
        return;
    engine::ProgressTimer* care = meter(TAG_BUTTON_CARE);
    // The bonus is 0.1 points per frame, not per second: 60 frames a second make 6 points a
    // second.
    care->setPercentage(static_cast<float>(static_cast<double>(care->getPercentage()) + kPettingBonus));
}

void HUDLayer::deriveNeedFlags()
{
    // Above 75 the flag is cleared; at 75 or less it keeps the value it has.
    if (meter(TAG_BUTTON_FRIENDS)->getPercentage() > 75.0f)
        isWantToilet = 0;
    // With kFull as the limit a full care or kitchen meter still gives 2, whereas bed and bath
    // give 0 as soon as they pass 90.
    isTired = needOf(meter(TAG_BUTTON_CARE)->getPercentage(), kFull);
    isHungry = needOf(meter(TAG_BUTTON_KITCHEN)->getPercentage(), kFull);
    isSleepy = needOf(meter(TAG_BUTTON_BED)->getPercentage(), 90.0f);
    isWantBath = needOf(meter(TAG_BUTTON_BATH)->getPercentage(), 90.0f);
}

void HUDLayer::colourMeterBacks()
{
    for (int tag = kFirstMeterTag; tag <= kLastMeterTag; ++tag)
    {
        // Exactly 50 is already coloured as low here, while needOf puts it in its second level.
        const bool low = meter(tag)->getPercentage() <= 50.0f;
        buttonChild(tag, TAG_METER_BACK)->setColor(low ? kLowMeterBack : engine::Color3B::WHITE);
    }
}

// At step 25 the friends and kitchen meters lose a point, at step 30 bath, at step 35 care, and at
// step 50 friends, kitchen and bed.
void HUDLayer::ProgressUpdate(float)
{
    const int step = ++m_decaySeconds;
    for (const Decay& decay : kDecays)
    {
        if (step % decay.period != 0)
            continue;
        engine::ProgressTimer* bar = meter(decay.tag);
        bar->setPercentage(bar->getPercentage() - 1.0f);
        game::storeFloat(meterKey(decay.tag), bar->getPercentage());
    }
}

void HUDLayer::LightOn()
{
    lamp->setTexture("HUD_Lamp_On.png");
}

void HUDLayer::LightOff()
{
    lamp->setTexture("HUD_Lamp_Of.png");
}

// The home button acts as soon as it is touched. Any other touch only leaves its start point for
// onTouchesEnded.
bool HUDLayer::onTouchesBegan(engine::Touch*, engine::Event*)
{
    m_touchStart = getTouchPoint();
    if (!home_button->getBoundingBox().containsPoint(m_touchStart))
        return true;
    // Effects are stopped before Tap_Sound, as the other order could cut off the tap itself.
    // pressMiniGame and pressRoom keep the same order.
    engine::AudioEngine::getInstance().stopAllEffects();
    Tap_Sound();
    RoomScenes::replace(RoomScenes::title());
    return false;
}

void HUDLayer::onTouchesEnded(engine::Touch*, engine::Event*)
{
    const Vec2 point = getTouchPoint();
    // A finger that ends more than 10 units from its start was dragging, so it presses nothing.
    if (m_touchStart.distance(point) > kTapSlop)
        return;
    if (isTappable(button_minigame, point) && button_minigame->getOpacity() == 255)
    {
        pressMiniGame();
        return;
    }
    // Starts at 1 because 0 is the mini-game button handled above. The open room's button does
    // nothing, since LastView already holds its number.
    for (int room = 1; room < kButtonCount; ++room)
    {
        engine::Sprite* button = buttonOfTag(TAG_BUTTON_MINIGAME + room);
        if (isTappable(button, point) && LastView != room)
        {
            pressRoom(button, room);
            return;
        }
    }
}

// The chooser is pushed rather than swapped in, so the room stays beneath it and LastView keeps
// its value.
void HUDLayer::pressMiniGame()
{
    const RoomScenes::Entry chooser = RoomScenes::miniGameChooser();
    if (!RoomScenes::available(chooser))
    {
        Tap_Sound();
        return;
    }
    demoClass::StopAnimation();
    engine::AudioEngine::getInstance().stopAllEffects();
    Tap_Sound();
    RoomScenes::push(chooser);
}

// LastView changes at once, 0.3 s before the scene does. Another tap on the same button is then
// ignored, while a tap on a different room in that time changes where ReplaceScene goes.
void HUDLayer::pressRoom(engine::Sprite* button, int room)
{
    if (!RoomScenes::available(RoomScenes::room(room)))
    {
        // The press alone: the bar keeps marking the room that is open.
        Tap_Sound();
        wobble(button);
        return;
    }
    // Lowered for every room that opens, then raised again below for button_bed alone.
    isSleepingView = false;
    demoClass::StopAnimation();
    engine::AudioEngine::getInstance().stopAllEffects();
    Tap_Sound();
    m_glow->setPosition(button->getPosition());
    m_glow->setVisible(true);
    LastView = room;
    wobble(button);
    m_glow->runAction(wobbleTo(kGlowScale, kGlowScale));
    if (button == button_bed)
        isSleepingView = true;
    // The delay equals the two 0.15 s halves of the wobble, so the switch comes as the wobble
    // ends.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSwitchDelay),
                                       engine::CallFunc::create([this] { ReplaceScene(); })));
}

void HUDLayer::wobble(engine::Sprite* button)
{
    button->runAction(wobbleTo(ScreenRatioX, ScreenRatioY));
}

void HUDLayer::ReplaceScene()
{
    // Lowered before the check, so it is cleared even when LastView leads to no room and the scene
    // stays.
    isKitchenView = false;
    const RoomScenes::Entry room = RoomScenes::room(LastView);
    if (room.name.empty())
        return;
    RoomScenes::replace(room);
}

// Opens the popup on its first page and stops the animation, which Alert starts again when the
// last page is closed.
void HUDLayer::Create_AlertView()
{
    demoClass::StopAnimation();
    m_hintMenu = engine::Menu::create();
    addChild(m_hintMenu, 5);
    m_hintMenu->setPosition(0.0f, 0.0f);

    auto item = [this](const char* image, Vec2 position) {
        engine::MenuItemImage* made =
            engine::MenuItemImage::create(image, image, [this](engine::Ref* sender) { Alert(sender); });
        made->setPosition(position);
        m_hintMenu->addChild(made);
        return made;
    };
    // Background and picture are menu items too, so taps on them end in Alert, which ignores them
    // because only m_hintNext carries TAG_HINT_NEXT.
    m_hintBackground = item("Complete_PopupBg.png", Vec2(384.0f, 512.0f));
    m_hintBackground->setOpacity(100);
    m_hintPicture = item(kHintPages[0].picture, Vec2(384.0f, 310.0f - rowShift()));
    m_hintPicture->setTag(TAG_HINT_PICTURE);
    m_hintNext = item("SettingClose.png", Vec2(730.0f, 410.0f - rowShift()));
    m_hintNext->setScale(0.5f);
    m_hintNext->setTag(TAG_HINT_NEXT);

    const bool english = LanguageID == game::kEnglishLanguageIndex;
    m_hintLabel = engine::Label::createWithSystemFont(QevMultiLanguageString(kHintPages[0].textKey), kFont,
                                                      english ? kHintTextSize : kHintTextSizeOtherLanguage,
                                                      engine::Size(650.0f, 300.0f), engine::TextHAlignment::CENTER);
    m_hintLabel->setPosition(384.0f, 250.0f - rowShift());
    m_hintLabel->setColor(engine::Color3B::BLACK);
    addChild(m_hintLabel, 5);
    m_hintStep = 1;
}

// Six taps walk from step 1 to step 7. The seventh closes the popup and sets step 8, after which
// further calls do nothing.
void HUDLayer::Alert(engine::Ref* sender)
{
    const auto* item = dynamic_cast<const engine::Node*>(sender);
    if (item == nullptr || item->getTag() != TAG_HINT_NEXT)
        return;
    if (m_hintStep >= 1 && m_hintStep < kLastHintPage)
    {
        Tap_Sound();
        ++m_hintStep;
        // Steps count from 1 and the table from 0: step 2 shows entry 1, the care room's hint.
        const HintPage& page = kHintPages[static_cast<std::size_t>(m_hintStep - 1)];
        m_hintLabel->setString(QevMultiLanguageString(page.textKey));
        // The normal and selected states each get a sprite of their own, because a node can have
        // only one parent.
        m_hintPicture->setNormalImage(spriteOf(page.picture));
        m_hintPicture->setSelectedImage(spriteOf(page.picture));
        // Pages only move forward, so the smaller size is set once and need not be undone in this
        // popup.
        if (m_hintStep == kLastHintPage)
            m_hintLabel->setSystemFontSize(LanguageID == game::kEnglishLanguageIndex ? kLastHintTextSize
                                                                                     : kLastHintTextSizeOtherLanguage);
        return;
    }
    if (m_hintStep != kLastHintPage)
        return;
    demoClass::StartAnimation();
    m_hintStep = kHintClosed;
    Tap_Sound();
    m_hintPicture->setVisible(false);
    m_hintMenu->setPosition(kHintMenuAway);
    m_hintLabel->setPosition(kHintLabelAway);
}

// The tag must lie between TAG_BUTTON_MINIGAME and that value plus 6, because the difference is
// used directly as the index.
engine::Sprite* HUDLayer::buttonOfTag(int tag) const
{
    const std::array<engine::Sprite*, kButtonCount> buttons = {
        button_minigame, button_care, button_dress, button_kitchen, button_friends, button_bath, button_bed,
    };
    return buttons[static_cast<std::size_t>(tag - TAG_BUTTON_MINIGAME)];
}

// The cast relies on TAG_METER being given only to the ProgressTimer made in buildMeter.
engine::ProgressTimer* HUDLayer::meter(int tag) const
{
    return static_cast<engine::ProgressTimer*>(buttonChild(tag, TAG_METER));
}

engine::Node* HUDLayer::buttonChild(int tag, int childTag) const
{
    return buttonOfTag(tag)->getChildByTag(childTag);
}

// Fading in, holding and fading out take 1 s each, so the open room's percentage shows for 3 s on
// entry and is then hidden.
void HUDLayer::flash(engine::Node* node) const
{
    node->runAction(engine::Sequence::create(engine::Show::create(), engine::FadeIn::create(kFlashSeconds),
                                             engine::DelayTime::create(kFlashSeconds),
                                             engine::FadeOut::create(kFlashSeconds), engine::Hide::create()));
}

// Earlier actions are stopped first, as an old fade would go on dimming the node and hide it too
// soon. The node then shows at full strength for 1 s and fades for 1 s.
void HUDLayer::reflash(engine::Node* node) const
{
    node->stopAllActions();
    node->setVisible(true);
    node->setOpacity(255);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(kFlashSeconds),
                                             engine::FadeOut::create(kFlashSeconds), engine::Hide::create()));
}

// Tests the area alone: unlike isTappable, it also counts hidden and moving buttons. With
// withKitchen false the last entry is null and is skipped.
bool HUDLayer::isOnRoomButton(engine::Vec2 point, bool withKitchen) const
{
    const std::array<const engine::Sprite*, 7> buttons = {
        button_minigame,
        button_care,
        button_dress,
        button_friends,
        button_bath,
        button_bed,
        withKitchen ? button_kitchen : nullptr,
    };
    for (const engine::Sprite* button : buttons)
        if (button != nullptr && button->getBoundingBox().containsPoint(point))
            return true;
    return false;
}

} // namespace game
