// ParticleSystem: emitted quads that fly, turn, grow and fade; the galaxy, smoke and explosion.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

// Quads emitted from the node's origin that fly, turn, grow and fade over their life. The
// simulation runs in the node's per-frame update, so at a fixed step every run is the same
// (each system draws from its own seeded generator).
//
// Position types: Free (the default) leaves particles where they were emitted in the window
// when the emitter moves; Relative carries them along with the emitter.
class ParticleSystem : public Node {
  public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;
    enum class PositionType { Free, Relative };

    static ParticleSystem* createWithTotalParticles(unsigned total);
    virtual bool initWithTotalParticles(unsigned total);
    bool init() override { return initWithTotalParticles(0); }
    const char* typeName() const override { return "ParticleSystem"; }
    std::string imageName() const override;

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    // Additive: particles brighten what is under them.
    void setBlendAdditive(bool additive);

    // --- emission
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    unsigned getTotalParticles() const { return total_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    void setPositionType(PositionType type) { positionType_ = type; }
    void setPosVar(Vec2 v) { posVar_ = v; }

    // --- each particle (a value and how far it may vary either way)
    void setLife(float s) { life_ = s; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    void setSpeed(float pointsPerSecond) { speed_ = pointsPerSecond; }
    void setSpeedVar(float v) { speedVar_ = v; }
    void setStartSize(float s) { startSize_ = s; }
    void setEndSize(float s) { endSize_ = s; }
    void setStartColor(Color4F c) { startColor_ = c; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    void setEndColor(Color4F c) { endColor_ = c; }
    void setEndColorVar(Color4F c) { endColorVar_ = c; }

    // --- state
    bool isActive() const { return active_; }
    unsigned getParticleCount() const { return static_cast<unsigned>(particles_.size()); }
    // Stops emitting; the particles alive live out their lives.
    void stopSystem();
    // Starts emitting again from the beginning, with no particles.
    void resetSystem();
    // Once inactive with no particles left, the system removes itself from its parent.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemove_ = autoRemove; }
    void setSeed(std::uint32_t seed) { rng_.seed(seed); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Where each particle is drawn, in the window (its centre).
    std::vector<Vec2> particleWorldPositions() const;

  protected:
    struct Particle {
        Vec2 origin;  // Free: the window point of the emitter when emitted
        Vec2 offset;  // from the emitter's origin, in the emitter's own space
        Vec2 velocity;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float timeToLive = 0;
    };

    float random01();
    float randomMinus1To1() { return random01() * 2 - 1; }
    void addParticle();
    Vec2 particleWorld(const Particle& p, const AffineTransform& nodeToWorld) const;

    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    PositionType positionType_ = PositionType::Free;
    float duration_ = kDurationInfinity;
    unsigned total_ = 0;
    float emissionRate_ = 0;
    Vec2 posVar_;
    float life_ = 1, lifeVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Vec2 gravity_;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startSize_ = 10, startSizeVar_ = 0;
    float endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};

    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::vector<Particle> particles_;
    std::vector<Quad> quadScratch_;  // the quads of one draw, kept to spare allocating them
    std::mt19937 rng_{0x9e3779b9u};
};

// The presets draw the engine's soft round dot (softParticleTexture) until given a picture of
// their own, laid over what is under them with alpha blending.

// A pale blue swirl that emits for ever, particles spiralling round the emitter.
class ParticleGalaxy : public ParticleSystem {
  public:
    static ParticleGalaxy* create() { return createWithTotalParticles(200); }
    static ParticleGalaxy* createWithTotalParticles(unsigned total);
    bool initWithTotalParticles(unsigned total) override;
    const char* typeName() const override { return "ParticleGalaxy"; }
};

// White puffs that rise, swell and fade for ever, like steam.
class ParticleSmoke : public ParticleSystem {
  public:
    static ParticleSmoke* create() { return createWithTotalParticles(200); }
    static ParticleSmoke* createWithTotalParticles(unsigned total);
    bool initWithTotalParticles(unsigned total) override;
    const char* typeName() const override { return "ParticleSmoke"; }
};

// One burst of all its particles flying out in every direction.
class ParticleExplosion : public ParticleSystem {
  public:
    static ParticleExplosion* create() { return createWithTotalParticles(700); }
    static ParticleExplosion* createWithTotalParticles(unsigned total);
    bool initWithTotalParticles(unsigned total) override;
    const char* typeName() const override { return "ParticleExplosion"; }
};

}  // namespace engine
