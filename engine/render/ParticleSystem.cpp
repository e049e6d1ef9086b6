/*
 * Reads an emitter's settings from a dictionary, simulates its particles and draws them as one
 * batch of textured quads. Loading sets the particle limit first, because the default emission
 * rate is derived from it, then reads the settings and last finds a texture. Each update then
 * emits, ages and moves particles in one unordered array, which draw turns into vertices without
 * changing it. Apart from a maxParticles below 1, which fails the load, bad field values fall back
 * to defaults and are gathered into a single warning.
 */
#include "render/ParticleSystem.h"

#include "base/Log.h"
#include "base/Random.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "render/detail/EmbeddedImage.h"
#include "render/detail/ResourceFiles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

constexpr const char* kDotTextureKey = "engine:particle-dot";
constexpr int kDotSize = 16;

// More than any emitter needs; a file asking for more gets this many (each particle costs ~100 bytes up front).
constexpr int kMaxParticlesCap = 10000;

/// What a particle file got wrong, for its one log line.
using Problems = std::vector<std::string>;

/// A number field: the fallback when it is absent, or (noted) when it is not a finite number.
float number(const ValueMap& map, const std::string& key, float fallback, Problems& problems)
{
    auto it = map.find(key);
    if (it == map.end())
        return fallback;
    const double value = it->second.asDouble();
    if (!std::isfinite(value))
    {
        problems.push_back(key);
        return fallback;
    }
    return it->second.asFloat();
}

/// An enumeration field: one of `values`, else (noted) the fallback.
int choice(const ValueMap& map, const std::string& key, std::initializer_list<int> values, int fallback,
           Problems& problems)
{
    auto it = map.find(key);
    if (it == map.end())
        return fallback;
    // Compared as a double, so 1.5 matches nothing and is noted instead of being truncated to 1.
    const double value = it->second.asDouble();
    for (int allowed : values)
        if (value == allowed)
            return allowed;
    problems.push_back(key);
    return fallback;
}

// NaN differs from its own floor and infinity falls outside the ranges, so blendFactor casts to an
// integer only values that fit.
bool isBlendFactor(double value)
{
    // The OpenGL blend factors: zero, one, the colour and alpha factors, and the constant ones.
    if (value != std::floor(value))
        return false;
    return value == kBlendZero || value == kBlendOne || (value >= 0x0300 && value <= 0x0308) ||
           (value >= 0x8001 && value <= 0x8004);
}

std::uint32_t blendFactor(const ValueMap& map, const std::string& key, std::uint32_t fallback, Problems& problems)
{
    auto it = map.find(key);
    if (it == map.end())
        return fallback;
    const double value = it->second.asDouble();
    if (!isBlendFactor(value))
    {
        problems.push_back(key);
        return fallback;
    }
    return static_cast<std::uint32_t>(value);
}

std::string text(const ValueMap& map, const std::string& key)
{
    auto it = map.find(key);
    return it != map.end() ? it->second.asString() : std::string();
}

// An absent channel reads as 0, so a colour without its Alpha key is fully transparent.
Color4F colorFrom(const ValueMap& map, const std::string& prefix, Problems& problems)
{
    return Color4F(number(map, prefix + "Red", 0.0f, problems), number(map, prefix + "Green", 0.0f, problems),
                   number(map, prefix + "Blue", 0.0f, problems), number(map, prefix + "Alpha", 0.0f, problems));
}

float randomMinus1To1()
{
    return Random::getInstance().nextMinus1To1();
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Each channel draws its own random offset, so the hue can shift as well as the brightness. A base
// of 0.9 with variance 0.3 spans 0.6 to 1.2, and the part above 1 is clamped to 1.
Color4F varied(const Color4F& base, const Color4F& variance)
{
    return Color4F(clamp01(base.r + variance.r * randomMinus1To1()), clamp01(base.g + variance.g * randomMinus1To1()),
                   clamp01(base.b + variance.b * randomMinus1To1()), clamp01(base.a + variance.a * randomMinus1To1()));
}

// Keeps the trailing slash so that a file name can be appended: "fx/smoke.plist" gives "fx/". A
// path without a slash gives an empty string, which loadTexture takes as having no folder to try.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A soft white disc for emitters whose texture cannot be found.
Texture2D* dotTexture()
{
    TextureCache& cache = TextureCache::getInstance();
    if (Texture2D* cached = cache.getTextureForKey(kDotTextureKey))
        return cached;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kDotSize) * kDotSize * 4);
    // 7.5, midway between the two middle pixels, which keeps the disc symmetrical.
    const float centre = (kDotSize - 1) * 0.5f;
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x)
        {
            // Distance in units of the 8-pixel radius. A corner pixel is about 10.6 pixels out, or
            // 1.33, so its alpha clamps to 0; a pixel beside the centre is at about 0.09 and gets
            // alpha 253.
            const float distance = std::hypot(x - centre, y - centre) / (kDotSize * 0.5f);
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * kDotSize + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(255.0f * clamp01(1.0f - distance * distance));
        }
    auto* image = Image::create();
    image->initWithRawData(pixels.data(), pixels.size(), kDotSize, kDotSize);
    return cache.addImage(image, kDotTextureKey);
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new ParticleSystem();
    return autoreleasedIfInitialised(system, system->initWithFile(plistFile));
}

ParticleSystem* ParticleSystem::createWithDictionary(const ValueMap& dictionary, const std::string& folder)
{
    auto* system = new ParticleSystem();
    return autoreleasedIfInitialised(system, system->initWithDictionary(dictionary, folder));
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles)
{
    auto* system = new ParticleSystem();
    system->initWithTotalParticles(numberOfParticles);
    system->autorelease();
    return system;
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    const std::string fullPath = detail::findFile(plistFile);
    if (fullPath.empty())
    {
        log::warn("render", "ParticleSystem: cannot find \"" + plistFile + "\"");
        return false;
    }
    const ValueMap dictionary = detail::readValueMap(fullPath);
    if (dictionary.empty())
    {
        log::warn("render", "ParticleSystem: no emitter in \"" + plistFile + "\"");
        return false;
    }
    // Passes the folder of the resolved path, not of the name asked for, so a texture lying beside
    // the file can be found.
    if (!initWithDictionary(dictionary, folderOf(fullPath)))
        return false;
    m_file = plistFile;
    return true;
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& folder)
{
    Problems problems;
    const float maxParticles = number(dictionary, "maxParticles", 0.0f, problems);
    // An absent or non-finite maxParticles has become 0 by now and is refused here as well. So is
    // 0.5, which would truncate to no particles.
    if (!(maxParticles >= 1.0f))
    {
        log::warn("render", "ParticleSystem: emitter without particles (maxParticles)");
        return false;
    }
    if (maxParticles > static_cast<float>(kMaxParticlesCap))
        problems.push_back("maxParticles (more than " + std::to_string(kMaxParticlesCap) + ")");
    // Has to run before readSettings, which divides m_totalParticles by the lifespan. The cap is
    // applied while the value is still a float, so a huge number cannot overflow the cast to int.
    initWithTotalParticles(static_cast<int>(std::min(maxParticles, static_cast<float>(kMaxParticlesCap))));
    readSettings(dictionary, problems);
    if (!problems.empty())
    {
        std::string fields;
        for (const std::string& problem : problems)
            fields += (fields.empty() ? "" : ", ") + problem;
        log::warn("render", "ParticleSystem: " + fields + " out of range, read as the default");
    }
    loadTexture(dictionary, folder);
    return true;
}

// Drops living particles and restarts the clock; a negative count becomes 0. Room for the whole
// limit is reserved here, so emission does not reallocate the array unless setTotalParticles
// raises the limit later.
bool ParticleSystem::initWithTotalParticles(int numberOfParticles)
{
    m_totalParticles = std::max(0, numberOfParticles);
    m_particles.clear();
    m_particles.reserve(static_cast<std::size_t>(m_totalParticles));
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_anchorPoint = Vec2(0.5f, 0.5f);
    return true;
}

void ParticleSystem::readSettings(const ValueMap& d, std::vector<std::string>& problems)
{
    m_angle = number(d, "angle", 0.0f, problems);
    m_angleVar = number(d, "angleVariance", 0.0f, problems);
    m_duration = number(d, "duration", kDurationInfinity, problems);
    m_blend = BlendFunc{blendFactor(d, "blendFuncSource", kBlendOne, problems),
                        blendFactor(d, "blendFuncDestination", kBlendOneMinusSrcAlpha, problems)};
    m_startColor = colorFrom(d, "startColor", problems);
    m_startColorVar = colorFrom(d, "startColorVariance", problems);
    m_endColor = colorFrom(d, "finishColor", problems);
    m_endColorVar = colorFrom(d, "finishColorVariance", problems);
    m_startSize = number(d, "startParticleSize", 0.0f, problems);
    m_startSizeVar = number(d, "startParticleSizeVariance", 0.0f, problems);
    m_endSize = number(d, "finishParticleSize", 0.0f, problems);
    m_endSizeVar = number(d, "finishParticleSizeVariance", 0.0f, problems);
    // Moves the node itself. The separate m_sourcePosition, which addParticle uses as the centre
    // of the birth area, is not read from the dictionary.
    setPosition(number(d, "sourcePositionx", 0.0f, problems), number(d, "sourcePositiony", 0.0f, problems));
    m_posVar = Vec2(number(d, "sourcePositionVariancex", 0.0f, problems),
                    number(d, "sourcePositionVariancey", 0.0f, problems));
    m_startSpin = number(d, "rotationStart", 0.0f, problems);
    m_startSpinVar = number(d, "rotationStartVariance", 0.0f, problems);
    m_endSpin = number(d, "rotationEnd", 0.0f, problems);
    m_endSpinVar = number(d, "rotationEndVariance", 0.0f, problems);
    m_mode = choice(d, "emitterType", {0, 1}, 0, problems) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    const int positionType = choice(d, "positionType", {0, 1, 2}, 0, problems);
    m_positionType = positionType == 1   ? PositionType::RELATIVE
                     : positionType == 2 ? PositionType::GROUPED
                                         : PositionType::FREE;

    m_gravity = Vec2(number(d, "gravityx", 0.0f, problems), number(d, "gravityy", 0.0f, problems));
    m_speed = number(d, "speed", 0.0f, problems);
    m_speedVar = number(d, "speedVariance", 0.0f, problems);
    m_radialAccel = number(d, "radialAcceleration", 0.0f, problems);
    m_radialAccelVar = number(d, "radialAccelVariance", 0.0f, problems);
    m_tangentialAccel = number(d, "tangentialAcceleration", 0.0f, problems);
    m_tangentialAccelVar = number(d, "tangentialAccelVariance", 0.0f, problems);

    // The file's maxRadius is where particles start and its minRadius where they end, so with the
    // larger value as maximum they spiral inwards.
    m_startRadius = number(d, "maxRadius", 0.0f, problems);
    m_startRadiusVar = number(d, "maxRadiusVariance", 0.0f, problems);
    m_endRadius = number(d, "minRadius", 0.0f, problems);
    m_endRadiusVar = number(d, "minRadiusVariance", 0.0f, problems);
    m_rotatePerSecond = number(d, "rotatePerSecond", 0.0f, problems);
    m_rotatePerSecondVar = number(d, "rotatePerSecondVariance", 0.0f, problems);

    m_life = number(d, "particleLifespan", 0.0f, problems);
    m_lifeVar = number(d, "particleLifespanVariance", 0.0f, problems);
    // Keeps the emitter roughly full: 200 particles living 4 seconds give 50 births per second, so
    // the first die about when the 200th is born. A lifespan of 0 gives rate 0, with which update
    // emits nothing.
    const float defaultRate = m_life > 0.0f ? static_cast<float>(m_totalParticles) / m_life : 0.0f;
    m_emissionRate = number(d, "emissionRate", defaultRate, problems);
}

// Tries the sources in turn, each only if the earlier ones gave nothing: beside the emitter file,
// the plain name, the cache key, the embedded image, and last the generated dot.
void ParticleSystem::loadTexture(const ValueMap& dictionary, const std::string& folder)
{
    const std::string name = text(dictionary, "textureFileName");
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* texture = nullptr;
    if (!name.empty() && !folder.empty() && !detail::findFile(folder + name).empty())
        texture = cache.addImageQuietly(folder + name);
    if (texture == nullptr && !name.empty())
        texture = cache.addImageQuietly(name);
    // The name may be a cache key with no file behind it: the embedded branch below stores its
    // texture under the plain name when there is one.
    if (texture == nullptr && !name.empty())
        texture = cache.getTextureForKey(name);
    const std::string embedded = text(dictionary, "textureImageData");
    if (texture == nullptr && !embedded.empty())
    {
        const std::vector<unsigned char> bytes = detail::decodeEmbeddedImage(embedded);
        auto* image = Image::create();
        if (!bytes.empty() && image->initWithImageData(bytes.data(), bytes.size()))
            texture = cache.addImage(image, name.empty() ? "engine:embedded:" + embedded.substr(0, 64) : name);
    }
    if (texture == nullptr)
    {
        const char* why = embedded.empty() ? "" : " (its embedded image is damaged or too large)";
        log::warn("render", "ParticleSystem: no texture \"" + name + "\"" + why + ", drawing dots");
        texture = dotTexture();
    }
    setTexture(texture);
}

// Does not erase the particles; with no life left they are removed by the next update, and draw
// still shows them until then.
void ParticleSystem::resetSystem()
{
    m_active = true;
    m_elapsed = 0.0f;
    for (Particle& particle : m_particles)
        particle.timeToLive = 0.0f;
}

// Ends emission only. Living particles go on moving and fading in update until their own time runs
// out, and resetSystem starts emission again.
void ParticleSystem::stopSystem()
{
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0.0f;
}

// Lowering the limit cuts particles off the end of the array. These need not be the oldest or the
// newest, because removal in update changes the order.
void ParticleSystem::setTotalParticles(int count)
{
    m_totalParticles = std::max(0, count);
    if (static_cast<int>(m_particles.size()) > m_totalParticles)
        m_particles.resize(static_cast<std::size_t>(m_totalParticles));
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    m_texture.reset(texture);
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt)
{
    // The rate test also prevents a division by zero below. Without a positive rate the elapsed
    // time stands still, so the duration never runs out.
    if (m_active && m_emissionRate > 0.0f)
    {
        // Seconds between births. At 50 per second this is 0.02, so an update of 0.05 s starting
        // from an empty counter emits two particles and carries 0.01 over.
        const float rate = 1.0f / m_emissionRate;
        // No time is saved up while the system is full; otherwise a long full spell would end in a
        // burst as soon as places came free.
        if (getParticleCount() < m_totalParticles)
            m_emitCounter += dt;
        while (getParticleCount() < m_totalParticles && m_emitCounter > rate)
        {
            addParticle();
            m_emitCounter -= rate;
        }
        m_elapsed += dt;
        if (m_duration != kDurationInfinity && m_duration < m_elapsed)
            stopSystem();
    }
    for (std::size_t i = 0; i < m_particles.size();)
    {
        if (updateParticle(m_particles[i], dt))
        {
            ++i;
            continue;
        }
        // Fills the gap with the last particle, which avoids shifting the rest. The index stays
        // put because the particle moved here has not been aged in this update yet.
        m_particles[i] = m_particles.back();
        m_particles.pop_back();
    }
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && m_parent != nullptr)
    {
        unscheduleUpdate();
        // Last statement: removing may destroy this system.
        m_parent->removeChild(this, true);
    }
}

void ParticleSystem::addParticle()
{
    Particle p;
    // A variance larger than the lifespan can make the sum negative. It is clamped to 0, and such
    // a particle is dropped later in the same update.
    p.timeToLive = std::max(0.0f, m_life + m_lifeVar * randomMinus1To1());
    p.pos =
        Vec2(m_sourcePosition.x + m_posVar.x * randomMinus1To1(), m_sourcePosition.y + m_posVar.y * randomMinus1To1());
    const Color4F start = varied(m_startColor, m_startColorVar);
    const Color4F end = varied(m_endColor, m_endColorVar);
    p.color = start;
    // Stands in for a zero life so that the divisions below stay finite.
    const float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    // Change per second: red going from 1 to 0 over 4 seconds gives -0.25.
    p.deltaColor =
        Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life);
    const float startSize = std::max(0.0f, m_startSize + m_startSizeVar * randomMinus1To1());
    p.size = startSize;
    // The marker value means the size stays as it started, so no end size is drawn and deltaSize
    // keeps its initial value.
    if (m_endSize != kStartSizeEqualToEndSize)
    {
        const float endSize = std::max(0.0f, m_endSize + m_endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - startSize) / life;
    }
    const float startSpin = m_startSpin + m_startSpinVar * randomMinus1To1();
    const float endSpin = m_endSpin + m_endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    // Where the emitter is at birth, in world space for FREE and in the parent's space otherwise;
    // drawPosition must read it in the same space.
    p.startPos = emitterPosition();

    const float angle = degreesToRadians(m_angle + m_angleVar * randomMinus1To1());
    // Only the fields of the current mode are filled. The mode belongs to the system and not to
    // the particle, so updateParticle relies on it being the same as at birth.
    if (m_mode == Mode::GRAVITY)
    {
        const float speed = m_speed + m_speedVar * randomMinus1To1();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = m_radialAccel + m_radialAccelVar * randomMinus1To1();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * randomMinus1To1();
    }
    else
    {
        const float startRadius = m_startRadius + m_startRadiusVar * randomMinus1To1();
        const float endRadius = m_endRadius + m_endRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        // Tests the configured radius, not the varied one, since a random offset would hide the
        // marker value.
        p.deltaRadius = m_endRadius == kStartRadiusEqualToEndRadius ? 0.0f : (endRadius - startRadius) / life;
        p.angle = angle;
        // Holds radians per second despite the field's name; updateParticle adds it straight to an
        // angle in radians.
        p.degreesPerSecond = degreesToRadians(m_rotatePerSecond + m_rotatePerSecondVar * randomMinus1To1());
    }
    m_particles.push_back(p);
}

bool ParticleSystem::updateParticle(Particle& p, float dt)
{
    p.timeToLive -= dt;
    if (p.timeToLive <= 0.0f)
        return false;
    if (m_mode == Mode::GRAVITY)
    {
        // Points from the node's origin to the particle. At the origin there is no direction to
        // normalise, so only gravity acts there.
        const Vec2 radial = p.pos.isZero() ? Vec2::ZERO : p.pos.getNormalized();
        // The radial direction turned a quarter: (1, 0) becomes (0, 1), so with y up a positive
        // acceleration pushes counter-clockwise.
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        // Velocity changes first and the position then uses the new velocity; swapping the two
        // steps would alter every path.
        p.dir += (radial * p.radialAccel + tangential + m_gravity) * dt;
        p.pos += p.dir * dt;
    }
    else
    {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Overwrites the position entirely, so the birth offset chosen in addParticle has no
        // effect in this mode. Angle 0 with radius 10 lands at (-10, 0), on the side opposite to
        // the angle.
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    return true;
}

Vec2 ParticleSystem::emitterPosition() const
{
    if (m_positionType == PositionType::FREE)
        return convertToWorldSpace(Vec2::ZERO);
    return m_position;
}

Vec2 ParticleSystem::drawPosition(const Particle& p, const AffineTransform& worldToNode) const
{
    switch (m_positionType)
    {
    case PositionType::FREE:
        // Where the emitter was at the particle's birth, in the emitter's space now.
        return p.pos + worldToNode.apply(p.startPos);
    case PositionType::RELATIVE:
        // Takes back the node's own movement since the birth: born with the node at x = 100 and
        // drawn with it at 130, the particle shifts by -30. Movement of the parent still carries
        // it along.
        return p.pos - (m_position - p.startPos);
    case PositionType::GROUPED:
        break;
    }
    return p.pos;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (m_particles.empty() || m_texture == nullptr)
        return;
    const AffineTransform worldToNode = getWorldToNodeTransform();
    std::vector<Vertex> vertices;
    vertices.reserve(m_particles.size() * 4);
    for (const Particle& p : m_particles)
    {
        if (p.size <= 0.0f)
            continue;
        const Vec2 centre = drawPosition(p, worldToNode);
        const float half = p.size * 0.5f;
        // Negated so that a positive rotation turns clockwise when y points up.
        const float radians = -degreesToRadians(p.rotation);
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. The clamp is needed because
        // adding the deltas step by step can leave the 0 to 1 range, and a float that does not fit
        // has no defined conversion to a byte.
        const Color4B color(static_cast<std::uint8_t>(clamp01(p.color.r) * 255.0f + 0.5f),
                            static_cast<std::uint8_t>(clamp01(p.color.g) * 255.0f + 0.5f),
                            static_cast<std::uint8_t>(clamp01(p.color.b) * 255.0f + 0.5f),
                            static_cast<std::uint8_t>(clamp01(p.color.a) * 255.0f + 0.5f));
        // bl, br, tl, tr
        const Vec2 corners[4] = {Vec2(-half, -half), Vec2(half, -half), Vec2(-half, half), Vec2(half, half)};
        // v is 1 at the bottom corners because images store their top row first.
        const Vec2 uvs[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)};
        for (int k = 0; k < 4; ++k)
        {
            // Turns the corner about the particle's own centre before the node's transform is
            // applied, so the node's scale and rotation act on the finished quad.
            const Vec2 rotated(corners[k].x * c - corners[k].y * s, corners[k].x * s + corners[k].y * c);
            vertices.push_back(Vertex{transform.apply(centre + rotated), uvs[k], color});
        }
    }
    // Can happen with living particles, when all of them have shrunk to size 0.
    if (vertices.empty())
        return;
    renderer.drawQuads(m_texture.get(), vertices.data(), static_cast<int>(vertices.size() / 4), m_blend);
}

} // namespace engine
