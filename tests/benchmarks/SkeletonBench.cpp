/*
 * Builds the text of a made-up pet (atlas and skeleton JSON) in memory and times what is done with
 * it: loading it into a model, parsing the same bytes with plain JSON parsers, and moving the
 * loaded skeleton frame by frame. The builders use no random numbers, so every benchmark gets the
 * same bytes. Results are paired by name, "X/ours" beside "X/baseline", and some functions are
 * registered under two names to stand in two pairs. Loads that go through the engine silence the
 * log first and empty the autorelease pool afterwards.
 */
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonJson.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <string>

using namespace engine;

namespace {

// About the pet's size: 60 bones, 120 slots, 12 animations.
constexpr int kBones = 60;
// 60 bones at 2 slots each give the 120 slots; a slot's bone is its index divided by this.
constexpr int kSlotsPerBone = 2;
constexpr int kAnimations = 12;
// With two timelines for each of the 59 bones below the root, 12 animations hold 12 * 59 * 2 * 6 =
// 8496 bone keys.
constexpr int kKeysPerTimeline = 6;

// The one spelling shared by the atlas regions, the slots' attachments and the skin's entries. The
// three must agree, or an attachment names a region the atlas does not have.
std::string regionName(int slot)
{
    return "part" + std::to_string(slot);
}

// Lays the regions out 16 to a row in cells of 120 pixels: slot 17 lands at 120, 120 and the last,
// slot 119, at 840, 840. A region of 100 by 110 fits its cell even when turned, so none overlap
// and all stay on the 2048 page.
std::string petAtlas()
{
    std::string text = "\npet.png\nsize: 2048,2048\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (int slot = 0; slot < kBones * kSlotsPerBone; ++slot)
    {
        text += regionName(slot) + "\n  rotate: " + (slot % 3 == 0 ? "true" : "false") +
                "\n  xy: " + std::to_string(slot % 16 * 120) + ", " + std::to_string(slot / 16 * 120) +
                "\n  size: 100, 110\n  orig: 104, 112\n  offset: 2, 1\n  index: -1\n";
    }
    return text;
}

// Writes one timeline as a JSON array. `fields` must end in an open member such as "angle":
// because the key's number is appended straight after it.
std::string keys(int animation, int bone, const char* fields)
{
    std::string text = "[";
    for (int key = 0; key < kKeysPerTimeline; ++key)
    {
        // The factor is 1, 2 or 3 by animation, so lengths differ: the last key of animation 0 is
        // at 5 * 0.2 * 1 = 1 second, that of animation 5 at 5 * 0.2 * 3 = 3 seconds.
        const float time = static_cast<float>(key) * 0.2f * static_cast<float>(1 + animation % 3);
        // Values run from -20 to 19: bone 10 at key 5 gives 45 % 40 - 20 = -15. Even keys carry a
        // curve and odd ones none, so both kinds are read.
        text += (key > 0 ? "," : "") + std::string("{\"time\":") + std::to_string(time) + "," + std::string(fields) +
                std::to_string((bone + key * 7) % 40 - 20) + (key % 2 == 0 ? ",\"curve\":[0.25,0,0.75,1]" : "") + "}";
    }
    return text + "]";
}

// Bones 1 to 3 hang on the root and the others on the bone of half their number (b9 on b4), a
// branching tree in which a parent is listed before its children.
std::string petJson()
{
    std::string bones = "{\"name\":\"root\"}";
    for (int bone = 1; bone < kBones; ++bone)
        bones += ",{\"name\":\"b" + std::to_string(bone) + "\",\"parent\":\"" +
                 (bone < 4 ? std::string("root") : "b" + std::to_string(bone / 2)) +
                 "\",\"length\":30,\"x\":" + std::to_string(bone % 7 * 5) +
                 ",\"rotation\":" + std::to_string(bone * 13 % 90) + "}";
    std::string slots;
    std::string skin;
    for (int slot = 0; slot < kBones * kSlotsPerBone; ++slot)
    {
        // Bone 0 is called "root", not "b0", so slots 0 and 1 need their own case; slot 7 goes to
        // 7 / 2 = b3.
        const std::string bone = slot / kSlotsPerBone == 0 ? "root" : "b" + std::to_string(slot / kSlotsPerBone);
        slots += std::string(slot > 0 ? "," : "") + "{\"name\":\"s" + std::to_string(slot) + "\",\"bone\":\"" + bone +
                 "\",\"attachment\":\"" + regionName(slot) + "\"}";
        // Width and height repeat the untrimmed size (orig) that the atlas gives each region.
        skin += std::string(slot > 0 ? "," : "") + "\"s" + std::to_string(slot) + "\":{\"" + regionName(slot) +
                "\":{\"x\":10,\"y\":5,\"rotation\":15,\"width\":104,\"height\":112}}";
    }
    std::string animations;
    for (int animation = 0; animation < kAnimations; ++animation)
    {
        std::string timelines;
        // From 1, as the root gets no timelines.
        for (int bone = 1; bone < kBones; ++bone)
            timelines += std::string(bone > 1 ? "," : "") + "\"b" + std::to_string(bone) +
                         "\":{\"rotate\":" + keys(animation, bone, "\"angle\":") +
                         ",\"translate\":" + keys(animation, bone, "\"y\":0,\"x\":") + "}";
        // Besides the bones, each animation fades slot s3 out over a second and takes the
        // attachment of s4 away at half a second, so colour and attachment timelines are loaded
        // and applied too.
        animations += std::string(animation > 0 ? "," : "") + "\"anim" + std::to_string(animation) + "\":{\"bones\":{" +
                      timelines +
                      "},\"slots\":{\"s3\":{\"color\":[{\"time\":0,\"color\":\"FFFFFFFF\"},"
                      "{\"time\":1,\"color\":\"FFFFFF00\"}]},\"s4\":{\"attachment\":[{\"time\":0.5,\"name\":null}]}}}";
    }
    return "{\"skeleton\":{\"spine\":\"3.7.94\"},\"bones\":[" + bones + "],\"slots\":[" + slots +
           "],\"skins\":{\"default\":{" + skin + "}},\"animations\":{" + animations + "}}";
}

// Drops every log line, so that writing them is not timed. Whoever calls this hands the log an
// empty sink at the end.
void silenceLog()
{
    log::setSink([](log::Priority, const std::string&, const std::string&) {});
}

// Our whole load (parse and model, atlas resolution included) against a plain parse of the same bytes by the
// fastest JSON parser we link; that parser against a plain nlohmann-json parse.
void BM_LoadOurs(benchmark::State& state)
{
    silenceLog();
    const std::string atlasText = petAtlas();
    const std::string json = petJson();
    // Parsed once, outside the timing; the retain keeps it through the pool clears of the loop.
    Atlas* atlas = Atlas::createFromText(atlasText, "");
    atlas->retain();
    for (auto _ : state)
    {
        // The pool is cleared in every round, so loads do not pile up in memory; that clearing is
        // part of the time measured.
        SkeletonData* data = SkeletonJson(atlas).readSkeletonData(json);
        benchmark::DoNotOptimize(data);
        AutoreleasePool::getInstance().clear();
    }
    atlas->release();
    // Counts the JSON alone, the same number the plain parsers report, so the bytes per second
    // compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(json.size()));
    log::setSink({});
}
BENCHMARK(BM_LoadOurs)->Name("PetLoad/ours")->Unit(benchmark::kMillisecond);
// The same load against RapidJSON's in-place parse of a fresh copy, the fastest plain parse it offers.
BENCHMARK(BM_LoadOurs)->Name("PetLoadInPlace/ours")->Unit(benchmark::kMillisecond);

void BM_ParseRapidJson(benchmark::State& state)
{
    const std::string json = petJson();
    for (auto _ : state)
    {
        // A new document each round, so its allocations and their release are timed as well.
        rapidjson::Document document;
        document.Parse(json.data(), json.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_ParseRapidJson)->Name("PetLoad/baseline")->Unit(benchmark::kMillisecond);

void BM_ParseRapidJsonInPlace(benchmark::State& state)
{
    const std::string json = petJson();
    for (auto _ : state)
    {
        // Parsing in place overwrites its buffer, so each round needs a fresh copy; making it
        // counts in the time. The parser stops at the string's closing zero, as no length is
        // passed.
        std::string copy = json;
        rapidjson::Document document;
        document.ParseInsitu(copy.data());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_ParseRapidJsonInPlace)->Name("PetLoadInPlace/baseline")->Unit(benchmark::kMillisecond);
// Here RapidJSON takes the "ours" side, with nlohmann-json as its baseline.
BENCHMARK(BM_ParseRapidJson)->Name("PlainParse/ours")->Unit(benchmark::kMillisecond);

void BM_ParseNlohmann(benchmark::State& state)
{
    const std::string json = petJson();
    for (auto _ : state)
    {
        // With exceptions off, a failed parse comes back as a discarded value instead of throwing.
        nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
        benchmark::DoNotOptimize(document.is_discarded());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_ParseNlohmann)->Name("PlainParse/baseline")->Unit(benchmark::kMillisecond);

// A long chain of bones: with indexed names the load grows with the bone count, not with its square.
void BM_LoadBoneChain(benchmark::State& state)
{
    silenceLog();
    // Each bone is the child of the one before: 3 bones give b0, b1 on b0 and b2 on b1, the
    // deepest tree that count allows.
    const int bones = static_cast<int>(state.range(0));
    std::string json = R"({"bones":[{"name":"b0"})";
    for (int i = 1; i < bones; ++i)
        json += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i - 1) + R"("})";
    json += "]}";
    for (auto _ : state)
    {
        // No atlas is needed, as the text has bones only, without slots or skins.
        benchmark::DoNotOptimize(SkeletonJson(nullptr).readSkeletonData(json));
        AutoreleasePool::getInstance().clear();
    }
    log::setSink({});
}
// Ten times the bones should take about ten times as long; a search through all earlier names
// would take about a hundred times.
BENCHMARK(BM_LoadBoneChain)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_UpdatePetSizedSkeleton(benchmark::State& state)
{
    silenceLog();
    // Loading is done before the loop, so only the frames are timed. The data is retained before
    // the pool is cleared, or the clear could take it away.
    SkeletonData* data = SkeletonJson(Atlas::createFromText(petAtlas(), "")).readSkeletonData(petJson());
    data->retain();
    AutoreleasePool::getInstance().clear();
    {
        // The inner block ends the skeleton and its tracks before the data they were built from is
        // released.
        Skeleton skeleton(data);
        AnimationState tracks(data);
        // Two looping tracks of different lengths (keys up to 1 and 3 seconds) are applied over
        // each other, so the pose keeps changing from round to round.
        tracks.setAnimation(0, "anim0", true);
        tracks.setAnimation(1, "anim5", true);
        for (auto _ : state)
        {
            // One frame at 60 a second, in the order a frame needs: time moves on, the tracks set
            // the bones, then the world transforms and the bounds follow from them.
            tracks.update(1.0f / 60.0f);
            tracks.apply(skeleton);
            skeleton.updateWorldTransform();
            benchmark::DoNotOptimize(skeleton.getBounds());
        }
    }
    data->release();
    log::setSink({});
}
BENCHMARK(BM_UpdatePetSizedSkeleton)->Unit(benchmark::kMicrosecond);

} // namespace
