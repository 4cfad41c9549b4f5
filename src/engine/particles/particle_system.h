#pragma once

#include <span>
#include <vector>

#include "engine/particles/particle_settings.h"
#include "engine/particles/particle_simulation.h"
#include "engine/render/renderers/renderer.h"

namespace cinder {

/// Emits, moves and draws particles, in game time. They show its material's main texture, or are plain squares.
/// It begins with the first frame after it was enabled, so code can add one and then set it up.
/// Disabling it or deactivating its object stops and clears it.
class ParticleSystem final : public Renderer {
public:
    static void Describe(TypeBuilder<ParticleSystem>& type);

    ParticleSettings settings;

    /// Starts emitting, unless it is.
    void Play();
    /// Stops emitting; the living particles finish their lives.
    void Stop();
    /// Removes the living particles; emission goes on.
    void Clear();
    /// Adds one particle now, emitting or not.
    void Emit(const ParticleSeed& seed = {});

    bool IsEmitting() const;
    /// Whether it is emitting or still has particles.
    bool IsPlaying() const { return IsEmitting() || !Particles().empty(); }
    std::span<const Particle> Particles() const { return _simulation.Particles(); }

    /// Moves the system on. Every frame does so by itself, unless it is paused.
    void Simulate(float seconds);
    /// Holds the particles where they are, for a still picture.
    void SetPaused(bool paused) { _paused = paused; }
    bool IsPaused() const { return _paused; }

    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;
    void Draw(Painter& painter) override;

private:
    enum class State { Stopped, JustEnabled, Starting, Emitting };

    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds);
    Mat4 EmitterToWorld() const;
    Mat4 ParticlesToWorld() const;
    float SizeOf(const Particle& particle) const;
    float StreakLength(const Particle& particle, float size) const;
    void AppendQuad(const Particle& particle, float largestSize);

    ParticleSimulation _simulation{settings};
    State _state = State::Stopped;
    bool _paused = false;
    float _emittedFor = 0;
    std::vector<Vertex> _corners;
};

}  // namespace cinder
