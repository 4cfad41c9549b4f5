#pragma once

#include <cstdint>

#include "base/color.h"
#include "base/math.h"
#include "engine/particles/gradient.h"

namespace cinder {

/// Two values and what lies between them: a random choice for each particle, or a change over its life.
template <class T>
struct Between {
    Between() = default;
    /// Always this value.
    Between(T value) : from(value), to(value) {}
    Between(T from, T to) : from(from), to(to) {}

    T At(float share) const { return Lerp(from, to, share); }

    static void Fields(auto& field, auto& self) {
        field("from", self.from);
        field("to", self.to);
    }

    T from{};
    T to{};
};

enum class ParticleSpace : uint8_t {
    /// Particles move with the emitter.
    Local,
    /// Particles stay where they were born.
    World,
};

enum class EmitterShape : uint8_t {
    /// Sends particles upwards, as the box does.
    Point,
    Box,
    /// Sends particles outwards in three dimensions, so some seem slower than others.
    Sphere,
};

/// Everything about how a particle system emits, moves and draws. Any of it may be changed while it plays.
/// Lengths are in units, times in seconds and angles in radians.
struct ParticleSettings {
    // Playing.
    bool playOnEnable = true;
    bool loop = true;
    /// How long a system that does not loop emits.
    float duration = 5;
    /// A looping system starts as if it had been running for a while.
    bool prewarm = false;
    int maxParticles = 1000;
    ParticleSpace space = ParticleSpace::Local;
    /// Whether the scale of the object's ancestors counts too, or only its own.
    bool scalesWithHierarchy = false;

    // Birth.
    /// Particles a second.
    float rate = 10;
    EmitterShape shape = EmitterShape::Point;
    Vec2 shapeCenter{0};
    Vec2 boxSize{1};
    float sphereRadius = 1;
    Between<float> lifetime = 5;
    Between<float> speed = 0;
    Between<float> size = 1;
    Between<float> rotation = 0;
    Between<Color> color = colors::kWhite;

    // Life.
    /// In multiples of the Earth's gravity.
    float gravity = 0;
    /// The rate at which the speed from birth and gravity dies away, per second.
    float drag = 0;
    /// Added to a particle's own velocity. Living particles follow changes, each keeping its place in the range.
    Between<float> velocityX = 0;
    Between<float> velocityY = 0;
    /// The top speed of the swirl.
    float noiseStrength = 0;
    /// Swirls per unit.
    float noiseFrequency = 0.5f;
    float noiseScrollSpeed = 0;
    Between<float> spin = 0;
    /// Multiplies the colour.
    Gradient colorOverLife{};
    /// Multiplies the size, from birth to death.
    Between<float> sizeOverLife = 1;

    // Drawing.
    /// Draws streaks along the velocity, `size * lengthScale + speed * velocityScale` long, in place of squares.
    bool stretched = false;
    float lengthScale = 2;
    float velocityScale = 0;
    /// The largest size of a particle, as a share of the view's height.
    float maxScreenSize = 0.5f;

    static void Fields(auto& field, auto& self) {
        field("playOnEnable", self.playOnEnable);
        field("loop", self.loop);
        field("duration", self.duration);
        field("prewarm", self.prewarm);
        field("maxParticles", self.maxParticles);
        field("space", self.space);
        field("scalesWithHierarchy", self.scalesWithHierarchy);
        field("rate", self.rate);
        field("shape", self.shape);
        field("shapeCenter", self.shapeCenter);
        field("boxSize", self.boxSize);
        field("sphereRadius", self.sphereRadius);
        field("lifetime", self.lifetime);
        field("speed", self.speed);
        field("size", self.size);
        field("rotation", self.rotation);
        field("color", self.color);
        field("gravity", self.gravity);
        field("drag", self.drag);
        field("velocityX", self.velocityX);
        field("velocityY", self.velocityY);
        field("noiseStrength", self.noiseStrength);
        field("noiseFrequency", self.noiseFrequency);
        field("noiseScrollSpeed", self.noiseScrollSpeed);
        field("spin", self.spin);
        field("colorOverLife", self.colorOverLife);
        field("sizeOverLife", self.sizeOverLife);
        field("stretched", self.stretched);
        field("lengthScale", self.lengthScale);
        field("velocityScale", self.velocityScale);
        field("maxScreenSize", self.maxScreenSize);
    }
};

}  // namespace cinder
