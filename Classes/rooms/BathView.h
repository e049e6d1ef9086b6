#pragma once

#include "base/Geometry.h"
#include "core/Screen.h"

#include <string>
#include <vector>

namespace engine {
class ParticleSystemQuad;
class ProgressTimer;
class Sprite;
} // namespace engine

namespace game {

class BabyAnimation;
class HUDLayer;

/// The bath: the pet in a tub, a sponge that puts soap foam on the pet's bones and a shower head whose spray
/// rinses the foam off and raises the room bar's bath meter. A tap on the foamy pet pops all its foam.
/// A held tool is marked by opacity 254; the sponge's rotation (1 while not scrubbing, 0 while scrubbing)
/// is its second marker. The back key returns to the title scene.
class BathView : public Screen<BathView>
{
public:
    ~BathView() override;

    bool init() override;
    /// Per frame: whether the meter was below full, whether foam shows on the pet.
    void update(float dt) override;

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    /// The rinse step, every frame while the shower is held.
    void Shower_Method(float dt);
    /// The touch point lies strictly inside the rectangle.
    bool TR(float x1, float x2, float y1, float y2) const;

    void StartAnimationBath(float = 0.0f);
    void IdleAnimationBath(float = 0.0f);
    void StopAnimationBath();

    BabyAnimation* getPet() const { return pet; }
    HUDLayer* getHud() const { return hud; }
    engine::Sprite* getSponge() const { return sponge; }
    engine::Sprite* getShower() const { return shower; }
    engine::Sprite* getRinseArea() const { return rinseArea; }
    /// The foam blobs, children of the pet's skeleton tagged 1..getFoamCount().
    int getFoamCount() const { return nextFoamTag - 1; }
    engine::Sprite* getFoam(int tag) const;
    /// A blob's position in this layer's space.
    engine::Vec2 foamPoint(int tag) const;
    /// The scale a blob of the tag grows to when the sponge reveals it.
    static engine::Vec2 foamScaleOfTag(int tag);
    /// The bone names the foam is built on, in order.
    static const std::vector<std::string>& foamBoneNames();

protected:
    void onBackKey() override;

private:
    BathView() = default;
    friend class Screen<BathView>;

    void buildRoom();
    void addPet();
    void buildFoam();
    void bindTouchCancel();
    engine::ProgressTimer* bathMeter() const;
    bool isOnRoomBarButton() const;
    void stopPet();

    void grabTools();
    void dragSponge();
    void dragShower();
    void startShower();
    void endTouch();
    void releaseShower();
    void releaseSponge();
    void popFoam();
    void playAmbientTap();

    void risingBubble(const engine::Vec2& point, float delay);
    void showerEnd();
    void happyEnd();
    void finishShowerReaction(bool happy);

    std::vector<std::string> foamBones;
    int nextFoamTag = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* overlay = nullptr;
    engine::Vec2 touchLocation;
    engine::Sprite* sponge = nullptr;
    engine::ParticleSystemQuad* spongeBubbles = nullptr;
    engine::Sprite* shower = nullptr;
    engine::Sprite* rinseArea = nullptr;
    BabyAnimation* pet = nullptr;
    HUDLayer* hud = nullptr;
    engine::ParticleSystemQuad* showerParticles = nullptr;
    engine::ParticleSystemQuad* showerDrops = nullptr;
    engine::ParticleSystemQuad* showerPoint = nullptr;
    bool isShowerAnimating = false;
    bool isScrubbing = false;
    unsigned showerSoundId = 0;
    unsigned soapSoundId = 0;
    unsigned tapSoundId = 0;
    bool isShowerStarted = false;
    bool wasBathBelowFull = false;
};

} // namespace game
