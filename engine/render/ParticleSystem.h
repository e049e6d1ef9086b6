#pragma once

#include "base/Color.h"
#include "base/RefPtr.h"
#include "base/Value.h"
#include "render/RenderTypes.h"
#include "scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

/// A particle emitter read from a particle property list (the common emitter keys), updated every frame
/// while running and drawn as tinted, scaled, rotated texture quads. Random numbers come from engine::Random,
/// so seeded runs repeat. Retains its texture.
class ParticleSystem : public Node
{
public:
    enum class Mode
    {
        GRAVITY,
        RADIUS,
    };
    /// FREE: particles stay where they were emitted in the world when the emitter moves; RELATIVE: they
    /// stay in the parent's space; GROUPED: they move with the emitter.
    enum class PositionType
    {
        FREE,
        RELATIVE,
        GROUPED,
    };
    static constexpr float kDurationInfinity = -1.0f;
    static constexpr float kStartSizeEqualToEndSize = -1.0f;
    static constexpr float kStartRadiusEqualToEndRadius = -1.0f;

    /// nullptr and one log line when the file is missing or holds no emitter.
    static ParticleSystem* create(const std::string& plistFile);
    /// `folder` (ending with '/') is where the texture file is looked for first.
    static ParticleSystem* createWithDictionary(const ValueMap& dictionary, const std::string& folder = "");
    /// An emitter of that capacity with default settings and no texture.
    static ParticleSystem* createWithTotalParticles(int numberOfParticles);
    ~ParticleSystem() override;

    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dictionary, const std::string& folder = "");
    bool initWithTotalParticles(int numberOfParticles);

    /// Starts emitting again from the beginning; living particles die on the next update.
    void resetSystem();
    /// Emits no more particles; living ones run out their life.
    void stopSystem();
    bool isActive() const { return m_active; }
    /// The emitter file as the caller named it; "" for a system made from a dictionary.
    const std::string& getFile() const { return m_file; }
    bool isFull() const { return getParticleCount() == m_totalParticles; }
    /// Removes itself from its parent once stopped and empty.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    int getParticleCount() const { return static_cast<int>(m_particles.size()); }
    int getTotalParticles() const { return m_totalParticles; }
    void setTotalParticles(int count);

    /// Seconds; kDurationInfinity emits for ever.
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    /// Particles per second.
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    /// Seconds.
    float getLife() const { return m_life; }
    void setLife(float seconds) { m_life = seconds; }
    float getLifeVar() const { return m_lifeVar; }
    void setLifeVar(float seconds) { m_lifeVar = seconds; }
    /// Degrees, counter-clockwise from +x.
    float getAngle() const { return m_angle; }
    void setAngle(float degrees) { m_angle = degrees; }
    float getAngleVar() const { return m_angleVar; }
    void setAngleVar(float degrees) { m_angleVar = degrees; }
    /// Points per second (gravity mode).
    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeedVar() const { return m_speedVar; }
    void setSpeedVar(float speed) { m_speedVar = speed; }
    const Vec2& getGravity() const { return m_gravity; }
    void setGravity(const Vec2& gravity) { m_gravity = gravity; }
    /// Points.
    float getStartSize() const { return m_startSize; }
    void setStartSize(float size) { m_startSize = size; }
    float getEndSize() const { return m_endSize; }
    void setEndSize(float size) { m_endSize = size; }
    const Color4F& getStartColor() const { return m_startColor; }
    void setStartColor(const Color4F& color) { m_startColor = color; }
    const Color4F& getEndColor() const { return m_endColor; }
    void setEndColor(const Color4F& color) { m_endColor = color; }
    /// Where particles are born, in the emitter's space, and how far from there at random.
    const Vec2& getSourcePosition() const { return m_sourcePosition; }
    void setSourcePosition(const Vec2& position) { m_sourcePosition = position; }
    const Vec2& getPosVar() const { return m_posVar; }
    void setPosVar(const Vec2& variance) { m_posVar = variance; }
    Mode getEmitterMode() const { return m_mode; }
    void setEmitterMode(Mode mode) { m_mode = mode; }
    PositionType getPositionType() const { return m_positionType; }
    void setPositionType(PositionType type) { m_positionType = type; }
    Texture2D* getTexture() const { return m_texture.get(); }
    /// Retains the texture.
    void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override { return "ParticleSystem"; }

protected:
    ParticleSystem();

private:
    struct Particle
    {
        Vec2 pos;
        Vec2 startPos;
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        // radius mode
        float angle = 0.0f;
        float degreesPerSecond = 0.0f;
        float radius = 0.0f;
        float deltaRadius = 0.0f;
    };

    /// Fields out of range read as their defaults; their names go into `problems`.
    void readSettings(const ValueMap& dictionary, std::vector<std::string>& problems);
    void loadTexture(const ValueMap& dictionary, const std::string& folder);
    void addParticle();
    /// False when the particle has died.
    bool updateParticle(Particle& particle, float dt);
    Vec2 emitterPosition() const;
    /// worldToNode: this system's world-to-node transform now.
    Vec2 drawPosition(const Particle& particle, const AffineTransform& worldToNode) const;

    std::vector<Particle> m_particles;
    int m_totalParticles = 0;
    bool m_active = true;
    std::string m_file;
    bool m_autoRemoveOnFinish = false;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;

    float m_duration = kDurationInfinity;
    float m_emissionRate = 0.0f;
    float m_life = 0.0f;
    float m_lifeVar = 0.0f;
    float m_angle = 0.0f;
    float m_angleVar = 0.0f;
    float m_startSize = 0.0f;
    float m_startSizeVar = 0.0f;
    float m_endSize = 0.0f;
    float m_endSizeVar = 0.0f;
    float m_startSpin = 0.0f;
    float m_startSpinVar = 0.0f;
    float m_endSpin = 0.0f;
    float m_endSpinVar = 0.0f;
    Color4F m_startColor;
    Color4F m_startColorVar{0, 0, 0, 0};
    Color4F m_endColor;
    Color4F m_endColorVar{0, 0, 0, 0};
    Vec2 m_sourcePosition;
    Vec2 m_posVar;
    Mode m_mode = Mode::GRAVITY;
    PositionType m_positionType = PositionType::FREE;

    Vec2 m_gravity;
    float m_speed = 0.0f;
    float m_speedVar = 0.0f;
    float m_radialAccel = 0.0f;
    float m_radialAccelVar = 0.0f;
    float m_tangentialAccel = 0.0f;
    float m_tangentialAccelVar = 0.0f;

    float m_startRadius = 0.0f;
    float m_startRadiusVar = 0.0f;
    float m_endRadius = 0.0f;
    float m_endRadiusVar = 0.0f;
    float m_rotatePerSecond = 0.0f;
    float m_rotatePerSecondVar = 0.0f;

    RefPtr<Texture2D> m_texture;
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
