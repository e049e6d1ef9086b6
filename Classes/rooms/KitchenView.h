#pragma once

#include "base/Geometry.h"
#include "core/Screen.h"
#include "rooms/PlateCarousel.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Label;
class Layer;
class ProgressTimer;
class Sprite;
} // namespace engine

namespace game {

class BabyAnimation;
class HUDLayer;

/// The kitchen, the care room of the hunger meter: the pet behind a table of food plates, one per stored
/// food with a count above 0, turned through three table places by two arrows. Dragging a food into the
/// pet's mouth eats one unit and raises the meter by 10; an empty table leads to the food stall. The room
/// bar (z 50) and the pet see every touch before the room does. Engine thread only.
class KitchenView : public Screen<KitchenView>
{
public:
    /// One food plate: its sprite in the plate layer, the food on it, the count in its frame, and the
    /// stored key and picture of its item. All nodes are children of the plate layer's tree.
    struct Plate
    {
        engine::Sprite* plate = nullptr;
        engine::Sprite* food = nullptr;
        engine::Sprite* countFrame = nullptr;
        engine::Label* countLabel = nullptr;
        std::string key;
        /// The item picture, and the flying-copy picture the food shows while it is dragged.
        std::string picture;
        std::string dragPicture;
    };

    bool init() override;
    /// Per frame until no plate is left: the food button comes onto an empty table; the burp flag.
    void update(float dt) override;

    /// Builds the plates from the stored counts, in catalogue order.
    void create_layer();
    void NextAction();
    void PrevAction();
    /// Closes the gap the plate taken out at `removedIndex` left at `freedAt`.
    void ArrangeFood(engine::Vec2 freedAt, int removedIndex);
    /// Both arrows shown with four plates or more, else both hidden.
    void ApplyFoodCounter();
    /// One unit less of the food stored under the key, flushed.
    static void DecreaseFood(const std::string& key);
    /// The latest touch point lies strictly inside the rectangle (layer space).
    bool TR(float x1, float x2, float y1, float y2) const;

    /// The end steps of the pet's kitchen reactions.
    void IdleAnimationKitchen();
    void StartAnimationKitchen();

    void Start_Vocal(float) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    int getPlateCount() const { return static_cast<int>(m_plates.size()); }
    const Plate& getPlate(int index) const { return m_plates[static_cast<std::size_t>(index)]; }
    int getFirstVisible() const { return m_carousel.firstVisible(); }
    /// The plate whose food is held, −1 when none.
    int getDraggedIndex() const { return m_draggedIndex; }
    engine::Sprite* getEmptyPlate(int place) const { return m_emptyPlates[static_cast<std::size_t>(place - 1)]; }
    engine::Sprite* getNextArrow() const { return m_nextArrow; }
    engine::Sprite* getPrevArrow() const { return m_prevArrow; }
    engine::Sprite* getFoodButton() const { return m_foodButton; }
    engine::Layer* getPlateLayer() const { return m_plateLayer; }
    BabyAnimation* getPet() const { return m_pet; }
    HUDLayer* getHud() const { return m_hud; }

protected:
    void onBackKey() override;

private:
    void addRoom();
    void addPlate(int category, int item, int count);
    std::vector<engine::Node*> plateNodes() const;
    engine::ProgressTimer* hungerMeter() const;
    float hungerValue() const;
    void openStall();

    // Feeding.
    void startDrag(int index);
    void refuseFood(int index);
    void startEatingIdle();
    void dragFood(int index);
    void dropFood(int index);
    void sendFoodBack(int index);
    void eat(int index, float meterBefore);
    void playBite(bool burp);
    void emptyPlate(int index);
    void returnFoodAfterBite(int index, int unitsLeft);
    void onTouchCancelled(engine::Touch* touch);
    void finishTouch();

    // Taps on the room.
    bool isOnRoomBarButton() const;
    void playAmbientSound();

    engine::Layer* m_plateLayer = nullptr;  // a child
    engine::Sprite* m_background = nullptr; // a child
    engine::Sprite* m_table = nullptr;      // a child
    std::array<engine::Sprite*, 3> m_emptyPlates = {};
    std::vector<Plate> m_plates;
    engine::Sprite* m_nextArrow = nullptr;
    engine::Sprite* m_prevArrow = nullptr;
    engine::Sprite* m_foodButton = nullptr;
    BabyAnimation* m_pet = nullptr; // a child
    HUDLayer* m_hud = nullptr;      // a child
    PlateCarousel m_carousel;
    std::string m_dragFoodPicture;
    engine::Vec2 m_dragFoodHome;
    engine::Vec2 m_dragFoodReturn;
    int m_draggedIndex = -1;
    /// The last ambient sound, stopped before the next one plays; 0 before the first.
    unsigned m_tapSoundId = 0;
    bool m_burpReady = false;
};

} // namespace game
