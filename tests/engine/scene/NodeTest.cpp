/*
 * Checks node transforms, child order and lookup, colour cascading and node lifetime inside the
 * scene that the shared fixture supplies. The geometry tests compare conversions with points
 * worked out by hand and need no frames. The lifetime and scheduling tests advance frames, because
 * timers fire and autoreleased nodes die there. A node that has to survive a frame must therefore
 * be in the scene or be retained by the test.
 */
#include "EngineTestScene.h"
#include "actions/DelayTime.h"
#include "scene/Layer.h"

#include <gtest/gtest.h>

using namespace engine;
using NodeTest = testsupport::EngineTestScene;

namespace {
void expectNear(Vec2 a, Vec2 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3) << "x";
    EXPECT_NEAR(a.y, b.y, 1e-3) << "y";
}
} // namespace

TEST_F(NodeTest, LayerSqueezedVerticallyMapsAboutTheScreenCentre)
{
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    scene->addChild(layer);
    struct Case
    {
        Vec2 layerPoint;
        Vec2 screenPoint;
    };
    // Scaling keeps the centre height of 512 fixed and leaves x alone, so y becomes 512 + 0.8 * (y
    // - 512). For y = 150 that is 512 - 289.6 = 222.4.
    const Case cases[] = {
        {{384, 512}, {384, 512}},
        {{0, 0}, {0, 102.4f}},
        {{100, 1024}, {100, 921.6f}},
        {{230, 150}, {230, 222.4f}},
    };
    for (const Case& c : cases)
    {
        expectNear(layer->convertToWorldSpace(c.layerPoint), c.screenPoint);
        // The same pairs are run backwards, so the inverse transform has to agree with the forward
        // one.
        expectNear(layer->convertToNodeSpace(c.screenPoint), c.layerPoint);
    }
}

TEST_F(NodeTest, TransformAppliesAnchorScaleClockwiseRotationAndParents)
{
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setRotation(90.0f);
    parent->addChild(child);
    scene->addChild(parent);
    // The child's centre sits on its position; rotating 90° clockwise sends its local +y to world +x.
    expectNear(child->convertToWorldSpace(Vec2(5, 10)), Vec2(120, 70));
    // The centre lies at (10, 10) in the parent, which gives (100 + 2 * 10, 50 + 2 * 10) = (120,
    // 70). This point is 10 above the centre, so the rotation puts it 10 to the right, and the
    // parent's scale makes that 20.
    expectNear(child->convertToWorldSpace(Vec2(5, 20)), Vec2(140, 70));
    // This variant measures from the anchor, so zero stands for the same point as (5, 10) above.
    expectNear(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(120, 70));
}

TEST_F(NodeTest, BoundingBoxCoversRotatedAndScaledContent)
{
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 300);
    struct Case
    {
        float rotation;
        float scaleX;
        float scaleY;
        Rect box;
    };
    // The box stays centred on (200, 300), where the anchor sits. A quarter turn swaps 100 x 50 to
    // 50 x 100, giving the origin (175, 250). At 45 degrees each side is (100 + 50) * 0.70711 =
    // 106.066, half of which is 53.033.
    const Case cases[] = {
        {0, 1, 1, Rect(150, 275, 100, 50)},
        {90, 1, 1, Rect(175, 250, 50, 100)},
        {0, 0.5f, 2, Rect(175, 250, 50, 100)},
        {45, 1, 1, Rect(200 - 53.033f, 300 - 53.033f, 106.066f, 106.066f)},
    };
    for (const Case& c : cases)
    {
        // The node is shared by all cases, so each one sets both rotation and scale; otherwise a
        // value would leak in from the case before.
        node->setRotation(c.rotation);
        node->setScale(c.scaleX, c.scaleY);
        const Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-2) << c.rotation;
        EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-2) << c.rotation;
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-2) << c.rotation;
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-2) << c.rotation;
    }
}

TEST_F(NodeTest, ChildrenSortByZOrderThenArrival)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    scene->addChild(a, 5);
    scene->addChild(b, -1);
    scene->addChild(c, 5);
    scene->addChild(d, 0);
    // The lowest z comes first: b at -1, d at 0, then a and c, which tie at 5 and keep the order
    // in which they were added.
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, d, a, c}));
    a->setLocalZOrder(5); // reordering to the same z moves it behind its equals
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, d, c, a}));
}

TEST_F(NodeTest, TagLookupIsAmongOwnChildrenOnly)
{
    Node* child = Node::create();
    Node* grandChild = Node::create();
    // The arguments after the child are its z order and its tag. Tag 7 sits two levels below the
    // scene, where the lookup must not find it.
    child->addChild(grandChild, 0, 7);
    scene->addChild(child, 0, 3);
    EXPECT_EQ(scene->getChildByTag(3), child);
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    scene->removeChildByTag(3);
    EXPECT_EQ(scene->getChildByTag(3), nullptr);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyFromCascadingParents)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    child->setOpacity(255);
    // Without cascading, the child shows its own opacity and colour whatever the parent has.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Switching the cascade on reaches the existing child at once, with no frame in between. Full
    // opacity combined with 128 gives 128, and white combined with red gives red.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    scene->addChild(parent);
}

TEST_F(NodeTest, AddingToARunningParentEntersAtOnceAndRemovalWithCleanupStopsEverything)
{
    Node* node = Node::create();
    // The extra reference keeps the node alive through the frames before it has a parent and again
    // after its removal, when it is still queried. The release at the end balances it.
    node->retain();
    int fired = 0;
    node->schedule([&fired](float) { ++fired; }, "tick");
    frame(3);
    EXPECT_EQ(fired, 0) << "not running yet";
    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    frame(3);
    EXPECT_EQ(fired, 3);
    // Ten seconds is far longer than the test runs, so a count of zero after the removal can only
    // come from the cleanup and not from the action finishing.
    node->runAction(DelayTime::create(10));
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frame(3);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(node->isScheduled("tick"));
    node->release();
}

TEST_F(NodeTest, UnretainedNodeDiesAtTheEndOfTheFrame)
{
    struct Probe : Node
    {
        explicit Probe(bool* flag) : dead(flag) {}
        // The destructor reports through a pointer to the test's local flag, so the flag has to
        // outlive the probe.
        ~Probe() override { *dead = true; }
        bool* dead;
    };
    bool dead = false;
    (new Probe(&dead))->autorelease();
    EXPECT_FALSE(dead);
    frame();
    EXPECT_TRUE(dead);
}

TEST_F(NodeTest, NullChildIsIgnored)
{
    scene->addChild(nullptr);
    // Zero also relies on the fixture's scene starting without children.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
