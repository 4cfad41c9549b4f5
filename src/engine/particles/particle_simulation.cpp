/*
 * Ages, moves and removes the particles of one emitter, and adds new ones by the rate or one at a
 * time. Newborns of the rate go through the same `Move` as the living, but only for the part of
 * the step since their birth. So the living must be advanced before `EmitOver` in a step, or
 * newborns would move twice. `_due` and `_lastOrigin` link one emission to the next until
 * `Restart` cuts the link.
 */
#include "engine/particles/particle_simulation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/noise.h"

namespace cinder {
namespace {

constexpr Vec2 kEarthGravity{0, -9.81f};
/// Far enough across the noise for the two axes of the swirl to be unrelated.
constexpr float kSecondNoiseOffset = 57.3f;

/// An even choice among all directions in space, as seen from the front.
Vec2 ProjectedDirection(Random& random) {
    // An even choice of depth gives an even spread over a sphere. A depth of 0.6 leaves a length
    // of 0.8 in the plane.
    const float depth = random.Range(-1.0f, 1.0f);
    return random.OnUnitCircle() * std::sqrt(1 - depth * depth);
}

}  // namespace

void ParticleSimulation::Advance(float seconds, const Mat4& emitter) {
    _noiseOffset += _settings.noiseScrollSpeed * seconds;
    const Vec2 gravity = Gravity(emitter);
    for (Particle& particle : _particles) Move(particle, seconds, gravity);
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSimulation::EmitOver(float seconds, const Mat4& emitter) {
    const Vec2 origin(emitter[3]);
    // Stored before the early return, so the way back never spans steps in which nothing was due.
    // The first call after `Restart` has no last origin and gets a way of zero.
    const Vec2 wayBack = std::exchange(_lastOrigin, origin).value_or(origin) - origin;
    if (!(_settings.rate > 0 && seconds > 0)) return;

    const Vec2 gravity = Gravity(emitter);
    _due += _settings.rate * seconds;
    // At a rate of 10, a step of 0.25 s from zero makes 2.5 due: two are born, aged 0.15 s and
    // 0.05 s, and 0.5 stays in `_due`. Those that find the system full are dropped, not postponed.
    const int count = FloorToInt(_due);
    _due -= std::floor(_due);
    // Each is born at its own moment within the step, or a low frame rate would show as clumps.
    for (int later = count - 1; later >= 0 && !IsFull(); --later) {
        const float age = (static_cast<float>(later) + _due) / _settings.rate;
        Particle particle = Born(emitter);
        if (_settings.space == ParticleSpace::World) particle.position += wayBack * (age / seconds);
        Move(particle, age, gravity);
        // With a short lifetime or a long step, a particle can be over before the step ends.
        if (particle.age < particle.lifetime) _particles.push_back(particle);
    }
}

void ParticleSimulation::Emit(const ParticleSeed& seed, const Mat4& emitter) {
    if (IsFull()) return;
    Particle particle = Born(emitter);
    particle.position = seed.position.value_or(particle.position);
    // `motion` is set as well, because streaks and bounds read it before the first move.
    particle.velocity = particle.motion = seed.velocity.value_or(particle.velocity);
    particle.color = seed.color.value_or(particle.color);
    particle.size = seed.size.value_or(particle.size);
    particle.lifetime = seed.lifetime.value_or(particle.lifetime);
    // A lifetime of zero would make `LifeShare` divide by zero.
    if (particle.lifetime > 0) _particles.push_back(particle);
}

void ParticleSimulation::Restart() {
    _due = 0;
    _lastOrigin.reset();
}

Particle ParticleSimulation::Born(const Mat4& emitter) {
    Vec2 position = _settings.shapeCenter;
    Vec2 direction(0, 1);
    if (_settings.shape == EmitterShape::Box) {
        position += Vec2{_random.Value() - 0.5f, _random.Value() - 0.5f} * _settings.boxSize;
    } else if (_settings.shape == EmitterShape::Sphere) {
        direction = ProjectedDirection(_random);
        // The cube root fills the ball evenly instead of crowding its centre: a draw of 0.125
        // lands at half the radius.
        position += direction * _settings.sphereRadius * std::cbrt(_random.Value());
    }
    if (_settings.space == ParticleSpace::World) {
        position = Vec2(emitter * Vec4(position, 0, 1));
        // The 0 leaves out the emitter's position but keeps its rotation and scale, so the scale
        // also affects the speed at birth.
        direction = Vec2(emitter * Vec4(direction, 0, 0));
    }
    return {
        .position = position,
        .velocity = direction * Pick(_settings.speed),
        .velocityShare = {_random.Value(), _random.Value()},
        .color = _settings.color.At(_random.Value()),
        .size = Pick(_settings.size),
        .rotation = Pick(_settings.rotation),
        .spin = Pick(_settings.spin),
        .lifetime = Pick(_settings.lifetime),
    };
}

Vec2 ParticleSimulation::Gravity(const Mat4& emitter) const {
    const Vec2 gravity = kEarthGravity * _settings.gravity;
    if (_settings.space == ParticleSpace::World) return gravity;
    // Local particles are turned with the emitter when drawn, so gravity is turned the other way
    // here. For an emitter rotated a quarter turn to the left, down becomes its negative x axis.
    return {Dot(gravity, Normalized(Vec2(emitter[0]))), Dot(gravity, Normalized(Vec2(emitter[1])))};
}

Vec2 ParticleSimulation::Swirl(Vec2 position) const {
    if (_settings.noiseStrength == 0) return Vec2(0);
    const Vec2 at = position * _settings.noiseFrequency + _noiseOffset;
    const Vec2 noise(PerlinNoise(at.x, at.y), PerlinNoise(at.x + kSecondNoiseOffset, at.y - kSecondNoiseOffset));
    return (noise * 2.0f - 1.0f) * _settings.noiseStrength;
}

void ParticleSimulation::Move(Particle& particle, float seconds, Vec2 gravity) const {
    particle.velocity += gravity * seconds;
    // The exponential makes the loss independent of the step length: two steps of 0.5 s slow a
    // particle as much as one of 1 s, and no step reverses it.
    if (_settings.drag > 0) particle.velocity *= std::exp(-_settings.drag * seconds);
    const Vec2 wind(_settings.velocityX.At(particle.velocityShare.x), _settings.velocityY.At(particle.velocityShare.y));
    // Wind and swirl enter `motion` alone, so drag does not slow them and they do not pile up in
    // `velocity`.
    particle.motion = particle.velocity + wind + Swirl(particle.position);
    particle.position += particle.motion * seconds;
    particle.rotation += particle.spin * seconds;
    particle.age += seconds;
}

}  // namespace cinder
