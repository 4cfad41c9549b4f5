#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/random.h"
#include "engine/particles/particle_settings.h"

namespace cinder {

/// Positions and velocities are in the space of the simulation.
struct Particle {
    Vec2 position{0};
    /// From birth, gravity and drag.
    Vec2 velocity{0};
    /// The velocity with which it last moved, everything included.
    Vec2 motion{0};
    /// Its places in the ranges `velocityX` and `velocityY`.
    Vec2 velocityShare{0};
    Color color;
    float size = 1;
    float rotation = 0;
    float spin = 0;
    float age = 0;
    float lifetime = 1;

    float LifeShare() const { return age / lifetime; }
};

/// What an explicit emission fixes of a particle; the settings decide the rest.
struct ParticleSeed {
    std::optional<Vec2> position{};
    std::optional<Vec2> velocity{};
    std::optional<Color> color{};
    std::optional<float> size{};
    std::optional<float> lifetime{};
};

/// The particles of one emitter: their birth, motion and death. `emitter` is always its place in the world.
class ParticleSimulation {
public:
    explicit ParticleSimulation(const ParticleSettings& settings) : _settings(settings) {}

    std::span<const Particle> Particles() const { return _particles; }
    void Clear() { _particles.clear(); }

    /// Ages and moves the particles.
    void Advance(float seconds, const Mat4& emitter);
    /// Adds the particles that the rate has due over `seconds`, spread along the way that the emitter came.
    void EmitOver(float seconds, const Mat4& emitter);
    /// Adds one particle, unless the system is full.
    void Emit(const ParticleSeed& seed, const Mat4& emitter);
    /// Begins a new emission, unconnected with the last.
    void Restart();

private:
    bool IsFull() const { return std::ssize(_particles) >= _settings.maxParticles; }
    Particle Born(const Mat4& emitter);
    Vec2 Gravity(const Mat4& emitter) const;
    Vec2 Swirl(Vec2 position) const;
    void Move(Particle& particle, float seconds, Vec2 gravity) const;
    float Pick(Between<float> range) { return range.At(_random.Value()); }

    const ParticleSettings& _settings;
    std::vector<Particle> _particles;
    Random _random;
    /// The part of a particle that the rate has built up.
    float _due = 0;
    float _noiseOffset = 0;
    std::optional<Vec2> _lastOrigin;
};

}  // namespace cinder
