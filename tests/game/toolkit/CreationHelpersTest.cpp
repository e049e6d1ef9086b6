/*
 * Builds sprites, backgrounds, buttons, labels, skeletons and particle systems through the game's
 * creation helpers, then reads parent, position, z-order, scale and tag back from the nodes. Each
 * test that needs a scene makes its own Stage, whose layer is the usual parent and whose harness
 * steps frames and sends taps. Most helpers return the node already attached to the parent, so the
 * checks work on borrowed pointers that live as long as the stage holds them. Textures are
 * compared by pointer, which works because the texture cache hands back one object per file name.
 */
#include "toolkit/CreationHelpers.h"
#include "ToolkitFixtures.h"
#include "core/GameGlobals.h"
#include "render/Label.h"
#include "render/Menu.h"
#include "render/MenuItemImage.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "skeleton/Animation.h"
#include "skeleton/TrackEntry.h"

#include <gtest/gtest.h>

using toolkittest::Stage;

namespace {

// A layer that is a layer by class, not by name.
class RoomLayer : public engine::Layer
{
public:
    // The new layer is autoreleased, so the caller owns nothing and must add it to a parent to
    // keep it.
    static RoomLayer* create()
    {
        auto* layer = new RoomLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

} // namespace

TEST(CreationHelpers, ASpriteTakesTheScreenRatiosOnlyOnALayer)
{
    struct Case
    {
        const char* what;
        engine::Node* parent;
        bool scaled;
    };
    Stage stage;
    engine::Node* plain = engine::Node::create();
    RoomLayer* room = RoomLayer::create();
    stage.layer->addChild(plain);
    stage.layer->addChild(room);
    // The third case is a subclass of Layer: a check on the exact class or on a type name would
    // leave it at scale 1 and fail here.
    for (const Case& c :
         {Case{"plain node", plain, false}, Case{"layer", stage.layer, true}, Case{"derived layer", room, true}})
    {
        SCOPED_TRACE(c.what);
        engine::Sprite* sprite = game::createSprite(c.parent, "SettingHome.png", 40.0f, 50.0f, 7);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), c.parent);
        EXPECT_EQ(sprite->getLocalZOrder(), 7);
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(40.0f, 50.0f));
        EXPECT_EQ(sprite->getScaleX(), c.scaled ? ScreenRatioX : 1.0f);
        EXPECT_EQ(sprite->getScaleY(), c.scaled ? ScreenRatioY : 1.0f);
    }
}

TEST(CreationHelpers, TheOtherSpriteFormsPlaceAndOrderAlike)
{
    Stage stage;
    engine::Sprite* atPoint = game::createSprite(stage.layer, "SettingHome.png", engine::Vec2(1.0f, 2.0f), 3);
    EXPECT_EQ(atPoint->getPosition(), engine::Vec2(1.0f, 2.0f));
    EXPECT_EQ(atPoint->getLocalZOrder(), 3);
    // With the last argument left out the z-order is 0.
    EXPECT_EQ(game::createSprite(stage.layer, "SettingHome.png", 5.0f, 6.0f)->getLocalZOrder(), 0);
    EXPECT_EQ(game::createSprite(stage.layer, "SettingHome.png", engine::Vec2(7.0f, 8.0f))->getPosition(),
              engine::Vec2(7.0f, 8.0f));
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("SettingHome.png");
    engine::Sprite* fromTexture = game::createSprite(stage.layer, texture, 9.0f, 10.0f, 4);
    EXPECT_EQ(fromTexture->getTexture(), texture);
    EXPECT_EQ(fromTexture->getLocalZOrder(), 4);

    // The count is taken just before the failing call, so the check below shows that a missing
    // picture gives null and leaves no empty child behind.
    const std::size_t children = stage.layer->getChildrenCount();
    EXPECT_EQ(game::createSprite(stage.layer, "No_Such_Picture.png", 0.0f, 0.0f, 0), nullptr);
    EXPECT_EQ(stage.layer->getChildrenCount(), children);
}

TEST(CreationHelpers, BackgroundsSitAtTheWindowsCentre)
{
    Stage stage;
    // The compact picture is picked only while this flag is set, so the test stops here if the
    // launch state differs.
    ASSERT_TRUE(isIphone5);
    engine::Sprite* compact = game::createBackground(stage.layer, "CareView_bg.png", "SettingHome.png");
    ASSERT_NE(compact, nullptr);
    // Half of the 768 × 1024 window in each direction.
    EXPECT_EQ(compact->getPosition(), engine::Vec2(384.0f, 512.0f));
    EXPECT_EQ(compact->getTexture(), engine::TextureCache::getInstance().addImage("SettingHome.png"));
    // With a single picture named there is no compact choice, so that picture is used although
    // isIphone5 is set.
    engine::Sprite* full = game::createBackground(stage.layer, "CareView_bg.png");
    EXPECT_EQ(full->getTexture(), engine::TextureCache::getInstance().addImage("CareView_bg.png"));
    EXPECT_EQ(full->getScaleX(), ScreenRatioX);
}

TEST(CreationHelpers, AButtonIsAnItemInAMenuOfItsOwn)
{
    Stage stage;
    int pressed = 0;
    engine::MenuItemImage* item = game::createButton(
        stage.layer, "SettingHome.png", "SettingHome.png", [&](engine::Ref*) { ++pressed; }, 300.0f, 400.0f);
    ASSERT_NE(item, nullptr);
    // The helper returns the item, not the menu; code that wants to move or remove the whole
    // button has to go through getParent().
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), stage.layer);
    // The position goes on the menu. The tap below lands on the same point, so it also shows that
    // the item sits at the menu's origin.
    EXPECT_EQ(menu->getPosition(), engine::Vec2(300.0f, 400.0f));
    stage.harness.tap(300.0f, 400.0f);
    stage.harness.frames(1);
    EXPECT_EQ(pressed, 1);
}

TEST(CreationHelpers, LabelsAreAnchoredTaggedAndOnlyTheSystemOneColoured)
{
    Stage stage;
    const engine::Color3B red(255, 0, 0);
    engine::Label* ttf = game::createLabel(stage.layer, "Score", "LUCKIESTGUY.ttf", 100.0f, 200.0f, 30.0f, red, 44);
    ASSERT_NE(ttf, nullptr);
    // Centred across, but held at 70% of the height: a label 30 high has 21 points below the given
    // position and 9 above it.
    EXPECT_EQ(ttf->getAnchorPoint(), engine::Vec2(0.5f, 0.7f));
    EXPECT_EQ(ttf->getTag(), 44);
    EXPECT_EQ(ttf->getLocalZOrder(), 1);
    // Red has blue 0 and white has blue 255, so this one channel tells whether the colour was
    // applied. The TTF label ignores the colour it is given; the system label below takes it.
    EXPECT_EQ(ttf->getColor().b, 255);
    engine::Label* system =
        game::createLabelSystem(stage.layer, "Best", "Arial Rounded MT Bold", 100.0f, 100.0f, 30.0f, red, 45);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTag(), 45);
    EXPECT_EQ(system->getColor().b, 0);
    EXPECT_EQ(system->getString(), "Best");
}

TEST(CreationHelpers, SkeletonsComeThroughTheCacheAtLoadScaleOne)
{
    Stage stage;
    game::SkeletonAnimation* rig =
        game::createSkeletonAnimation(stage.layer, "Rig.json", "Rig.atlas", 0.5f, {300.0f, 100.0f}, 6);
    EXPECT_EQ(rig->getParent(), stage.layer);
    // The 0.5 is put on the node. The arm bone still reads 100 below, where loading the data at
    // that scale would have made it 50.
    EXPECT_EQ(rig->getScaleX(), 0.5f);
    EXPECT_EQ(rig->getLocalZOrder(), 6);
    EXPECT_FLOAT_EQ(rig->findBone("arm")->getWorldX(), 100.0f);
    // Loading through the cache leaves a stored flag whose key is the prefix plus the atlas name.
    EXPECT_TRUE(stage.harness.getBool("SpineDataFlag_Rig.atlas"));

    // The second skeleton is built on the first one's data, not on a copy, and already has Idle
    // looping on track 0 though the test never starts it.
    game::SkeletonAnimation* shared =
        game::createSkeletonAnimationWithData(stage.layer, rig->getSkeletonData(), 2.0f, {1.0f, 2.0f}, 3);
    EXPECT_EQ(shared->getSkeletonData(), rig->getSkeletonData());
    ASSERT_NE(shared->getCurrent(0), nullptr);
    EXPECT_EQ(shared->getCurrent(0)->getAnimation().getName(), "Idle");
    EXPECT_TRUE(shared->getCurrent(0)->getLoop());
}

TEST(CreationHelpers, ParticleFlagsStopAtOnceAndRemoveWhenDone)
{
    struct Case
    {
        const char* what;
        bool stopAtOnce;
        bool autoRemove;
    };
    for (const Case& c :
         {Case{"stopped and removed", true, true}, Case{"stopped, kept", true, false}, Case{"running", false, false}})
    {
        SCOPED_TRACE(c.what);
        Stage stage;
        engine::ParticleSystemQuad* particles = game::AddParticle(stage.layer, "ToolCompleteParticle.plist",
                                                                  {200.0f, 300.0f}, c.stopAtOnce, c.autoRemove, 9);
        ASSERT_NE(particles, nullptr);
        // Auto-removal drops the layer's reference, so without this one getParent() below would
        // read a freed object. The release at the end of the loop balances it.
        particles->retain();
        EXPECT_EQ(particles->getLocalZOrder(), 9);
        EXPECT_EQ(particles->getPosition(), engine::Vec2(200.0f, 300.0f));
        // Ten frames give a running system time to emit, so a count of 0 means it was stopped, not
        // that it had no time to start.
        stage.harness.frames(10);
        EXPECT_EQ(particles->isActive(), !c.stopAtOnce);
        if (c.stopAtOnce)
        {
            EXPECT_EQ(particles->getParticleCount(), 0);
        }
        else
        {
            EXPECT_GT(particles->getParticleCount(), 0);
        }
        stage.harness.frames(1);
        // Comparing the two booleans checks both directions: the node is detached with autoRemove
        // and still attached without it.
        EXPECT_EQ(particles->getParent() == nullptr, c.autoRemove);
        particles->release();
    }
}

TEST(CreationHelpers, IntersectionInTheParentsSpaceOrAnother)
{
    Stage stage;
    engine::Node* holder = engine::Node::create();
    holder->setPosition(100.0f, 100.0f);
    stage.layer->addChild(holder);
    engine::Sprite* sprite = game::createSprite(holder, "SettingHome.png", 50.0f, 50.0f, 0);
    // The scale makes the two spaces give different boxes; at scale 1 the test could not tell them
    // apart.
    sprite->setScale(2.0f);
    // In the holder's space the box is scaled: 96 × 96 about (50, 50).
    EXPECT_TRUE(game::isObjectIntersect({95.0f, 50.0f}, sprite, holder));
    // The box spans 50 ± 48, from 2 to 98, so 95 is inside and 99 is outside.
    EXPECT_FALSE(game::isObjectIntersect({99.0f, 50.0f}, sprite, holder));
    // In the layer's space the unscaled 48 × 48 box sits about (150, 150).
    EXPECT_TRUE(game::isObjectIntersect({170.0f, 150.0f}, sprite, stage.layer));
    // The box spans 150 ± 24, from 126 to 174. With the sprite's scale it would reach 198 and this
    // point would count as a hit.
    EXPECT_FALSE(game::isObjectIntersect({180.0f, 150.0f}, sprite, stage.layer));
}

TEST(CreationHelpers, AFormattedNumber)
{
    EXPECT_EQ(game::getFormatedString("Food_%d", 7), "Food_7");
    EXPECT_EQ(game::getFormatedString("%03d points", 42), "042 points");
}
