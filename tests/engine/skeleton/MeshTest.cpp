/*
 * Covers what is drawn for a slot: mesh vertices and their deform keys, mesh UVs on an atlas page,
 * draw order, and clipping of triangles. Most tests write a small skeleton as JSON, read it, apply
 * an animation where needed and compare the computed numbers with values worked out by hand. The
 * clipping tests add up areas instead, so they do not depend on how the result is divided into
 * triangles. Invalid meshes and keys must give null and one log line.
 */
#include "SkeletonFixtures.h"

#include "skeleton/Animation.h"
#include "skeleton/Bone.h"
#include "skeleton/ClippingAttachment.h"
#include "skeleton/DrawOrderTimeline.h"
#include "skeleton/MeshAttachment.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonClipping.h"
#include "skeleton/Slot.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace engine;
using namespace skeletontest;

namespace {

constexpr float kTolerance = 1e-4f;

// Without an atlas a mesh can still be read and its vertices computed. Only the test of page UVs
// passes one.
SkeletonData* readText(const std::string& json, const Atlas* atlas = nullptr)
{
    return SkeletonJson(atlas).readSkeletonData(json);
}

/// Root at the origin and bone 1 at (100, 0) turned 90 degrees; one slot "s" on the root showing "m".
std::string meshSkeleton(const std::string& mesh, const std::string& animations = "{}")
{
    return R"({"bones":[{"name":"root"},{"name":"turned","parent":"root","x":100,"rotation":90}],)"
           R"("slots":[{"name":"s","bone":"root","attachment":"m"}],"skins":{"default":{"s":{"m":)" +
           mesh + R"(}}},"animations":)" + animations + "}";
}

// The cast is unchecked: the slot must exist and must be showing an attachment with vertices.
std::vector<float> worldVertices(const Skeleton& skeleton, const std::string& slot)
{
    const Slot& s = *skeleton.findSlot(slot);
    std::vector<float> world;
    static_cast<const VertexAttachment*>(s.getAttachment())->computeWorldVertices(s, world);
    return world;
}

} // namespace

TEST(MeshAttachment, WeightedAndUnweightedVerticesFollowTheirBonesAndDeformKeys)
{
    struct Case
    {
        const char* name;
        std::string mesh;
        std::string deform; // the deform key's fields
        float x, y, deformedX, deformedY;
    };
    // Weighted vertices are a count of influences, then bone, x, y and weight for each. The turned
    // bone takes (10, 0) to (100, 10), and a quarter of that is (25, 2.5). Deform offsets are an
    // x, y pair per influence, applied before the bone: (12, 0)*0.75 = (9, 0) and (10, 4) goes to
    // (96, 10)*0.25 = (24, 2.5), together (33, 2.5). The unweighted case has as many vertex
    // numbers as UV numbers.
    const Case cases[] = {
        // One vertex weighted 0.75 to the root and 0.25 to the turned bone: (7.5, 0) + (25, 2.5).
        {"weighted", R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[2,0,10,0,0.75,1,10,0,0.25]})",
         R"("vertices":[2,0,0,4])", 32.5f, 2.5f, 33.0f, 2.5f},
        // Offsets added to the setup positions; `offset` skips the first coordinate.
        {"unweighted", R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[10,20]})",
         R"("offset":1,"vertices":[5])", 10.0f, 20.0f, 10.0f, 25.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Retained<SkeletonData> data(readText(
            meshSkeleton(c.mesh, R"({"bend":{"deform":{"default":{"s":{"m":[{"time":0,)" + c.deform + "}]}}}}}")));
        ASSERT_NE(data.get(), nullptr);
        Skeleton skeleton(data.get());
        // Read before the animation is applied, so this is the setup shape without any offsets.
        std::vector<float> world = worldVertices(skeleton, "s");
        ASSERT_EQ(world.size(), 2u);
        EXPECT_NEAR(world[0], c.x, kTolerance);
        EXPECT_NEAR(world[1], c.y, kTolerance);
        data->findAnimation("bend")->apply(skeleton, 0.0f);
        world = worldVertices(skeleton, "s");
        EXPECT_NEAR(world[0], c.deformedX, kTolerance);
        EXPECT_NEAR(world[1], c.deformedY, kTolerance);
        // Another attachment empties the deform array.
        skeleton.findSlot("s")->setAttachment(nullptr);
        EXPECT_TRUE(skeleton.findSlot("s")->getDeform().empty());
    }
}

TEST(MeshAttachment, DeformKeysInterpolateAndLinkedMeshesFollowTheirParentOnlyWhenAsked)
{
    // Both linked meshes take their vertices from "m", and only "m" has deform keys. The first key
    // lists no vertices, which means no offsets.
    const std::string json =
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"m"}],)"
        R"("skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[0,0]},)"
        R"("follows":{"type":"linkedmesh","parent":"m"},"own":{"type":"linkedmesh","parent":"m","deform":false}}}},)"
        R"("animations":{"move":{"deform":{"default":{"s":{"m":[{"time":0},{"time":1,"vertices":[10,20]}]}}}}}})";
    Retained<SkeletonData> data(readText(json));
    ASSERT_NE(data.get(), nullptr);
    Skeleton skeleton(data.get());
    const Animation& move = *data->findAnimation("move");
    struct Case
    {
        const char* attachment;
        float x;
    };
    // Half-way between no offset and (10, 20) is (5, 10). The mesh with deform set to false
    // ignores its parent's keys and stays at the origin.
    for (const Case c : {Case{"m", 5.0f}, Case{"follows", 5.0f}, Case{"own", 0.0f}})
    {
        SCOPED_TRACE(c.attachment);
        // The attachment has to be set before the animation is applied, because a change of
        // attachment empties the slot's deform array.
        ASSERT_TRUE(skeleton.setAttachment("s", c.attachment));
        move.apply(skeleton, 0.5f);
        const std::vector<float> world = worldVertices(skeleton, "s");
        EXPECT_NEAR(world[0], c.x, kTolerance);
        EXPECT_NEAR(world[1], c.x * 2.0f, kTolerance);
    }
}

TEST(MeshAttachment, PageUVsPlaceTheWholeImageOverATrimmedOrRotatedRegion)
{
    Retained<Atlas> atlas(loadAtlas("example.atlas"));
    struct Case
    {
        const char* region;
        float s, t, u, v;
    };
    // Untrimmed, hand-fist is 20 by 24 with a margin of 1 pixel around its 18 by 22 image. Rotated
    // on the page, t runs along u and s runs backwards along v: u = (43 + 24t)/128 and v = (21 -
    // 20s)/64. For (0, 0) that is 43/128 and 21/64, just outside the packed region. For (0.05,
    // 1/24) the margin is passed and it gives 44/128 and 20/64. body is neither trimmed nor
    // rotated, so its middle is (2+20)/128 and (2+30)/64.
    const Case cases[] = {
        {"hand-fist", 0.0f, 0.0f, 0.3359375f, 0.328125f},
        {"hand-fist", 1.0f, 1.0f, 0.5234375f, 0.015625f},
        {"hand-fist", 0.5f, 0.5f, 0.4296875f, 0.171875f},
        // The trimmed image's top-left pixel corner lands on the region attachment's upper-left UV.
        {"hand-fist", 0.05f, 1.0f / 24.0f, 0.34375f, 0.3125f},
        {"body", 0.5f, 0.5f, 0.171875f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.region) + " " + std::to_string(c.s) + "," + std::to_string(c.t));
        const std::string mesh = R"({"type":"mesh","path":")" + std::string(c.region) + R"(","uvs":[)" +
                                 std::to_string(c.s) + "," + std::to_string(c.t) +
                                 R"(],"triangles":[],"vertices":[0,0]})";
        // The atlas has to be given here, since the mesh's path is looked up in it to find the
        // region.
        Retained<SkeletonData> data(readText(meshSkeleton(mesh), atlas.get()));
        ASSERT_NE(data.get(), nullptr);
        // Index 0 is the slot "s", the only one in this skeleton. The UVs read below are already
        // in page coordinates, not the s and t of the JSON.
        const auto* m = static_cast<const MeshAttachment*>(data->getDefaultSkin()->getAttachment(0, "m"));
        ASSERT_TRUE(m->hasRegion());
        EXPECT_NEAR(m->getUVs()[0], c.u, 1e-5f);
        EXPECT_NEAR(m->getUVs()[1], c.v, 1e-5f);
    }
}

TEST(MeshAttachment, BadMeshesAndDeformKeysLogOneLineAndGiveNull)
{
    // The mesh cases break the counts and ranges that later indexing relies on: UVs in pairs,
    // triangles in threes with whole indices below the vertex count, and vertex data that names
    // existing bones and ends exactly at the last influence. The linked meshes have a missing
    // parent, themselves as parent, or an unknown skin. Among the keys, offset 1 with two values
    // needs three places where the mesh has two, and a single slot cannot move one place later.
    const std::string cases[] = {
        meshSkeleton(R"({"type":"mesh","triangles":[],"vertices":[0,0]})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0],"triangles":[],"vertices":[0,0]})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0,0],"triangles":[0,1,0],"vertices":[0,0]})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0,0],"triangles":[0,0],"vertices":[0,0]})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0,0],"triangles":[0.5,0,0],"vertices":[0,0]})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[0,0,0]})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[1,9,0,0,1]})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[1e9,0,0,0,1]})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[1,0,0,0,1,5]})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":["x",0]})"),
        meshSkeleton(R"({"type":"linkedmesh","parent":"nothing"})"),
        meshSkeleton(R"({"type":"linkedmesh","parent":"m"})"),
        meshSkeleton(R"({"type":"linkedmesh","parent":"m","skin":"other"})"),
        meshSkeleton(R"({"type":"boundingbox","vertexCount":-1,"vertices":[]})"),
        meshSkeleton(R"({"type":"clipping","end":"nowhere","vertexCount":0,"vertices":[]})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[0,0]})",
                     R"({"a":{"deform":{"default":{"s":{"m":[{"time":0,"offset":1,"vertices":[1,2]}]}}}}})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[0,0]})",
                     R"({"a":{"deform":{"default":{"s":{"m":[{"time":0,"offset":-1}]}}}}})"),
        meshSkeleton(R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[0,0]})",
                     R"({"a":{"deform":{"other":{"s":{"m":[{"time":0}]}}}}})"),
        meshSkeleton(R"({"type":"point"})", R"({"a":{"drawOrder":[{"time":0,"offsets":[{"slot":"s","offset":1}]}]}})"),
    };
    for (const std::string& json : cases)
    {
        LogCapture log;
        // A bad animation key makes the whole skeleton fail to load, not just that animation.
        EXPECT_EQ(readText(json), nullptr) << json;
        EXPECT_EQ(log.lines().size(), 1u) << json;
    }
}

TEST(DrawOrder, OffsetsMoveListedSlotsAndTheRestFillTheGapsInSetupOrder)
{
    struct Case
    {
        std::vector<std::pair<int, int>> offsets;
        std::vector<int> order;
    };
    // Each pair is a slot and how far it moves from its setup place. Slot 1 moved by 2 takes place
    // 3, and slots 0, 2 and 3 fill the places left over in order, which gives 0, 2, 3, 1. With no
    // pairs the setup order stands.
    const Case cases[] = {
        {{{1, 2}}, {0, 2, 3, 1}},
        {{{0, 3}, {3, -3}}, {3, 1, 2, 0}},
        {{}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> order;
        ASSERT_TRUE(DrawOrderTimeline::orderFromOffsets(4, c.offsets, order));
        EXPECT_EQ(order, c.order);
    }
    std::vector<int> order;
    // Refused are a place beyond the last one (0 + 4 among four slots), two slots that land on the
    // same place (0 + 1 and 1 + 0), and slots not listed in ascending order.
    EXPECT_FALSE(DrawOrderTimeline::orderFromOffsets(4, {{0, 4}}, order));
    EXPECT_FALSE(DrawOrderTimeline::orderFromOffsets(4, {{0, 1}, {1, 0}}, order));
    EXPECT_FALSE(DrawOrderTimeline::orderFromOffsets(4, {{2, 0}, {1, 0}}, order));
}

TEST(DrawOrder, KeysReorderTheSkeletonAndAKeyWithoutOffsetsRestoresSetup)
{
    Retained<SkeletonData> data(
        readText(R"({"bones":[{"name":"root"}],"slots":[{"name":"a","bone":"root"},{"name":"b","bone":"root"},)"
                 R"({"name":"c","bone":"root"},{"name":"d","bone":"root"}],"animations":{"shuffle":{"drawOrder":[)"
                 R"({"time":0.5,"offsets":[{"slot":"b","offset":2}]},{"time":1}]}}})"));
    ASSERT_NE(data.get(), nullptr);
    Skeleton skeleton(data.get());
    // Joins the slot names in drawing order, so a whole order can be compared as one short word.
    const auto names = [&] {
        std::string text;
        for (const Slot* slot : skeleton.getDrawOrder())
            text += slot->getData().name;
        return text;
    };
    const Animation& shuffle = *data->findAnimation("shuffle");
    // The duration is the time of the last key, even though that key lists no offsets.
    EXPECT_FLOAT_EQ(shuffle.getDuration(), 1.0f);
    // Before the first key at 0.5 the setup order remains. From that key on, b has moved two
    // places, from second to last.
    shuffle.apply(skeleton, 0.25f);
    EXPECT_EQ(names(), "abcd");
    shuffle.apply(skeleton, 0.5f);
    EXPECT_EQ(names(), "acdb");
    shuffle.apply(skeleton, 1.0f);
    EXPECT_EQ(names(), "abcd");
}

namespace {

// Adds up the areas of the clipped triangles, each as half the absolute cross product of two
// edges. The absolute value makes the winding irrelevant, but overlapping triangles would be
// counted twice.
float fanArea(const SkeletonClipping& clipping)
{
    const std::vector<float>& p = clipping.getClippedPositions();
    const std::vector<int>& t = clipping.getClippedTriangles();
    float area = 0.0f;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap around on an empty
    // list.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    {
        const float* a = &p[static_cast<std::size_t>(t[i]) * 2];
        const float* b = &p[static_cast<std::size_t>(t[i + 1]) * 2];
        const float* c = &p[static_cast<std::size_t>(t[i + 2]) * 2];
        area += std::abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2.0f;
    }
    return area;
}

/// The UV of the clipped vertex at (x, y), or (-1, -1) when there is none.
std::pair<float, float> uvAt(const SkeletonClipping& clipping, float x, float y)
{
    const std::vector<float>& p = clipping.getClippedPositions();
    for (std::size_t i = 0; i + 1 < p.size(); i += 2)
    {
        if (std::abs(p[i] - x) < 1e-4f && std::abs(p[i + 1] - y) < 1e-4f)
            return {clipping.getClippedUVs()[i], clipping.getClippedUVs()[i + 1]};
    }
    return {-1.0f, -1.0f};
}

} // namespace

TEST(SkeletonClipping, TrianglesAreCutToTheClipPolygon)
{
    Retained<SkeletonData> data(readText(
        R"({"bones":[{"name":"root"}],"slots":[{"name":"clip","bone":"root","attachment":"c"},{"name":"body","bone":"root"}],)"
        R"("skins":{"default":{"clip":{"c":{"type":"clipping","end":"body","vertexCount":4,)"
        R"("vertices":[0,0,10,0,10,10,0,10]}}}}})"));
    ASSERT_NE(data.get(), nullptr);
    Skeleton skeleton(data.get());
    const Slot& clipSlot = *skeleton.findSlot("clip");
    struct Case
    {
        std::vector<float> triangle;
        float area;
        std::size_t vertices;
    };
    // The first triangle has area 10*6/2 = 30. Its long edge meets x = 0 at y = 2 + 4*0.6 = 4.4,
    // so the corner cut off is 4*2.4/2 = 4.8 and 25.2 remains, now with four corners. The second
    // lies wholly inside and the third wholly outside, which leaves nothing.
    const Case cases[] = {
        {{-4, 2, 6, 2, 6, 8}, 25.2f, 4},
        {{1, 1, 5, 1, 5, 5}, 8.0f, 3}, // inside: unchanged
        {{20, 1, 25, 1, 25, 5}, 0.0f, 0},
    };
    const std::vector<float> uvs = {0, 0, 1, 0, 1, 1};
    for (const Case& c : cases)
    {
        // A new clipper for each case, so no clipped vertices carry over from the one before.
        SkeletonClipping clipping;
        clipping.clipStart(clipSlot, static_cast<const ClippingAttachment&>(*clipSlot.getAttachment()));
        ASSERT_TRUE(clipping.isClipping());
        clipping.clipTriangles(c.triangle, uvs, {0, 1, 2});
        EXPECT_NEAR(fanArea(clipping), c.area, 1e-3f);
        EXPECT_EQ(clipping.getClippedPositions().size() / 2, c.vertices);
        if (c.vertices == 4)
        {
            // The cut is 4 of the 10 units along both edges that leave the first corner, so the
            // UVs are interpolated by 0.4: (0.4, 0) on the edge to (1, 0) and (0.4, 0.4) on the
            // edge to (1, 1).
            for (const auto& [x, y, u, v] : {std::array<float, 4>{0.0f, 2.0f, 0.4f, 0.0f}, {0.0f, 4.4f, 0.4f, 0.4f}})
            {
                const auto [gotU, gotV] = uvAt(clipping, x, y);
                EXPECT_NEAR(gotU, u, 1e-4f);
                EXPECT_NEAR(gotV, v, 1e-4f);
            }
        }
        // Clipping stops only at the slot that the clipping attachment names as its end, here
        // "body".
        clipping.clipEnd(*skeleton.findSlot("body"));
        EXPECT_FALSE(clipping.isClipping());
    }
}

TEST(SkeletonClipping, AConcavePolygonIsSplitIntoConvexPiecesCoveringItsArea)
{
    // An L shape, counter-clockwise: area 3.
    const auto pieces = SkeletonClipping::convexPieces({0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2});
    float area = 0.0f;
    for (const std::vector<float>& piece : pieces)
    {
        // Twice the signed area by the shoelace formula, with j wrapping from the last corner to
        // the first. It is negative for clockwise pieces, although the input polygon runs
        // counter-clockwise.
        float twice = 0.0f;
        for (std::size_t i = 0; i < piece.size() / 2; ++i)
        {
            const std::size_t j = (i + 1) % (piece.size() / 2);
            twice += piece[i * 2] * piece[j * 2 + 1] - piece[j * 2] * piece[i * 2 + 1];
        }
        EXPECT_LT(twice, 0.0f); // clockwise
        // Subtracting the negative value adds the piece's area. The L is a 2 by 1 bar plus a 1 by
        // 1 square, so a total of 3 means that the pieces neither lose nor repeat any area.
        area -= twice / 2.0f;
    }
    // An L has an inward corner, so a single convex piece could not cover exactly its area.
    EXPECT_GT(pieces.size(), 1u);
    EXPECT_NEAR(area, 3.0f, 1e-5f);
}
