/*
 * Shows the mini-game chooser: game buttons on a sliding layer, with page dots, arrows and a close
 * button fixed above it. A touch goes through onTouchesBegan(), which tries the arrows, then the
 * close button, then the games and dots. Page turns keep check_which_page, the layer's position,
 * the highlights and the arrows' opacity in step. A game press stores the button in
 * check_which_minigame and, after a short input lock, Naviagte() pushes the scene.
 */
#include "minigames/Mini_game_Level_Screen.h"

#include "actions/EasingAction.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "core/GameGlobals.h"
#include "core/demoClass.h"
#include "minigames/MiniGameScenes.h"
#include "platform/AudioEngine.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/EffectHelpers.h"
#include "toolkit/SoundHelpers.h"

using engine::Vec2;

namespace game {

namespace {

// Both the places of the second page's buttons and the slide distance depend on this width, so the
// two stay matched.
constexpr float kPageWidth = 768.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kPressSeconds = 0.5f;
// Opacity is also the arrow's state: tryArrows() accepts an arrow only at exactly kArrowOn, so any
// other value disables it.
constexpr std::uint8_t kArrowOn = 255;
constexpr std::uint8_t kArrowOff = 150;

/// Game buttons by number, [0] unused: page 1 a two-by-two grid, page 2 one page-width to the right.
constexpr std::array<Vec2, Mini_game_Level_Screen::kButtonCount + 1> kButtonPlaces = {{
    {0.0f, 0.0f},
    {215.0f, 750.0f},
    {215.0f, 390.0f},
    {555.0f, 750.0f},
    {555.0f, 390.0f},
    {kPageWidth + 215.0f, 750.0f},
    {kPageWidth + 215.0f, 390.0f},
    {kPageWidth + 555.0f, 750.0f},
}};
// The two dots lie 25 to either side of x 384, the middle of the 768 wide page.
constexpr std::array<Vec2, Mini_game_Level_Screen::kPageCount + 1> kDotPlaces = {{
    {0.0f, 0.0f},
    {359.0f, 160.0f},
    {409.0f, 160.0f},
}};

void setArrowOpacity(engine::Node* node, std::uint8_t opacity)
{
    if (node != nullptr)
        node->setOpacity(opacity);
}

void scaleTo(engine::Node* node, float scale, bool eased)
{
    if (node == nullptr)
        return;
    // An earlier scaling still running would compete with the new one for the same node. The
    // duration equals the page slide, so highlight and page arrive together.
    node->stopAllActions();
    engine::ActionInterval* action = engine::ScaleTo::create(kSlideSeconds, scale);
    node->runAction(eased ? engine::EaseBackInOut::create(action) : action);
}

} // namespace

bool Mini_game_Level_Screen::init()
{
    if (!beginEntry())
        return false;
    check_which_page = 1;
    createSprite(this, "Mini_game_BG.png", 384.0f, 512.0f, 0);
    addPages();
    addPageDots();
    addArrows();
    // The button moves up with I5_Width: 0 leaves it at y 980, 10 would put it at 1009.
    m_closeButton = createSprite(this, "ViewClose.png", 727.0f, 980.0f + 2.9f * static_cast<float>(I5_Width), 2);
    // The screen opens on page 1, which has no page before it.
    setArrowOpacity(m_previousArrow, kArrowOff);
    // This adds the touch listener, so it comes after the content: isSliding() and
    // onTouchesBegan() use m_pages without a null check.
    finishEntry();
    if (music == 1)
        engine::AudioEngine::getInstance().playBackgroundMusic("main screen.mp3", true);
    return true;
}

void Mini_game_Level_Screen::update(float) {}

void Mini_game_Level_Screen::addPages()
{
    // All game buttons are children of this one layer, so moving it slides both pages at once.
    // Button 5 stands at x 983 and comes into view at 215 when the layer is at -768.
    m_pages = engine::Layer::create();
    m_pages->setPosition(0.0f, 0.0f);
    addChild(m_pages, 0);
    for (int i = 1; i <= kButtonCount; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        m_gameButtons[index] = createSprite(m_pages, getFormatedString("Mini_Game_Level_Screen_objects_%d.png", i),
                                            kButtonPlaces[index], 0);
    }
}

void Mini_game_Level_Screen::addPageDots()
{
    for (std::size_t j = 1; j <= kPageCount; ++j)
    {
        m_dots[j] = createSprite(this, "Mini_Game_Level_Screen_mini_dot.png", kDotPlaces[j], 2);
        m_highlights[j] = createSprite(this, "Mini_Game_Level_Screen_Main_buttons.png", kDotPlaces[j], 2);
        // Unselected highlights are hidden by scale 0 instead of visibility, so that a page change
        // can grow and shrink them.
        if (m_highlights[j] != nullptr)
            m_highlights[j]->setScale(0.0f);
    }
    if (m_highlights[1] != nullptr)
        m_highlights[1]->setScale(1.0f);
}

void Mini_game_Level_Screen::addArrows()
{
    m_nextArrow = createSprite(this, "SettingSubNext.png", 718.0f, 200.0f, 2);
    m_previousArrow = createSprite(this, "SettingSubNext.png", 50.0f, 200.0f, 2);
    for (engine::Sprite* arrow : {m_nextArrow, m_previousArrow})
        if (arrow != nullptr)
            arrow->setScale(0.8f);
    if (m_previousArrow != nullptr)
        m_previousArrow->setFlippedX(true);
}

// The bounding box is in the parent's space, so the point must be too: layer space for arrows,
// dots and the close button, m_pages space for the game buttons. A missing sprite is never hit.
bool Mini_game_Level_Screen::isHit(const engine::Node* node, const Vec2& point) const
{
    return node != nullptr && node->getBoundingBox().containsPoint(point);
}

// The slide is the only action this code runs on m_pages, so any running action there means a page
// is moving.
bool Mini_game_Level_Screen::isSliding() const
{
    return m_pages->getNumberOfRunningActions() > 0;
}

bool Mini_game_Level_Screen::onTouchesBegan(engine::Touch*, engine::Event*)
{
    const Vec2 point = getTouchPoint();
    if (tryArrows())
        return true;
    if (isHit(m_closeButton, point))
    {
        close();
        // The scene has been popped by now, so the touch must not go on to a game button or dot.
        return true;
    }
    // Buttons react while the pages slide; only the arrows and dots wait.
    const Vec2 onPages = m_pages->convertToNodeSpace(convertToWorldSpace(point));
    for (int i = 1; i <= kButtonCount; ++i)
        if (isHit(m_gameButtons[static_cast<std::size_t>(i)], onPages))
            pressGame(i);
    for (int j = 1; j <= kPageCount; ++j)
        if (isHit(m_dots[static_cast<std::size_t>(j)], point) && !isSliding() && check_which_page != j)
            pressDot(j);
    return true;
}

bool Mini_game_Level_Screen::tryArrows()
{
    const Vec2 point = getTouchPoint();
    // Waiting for the slide to end matters for turnPage(), which computes its target from the
    // layer's current position.
    const auto pressable = [this, &point](const engine::Sprite* arrow) {
        return isHit(arrow, point) && arrow->getOpacity() == kArrowOn && !isSliding();
    };
    if (pressable(m_nextArrow))
    {
        turnPage(+1);
        return true;
    }
    if (pressable(m_previousArrow))
    {
        turnPage(-1);
        return true;
    }
    return false;
}

void Mini_game_Level_Screen::pressGame(int button)
{
    TapSound();
    // Sound and effect come before the availability check, so a refused game still answers the
    // press, but without input lock or scene change.
    ScaleInOutEffectOnce(m_gameButtons[static_cast<std::size_t>(button)]);
    if (!MiniGameScenes::getInstance().available(MiniGameScenes::kindOfChooserValue(button)))
        return;
    // This stores the button number, not the kind; Naviagte() converts it. Button 6, for example,
    // opens kind 8.
    check_which_minigame = button;
    // Input stays locked for the same time as the delay, so another press cannot change
    // check_which_minigame before Naviagte() reads it.
    lockInput(kPressSeconds);
    scheduleOnce(schedule_selector(Mini_game_Level_Screen::Naviagte), kPressSeconds);
}

void Mini_game_Level_Screen::Naviagte(float)
{
    // The game goes on top of the chooser, which stays on the stack below it.
    MiniGameScenes::getInstance().push(MiniGameScenes::kindOfChooserValue(check_which_minigame));
}

void Mini_game_Level_Screen::pressDot(int page)
{
    TapSound();
    lockInput(kPressSeconds);
    check_which_page = page;
    // This rule fits two pages: the first has only a next page, the second only a previous one. A
    // page in between would need both arrows on.
    setArrowOpacity(m_previousArrow, page == 1 ? kArrowOff : kArrowOn);
    setArrowOpacity(m_nextArrow, page == 1 ? kArrowOn : kArrowOff);
    m_pages->stopAllActions();
    // The target is absolute, unlike in turnPage(): page 1 gives x 0 and page 2 gives -768,
    // wherever the layer was.
    m_pages->runAction(engine::MoveTo::create(kSlideSeconds, Vec2(-kPageWidth * static_cast<float>(page - 1), 0.0f)));
    for (engine::Sprite* highlight : m_highlights)
        if (highlight != nullptr)
            highlight->setScale(0.0f);
    scaleTo(m_highlights[static_cast<std::size_t>(page)], 1.0f, true);
}

void Mini_game_Level_Screen::turnPage(int step)
{
    const int page = check_which_page + step;
    // A step off either end is dropped before the sound and before any state changes.
    if (page < 1 || page > kPageCount)
        return;
    TapSound();
    // The old highlight must shrink before check_which_page changes, because the page number
    // selects the sprite.
    scaleTo(m_highlights[static_cast<std::size_t>(check_which_page)], 0.0f, false);
    check_which_page = page;
    scaleTo(m_highlights[static_cast<std::size_t>(check_which_page)], 1.0f, false);
    setArrowOpacity(step > 0 ? m_nextArrow : m_previousArrow, kArrowOff);
    setArrowOpacity(step > 0 ? m_previousArrow : m_nextArrow, kArrowOn);
    m_pages->stopAllActions();
    const Vec2 at = m_pages->getPosition();
    // The target is relative: from x 0, step +1 leads to -768, and step -1 leads back to 0. It
    // lands on a page only if the layer starts at rest on one, which tryArrows() ensures.
    m_pages->runAction(engine::MoveTo::create(kSlideSeconds, Vec2(at.x - kPageWidth * static_cast<float>(step), at.y)));
}

void Mini_game_Level_Screen::close()
{
    demoClass::StartAnimation();
    TapSound();
    // The music stops whatever the music setting is, before the scene below returns.
    engine::AudioEngine::getInstance().stopBackgroundMusic();
    engine::Director::getInstance().popScene();
}

// Leaves the screen the same way as close(), but without the click sound.
void Mini_game_Level_Screen::onBackKey()
{
    demoClass::StartAnimation();
    engine::AudioEngine::getInstance().stopBackgroundMusic();
    engine::Director::getInstance().popScene();
}

} // namespace game
