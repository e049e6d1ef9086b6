#pragma once

#include "core/Screen.h"

#include <array>
#include <cstdint>

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

namespace game {

class BabyAnimation;
class HUDLayer;
class SkeletonAnimation;

/// The friends room: six props the pet plays with and a button that shows one of six animal friends
/// beside it, the next at every tap. The shown friend idles and now and then, or when tapped, plays its
/// special. The first tap of each button in a visit raises the room bar's toilet meter by 15, to at most
/// 100. The child's voice is not listened to and the pet's dirt is never shown while the room is open.
/// The back key returns to the title scene. Engine thread only.
class Heart_view : public Screen<Heart_view>
{
public:
    /// The seven buttons, in the order a touch tests them.
    enum Button
    {
        Pad,
        Coffee,
        Gift,
        Love,
        Mobile,
        Top,
        FriendButton,
        ButtonCount
    };
    static constexpr int kFriendCount = 6;
    /// A button's credit to the toilet meter, percent.
    static constexpr float kMeterCredit = 15.0f;

    bool init() override;

    /// Per frame: the shown friend, once its track 0 is empty, plays its special (one time in three) or
    /// idles.
    void AnimalAnimation(float);
    /// Per frame: the pet's dirt slots hidden.
    void check_durt(float);
    /// Plays the empty sound name: nothing is heard.
    void Start_Vocal(float) override;

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

    BabyAnimation* getPet() const { return Pet; }
    HUDLayer* getHud() const { return Hud_Layer; }
    engine::Sprite* getButton(Button button) const { return m_buttons[button]; }
    /// 1..6 (an empty skeleton when its files are missing); nullptr outside that range.
    SkeletonAnimation* getFriend(int index) const;
    /// 0 before the first friend-button tap, then the shown friend 1..6.
    int getFriendIndex() const { return Friend_Index; }
    /// The toilet meter's target after this visit's credits, percent.
    float getToiletMeterValue() const { return Toilet_Meter_Value; }

protected:
    void onBackKey() override;

private:
    void addButtons();
    void addFriends();
    void addPet();

    bool isReady(const engine::Sprite* button) const;
    /// Opacity 150 on the chosen button, 255 on the others, every button's actions stopped.
    void choose(Button button);
    void wobble(engine::Sprite* button);
    void stopPetForReaction();
    void HideObjectSlots();
    void ShowDressObject();
    void tapProp(Button prop);
    void tapFriendButton();
    void tapFriend();
    void showNextFriend();
    /// The three one-shot timers of a reaction, each `seconds` from now; earlier ones are cancelled.
    void armReactionEnd(float seconds);
    void IdleAnimationDress(float);
    void heart_view_true(float);
    /// The button's one credit of the visit, its progress running over `seconds`.
    void creditMeter(Button button, float seconds);
    void playSpecial(SkeletonAnimation* shown, int index);
    /// The room bar's toilet meter, a bar progress timer 0..100.
    engine::ProgressTimer* toiletMeter() const;

    float Toilet_Meter_Value = 0.0f;
    std::array<bool, ButtonCount> Meter_Credited{};
    /// Children, by Button; null when an image is missing.
    std::array<engine::Sprite*, ButtonCount> m_buttons{};
    HUDLayer* Hud_Layer = nullptr; // a child
    std::uint32_t Prop_Sound_Id = 0;
    BabyAnimation* Pet = nullptr; // a child
    /// Children, by friend index − 1.
    std::array<SkeletonAnimation*, kFriendCount> Friend_Skeleton{};
    int Friend_Index = 0;
    std::uint32_t Friend_Sound_Id = 0;
};

} // namespace game
