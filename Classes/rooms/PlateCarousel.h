#pragma once

#include "base/Geometry.h"

#include <array>
#include <vector>

namespace engine {
class Node;
}

namespace game {

/// The kitchen table's three places and the carousel that turns the food plates through them: plates s,
/// s + 1 and s + 2 (modulo their number N) stand in places 1, 2 and 3; the others are parked off the table.
/// A plate changes place with a 0.5 s move. It works on the kitchen's plate list (plate nodes, in order),
/// which it does not own. Engine thread only.
class PlateCarousel
{
public:
    static constexpr float kPlaceY = 310.0f;
    static constexpr std::array<float, 3> kPlaceX = {159.0f, 384.0f, 609.0f};
    static constexpr float kMoveSeconds = 0.5f;

    /// Table place 1, 2 or 3.
    static engine::Vec2 place(int number);

    /// The index of the plate in place 1.
    int firstVisible() const { return m_firstVisible; }
    /// Back to plate 0 in place 1.
    void reset() { m_firstVisible = 0; }

    /// Right after the plates are built: plates 0 to 2 in places 1 to 3, the rest parked at 1.3 × width.
    void layOut(const std::vector<engine::Node*>& plates) const;
    /// The right arrow: the plates move one place left. Nothing below four plates.
    void next(const std::vector<engine::Node*>& plates);
    /// The left arrow: the plates move one place right. Nothing below four plates.
    void prev(const std::vector<engine::Node*>& plates);
    /// Entry `removedIndex` was taken out of the list; it stood at `freedAt`. With three plates left they
    /// fill the places; with four or more the window is kept on the same plates and laid out again. Returns
    /// the freed place (1..3) when fewer than three plates are left, 0 otherwise or when no place matches.
    int closeGap(const std::vector<engine::Node*>& plates, int removedIndex, engine::Vec2 freedAt);

private:
    static float width();
    static void moveToPlace(engine::Node* plate, int number);
    static void moveTo(engine::Node* plate, engine::Vec2 point);
    /// Put at 1.6 × width first when it is left of the screen, then to the place.
    static void bringFromRight(engine::Node* plate, int number);
    /// Put at −600 first when it is right of the screen, then to the place.
    static void bringFromLeft(engine::Node* plate, int number);
    static void putAtX(engine::Node* plate, float x);
    static int placeAt(engine::Vec2 point);

    int m_firstVisible = 0;
};

} // namespace game
