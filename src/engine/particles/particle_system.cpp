/*
 * Runs a particle simulation as a component and draws its particles as quads. `Simulate` first
 * settles the state, restarting the emission if it is to begin, then advances the particles and
 * emits with the emitter's present placement. `Draw` and the bounds read what that leaves and
 * share one matrix, which depends on the space of the particles. Whatever changes the particles
 * must end in `BoundsChanged`.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.h"
#include "engine/render/roster.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr int kPrewarmSteps = 30;

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Base<Renderer>();
    type.Field("settings", &ParticleSystem::settings);
}

void ParticleSystem::Play() {
    // Called before the first `Simulate`, this replaces `JustEnabled` and so overrules
    // `playOnEnable`. On an inactive system it does nothing.
    if (_state != State::Emitting && IsActiveAndEnabled()) _state = State::Starting;
}

void ParticleSystem::Stop() {
    _state = State::Stopped;
}

void ParticleSystem::Clear() {
    _simulation.Clear();
    BoundsChanged();
}

void ParticleSystem::Emit(const ParticleSeed& seed) {
    _simulation.Emit(seed, EmitterToWorld());
    BoundsChanged();
}

bool ParticleSystem::IsEmitting() const {
    // Until the first `Simulate` the setting itself is the answer, so a change made after enabling
    // still counts.
    return _state == State::JustEnabled ? settings.playOnEnable : _state != State::Stopped;
}

void ParticleSystem::Simulate(float seconds) {
    if (!IsEmitting()) {
        // This also ends `JustEnabled`, so turning on `playOnEnable` later starts nothing.
        // Particles that are left still advance below.
        _state = State::Stopped;
        if (Particles().empty()) return;
    } else if (_state != State::Emitting) {
        _state = State::Emitting;
        _emittedFor = 0;
        _simulation.Restart();
        // Only an empty system is prewarmed, since these steps would also age particles left from
        // before.
        if (settings.loop && settings.prewarm && Particles().empty()) {
            const float longestLife = std::max(settings.lifetime.from, settings.lifetime.to);
            // One longest lifetime is enough for the oldest particles to start dying. With 5 s,
            // each of the 30 steps lasts a sixth of a second.
            for (int step = 0; step < kPrewarmSteps; ++step) Advance(longestLife / kPrewarmSteps);
        }
    }
    Advance(seconds);
    BoundsChanged();
}

Bounds ParticleSystem::LocalBounds() const {
    // Goes back through the object's full matrix, which can differ from the one the particles are
    // drawn with.
    return WorldBounds().Transformed(glm::inverse(Owner().WorldMatrix()));
}

Bounds ParticleSystem::WorldBounds() const {
    // Without particles the box below would stay inside out, with infinite corners.
    if (Particles().empty()) return {Owner().Position(), Owner().Position()};
    Bounds bounds{Vec3(kInfinity, kInfinity, 0), Vec3(-kInfinity, -kInfinity, 0)};
    for (const Particle& particle : Particles()) {
        const float size = SizeOf(particle);
        // The full size covers a square at any rotation, as its corners are only about 0.71 of the
        // size from the centre.
        const float reach = size + (settings.stretched ? StreakLength(particle, size) : 0);
        bounds.Include(Bounds{Vec3(particle.position - reach, 0), Vec3(particle.position + reach, 0)});
    }
    return bounds.Transformed(ParticlesToWorld());
}

void ParticleSystem::Draw(Painter& painter) {
    const Mat4 toWorld = ParticlesToWorld();
    const View& view = painter.GetView();
    const float pixelsPerUnit = Length(view.StepToPixels(Vec3(toWorld[1])));
    // With a view 1000 pixels high, 50 pixels to a unit and a share of 0.5, the limit is 10 units.
    const float largestSize = settings.maxScreenSize * static_cast<float>(view.size.y) / pixelsPerUnit;

    _corners.clear();
    for (const Particle& particle : Particles()) AppendQuad(particle, largestSize);
    painter.DrawQuads(_corners, toWorld, BasePaint());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    Roster<ParticleSystem>::Add(*this);
    _state = State::JustEnabled;
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
    Roster<ParticleSystem>::Remove(*this);
    Renderer::OnDisable();
}

void ParticleSystem::Advance(float seconds) {
    const Mat4 emitter = EmitterToWorld();
    _simulation.Advance(seconds, emitter);
    if (_state != State::Emitting) return;

    // A system that does not loop emits only for the rest of its duration: at 4.9 s of 5, a step
    // of 0.25 s emits for 0.1 s. If the duration was shortened meanwhile, the rest is negative and
    // `EmitOver` adds nothing.
    _simulation.EmitOver(settings.loop ? seconds : std::min(seconds, settings.duration - _emittedFor), emitter);
    _emittedFor += seconds;
    if (!settings.loop && _emittedFor >= settings.duration) Stop();
}

Mat4 ParticleSystem::EmitterToWorld() const {
    Mat4 toWorld = Owner().WorldMatrix();
    if (settings.scalesWithHierarchy) return toWorld;
    const glm::mat3 axes = glm::mat3_cast(Owner().Rotation());
    // Replaces the three axes by the world rotation with the object's own scale. The fourth
    // column, the world position, stays.
    for (int axis = 0; axis < 3; ++axis) toWorld[axis] = Vec4(axes[axis] * Owner().LocalScale()[axis], 0);
    return toWorld;
}

Mat4 ParticleSystem::ParticlesToWorld() const {
    if (settings.space == ParticleSpace::Local) return EmitterToWorld();
    Mat4 toWorld(1);
    // World particles already hold their world x and y, so only the depth comes from the object.
    toWorld[3].z = Owner().Position().z;
    return toWorld;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * settings.sizeOverLife.At(particle.LifeShare());
}

float ParticleSystem::StreakLength(const Particle& particle, float size) const {
    return size * settings.lengthScale + Length(particle.motion) * settings.velocityScale;
}

void ParticleSystem::AppendQuad(const Particle& particle, float largestSize) {
    const float size = std::min(SizeOf(particle), largestSize);
    const Vec2 heading = settings.stretched ? Normalized(particle.motion) : Vec2(0);
    const bool isStreak = heading != Vec2(0);
    // With a zero heading, the quad falls back to a square turned by the particle's rotation.
    const Vec2 forward = isStreak ? heading : Vec2(std::cos(particle.rotation), std::sin(particle.rotation));
    const Vec2 along = forward * (isStreak ? StreakLength(particle, size) : size);
    const Vec2 across = Vec2(-forward.y, forward.x) * size;
    // A streak trails behind its particle, whose square is its head.
    const Vec2 start = particle.position + forward * (size / 2) - along - across / 2.0f;

    const Color32 color = (particle.color * settings.colorOverLife.At(particle.LifeShare())).ToBytes();
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        _corners.push_back({.position = Vec3(start + along * uv.x + across * uv.y, 0), .color = color, .uv = uv});
    }
}

}  // namespace cinder
