/*
 * Turns a finished play's score into a star count and offers two ways out. init builds from the
 * panel up to the captions, and showStars has to follow addStars because it fills the bar created
 * there. popIn then scales the whole node, so the parts are laid out at their final places. A
 * touch leads either to popScene or to MiniGameScenes, and nothing here removes the popup itself:
 * it leaves together with the game's scene.
 */
#include "minigames/Mini_game_complated_screen.h"

#include "actions/EasingAction.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "core/GameGlobals.h"
#include "core/QevMultiLanguageString.h"
#include "core/StoredSettings.h"
#include "minigames/MiniGameScenes.h"
#include "minigames/MiniGameTags.h"
#include "platform/AudioEngine.h"
#include "render/Label.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/SoundHelpers.h"

#include <array>
#include <string>

using engine::Vec2;

namespace game {

namespace {

constexpr const char* kFont = "LUCKIESTGUY.ttf";
/// The lowest score of 1..5 stars, by star number; [0] unused.
constexpr std::array<int, 6> kStarThresholds = {0, 10, 40, 70, 110, 150};
// Five stars make a full bar, 5 × 20 = 100 %. A score of 75 passes 10, 40 and 70, so it earns 3
// stars and fills 60 %.
constexpr float kPercentPerStar = 20.0f;
const engine::Color4B kCaptionColour(0, 25, 245, 255);

/// A label in the middle of its plate, lowered by `drop`; nothing without the plate.
engine::Label* addPlateLabel(engine::Sprite* plate, const std::string& text, float size, float drop, int z)
{
    // The label is a child of the plate, so a plate without its picture takes its number with it.
    if (plate == nullptr)
        return nullptr;
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    const engine::Size box = plate->getContentSize();
    // Measured in the plate's own space from its lower left corner: on a plate of 100 × 60 with a
    // drop of 5 the label sits at (50, 25).
    label->setPosition(box.width / 2.0f, box.height / 2.0f - drop);
    plate->addChild(label, z);
    return label;
}

void addCaption(engine::Node* parent, const char* key, const Vec2& position)
{
    engine::Label* label = engine::Label::createWithTTF(QevMultiLanguageString(key), kFont, 40.0f);
    label->setScale(ScreenScaleFactor);
    label->setTextColor(kCaptionColour);
    label->enableOutline(engine::Color4B::WHITE, 5);
    label->setPosition(position);
    parent->addChild(label, 1);
}

} // namespace

bool Mini_game_complated_screen::init()
{
    if (!beginEntry())
        return false;
    addPanel();
    addPlates();
    addStars();
    addCaptions();
    showStars();
    scheduleOnce(schedule_selector(Mini_game_complated_screen::Start_Vocal), 1.0f);
    scheduleOnce(schedule_selector(Mini_game_complated_screen::EnabledKeyBack), 1.0f);
    addTouchListener();
    popIn();
    return true;
}

void Mini_game_complated_screen::addPanel()
{
    createSprite(this, "Complete_PopupBg.png", 384.0f, 512.0f, 0);
    createSprite(this, "Mini_game_complated_panel.png", 384.0f, 560.0f, 0);
    m_restartButton = createSprite(this, "Mini_game_complated_Btn_restart.png", 520.0f, 275.0f, 0);
    m_menuButton = createSprite(this, "SettingMenu.png", 250.0f, 275.0f, 0);
}

void Mini_game_complated_screen::addPlates()
{
    engine::Sprite* scorePlate = createSprite(this, "Mini_game_complated_Big.png", 250.0f, 510.0f, 0);
    engine::Sprite* bestPlate = createSprite(this, "Mini_game_complated_Big.png", 520.0f, 510.0f, 0);
    addPlateLabel(scorePlate, std::to_string(Current_Level_Score), 50.0f, 5.0f, 1);
    addPlateLabel(bestPlate, std::to_string(Current_Level_BestScore), 50.0f, 5.0f, 1);
}

void Mini_game_complated_screen::addStars()
{
    for (std::size_t k = 1; k < kStarThresholds.size(); ++k)
    {
        // The centres run 284, 334, 384, 434, 484, which puts the third plate right below the
        // middle of the star bar at x 384.
        const float x = 284.0f + 50.0f * static_cast<float>(k - 1);
        engine::Sprite* plate = createSprite(this, "Mini_game_complated_Small.png", x, 370.0f, 0);
        addPlateLabel(plate, std::to_string(kStarThresholds[k]), 20.0f, 2.0f, 0);
    }
    createSprite(this, "Scoreboard_Star-Back_main.png", 384.0f, 415.0f, 1);
    engine::Sprite* fill = engine::Sprite::create("Scoreboard_Star_main.png");
    // An empty sprite stands in for a missing picture, so showStars can use the bar without a null
    // check.
    m_starBar = engine::ProgressTimer::create(fill != nullptr ? fill : engine::Sprite::create());
    m_starBar->setType(engine::ProgressTimer::Type::BAR);
    m_starBar->setMidpoint({0.0f, 0.0f});
    // With the midpoint at the left edge and change along x alone, the bar grows from left to
    // right at full height.
    m_starBar->setBarChangeRate({1.0f, 0.0f});
    m_starBar->setPercentage(0.0f);
    m_starBar->setPosition(384.0f, 415.0f);
    addChild(m_starBar, 1, TAG_STAR_BAR);
}

void Mini_game_complated_screen::addCaptions()
{
    addCaption(this, "Level completed", {384.0f, 720.0f});
    addCaption(this, "Score", {250.0f, 585.0f});
    addCaption(this, "Best Score", {520.0f, 580.0f});
}

int Mini_game_complated_screen::starsForScore(int score)
{
    int stars = 0;
    // There is no early exit: the thresholds rise, so the last one passed is the highest. A score
    // of 69 stops at 2 stars, 70 gives 3, anything below 10 gives 0 and anything from 150 up gives
    // 5.
    for (std::size_t k = 1; k < kStarThresholds.size(); ++k)
        if (score >= kStarThresholds[k])
            stars = static_cast<int>(k);
    return stars;
}

void Mini_game_complated_screen::showStars()
{
    const int kind = check_which_minigame;
    // Without a valid kind the bar keeps the 0 % from addStars and no count is stored.
    if (!MiniGameScenes::isKind(kind))
        return;
    const int stars = starsForScore(Current_Level_Score);
    m_starBar->setPercentage(kPercentPerStar * static_cast<float>(stars));
    // Written on every completion, a weaker play's count too.
    storeInt("L" + std::to_string(kind) + "_Earn_Cheeze", stars);
}

void Mini_game_complated_screen::popIn()
{
    stopAllActions();
    setScale(0.0f);
    runAction(engine::Sequence::create(engine::EaseBackInOut::create(engine::ScaleTo::create(0.5f, 1.0f))));
}

void Mini_game_complated_screen::restart_game()
{
    // The kind is read at the press, not kept from init, so the global must still name this play's
    // game while the popup is open.
    MiniGameScenes::getInstance().restart(check_which_minigame);
}

bool Mini_game_complated_screen::onTouchesBegan(engine::Touch*, engine::Event*)
{
    const Vec2 point = getTouchPoint();
    if (m_menuButton != nullptr && m_menuButton->getBoundingBox().containsPoint(point))
    {
        // Effects are stopped before the tap sound starts; the other way round the tap could be
        // cut off with them.
        engine::AudioEngine::getInstance().stopAllEffects();
        TapSound();
        engine::Director::getInstance().popScene();
    }
    else if (m_restartButton != nullptr && m_restartButton->getBoundingBox().containsPoint(point))
    {
        engine::AudioEngine::getInstance().stopAllEffects();
        TapSound();
        restart_game();
    }
    return true;
}

} // namespace game
