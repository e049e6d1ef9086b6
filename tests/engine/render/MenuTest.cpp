/*
 * Sends touches through the event dispatcher to menus in a scene and checks which callbacks run,
 * which touches pass on to nodes behind, and which image an item shows. The fixture writes a red,
 * a green and a blue picture for the normal, selected and disabled states, so one pixel tells the
 * state of an item. Tests place menus in GL coordinates, with y upwards, and the touch helper
 * turns them into view coordinates, with y downwards. Callbacks only count calls or note the
 * sender, and the tests compare those after the touch has ended.
 */
#include "render/Menu.h"
#include "RenderTestSupport.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "render/MenuItemImage.h"
#include "render/MenuItemSprite.h"
#include "render/Sprite.h"

using namespace engine;

namespace {

class MenuTest : public rendertest::RenderTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the images are written with its helper.
        RenderTest::SetUp();
        normal = writeSolidPng("normal.png", 100, 50, Color4B::RED);
        selected = writeSolidPng("selected.png", 100, 50, Color4B::GREEN);
        disabled = writeSolidPng("disabled.png", 100, 50, Color4B::BLUE);
    }

    /// A touch at GL point `at`, moved through `moves` and ended at the last point.
    void tap(Vec2 at, const std::vector<Vec2>& moves = {})
    {
        EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
        // The window is 1024 high, so GL y 612 becomes view y 412.
        auto toView = [](Vec2 gl) { return Vec2(gl.x, 1024 - gl.y); };
        // One Touch object serves the whole gesture, so began, moved and ended belong to the same
        // finger. With no moves it ends where it began.
        Touch* touch = Touch::create(1, toView(at));
        dispatcher.dispatchTouchEvent(EventTouch::EventCode::Began, {touch});
        for (const Vec2& move : moves)
        {
            touch->setTouchInfo(toView(move));
            dispatcher.dispatchTouchEvent(EventTouch::EventCode::Moved, {touch});
        }
        dispatcher.dispatchTouchEvent(EventTouch::EventCode::Ended, {touch});
    }

    std::string normal;
    std::string selected;
    std::string disabled;
};

} // namespace

TEST_F(MenuTest, ItemCallbackFiresOnATapThatEndsInside)
{
    Ref* sender = nullptr;
    int calls = 0;
    MenuItemImage* item = MenuItemImage::create(normal, selected, [&](Ref* s) {
        sender = s;
        ++calls;
    });
    item->setPosition(0, 100); // the menu sits at the window centre: the item covers 334..434 × 587..637
    Menu* menu = Menu::create(item, nullptr);
    scene->addChild(menu);
    frame();

    struct Case
    {
        const char* what;
        Vec2 begin;
        std::vector<Vec2> moves;
        int expectedCalls;
    };
    // The edge case touches the item's lower left corner, 384 - 50 = 334 and 612 - 25 = 587, so
    // the border counts as inside. (384, 700) lies above the item's top at 637. The item is chosen
    // when the touch begins: coming back to it still fires, but sliding onto it from outside does
    // not.
    const Case cases[] = {
        {"tap inside", Vec2(384, 612), {}, 1},
        {"tap on the edge", Vec2(334, 587), {}, 1},
        {"tap outside", Vec2(300, 612), {}, 0},
        {"ends outside", Vec2(384, 612), {Vec2(384, 700)}, 0},
        {"leaves and comes back", Vec2(384, 612), {Vec2(384, 700), Vec2(400, 620)}, 1},
        {"begins outside, ends inside", Vec2(300, 612), {Vec2(384, 612)}, 0},
    };
    for (const Case& c : cases)
    {
        // The item is shared by all cases, so the count starts again for each.
        calls = 0;
        tap(c.begin, c.moves);
        EXPECT_EQ(calls, c.expectedCalls) << c.what;
        // However the touch ends, the item must not stay highlighted.
        EXPECT_FALSE(item->isSelected()) << c.what;
    }
    EXPECT_EQ(sender, item);
}

TEST_F(MenuTest, MenuSwallowsTouchesOnItsItemsOnly)
{
    int calls = 0;
    MenuItemImage* item = MenuItemImage::create(normal, selected, [&](Ref*) { ++calls; });
    Menu* menu = Menu::create(item, nullptr);
    // With the menu at the origin, the item's position is also its window position.
    menu->setPosition(Vec2::ZERO);
    item->setPosition(100, 100);
    Layer* below = Layer::create();
    // Added before the menu, so the menu lies in front and is offered the touch first.
    scene->addChild(below);
    scene->addChild(menu);
    int belowTouches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++belowTouches;
        return true;
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, below);
    frame();

    tap(Vec2(100, 100));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(belowTouches, 0) << "swallowed";
    // The item covers x 50 to 150 and y 75 to 125. This touch misses it, so the menu must let the
    // layer behind have it.
    tap(Vec2(300, 300));
    EXPECT_EQ(belowTouches, 1) << "a touch beside the items passes through";
}

TEST_F(MenuTest, DisabledOrHiddenItemsAndMenusClaimNothing)
{
    int calls = 0;
    MenuItemImage* item = MenuItemImage::create(normal, selected, disabled, [&](Ref*) { ++calls; });
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(Vec2(100, 100));
    // The extra parent makes it possible to hide the menu through an ancestor while the menu's own
    // flags stay on.
    Node* holder = Node::create();
    holder->addChild(menu);
    scene->addChild(holder);
    frame();

    struct Case
    {
        const char* what;
        bool itemEnabled, itemVisible, menuEnabled, holderVisible;
        int expectedCalls;
    };
    // After the first case, each row turns off a single flag, so a failure points at one
    // condition.
    const Case cases[] = {
        {"all on", true, true, true, true, 1},
        {"item disabled", false, true, true, true, 0},
        {"item hidden", true, false, true, true, 0},
        {"menu switched off", true, true, false, true, 0},
        {"an ancestor hidden", true, true, true, false, 0},
    };
    for (const Case& c : cases)
    {
        calls = 0;
        // All four flags are set in every round, so no case depends on what the one before it left
        // behind.
        item->setEnabled(c.itemEnabled);
        item->setVisible(c.itemVisible);
        menu->setEnabled(c.menuEnabled);
        holder->setVisible(c.holderVisible);
        // The item has no offset of its own, so it is centred on the menu's position.
        tap(Vec2(100, 100));
        EXPECT_EQ(calls, c.expectedCalls) << c.what;
    }
}

TEST_F(MenuTest, ItemShowsItsSelectedAndDisabledImages)
{
    MenuItemImage* item = MenuItemImage::create(normal, selected, disabled);
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(Vec2(200, 200));
    scene->addChild(menu);
    frame();
    auto drawnAt = [&]() {
        // The draw has to come before the read; otherwise the pixel would show the state before
        // the last touch.
        drawFrame();
        return pixel(200, 200);
    };
    EXPECT_TRUE(rendertest::sameColor(drawnAt(), Color4B::RED));
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    // Built by hand instead of with tap(), because the item is inspected between the phases of the
    // touch.
    Touch* touch = Touch::create(1, Vec2(200, 1024 - 200));
    dispatcher.dispatchTouchEvent(EventTouch::EventCode::Began, {touch});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(rendertest::sameColor(drawnAt(), Color4B::GREEN)) << "pressed";
    // (500, 500) is far outside the item, which covers x 150 to 250 and y 175 to 225.
    touch->setTouchInfo(Vec2(500, 1024 - 500));
    dispatcher.dispatchTouchEvent(EventTouch::EventCode::Moved, {touch});
    EXPECT_TRUE(rendertest::sameColor(drawnAt(), Color4B::RED)) << "moved off";
    // The touch is finished before the item is disabled, so the blue check does not depend on a
    // press still in progress.
    dispatcher.dispatchTouchEvent(EventTouch::EventCode::Ended, {touch});
    item->setEnabled(false);
    EXPECT_TRUE(rendertest::sameColor(drawnAt(), Color4B::BLUE)) << "disabled";
}

TEST_F(MenuTest, MenuCascadesOpacityToItsImages)
{
    MenuItemSprite* item = MenuItemSprite::create(Sprite::create(normal), Sprite::create(selected));
    Menu* menu = Menu::createWithArray({item});
    menu->setPosition(Vec2(200, 200));
    // Set on the menu alone. If it reaches the sprite, red over black becomes 255 × 128 / 255 =
    // 128; if not, the pixel stays at 255.
    menu->setOpacity(128);
    scene->addChild(menu);
    drawFrame();
    EXPECT_TRUE(rendertest::sameColor(pixel(200, 200), Color4B(128, 0, 0, 255), 2))
        << rendertest::describe(pixel(200, 200));
    // The item takes its size from the sprite it was given, without a call to set it.
    EXPECT_EQ(item->getContentSize(), Size(100, 50));
}

TEST_F(MenuTest, MissingImagesLeaveAnEmptyItem)
{
    rendertest::LogLines log;
    MenuItemImage* item = MenuItemImage::create(folder + "missing.png", folder + "missing-too.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(0, 0));
    // One line for each of the two missing files, while the item still exists with size zero.
    EXPECT_EQ(log.count("Invalid filename for sprite"), 2);
}
