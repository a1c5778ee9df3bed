// ParticleSystem: emitting and stepping particles from a seeded generator, drawing them, presets.
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/nodes/ParticleSystemTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Emits, ages and draws particles for a scene node. Each update first emits the particles that
// have fallen due, then steps every live one, so a new particle moves in the frame it is born;
// draw turns the survivors into one batch of quads. All randomness comes from the system's own
// generator in a fixed order of draws, so adding, dropping or moving a draw changes every later
// particle of a seeded run. The presets run the base init first and then overwrite its fields.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Color4B toColor4B(const Color4F& c, bool premultiplied) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    if (!premultiplied) return {channel(c.r), channel(c.g), channel(c.b), channel(a)};
    return {channel(c.r * a), channel(c.g * a), channel(c.b * a), channel(a)};
}

}  // namespace

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned total) {
    return createAutoreleased<ParticleSystem>(
        [&](ParticleSystem& s) { return s.initWithTotalParticles(total); });
}

bool ParticleSystem::initWithTotalParticles(unsigned total) {
    setAnchorPoint({0.5f, 0.5f});
    total_ = total;
    // update emits only while the count is below total_, so with this room reserved push_back has
    // no need to reallocate during play.
    particles_.reserve(total);
    scheduleUpdate();
    return true;
}

std::string ParticleSystem::imageName() const {
    return texture_ ? texture_->key() : std::string{};
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
}

void ParticleSystem::setBlendAdditive(bool additive) {
    // Additive blending ignores alpha and adds the source in full. A particle then fades only
    // because its colour was premultiplied by a falling alpha.
    blend_ = additive ? BlendFunc{blend::kOne, blend::kOne} : BlendFunc::alphaPremultiplied();
}

// Only emission looks at active_, so update goes on stepping the particles that are left. Clearing
// the counter drops any time saved towards the next particle.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// The generator is not seeded again, so a second run differs from the first unless setSeed is
// called too.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Dropping 8 of the 32 bits leaves 24, which a float holds exactly. Scaling by 2^-24 gives values
// from 0 up to, but not including, 1.
float ParticleSystem::random01() {
    // From the generator's bits directly, so every standard library gives the same sequence.
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    // Braces evaluate left to right, so x takes its random number before y. Plain function
    // arguments would leave that order to the compiler.
    p.offset = {posVar_.x * randomMinus1To1(), posVar_.y * randomMinus1To1()};
    // The window point is fixed at birth; particleWorld uses it for Free particles, so moving the
    // emitter later does not drag them along.
    p.origin = convertToWorldSpace({0, 0});

    auto vary = [this](const Color4F& c, const Color4F& v) {
        return Color4F{std::clamp(c.r + v.r * randomMinus1To1(), 0.0f, 1.0f),
                       std::clamp(c.g + v.g * randomMinus1To1(), 0.0f, 1.0f),
                       std::clamp(c.b + v.b * randomMinus1To1(), 0.0f, 1.0f),
                       std::clamp(c.a + v.a * randomMinus1To1(), 0.0f, 1.0f)};
    };
    // Each colour takes four draws even where its variance is 0, so changing a variance does not
    // shift the random numbers that follow.
    const Color4F start = vary(startColor_, startColorVar_);
    const Color4F end = vary(endColor_, endColorVar_);
    p.color = start;
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    // With the sentinel, deltaSize stays 0 and no random number is taken. Otherwise the change is
    // per second: from 60 to 110 over 4 seconds is 12.5.
    if (endSize_ != kStartSizeEqualToEndSize) {
        const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }
    const float startSpin = startSpin_ + startSpinVar_ * randomMinus1To1();
    const float endSpin = endSpin_ + endSpinVar_ * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    // The angle runs anticlockwise from the x axis, so 90 gives a velocity straight up in the
    // emitter's own space.
    const float angle = (angle_ + angleVar_ * randomMinus1To1()) * kDegrees;
    const float speed = speed_ + speedVar_ * randomMinus1To1();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // At an emission rate of 0 the whole block is skipped, so elapsed_ stands still and a set
    // duration does not run out.
    if (active_ && emissionRate_ > 0) {
        // This is the time between particles, not a rate: 50 per second gives 0.02. A step of 0.05
        // then emits two and carries about 0.01 over to the next frame.
        const float rate = 1.0f / emissionRate_;
        // Time is not saved up while the system is full; otherwise a long full spell would be paid
        // back as a sudden burst once particles die.
        if (particles_.size() < total_) emitCounter_ += dt;
        while (particles_.size() < total_ && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
    }

    // The index advances only past a survivor. A dead particle's slot is filled with the last one,
    // which has not been stepped yet and must be handled at the same index. Removal is cheap this
    // way but does not keep the order.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // At the emitter's origin there is no outward direction, so radial stays zero and only
        // gravity acts, which also avoids dividing by zero.
        Vec2 radial;
        const float distance = p.offset.length();
        if (distance > 0) radial = p.offset * (1.0f / distance);
        // The outward direction turned a quarter anticlockwise: {1, 0} becomes {0, 1}. A positive
        // tangential acceleration therefore swirls anticlockwise.
        const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
        const Vec2 accel = radial * p.radialAccel + tangential + gravity_;
        // Velocity changes before the offset, so this step's acceleration already moves the
        // particle. Swapping the two lines would alter every flight path.
        p.velocity += accel * dt;
        p.offset += p.velocity * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // This must stay the last statement: the parent's retain may be the one keeping the system
    // alive, so no member may be touched afterwards.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent(true);
}

// For a Free particle born at {100, 50} with offset {3, 4}, an unturned emitter of scale 2 gives
// {106, 58}, wherever the emitter is now. Turning or scaling the emitter still affects particles
// in flight.
Vec2 ParticleSystem::particleWorld(const Particle& p, const AffineTransform& nodeToWorld) const {
    if (positionType_ == PositionType::Relative) return nodeToWorld.apply(p.offset);
    // Free: the emission point stays put; the flight is turned and scaled like the emitter.
    return {p.origin.x + nodeToWorld.a * p.offset.x + nodeToWorld.c * p.offset.y,
            p.origin.y + nodeToWorld.b * p.offset.x + nodeToWorld.d * p.offset.y};
}

std::vector<Vec2> ParticleSystem::particleWorldPositions() const {
    const AffineTransform toWorld = nodeToWorldTransform();
    std::vector<Vec2> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) out.push_back(particleWorld(p, toWorld));
    return out;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty()) return;
    // The length of the transformed x axis is right under rotation too: a quarter turn at scale 2
    // gives a = 0 and b = 2, hence 2. Quads stay square even if the y scale differs.
    const float scale = std::sqrt(nodeToWorld.a * nodeToWorld.a + nodeToWorld.b * nodeToWorld.b);
    const bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    // The whole picture, whatever part of it the texture holds: the zeros around the stored
    // texels stand in for the trimmed margins.
    Vec2 uv0, uv1{1, 1};
    if (texture_) {
        uv0 = texture_->uvAt(0, 0);
        uv1 = texture_->uvAt(static_cast<float>(texture_->pixelsWide()),
                             static_cast<float>(texture_->pixelsHigh()));
    }
    const Rect window = renderer.visibleBounds();
    std::vector<Quad>& quads = quadScratch_;
    quads.clear();
    for (const Particle& p : particles_) {
        const Vec2 c = particleWorld(p, nodeToWorld);
        const float h = p.size * scale * 0.5f;
        // However it is turned, the particle stays within h·√2 of its centre; one wholly out of
        // the window is not worth its sines.
        const float reach = h * 1.4143f;
        if (!window.intersectsRect(Rect(c.x - reach, c.y - reach, 2 * reach, 2 * reach))) continue;
        // Clockwise degrees, y up.
        const float cs = std::cos(-p.rotation * kDegrees);
        const float sn = std::sin(-p.rotation * kDegrees);
        const Color4B color = toColor4B(p.color, premultiplied);
        auto corner = [&](float x, float y, float u, float v) {
            return QuadVertex{c.x + x * cs - y * sn, c.y + x * sn + y * cs, color, u, v};
        };
        // The two bottom corners come first, then the two top ones. The bottom takes uv1.y, the
        // far end of the pixel rows, so the picture stands upright with y up.
        quads.push_back({corner(-h, -h, uv0.x, uv1.y), corner(h, -h, uv1.x, uv1.y),
                         corner(-h, h, uv0.x, uv0.y), corner(h, h, uv1.x, uv0.y)});
    }
    if (quads.empty()) return;
    renderer.drawQuads(texture_.get(), blend_, quads.data(), quads.size());
}

// --- presets

ParticleGalaxy* ParticleGalaxy::createWithTotalParticles(unsigned total) {
    return createAutoreleased<ParticleGalaxy>(
        [&](ParticleGalaxy& s) { return s.initWithTotalParticles(total); });
}

bool ParticleGalaxy::initWithTotalParticles(unsigned total) {
    if (!ParticleSystem::initWithTotalParticles(total)) return false;
    duration_ = kDurationInfinity;
    // A loose swirl that the pull of weight draws down into a falling stream, as the game's
    // showers pour it.
    speed_ = 60;
    speedVar_ = 10;
    // A negative radial value pulls drops back towards the emitter while the tangential one pushes
    // them sideways.
    radialAccel_ = -20;
    tangentialAccel_ = 40;
    gravity_ = {0, -260};
    angle_ = 90;
    // 90 plus or minus 360 spans two whole turns, so all directions are equally likely.
    angleVar_ = 360;
    life_ = 4;
    lifeVar_ = 1;
    startSize_ = 37;
    startSizeVar_ = 10;
    endSize_ = kStartSizeEqualToEndSize;
    // Pale blue drops that thin out to nothing, laid over what is under them: the game pours
    // water with it, and added light would turn the drops into glowing blobs on a light face.
    startColor_ = {0.62f, 0.8f, 1, 0.7f};
    startColorVar_ = {0.05f, 0.05f, 0, 0.1f};
    endColor_ = {0.7f, 0.85f, 1, 0};
    // Emission balances the average death rate: 200 particles living 4 seconds need 50 per second.
    // life_ must be set before this line, and a later setLife does not recompute it.
    emissionRate_ = static_cast<float>(total) / life_;
    setTexture(softParticleTexture());
    setBlendAdditive(false);
    return true;
}

ParticleSmoke* ParticleSmoke::createWithTotalParticles(unsigned total) {
    return createAutoreleased<ParticleSmoke>(
        [&](ParticleSmoke& s) { return s.initWithTotalParticles(total); });
}

bool ParticleSmoke::initWithTotalParticles(unsigned total) {
    if (!ParticleSystem::initWithTotalParticles(total)) return false;
    duration_ = kDurationInfinity;
    angle_ = 90;
    angleVar_ = 5;
    speed_ = 25;
    speedVar_ = 10;
    posVar_ = {20, 0};
    life_ = 4;
    lifeVar_ = 1;
    startSize_ = 60;
    startSizeVar_ = 10;
    // Steam: soft white puffs that swell as they rise and fade into the air, never to black.
    endSize_ = 110;
    // Ends of 90 to 130 against starts of 50 to 70 mean that even the extreme puffs grow.
    endSizeVar_ = 20;
    startColor_ = {0.92f, 0.94f, 0.97f, 0.55f};
    startColorVar_ = {0.02f, 0.02f, 0.02f, 0.1f};
    endColor_ = {0.97f, 0.98f, 1, 0};
    emissionRate_ = static_cast<float>(total) / life_;
    setTexture(softParticleTexture());
    setBlendAdditive(false);
    return true;
}

ParticleExplosion* ParticleExplosion::createWithTotalParticles(unsigned total) {
    return createAutoreleased<ParticleExplosion>(
        [&](ParticleExplosion& s) { return s.initWithTotalParticles(total); });
}

bool ParticleExplosion::initWithTotalParticles(unsigned total) {
    if (!ParticleSystem::initWithTotalParticles(total)) return false;
    duration_ = 0.1f;
    angle_ = 90;
    angleVar_ = 360;
    speed_ = 70;
    speedVar_ = 40;
    life_ = 5;
    // Lives of 3 to 7 seconds far outlast the 0.1 second burst, so no particle dies early enough
    // to free a place for an extra one.
    lifeVar_ = 2;
    startSize_ = 15;
    startSizeVar_ = 10;
    endSize_ = kStartSizeEqualToEndSize;
    startColor_ = {0.7f, 0.1f, 0.2f, 1};
    startColorVar_ = {0.5f, 0.5f, 0.5f, 0};
    endColor_ = {0.5f, 0.5f, 0.5f, 0};
    endColorVar_ = {0.5f, 0.5f, 0.5f, 0};
    // The divisor is the duration, not the life: 700 particles in 0.1 seconds is 7000 per second,
    // and total_ caps the burst.
    emissionRate_ = static_cast<float>(total) / duration_;
    // Bright confetti over a light scene: laid over, not added, so the colours stay.
    setTexture(softParticleTexture());
    setBlendAdditive(false);
    return true;
}

}  // namespace engine
