/*
 * Simulates a bubble in a walled Box2D world and shows it through sprites. init builds the world,
 * then the bubble, the borders and the first item, and starts the frame update. A touch that
 * passes the shared guard changes the body's velocity; update steps the world, tests borders and
 * items, and copies the body's place back to its sprite. Taking an item rewards the player and
 * places the next one. Points divided by kRatio are world units.
 */
#include "minigames/arcade/Bounce_the_kitty.h"

#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "core/GameGlobals.h"
#include "minigames/ScoreBoard.h"
#include "minigames/arcade/MyContactListener.h"
#include "minigames/arcade/PhysicsDebugDraw.h"
#include "platform/AudioEngine.h"
#include "render/DrawNode.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "toolkit/CreationHelpers.h"
#include "toolkit/EffectHelpers.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/PhysicsHelpers.h"
#include "toolkit/SkeletonAnimation.h"
#include "toolkit/SlotHelpers.h"

#include <box2d/box2d.h>

#include <string>

game::ScoreBoard* bounce_the_kitty_score = nullptr;
game::ParticleSetup* bounce_parti = nullptr;

using engine::Vec2;

namespace game {

namespace {

constexpr float kRatio = Bounce_the_kitty::kPointsPerUnit;
constexpr float kGravity = -50.0f;
constexpr int kItemZ = 14;
constexpr int kDebugViewZ = 20;
constexpr uint16 kDebugFlags =
    b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit | b2Draw::e_pairBit | b2Draw::e_centerOfMassBit; // 31

/// A uniform fraction in [0, 1): a 32-bit draw over 2^32.
float uniform()
{
    return static_cast<float>(static_cast<double>(engine::random32()) / 4294967296.0);
}

void playEffect(const char* file)
{
    engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// Ends at the plain screen ratios, the resting scale set in buildBubble. The arguments are the
// seconds of each step, so a kick squashes for 0.3 s and a border hit for 0.5 s.
engine::Action* squash(float first, float second, float third)
{
    return engine::Sequence::create(engine::ScaleTo::create(first, 0.9f * ScreenRatioX, ScreenRatioY),
                                    engine::ScaleTo::create(second, ScreenRatioX, 0.9f * ScreenRatioY),
                                    engine::ScaleTo::create(third, ScreenRatioX, ScreenRatioY));
}

} // namespace

Bounce_the_kitty::Bounce_the_kitty() = default;

Bounce_the_kitty::~Bounce_the_kitty()
{
    ReleaseWorld(World);
    // Cleared only while it still points at this game's own child, so a burst layer that another
    // game has stored there since is kept.
    if (bounce_parti != nullptr && bounce_parti->getParent() == this)
        bounce_parti = nullptr;
}

bool Bounce_the_kitty::init()
{
    Setup setup{.kind = 5, .boardZ = 1001, .tapSound = "Other button.mp3", .boardGlobal = &bounce_the_kitty_score};
    setup.beforeBoard = [this] {
        bounce_parti = ParticleSetup::create();
        addChild(bounce_parti, 1001);
    };
    if (!beginTimedGame(setup))
        return false;
    Win_Size = engine::Director::getInstance().getWinSize();
    Left_Border_Hit = 0;
    Right_Border_Hit = 0;
    Fruit_Tag = TAG_FRUIT_BASE;
    Clock_Tag = TAG_CLOCK_BASE;
    Touch_Enable();

    buildWorld();
    Background = createSprite(this, "Bounce_kitty_BG.png", 384.0f * ScreenRatioX, 512.0f * ScreenRatioY, 0);
    buildBubble();
    // Stays hidden and follows the bubble to give collect its box; being smaller than the picture,
    // it lets an item reach a little way in before it is taken.
    Bubble_HitBox = createSprite(this, "Bounce_kitty_bubble_big.png",
                                 Bubble_Sprite != nullptr ? Bubble_Sprite->getPosition() : Vec2(), 10);
    if (Bubble_HitBox != nullptr)
    {
        Bubble_HitBox->setScale(0.85f * ScreenScaleFactor);
        Bubble_HitBox->setVisible(false);
    }
    for (auto [border, x] : {std::pair{&Left_Border, -4.0f}, std::pair{&Right_Border, 772.0f}})
    {
        *border = createSprite(this, "L14_hr_border.png", x * ScreenRatioX, 512.0f * ScreenRatioY, 2);
        if (*border != nullptr)
        {
            (*border)->setScale(ScreenRatioX, 1.7f * ScreenRatioY);
            (*border)->setColor(engine::Color3B(255, 0, 0));
        }
    }
    Debug_View = engine::DrawNode::create();
    addChild(Debug_View, kDebugViewZ);
    Debug_Draw = std::make_unique<PhysicsDebugDraw>(Debug_View, kRatio);
    Debug_Draw->SetFlags(kDebugFlags);
    World->SetDebugDraw(Debug_Draw.get());

    fun_generate_Candy();
    scheduleUpdate();
    finishTimedGame(false);
    return true;
}

void Bounce_the_kitty::buildWorld()
{
    World = std::make_unique<b2World>(b2Vec2(0.0f, kGravity));
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, 0.0f);
    Ground_Body = World->CreateBody(&groundDef);

    // At a ratio of 1 and an I5_Width of 0 the box reaches from 140 to 1024 points, or 4.375 to 32
    // units. A larger I5_Width lowers the floor and raises the ceiling.
    const float width = Win_Size.width / kRatio;
    const float shift = 2.9f * static_cast<float>(I5_Width);
    const float floorY = (140.0f * ScreenRatioY - shift) / kRatio;
    const float ceilingY = ScreenRatioY * (1024.0f + shift) / kRatio;
    auto addEdge = [this](b2Vec2 from, b2Vec2 to, bool withMaterial) {
        b2EdgeShape edge;
        edge.SetTwoSided(from, to);
        if (!withMaterial)
        {
            // The right wall is made from its shape alone: Box2D's friction 0.2 and restitution 0.
            Ground_Body->CreateFixture(&edge, 0.0f);
            return;
        }
        b2FixtureDef fixture;
        fixture.shape = &edge;
        fixture.friction = 0.1f;
        fixture.restitution = 0.4f;
        fixture.density = 0.3f;
        Ground_Body->CreateFixture(&fixture);
    };
    addEdge({0.0f, floorY}, {width, floorY}, true);
    addEdge({0.0f, ceilingY}, {width, ceilingY}, true);
    addEdge({0.0f, ceilingY}, {0.0f, 0.0f}, true);
    // Box2D takes the larger restitution of two touching fixtures and the root of the product of
    // their frictions. The bubble (0.05 and 1.0) thus meets the other edges with 0.4 and about
    // 0.32, but this one with 0.05 and about 0.45.
    addEdge({width, ceilingY}, {width, 0.0f}, false);
}

void Bounce_the_kitty::buildBubble()
{
    const Vec2 start(384.0f * ScreenRatioX, 150.0f * ScreenRatioY);
    Bubble_Sprite = createSprite(this, "Bounce_kitty_bubble_big.png", start, 10);
    float radiusPoints = 0.0f;
    if (Bubble_Sprite != nullptr)
    {
        Bubble_Sprite->setScale(ScreenRatioX, ScreenRatioY);
        Bubble_Sprite->setOpacity(255);
        // The circle follows the scaled width alone: a 200-point picture at a ratio of 1 gives 100
        // points, or 3.125 units. Without a sprite the radius stays 0.
        radiusPoints = ScreenRatioX * Bubble_Sprite->getContentSize().width / 2.0f;
        const Vec2 seat(Bubble_Sprite->getContentSize().width / 2.0f + 3.0f, -200.0f);
        Kitty_Skeleton =
            createSkeletonAnimation(Bubble_Sprite, "Doll_Dressup.json", "Doll_Dressup.atlas", 0.45f, seat, -1);
        if (Kitty_Skeleton != nullptr)
        {
            Kitty_Skeleton->setAnimation(0, "Idle_EB", true);
            HideSlotSubStr(Kitty_Skeleton, "Hat");
            HideSlot(Kitty_Skeleton, "shadow");
        }
    }
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position.Set(start.x / kRatio, start.y / kRatio);
    bodyDef.linearDamping = 0.0f;
    bodyDef.angularDamping = 0.0f;
    bodyDef.awake = true;
    bodyDef.enabled = true;
    bodyDef.fixedRotation = false;
    bodyDef.bullet = true;
    // update reads this pointer back to move the sprite; Ground_Body keeps the default null and is
    // skipped there.
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(Bubble_Sprite);
    Bubble_Body = World->CreateBody(&bodyDef);
    Bubble_Body->SetAwake(true);
    Bubble_Body->SetEnabled(true);

    b2CircleShape circle;
    circle.m_radius = radiusPoints / kRatio;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 1.0f;
    fixture.restitution = 0.05f;
    fixture.density = 0.5f;
    // Fixtures sharing a negative group do not collide with each other; the walls have the default
    // group 0, so the bubble still meets them.
    fixture.filter.groupIndex = -1;
    Bubble_Fixture = Bubble_Body->CreateFixture(&fixture);

    Contact_Listener = std::make_unique<MyContactListener>();
    World->SetContactListener(Contact_Listener.get());
}

bool Bounce_the_kitty::onTouchesBegan(engine::Touch*, engine::Event*)
{
    // The tap is tested where the bubble is drawn (the layer's own point, unshifted).
    const Vec2 point = getTouchPoint();
    if (!acceptsInput())
        return true;
    // Runs before the bubble is tested, so a first tap that misses it starts the countdown as
    // well.
    startCountdownOnFirstInput();
    kick(point.x / kRatio, point.y / kRatio);
    return true;
}

void Bounce_the_kitty::kick(float worldX, float worldY)
{
    if (Bubble_Fixture == nullptr || !Bubble_Fixture->TestPoint(b2Vec2(worldX, worldY)))
        return;
    // Arms both borders again: testBorder gives at most one push per border between kicks.
    Left_Border_Hit = 0;
    Right_Border_Hit = 0;
    if (Bubble_Sprite != nullptr)
    {
        Bubble_Sprite->stopAllActions();
        Bubble_Sprite->runAction(squash(0.1f, 0.1f, 0.1f));
    }
    const float centre = Bubble_Body->GetPosition().x;
    // Half the width of the middle zone, 30 / 32 = 0.9375 units at a ratio of 1. With the centre
    // at 12, taps beyond 12.9375 send the bubble left, taps below 11.0625 send it right, and taps
    // between only add lift.
    const float band = 30.0f * ScreenRatioX / kRatio;
    const b2Vec2 v = Bubble_Body->GetLinearVelocity();
    if (worldX > centre + band)
    {
        const float side = 10.0f + 20.0f * uniform();
        const float up = 20.0f + 20.0f * uniform();
        // Adds to the present velocity: falling at -15 with up = 25 leaves the bubble rising at
        // 10, and quick taps build up speed.
        Bubble_Body->SetLinearVelocity(b2Vec2(v.x - side, v.y + up));
    }
    else if (worldX < centre - band)
    {
        const float side = 10.0f + 20.0f * uniform();
        const float up = 20.0f + 20.0f * uniform();
        Bubble_Body->SetLinearVelocity(b2Vec2(v.x + side, v.y + up));
    }
    else
    {
        Bubble_Body->SetLinearVelocity(b2Vec2(v.x, v.y + 10.0f + 20.0f * uniform()));
    }
}

void Bounce_the_kitty::update(float dt)
{
    World->Step(dt, 8, 1);
    // The sprite is moved only at the end of update, so the hit box, the border tests and collect
    // work with its place from the frame before, one step behind the body.
    if (Bubble_HitBox != nullptr && Bubble_Sprite != nullptr)
        Bubble_HitBox->setPosition(Bubble_Sprite->getPosition());
    testBorder(Left_Border, Left_Border_Hit, 5.0f);
    testBorder(Right_Border, Right_Border_Hit, -5.0f);
    collect();
    for (b2Body* body = World->GetBodyList(); body != nullptr; body = body->GetNext())
    {
        auto* sprite = reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
        if (sprite == nullptr)
            continue;
        sprite->setPosition(body->GetPosition().x * kRatio, body->GetPosition().y * kRatio);
        // Box2D counts radians counter-clockwise while the sprite takes degrees clockwise, hence
        // the minus: 0.5 rad becomes about -28.6 degrees.
        sprite->setRotation(-(body->GetAngle() * 57.29578f));
    }
}

// hitFlag is the caller's own flag, changed by reference. It holds back the sound and the push
// while the boxes go on overlapping; without it both would repeat in each frame.
void Bounce_the_kitty::testBorder(engine::Sprite* border, int& hitFlag, float impulse)
{
    if (border == nullptr || Bubble_Sprite == nullptr || hitFlag != 0 ||
        !Bubble_Sprite->getBoundingBox().intersectsRect(border->getBoundingBox()))
        return;
    hitFlag = 1;
    playEffect("bubble tap.mp3");
    Bubble_Sprite->runAction(squash(0.1f, 0.2f, 0.2f));
    // The sign points away from the border, +5 at the left and -5 at the right. Applied at the
    // circle's centre, it adds no spin.
    Bubble_Body->ApplyLinearImpulse(b2Vec2(impulse, 0.0f), Bubble_Body->GetPosition(), true);
}

void Bounce_the_kitty::draw(engine::Renderer& renderer, const engine::AffineTransform& transform)
{
    engine::Layer::draw(renderer, transform);
    if (Debug_Draw == nullptr || World == nullptr)
        return;
    Debug_Draw->clear();
    World->DebugDraw();
}

// ---- fruits and clocks

void Bounce_the_kitty::fun_generate_Candy()
{
    const bool clock = engine::random32() % 10 + 1 == 5;
    if (clock)
    {
        const float x = 50.0f + 650.0f * uniform();
        const float y = 200.0f + 700.0f * uniform();
        Current_Candy = createSprite(this, "L14_Time.png", x * ScreenRatioX, y * ScreenRatioY, kItemZ);
        if (Current_Candy != nullptr)
            Current_Candy->setTag(Clock_Tag);
        // Counts on even when no sprite was made, so no clock tag is given twice. The clock tags
        // stay apart from the fruit tags for the first 10000 fruits.
        Clock_Tag += 1;
    }
    else
    {
        const int picture = static_cast<int>(engine::random32() & 3u) + 1;
        const float x = 54.0f + 659.0f * uniform();
        const float y = 200.0f + 650.0f * uniform();
        Current_Candy = createSprite(this, "Bounce_kitty_fruit_" + std::to_string(picture) + ".png", x * ScreenRatioX,
                                     y * ScreenRatioY, kItemZ);
        if (Current_Candy != nullptr)
        {
            Current_Candy->setTag(Fruit_Tag);
            Current_Candy->stopAllActions();
        }
        Fruit_Tag += 1;
    }
    if (Current_Candy != nullptr)
    {
        Current_Candy->setScale(ScreenScaleFactor);
        ScaleInOutEffect(Current_Candy);
    }
}

void Bounce_the_kitty::collect()
{
    if (Bubble_HitBox == nullptr)
        return;
    const engine::Rect hitBox = Bubble_HitBox->getBoundingBox();
    // Looks up each fruit tag handed out so far; taken ones give nullptr. The break matters
    // because takeItem places a new item and may raise Fruit_Tag, the loop's own limit.
    for (int tag = TAG_FRUIT_BASE; tag < Fruit_Tag; ++tag)
    {
        engine::Node* fruit = getChildByTag(tag);
        if (fruit != nullptr && fruit->getBoundingBox().intersectsRect(hitBox))
        {
            takeItem(fruit, false);
            break;
        }
    }
    // Clock_Tag is read after the fruit loop, so a clock that has just replaced a fruit is already
    // tested in this call.
    for (int tag = TAG_CLOCK_BASE; tag < Clock_Tag; ++tag)
    {
        engine::Node* clock = getChildByTag(tag);
        if (clock != nullptr && clock->getBoundingBox().intersectsRect(hitBox))
        {
            takeItem(clock, true);
            break;
        }
    }
}

void Bounce_the_kitty::takeItem(engine::Node* item, bool clock)
{
    ScoreBoard* board = getBoard();
    if (clock)
    {
        // The board's announcement plays the same sound again: the clock is heard twice.
        playEffect("time collect.mp3");
        addBonusSeconds(5, "00 : %02d");
    }
    else
    {
        playEffect("fruit collect.mp3");
        if (board != nullptr)
            board->fun_ProgressFill();
    }
    if (Kitty_Skeleton != nullptr)
    {
        Kitty_Skeleton->stopAllActions();
        // Also clears the idle loop that buildBubble put on track 0, so it does not mix with track
        // 1, where the idle is queued again behind the one-off animation.
        Kitty_Skeleton->clearTracks();
        Kitty_Skeleton->setAnimation(1, "Random", false);
        Kitty_Skeleton->addAnimation(1, "Idle_EB", true, 0.0f);
    }
    // Copied before the removal, since item may be destroyed by it and must not be used
    // afterwards.
    const Vec2 place = item->getPosition();
    if (bounce_parti != nullptr)
        bounce_parti->ResetParticle(false, place, 0.1f);
    if (item == Current_Candy)
        Current_Candy = nullptr;
    removeChildByTag(item->getTag(), true);
    // Comes last because it stores the new item in Current_Candy, which has to be free of the old
    // one by then.
    fun_generate_Candy();
}

} // namespace game
