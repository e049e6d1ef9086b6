/*
 * Builds particle systems from value maps and property list files, runs them on simulated time,
 * and compares particle counts, drawn pixels, textures and log lines with the values worked out
 * from the emitter settings. Tests start from one shared set of settings and change the few keys
 * they are about. Small base64 and gzip encoders produce the embedded texture data that the loader
 * has to unpack. A system is added to the scene and given a frame before time is measured, since
 * its updates start in the frame after.
 */
#include "RenderTestSupport.h"
#include "base/Random.h"
#include "platform/FileUtils.h"
#include "platform/PlistWriter.h"
#include "render/ParticleSystemQuad.h"
#include "render/Texture2D.h"

#include <zlib.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>

using namespace engine;

namespace {

using ParticleSystemTest = rendertest::RenderTest;

// A small emitter: 100 particles living 2 s, so 50 a second, for 1 s.
ValueMap emitter()
{
    ValueMap d;
    d["maxParticles"] = Value(100);
    d["duration"] = Value(1.0);
    d["particleLifespan"] = Value(2.0);
    // No variance in lifespan, so the number of living particles can be computed exactly from rate
    // and time.
    d["particleLifespanVariance"] = Value(0.0);
    d["angle"] = Value(90.0);
    d["angleVariance"] = Value(10.0);
    d["speed"] = Value(50.0);
    d["speedVariance"] = Value(5.0);
    d["gravityx"] = Value(0.0);
    d["gravityy"] = Value(-10.0);
    d["startParticleSize"] = Value(8.0);
    d["finishParticleSize"] = Value(2.0);
    d["startColorRed"] = Value(1.0);
    d["startColorGreen"] = Value(1.0);
    d["startColorBlue"] = Value(1.0);
    d["startColorAlpha"] = Value(1.0);
    // Particles fade to transparent over their life, so older ones draw fainter.
    d["finishColorAlpha"] = Value(0.0);
    d["sourcePositionVariancex"] = Value(4.0);
    // 0 is gravity mode, which uses speed and gravity; 1 is radius mode, which uses the radius and
    // rotation keys.
    d["emitterType"] = Value(0);
    // This pair is what a later test reads back as BlendFunc::ADDITIVE.
    d["blendFuncSource"] = Value(770);
    d["blendFuncDestination"] = Value(1);
    return d;
}

std::string base64(const std::vector<unsigned char>& data)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each round turns three bytes into four characters of six bits. The single byte 77 gives the
    // indexes 19 and 16 and two pads: "TQ==".
    for (std::size_t i = 0; i < data.size(); i += 3)
    {
        // Bytes past the end count as zero bits; the size checks below then write = in their
        // place.
        const unsigned n =
            (data[i] << 16) | (i + 1 < data.size() ? data[i + 1] << 8 : 0) | (i + 2 < data.size() ? data[i + 2] : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < data.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::vector<unsigned char> gzip(const std::vector<unsigned char>& data)
{
    z_stream stream{};
    // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer instead
    // of its own format.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so that one deflate call with Z_FINISH can write everything and no
    // loop is needed.
    std::vector<unsigned char> out(deflateBound(&stream, data.size()) + 32);
    // zlib declares its input pointer without const, though deflate only reads from it.
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer from the worst case down to the bytes written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace

TEST_F(ParticleSystemTest, EmitsAtItsRateStopsAndRemovesItselfWhenFinished)
{
    // Angle, speed and position vary at random; the seed makes the drawn picture the same in every
    // run.
    Random::getInstance().seed(7);
    ValueMap d = emitter();
    d["textureFileName"] = Value("dot.png");
    // The picture has to exist before create looks for it.
    writeSolidPng("dot.png", 4, 4, Color4B::WHITE);
    ParticleSystemQuad* system = ParticleSystemQuad::create(d);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 100);
    // The settings give no rate, so it is derived: 100 particles / 2 s of life = 50 a second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50.0f);
    system->setAutoRemoveOnFinish(true);
    system->setPosition(384, 300);
    scene->addChild(system);
    frame(); // the update starts in the next frame

    seconds(0.5);
    // 0.5 s × 50 = 25, with one either way for where the frame steps fall.
    EXPECT_NEAR(system->getParticleCount(), 25, 1);
    EXPECT_TRUE(system->isActive());
    // At 1.1 s the 1 s duration is over, so 50 have been emitted, and none has reached its 2 s of
    // life yet.
    seconds(0.6);
    EXPECT_FALSE(system->isActive()) << "its duration is over";
    EXPECT_NEAR(system->getParticleCount(), 50, 1);

    drawFrame();
    int lit = 0;
    // At speed 50 upwards against gravity 10, the oldest particle has climbed about 55 - 6 = 49
    // pixels after 1.1 s, well within these rows.
    for (int y = 300; y < 400; ++y)
        for (int x = 344; x < 424; ++x)
            lit += pixel(x, y).r > 0 ? 1 : 0;
    EXPECT_GT(lit, 50) << "particles are drawn above the emitter";

    // Removing itself drops the scene's reference, which could free the system; the extra one
    // keeps it alive for the checks and is given back at the end.
    system->retain();
    // The last particle is born at 1 s and dies at 3 s. This brings the clock to 3.2 s.
    seconds(2.1);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr) << "removed itself";
    system->release();
}

TEST_F(ParticleSystemTest, ResetRestartsAndStopKeepsTheLivingParticles)
{
    ValueMap d = emitter();
    d["duration"] = Value(-1.0);
    // An explicit rate of 10 must replace the derived 50.
    d["emissionRate"] = Value(10.0);
    ParticleSystemQuad* system = ParticleSystemQuad::create(d);
    scene->addChild(system);
    frame();
    seconds(1.0);
    EXPECT_NEAR(system->getParticleCount(), 10, 1) << "the given emission rate wins";
    system->stopSystem();
    // At 1.5 s even the oldest particle is younger than its 2 s life, so the count must not drop.
    seconds(0.5);
    EXPECT_NEAR(system->getParticleCount(), 10, 1) << "stopped: no new particles, the old ones live";
    EXPECT_EQ(system->getParent(), scene) << "no auto-remove unless asked";

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    frame();
    EXPECT_LE(system->getParticleCount(), 1) << "reset: the old particles die at the next update";
    seconds(1.0);
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, SeededRunsRepeat)
{
    auto run = [&] {
        // Seeding inside the run starts both from the same random state, and clearing the scene
        // keeps the first emitter out of the second picture.
        Random::getInstance().seed(42);
        scene->removeAllChildren();
        ParticleSystemQuad* system = ParticleSystemQuad::create(emitter());
        system->setPosition(384, 300);
        scene->addChild(system);
        frame();
        seconds(0.5);
        drawFrame();
        // The lambda returns a copy, so drawing the second run cannot change the first result.
        return shot->getPixels();
    };
    const engine::Bytes first = run();
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleSystemTest, TextureComesFromTheFileTheEmbeddedDataOrADot)
{
    rendertest::LogLines log;
    ValueMap embedded = emitter();
    const std::string png = writeSolidPng("green.png", 3, 3, Color4B::GREEN);
    std::ifstream in(png, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name leads to no file, which makes the loader turn to the embedded data.
    embedded["textureFileName"] = Value("not-there.png");
    // The loader undoes these steps in reverse: decode the base64, unzip, then read the PNG.
    embedded["textureImageData"] = Value(base64(gzip(bytes)));
    ParticleSystemQuad* fromData = ParticleSystemQuad::create(embedded);
    ASSERT_NE(fromData->getTexture(), nullptr);
    EXPECT_EQ(fromData->getTexture()->getPixelsWide(), 3);
    EXPECT_EQ(fromData->getTexture()->getPixels()[1], 255) << "green";
    EXPECT_EQ(log.count("no texture"), 0);

    ValueMap again = emitter();
    // This map has no embedded data, so the same name can only give a real texture if the one
    // above was stored under it.
    again["textureFileName"] = Value("not-there.png");
    EXPECT_EQ(ParticleSystemQuad::create(again)->getTexture(), fromData->getTexture()) << "shared by its name";

    ValueMap none = emitter();
    // A name not used before is needed here: "not-there.png" would find the stored texture and
    // never reach the dot.
    none["textureFileName"] = Value("nowhere.png");
    ParticleSystemQuad* dots = ParticleSystemQuad::create(none);
    ASSERT_NE(dots->getTexture(), nullptr);
    // The fallback is reported with the name that failed, but the system still gets a texture and
    // can be drawn.
    EXPECT_EQ(log.count("no texture \"nowhere.png\""), 1);
    EXPECT_EQ(dots->getBlendFunc(), BlendFunc::ADDITIVE);
}

TEST_F(ParticleSystemTest, MissingOrEmptyEmittersGiveNull)
{
    rendertest::LogLines log;
    EXPECT_EQ(ParticleSystemQuad::create(folder + "missing.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(ValueMap()), nullptr);
    // One line for the missing file and one for the empty map.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheEmitter)
{
    ValueMap d = emitter();
    d["emitterType"] = Value(1);
    // Equal radii keep particles at a distance of 100 throughout instead of moving inwards or
    // outwards.
    d["maxRadius"] = Value(100.0);
    d["minRadius"] = Value(100.0);
    d["rotatePerSecond"] = Value(90.0);
    // Without variance, all particles start at one point and follow a single arc.
    d["angleVariance"] = Value(0.0);
    d["sourcePositionVariancex"] = Value(0.0);
    d["duration"] = Value(-1.0);
    ParticleSystemQuad* system = ParticleSystemQuad::create(d);
    system->setPosition(384, 512);
    scene->addChild(system);
    frame();
    seconds(0.3);
    drawFrame();
    // Born at angle 90 on a radius of 100, placed at (−cos, −sin) × radius: below the emitter, moving round.
    int lit = 0;
    // They start at (384, 412). In 0.3 s at 90 degrees a second the oldest turns 27 degrees, to
    // about 45 pixels sideways and y 423, so the scanned area holds the whole arc whichever way it
    // turns.
    for (int y = 380; y < 440; ++y)
        for (int x = 300; x < 470; ++x)
            lit += pixel(x, y).r > 0 ? 1 : 0;
    EXPECT_GT(lit, 20);
    EXPECT_EQ(pixel(384, 512).r, 0) << "nothing at the centre";
}

TEST_F(ParticleSystemTest, LoadsFromAPropertyListFileThroughTheResolver)
{
    writeSolidPng("dot.png", 4, 4, Color4B::WHITE);
    ValueMap d = emitter();
    d["textureFileName"] = Value("dot.png");
    ASSERT_TRUE(PlistWriter::writeValueMap(d, folder + "burst.plist"));
    // The bare file name below can be found only through this search path.
    FileUtils::getInstance().setSearchPaths({folder});
    ParticleSystemQuad* system = ParticleSystemQuad::create("burst.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 100);
    scene->addChild(system);
    frame(30);
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_EQ(ParticleSystemQuad::create("absent.plist"), nullptr);
    // Puts the shared resolver back, so this folder is not searched in later tests.
    FileUtils::reset();
}

TEST_F(ParticleSystemTest, FieldsOutOfRangeReadAsTheirDefaultsWithOneLogLine)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The bad values are of different kinds: too large, negative, fractional, infinite and not a
    // number. Some fields appear more than once because they must reject several of these.
    const struct
    {
        const char* key;
        Value value;
    } cases[] = {
        {"maxParticles", Value(5e7)},        {"emitterType", Value(7)},
        {"emitterType", Value(1e30)},        {"emitterType", Value(-1)},
        {"positionType", Value(3)},          {"positionType", Value(std::nan(""))},
        {"blendFuncSource", Value(1e30)},    {"blendFuncSource", Value(770.5)},
        {"blendFuncDestination", Value(-5)}, {"speed", Value(inf)},
        {"startColorRed", Value(-inf)},      {"duration", Value(std::nan(""))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.asString());
        rendertest::LogLines log;
        ValueMap d = emitter();
        // Valid values other than the defaults go in first. If the bad value were merely ignored
        // and an old one kept, the mode and position checks would notice. The bad value is written
        // after them so that it wins when the key is the same.
        d["emitterType"] = Value(1);
        d["positionType"] = Value(2);
        d[c.key] = c.value;
        ParticleSystemQuad* system = ParticleSystemQuad::create(d);
        ASSERT_NE(system, nullptr);
        ASSERT_EQ(log.count("out of range"), 1);
        // With the check above, this shows that the one line names the offending field and that no
        // valid field was reported.
        EXPECT_EQ(log.count(c.key), 1);
        const std::string key = c.key;
        const ParticleSystem& read = *system;
        // Maps each key to the check that its field reads as the default. A key added to the table
        // above needs an entry here too, because at() throws for one it does not find.
        const std::map<std::string, std::function<bool()>> isDefault = {
            {"maxParticles", [&] { return read.getTotalParticles() == 10000; }},
            {"emitterType", [&] { return read.getEmitterMode() == ParticleSystem::Mode::GRAVITY; }},
            {"positionType", [&] { return read.getPositionType() == ParticleSystem::PositionType::FREE; }},
            {"blendFuncSource", [&] { return read.getBlendFunc().src == kBlendOne; }},
            {"blendFuncDestination", [&] { return read.getBlendFunc().dst == kBlendOneMinusSrcAlpha; }},
            {"speed", [&] { return read.getSpeed() == 0.0f; }},
            {"startColorRed", [&] { return read.getStartColor().r == 0.0f; }},
            {"duration", [&] { return read.getDuration() == ParticleSystem::kDurationInfinity; }},
        };
        EXPECT_TRUE(isDefault.at(key)());
        scene->addChild(system);
        // Runs a few updates, so a default that breaks the simulation would show up here and not
        // just in the getters.
        frame(5);
        // Leaves the scene without this system before the next case adds its own.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, EveryValueOfAnEnumerationIsKept)
{
    rendertest::LogLines log;
    ValueMap d = emitter();
    d["positionType"] = Value(1);
    d["blendFuncSource"] = Value(0x0308);
    // Zero is a real setting here and must be kept as kBlendZero, not taken for a missing value
    // and replaced by the default.
    d["blendFuncDestination"] = Value(0);
    ParticleSystemQuad* system = ParticleSystemQuad::create(d);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::RELATIVE);
    EXPECT_EQ(system->getBlendFunc(), (BlendFunc{0x0308, kBlendZero}));
    EXPECT_EQ(log.count("out of range"), 0);
}

TEST_F(ParticleSystemTest, AnEmbeddedImageInflatesNoFurtherThanItsHeaderAllows)
{
    const std::string png = writeSolidPng("small.png", 3, 3, Color4B::GREEN);
    std::ifstream in(png, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 3 × 3 PNG with 8 MB of padding after it, and 20 MB of a format nobody can read: both inflate from
    // a few kilobytes.
    std::vector<unsigned char> padded = bytes;
    // 8 << 20 is 8388608 zero bytes. The PNG at the front stays whole, so its header still states
    // a 3 × 3 image, and the excess is what has to be refused.
    padded.resize(padded.size() + (std::size_t(8) << 20), 0);
    const std::vector<unsigned char> unknown(std::size_t(20) << 20, 0);
    const std::vector<unsigned char>* bombs[] = {&padded, &unknown};
    for (const std::vector<unsigned char>* bomb : bombs)
    {
        rendertest::LogLines log;
        ValueMap d = emitter();
        // Both rounds use the same name. The second can log "too large" only if the first did not
        // leave the dot stored under that name.
        d["textureFileName"] = Value("bomb.png");
        d["textureImageData"] = Value(base64(gzip(*bomb)));
        ParticleSystemQuad* system = ParticleSystemQuad::create(d);
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_EQ(system->getTexture()->getPixelsWide(), 16) << "the dot";
        EXPECT_EQ(log.count("too large"), 1);
        // The size message is the whole output: falling back to the dot must not add a second
        // line.
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // The same PNG without padding must load, which shows that the refusals above come from the
    // extra size and not from the way the data is encoded.
    ValueMap whole = emitter();
    whole["textureFileName"] = Value("whole.png");
    whole["textureImageData"] = Value(base64(gzip(bytes)));
    EXPECT_EQ(ParticleSystemQuad::create(whole)->getTexture()->getPixelsWide(), 3);
}
