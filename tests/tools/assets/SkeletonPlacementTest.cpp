// The placeholder skeletons' geometry where the game's hit tests, boxes and bone-following sprites depend on it.

#include "tools/assets/AssetTestFiles.h"
#include "tools/assets/SkeletonGeometry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using namespace assettest;

namespace {

const fs::path kAssets = TOVILI_ASSET_DIR;

SkeletonGeometry loadSkeleton(const std::string& name)
{
    return SkeletonGeometry(nlohmann::json::parse(readBytes(kAssets / (name + ".json"))));
}

struct Zone
{
    const char* name;
    const char* bone;
    double offsetX, offsetY;
    double rotation; // offset, engine degrees
    double scaleX, scaleY;
};

// The pet's fifteen tap zones: pictures of "SettingHome.png" riding on bones.
constexpr Zone kZones[] = {
    {"head", "bone26", 0, 20, 0, 2.4, 2.4},      {"belly", "bone9", 0, -30, 0, 1.9, 1.7},
    {"leftLeg", "bone6", 10, 10, 0, 1.7, 0.9},   {"rightLeg", "bone14", -10, 10, 0, 1.7, 0.9},
    {"leftEye", "L_Eye", 0, 0, 0, 0.6, 0.6},     {"rightEye", "R_Eye", 0, 0, 0, 0.6, 0.6},
    {"nose", "Nose", 0, 0, 0, 0.6, 0.6},         {"bone60", "bone60", 0, 0, 0, 0.5, 0.5},
    {"bone10", "bone10", 0, 20, 0, 1.2, 0.3},    {"leftArm", "L_H11", -35, -30, -25, 1.1, 0.5},
    {"rightArm", "R_H2", 35, -30, 25, 1.1, 0.5}, {"leftHand", "L_H2", -5, -15, 0, 0.7, 0.7},
    {"rightHand", "R_H3", 5, -20, 0, 0.7, 0.7},  {"bone7", "bone7", 5, -50, 0, 1.0, 0.5},
    {"bone15", "bone15", -5, -50, 0, 1.0, 0.5},
};

// Slot-name fragments the pet hides when it is built.
const std::vector<std::string> kHiddenFragments = {"Dirt_",    "Body",     "Cap_",     "Gogolas_",   "L_Shoes_",
                                                   "R_Shoes_", "L_Socks_", "R_Socks_", "accesorise", "Object"};

Box zoneBox(const SkeletonGeometry& pet, const Zone& zone, int pictureW, int pictureH)
{
    // The sprite turns by its offset minus the bone's local turn; its box encloses the turned picture.
    const double turn = (zone.rotation - pet.bone(zone.bone).localRotation) * std::numbers::pi / 180.0;
    const double w = pictureW * zone.scaleX, h = pictureH * zone.scaleY;
    const double boxW = std::fabs(w * std::cos(turn)) + std::fabs(h * std::sin(turn));
    const double boxH = std::fabs(w * std::sin(turn)) + std::fabs(h * std::cos(turn));
    const double cx = pet.bone(zone.bone).x + zone.offsetX, cy = pet.bone(zone.bone).y + zone.offsetY;
    Box box;
    box.include(cx - boxW / 2, cy - boxH / 2);
    box.include(cx + boxW / 2, cy + boxH / 2);
    return box;
}

std::vector<Box> zoneBoxes(const SkeletonGeometry& pet)
{
    int w = 0, h = 0;
    EXPECT_TRUE(pngSize(readBytes(kAssets / "SettingHome.png"), w, h));
    std::vector<Box> boxes;
    for (const Zone& zone : kZones)
        boxes.push_back(zoneBox(pet, zone, w, h));
    return boxes;
}

bool isFaceZone(const Zone& zone)
{
    return std::string(zone.bone) == "L_Eye" || std::string(zone.bone) == "R_Eye" || std::string(zone.bone) == "Nose";
}

} // namespace

TEST(PetSkeleton, BoxSpansTheStrokingArea)
{
    // Stroking needs the box and the area x 331..506, y 200..790 of the pet layer, where the skeleton stands at
    // (385, 100): the box should cover the area and not reach far beyond it.
    const Box box = loadSkeleton("Doll_Character").boundsWithout({});
    const Box area{331 - 385.0, 200 - 100.0, 506 - 385.0, 790 - 100.0};
    EXPECT_TRUE(area.inside(box)) << box.left << " " << box.bottom << " " << box.right << " " << box.top;
    EXPECT_LT(area.left - box.left, 8);
    EXPECT_LT(box.right - area.right, 8);
    EXPECT_LT(area.bottom - box.bottom, 8);
    EXPECT_LT(box.top - area.top, 8);
}

TEST(PetSkeleton, HitZonesDoNotOverlapExceptEyesAndNoseInsideTheHead)
{
    const SkeletonGeometry pet = loadSkeleton("Doll_Character");
    const std::vector<Box> boxes = zoneBoxes(pet);
    const Box head = boxes[0];
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        EXPECT_TRUE(!isFaceZone(kZones[i]) || boxes[i].inside(head)) << kZones[i].name;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
        {
            const bool headAndFace = (i == 0 && isFaceZone(kZones[j]));
            EXPECT_TRUE(headAndFace || !boxes[i].overlaps(boxes[j])) << kZones[i].name << " and " << kZones[j].name;
        }
    }
}

TEST(PetSkeleton, HitZonesLieOnThePicture)
{
    const SkeletonGeometry pet = loadSkeleton("Doll_Character");
    const Box outline = pet.boundsWithout({});
    const std::vector<Box> boxes = zoneBoxes(pet);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_TRUE(boxes[i].inside(outline)) << kZones[i].name;
}

TEST(PetSkeleton, FeetZonesStayAboveTheRoomBarInTheHomeRoom)
{
    // Home room: the skeleton at (350, 147.4) scaled 0.6; the room-bar buttons are centred at y 59.4.
    int rimW = 0, rimH = 0;
    ASSERT_TRUE(pngSize(readBytes(kAssets / "HUD_Stroke.png"), rimW, rimH));
    const std::vector<Box> boxes = zoneBoxes(loadSkeleton("Doll_Character"));
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_GT(147.4 + 0.6 * boxes[i].bottom, 59.4 + rimH / 2.0) << kZones[i].name;
}

TEST(PetSkeleton, FaceBoneRests250AlongAQuarterTurnedParent)
{
    // Eye tracking sets the local position to (250 + f.y, -f.x), so the setup must be (250, 0) on a parent
    // whose x axis points up.
    const SkeletonGeometry pet = loadSkeleton("Doll_Character");
    const SkeletonGeometry::Bone& face = pet.bone("Face_Developer");
    EXPECT_DOUBLE_EQ(face.localX, 250);
    EXPECT_DOUBLE_EQ(face.localY, 0);
    EXPECT_NEAR(std::fmod(pet.bone(face.parent).rotation + 360.0, 360.0), 90.0, 1e-9);
}

TEST(PetSkeleton, EyeSlotsShowRegions)
{
    const SkeletonGeometry pet = loadSkeleton("Doll_Character");
    for (const char* slot : {"L_Eye", "R_Eye"})
    {
        ASSERT_EQ(pet.regions().count(slot), 1u) << slot;
        // The eyeball replacing the region is drawn at its own pixel size; it should fit in the eye.
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(readBytes(kAssets / "L_EBall.png"), w, h));
        const Box& eye = pet.regions().at(slot);
        EXPECT_LE(w, eye.right - eye.left);
        EXPECT_LE(h, eye.top - eye.bottom);
    }
}

TEST(PetSkeleton, HiddenOutfitSlotsStayInsideTheVisibleOutline)
{
    // The box counts hidden slots too; keeping them inside means hiding never changes it.
    const SkeletonGeometry pet = loadSkeleton("Doll_Character");
    const Box all = pet.boundsWithout({});
    const Box visible = pet.boundsWithout(kHiddenFragments);
    EXPECT_DOUBLE_EQ(all.left, visible.left);
    EXPECT_DOUBLE_EQ(all.right, visible.right);
    EXPECT_DOUBLE_EQ(all.bottom, visible.bottom);
    EXPECT_DOUBLE_EQ(all.top, visible.top);
}

TEST(PetSkeleton, OnlyTheDancesMoveZoneBones)
{
    // Taps land while reactions play; only the dances, which play where taps do not reach the zones, may move
    // a zone bone or anything it hangs from.
    const nlohmann::json skeleton = nlohmann::json::parse(readBytes(kAssets / "Doll_Character.json"));
    const SkeletonGeometry pet(skeleton);
    for (const auto& animation : skeleton.at("animations").items())
    {
        if (animation.key().rfind("Dance", 0) == 0 || !animation.value().contains("bones"))
            continue;
        for (const auto& keyed : animation.value().at("bones").items())
        {
            for (const Zone& zone : kZones)
                EXPECT_FALSE(pet.descendsFrom(zone.bone, keyed.key()))
                    << animation.key() << " moves " << keyed.key() << ", which carries the " << zone.name << " zone";
        }
    }
}

TEST(KittySkeletons, BoxesHoldTheirAnchorPointsAndFitBetweenNeighbours)
{
    struct Case
    {
        const char* skeleton;
        double pointX, pointY; // skeleton space: the point the game needs inside the box
        double nodeScale;
        double maxWidth, maxHeight; // in the scene, so neighbouring kitties never overlap
    };
    const Case cases[] = {
        {"Doll_Dressup", -10, 653, 0.3, 160, 150},
        {"Doll_MiniGame", 0, -325, 0.2, 120, 190},
    };
    for (const Case& c : cases)
    {
        const Box box = loadSkeleton(c.skeleton).boundsWithout({});
        EXPECT_TRUE(box.contains(c.pointX, c.pointY)) << c.skeleton;
        EXPECT_LT((box.right - box.left) * c.nodeScale, c.maxWidth) << c.skeleton;
        EXPECT_LT((box.top - box.bottom) * c.nodeScale, c.maxHeight) << c.skeleton;
    }
}

TEST(KittySkeletons, DrivingPetTouchesItemsOfItsOwnLaneOnly)
{
    // At scale 0.5 the feet stand at 317, 457 and 597 and the lanes' items run at 345, 478 and 613.
    const Box box = loadSkeleton("Drive_the_kitty_aniamtion").boundsWithout({});
    int coneW = 0, coneH = 0;
    ASSERT_TRUE(pngSize(readBytes(kAssets / "road_tap_kitty_abstricals_1.png"), coneW, coneH));
    const double feet[] = {317, 457, 597};
    const double items[] = {345, 478, 613};
    for (int lane = 0; lane < 3; ++lane)
    {
        const double bottom = feet[lane] + 0.5 * box.bottom, top = feet[lane] + 0.5 * box.top;
        for (int other = 0; other < 3; ++other)
        {
            const bool touches = items[other] - coneH / 2.0 < top && items[other] + coneH / 2.0 > bottom;
            EXPECT_EQ(touches, lane == other) << "pet lane " << lane << ", item lane " << other;
        }
    }
}
