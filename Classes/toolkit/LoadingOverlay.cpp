/*
 * Puts tagged children on a parent and takes them off again by the same tags, so no pointers are
 * kept between the two calls. A picture that cannot be created is skipped without stopping the
 * others, and the background is ordered below the spinner and the title.
 */
#include "toolkit/LoadingOverlay.h"

#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "core/GameGlobals.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/ToolkitTags.h"

#include <map>
#include <string>

namespace game {

namespace {

// Smaller than kForegroundZ, so the background is drawn behind the spinner and the title.
constexpr int kBackgroundZ = 455564566;
constexpr int kForegroundZ = 564646566;
constexpr float kSpinnerY = 200.0f;
constexpr float kTitleY = 550.0f;
constexpr float kSpinnerStepSeconds = 0.1f;
constexpr float kSpinnerStepDegrees = 20.0f;

// The title picture of each language that has one, by LanguageID.
std::string titleFor(int languageId)
{
    static const std::map<int, std::string> kTitles = {
        {54, "Title_Chinese(Simplified).png"},
        {13, "Title_Engilsi.png"},
        {19, "Title_French.png"},
        {10, "Title_German.png"},
        {15, "Title_Spanish.png"},
        {34, "Title_Dutch.png"},
        {41, "Title_Russian.png"},
        {29, "Title_Korean.png"},
        {26, "Title_Japanese.png"},
        {2, "Title_Arabic.png"},
        {21, "Title_Hindi.png"},
    };
    // An unlisted language gives an empty name, which AddLoadingScreen takes as no title.
    const auto found = kTitles.find(languageId);
    return found != kTitles.end() ? found->second : std::string();
}

void addForeground(engine::Node* parent, engine::Node* child, float y, int tag)
{
    const float centreX = engine::Director::getInstance().getWinSize().width / 2.0f;
    child->setPosition(centreX, y);
    parent->addChild(child, kForegroundZ, tag);
}

} // namespace

void AddLoadingScreen(engine::Node* parent)
{
    if (parent == nullptr)
        return;
    if (engine::Sprite* background = createBackground(parent, "Loading_Bgipad.png"))
    {
        background->setLocalZOrder(kBackgroundZ);
        background->setTag(kLoadingBackgroundTag);
        // isIphone wins when both flags are set. With ScreenRatioX at 2.0 the horizontal scale
        // becomes 2.3 for it and 2.6 for isIphone5; otherwise the scale from createBackground
        // stays.
        if (isIphone)
            background->setScaleX(ScreenRatioX * 1.15f);
        else if (isIphone5)
            background->setScaleX(ScreenRatioX * 1.3f);
    }
    if (engine::Sprite* spinner = engine::Sprite::create("Loading_Loading.png"))
    {
        // 20° every 0.1 s is 200° a second, a full turn in 1.8 s.
        spinner->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kSpinnerStepSeconds, kSpinnerStepDegrees)));
        addForeground(parent, spinner, kSpinnerY, kLoadingSpinnerTag);
    }
    const std::string title = titleFor(LanguageID);
    if (title.empty())
        return;
    if (engine::Sprite* picture = engine::Sprite::create(title))
        addForeground(parent, picture, kTitleY, kLoadingTitleTag);
}

void RemoveLoadingScreen(engine::Node* parent)
{
    if (parent == nullptr)
        return;
    for (int tag : {kLoadingBackgroundTag, kLoadingSpinnerTag, kLoadingTitleTag})
    {
        // The title may be absent, as may a picture that failed to load.
        if (parent->getChildByTag(tag) != nullptr)
            parent->removeChildByTag(tag, true);
    }
}

} // namespace game
