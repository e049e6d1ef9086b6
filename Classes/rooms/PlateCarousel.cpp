/*
 * Works out which plates of a list stand at the three table places and slides their nodes there.
 * The methods share m_firstVisible, the list index of the plate at place 1; places 2 and 3 hold
 * the following entries, wrapping round at the end of the list. layOut sets the starting
 * positions, next and prev shift this window by one, and closeGap mends it after a plate has left
 * the list. Callers have to pass the list in the same order each time, since the index has a
 * meaning only against it.
 */
#include "rooms/PlateCarousel.h"

#include "actions/MoveTo.h"
#include "scene/Director.h"
#include "scene/Node.h"

#include <cmath>

using engine::Vec2;

namespace game {

namespace {
// Parked plates have to stand outside the window: bringFromRight knows a plate parked left by an x
// below 0, and bringFromLeft one parked right by an x beyond the width. Both factors therefore
// have to stay above 1.
constexpr float kLeftParkX = -600.0f;
constexpr float kEntryParkFactor = 1.3f;
constexpr float kRightParkFactor = 1.6f;
constexpr float kPlaceTolerance = 10.0f;
} // namespace

Vec2 PlateCarousel::place(int number)
{
    return {kPlaceX[static_cast<std::size_t>(number - 1)], kPlaceY};
}

float PlateCarousel::width()
{
    return engine::Director::getInstance().getWinSize().width;
}

void PlateCarousel::moveTo(engine::Node* plate, Vec2 point)
{
    plate->runAction(engine::MoveTo::create(kMoveSeconds, point));
}

void PlateCarousel::moveToPlace(engine::Node* plate, int number)
{
    moveTo(plate, place(number));
}

void PlateCarousel::putAtX(engine::Node* plate, float x)
{
    plate->setPosition(x, plate->getPosition().y);
}

// A plate parked on the left is first put beyond the right edge, so that it does not cross the
// whole table. A plate on the screen or parked on the right slides from where it is.
void PlateCarousel::bringFromRight(engine::Node* plate, int number)
{
    if (plate->getPosition().x < 0.0f)
        putAtX(plate, kRightParkFactor * width());
    moveToPlace(plate, number);
}

void PlateCarousel::bringFromLeft(engine::Node* plate, int number)
{
    if (plate->getPosition().x > width())
        putAtX(plate, kLeftParkX);
    moveToPlace(plate, number);
}

// Matches a window starting at index 0, but does not set m_firstVisible itself. Plates from index
// 3 on share one parking point.
void PlateCarousel::layOut(const std::vector<engine::Node*>& plates) const
{
    for (std::size_t i = 0; i < plates.size(); ++i)
    {
        if (i < 3)
            plates[i]->setPosition(place(static_cast<int>(i) + 1));
        else
            plates[i]->setPosition(kEntryParkFactor * width(), kPlaceY);
    }
}

// The window is s, s + 1 and s + 2 modulo n, and the last three starts each wrap at a different
// place, hence the branches. With five plates and s = 2, plates 2, 3 and 4 are shown: 2 leaves to
// the left, 3 and 4 move to places 1 and 2, 0 enters at place 3 and s becomes 3. Below four plates
// none is hidden, so nothing turns.
void PlateCarousel::next(const std::vector<engine::Node*>& plates)
{
    const int n = static_cast<int>(plates.size());
    if (n < 4)
        return;
    const int s = m_firstVisible;
    auto at = [&plates](int index) { return plates[static_cast<std::size_t>(index)]; };
    const Vec2 left(kLeftParkX, kPlaceY);
    if (s == n - 1)
    {
        moveTo(at(n - 1), left);
        // The entering plate is put on the right whatever its x, so it also starts from there when
        // it was parked at the nearer entry point.
        putAtX(at(2), kRightParkFactor * width());
        bringFromRight(at(0), 1);
        bringFromRight(at(1), 2);
        bringFromRight(at(2), 3);
        m_firstVisible = 0;
    }
    else if (s == n - 2)
    {
        moveTo(at(n - 2), left);
        moveToPlace(at(n - 1), 1);
        putAtX(at(1), kRightParkFactor * width());
        bringFromRight(at(0), 2);
        bringFromRight(at(1), 3);
        m_firstVisible = n - 1;
    }
    else if (s == n - 3)
    {
        moveTo(at(n - 3), left);
        bringFromRight(at(n - 2), 1);
        bringFromRight(at(n - 1), 2);
        putAtX(at(0), kRightParkFactor * width());
        moveToPlace(at(0), 3);
        m_firstVisible = n - 2;
    }
    else
    {
        moveTo(at(s), left);
        bringFromRight(at(s + 1), 1);
        bringFromRight(at(s + 2), 2);
        bringFromRight(at(s + 3), 3);
        m_firstVisible = s + 1;
    }
}

// Undoes a step of next: the plate at place 3 leaves to the right and the entry before s comes in
// from the left. With five plates and s = 0, plate 2 leaves, 4 enters at place 1, 0 and 1 move to
// places 2 and 3, and s becomes 4.
void PlateCarousel::prev(const std::vector<engine::Node*>& plates)
{
    const int n = static_cast<int>(plates.size());
    if (n < 4)
        return;
    const int s = m_firstVisible;
    auto at = [&plates](int index) { return plates[static_cast<std::size_t>(index)]; };
    const Vec2 right(kRightParkFactor * width(), kPlaceY);
    if (s == 0)
    {
        moveTo(at(2), right);
        putAtX(at(n - 1), kLeftParkX);
        moveToPlace(at(n - 1), 1);
        bringFromLeft(at(0), 2);
        bringFromLeft(at(1), 3);
        m_firstVisible = n - 1;
    }
    else if (s == n - 1)
    {
        moveTo(at(1), right);
        moveToPlace(at(0), 3);
        bringFromLeft(at(n - 1), 2);
        bringFromLeft(at(n - 2), 1);
        m_firstVisible = n - 2;
    }
    else if (s == n - 2)
    {
        moveTo(at(0), right);
        bringFromLeft(at(n - 1), 3);
        bringFromLeft(at(n - 2), 2);
        bringFromLeft(at(n - 3), 1);
        m_firstVisible = n - 3;
    }
    else
    {
        for (int i = s + 2; i < n; ++i)
            moveTo(at(i), right);
        bringFromLeft(at(s + 1), 3);
        bringFromLeft(at(s), 2);
        bringFromLeft(at(s - 1), 1);
        m_firstVisible = s - 1;
    }
}

// Gives 1 to 3 for a point at most 10 away from a place on both axes, or 0 when it is near none.
int PlateCarousel::placeAt(Vec2 point)
{
    for (int number = 1; number <= 3; ++number)
    {
        const Vec2 spot = place(number);
        if (std::fabs(spot.x - point.x) <= kPlaceTolerance && std::fabs(spot.y - point.y) <= kPlaceTolerance)
            return number;
    }
    return 0;
}

// The list is the one after the removal. With three or more plates left they are moved here and
// the result is 0; with fewer none is moved and the result is the number of the freed place, or 0
// if freedAt matches none.
int PlateCarousel::closeGap(const std::vector<engine::Node*>& plates, int removedIndex, Vec2 freedAt)
{
    const int n = static_cast<int>(plates.size());
    if (n == 3)
    {
        for (int i = 0; i < 3; ++i)
            bringFromRight(plates[static_cast<std::size_t>(i)], i + 1);
        return 0;
    }
    if (n < 3)
        return placeAt(freedAt);
    // The window keeps the plates it showed: the entries after the removed one moved down one index, so
    // the first visible index moves with them when the removed plate stood before it (a wrapped window).
    int s = m_firstVisible;
    // Five plates with s = 4 showed 4, 0 and 1. Taking out 0 makes s 3 and the window 3, 0, 1,
    // which are the former 4, 1 and 2. Taking out 4 keeps s at 4, which the modulo by the new
    // count of four turns into 0.
    if (removedIndex < s)
        --s;
    s %= n;
    m_firstVisible = s;
    std::vector<bool> shown(plates.size(), false);
    for (int t = 0; t < 3; ++t)
    {
        const int index = (s + t) % n;
        shown[static_cast<std::size_t>(index)] = true;
        bringFromRight(plates[static_cast<std::size_t>(index)], t + 1);
    }
    // A plate outside the window that still stands on the screen is sent off to the right; plates
    // already parked on either side stay.
    for (std::size_t i = 0; i < plates.size(); ++i)
    {
        const float x = plates[i]->getPosition().x;
        if (!shown[i] && x >= 0.0f && x <= width())
            moveTo(plates[i], Vec2(kRightParkFactor * width(), kPlaceY));
    }
    return 0;
}

} // namespace game
