#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cinder {

// Vectors start at zero, quaternions and matrices at identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegreesToRadians = kPi / 180;
inline constexpr float kRadiansToDegrees = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Unlike `std::clamp`, allows crossed bounds: the lower one is tested first. NaN passes through.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : value > max ? max : value;
}

template <std::floating_point T>
constexpr T Clamp01(T value) {
    return Clamp(value, 0, 1);
}

/// Converts towards zero. NaN gives 0, and a value out of range gives the nearest limit.
template <std::integral Int = int, std::floating_point Float>
constexpr Int TruncateToInt(Float value) {
    using Limits = std::numeric_limits<Int>;
    if (value != value) return 0;
    if (value >= static_cast<Float>(Limits::max())) return Limits::max();
    if (value <= static_cast<Float>(Limits::min())) return Limits::min();
    return static_cast<Int>(value);
}

/// Rounds halves to the even neighbour, as the servers do.
template <std::floating_point Float>
Float Round(Float value) {
    return std::nearbyint(value);
}

/// Halves go to the even neighbour. Like the two below, as safe as `TruncateToInt`.
template <std::integral Int = int, std::floating_point Float>
Int RoundToInt(Float value) {
    return TruncateToInt<Int>(Round(value));
}

template <std::integral Int = int, std::floating_point Float>
Int FloorToInt(Float value) {
    return TruncateToInt<Int>(std::floor(value));
}

template <std::integral Int = int, std::floating_point Float>
Int CeilToInt(Float value) {
    return TruncateToInt<Int>(std::ceil(value));
}

/// Division that rounds towards minus infinity. The divisor must be positive.
template <std::integral Int>
constexpr Int FloorDivide(Int value, std::type_identity_t<Int> divisor) {
    return value / divisor - (value % divisor < 0);
}

/// The remainder of `FloorDivide`, from 0 to `divisor - 1`.
template <std::integral Int>
constexpr Int FloorModulo(Int value, std::type_identity_t<Int> divisor) {
    const Int remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

// Two's-complement arithmetic, for hashes and for figures that a peer chose.
template <std::integral Int>
constexpr Int WrappingAdd(Int a, std::type_identity_t<Int> b) {
    return static_cast<Int>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

template <std::integral Int>
constexpr Int WrappingSubtract(Int a, std::type_identity_t<Int> b) {
    return static_cast<Int>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

template <std::integral Int>
constexpr Int WrappingMultiply(Int a, std::type_identity_t<Int> b) {
    return static_cast<Int>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

/// -1 for a negative value, else 1.
constexpr float Sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

/// `t` is clamped to 0..1.
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
Vec2 Lerp(Vec2 from, Vec2 to, float t);

/// Where `value` lies between `from` (0) and `to` (1), clamped; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// `Lerp` that eases in and out.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

/// Steps towards `target` by at most `maxStep`.
float MoveTowards(float current, float target, float maxStep);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep);

/// Wraps into 0..length.
float Repeat(float value, float length);
/// The shortest turn between two angles, in degrees from -180 to 180.
float DeltaAngle(float from, float to);

/// Follows `target` like a critically damped spring that arrives in about `smoothTime` and never overshoots.
/// The caller keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);

/// Equal but for rounding: within a millionth of the larger magnitude.
bool Approximately(float a, float b);

inline float LengthSquared(Vec2 v) {
    return v.x * v.x + v.y * v.y;
}
inline float LengthSquared(Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
/// Points, offsets and colours nearer each other than 1e-5 count as one: their squared distance lies below this.
inline constexpr float kSameSquaredDistance = 1e-10f;
/// Shorter than 1e-5; false for NaN.
inline bool IsNearlyZero(Vec2 v) {
    return LengthSquared(v) < kSameSquaredDistance;
}
inline bool IsNearlyZero(Vec3 v) {
    return LengthSquared(v) < kSameSquaredDistance;
}
/// Nearer than 1e-5; false where either holds NaN.
inline bool NearlyEqual(Vec2 a, Vec2 b) {
    return IsNearlyZero(a - b);
}
inline float Length(Vec2 v) {
    return std::sqrt(LengthSquared(v));
}
inline float Length(Vec3 v) {
    return std::sqrt(LengthSquared(v));
}
inline float Distance(Vec2 a, Vec2 b) {
    return Length(Vec2(a.x - b.x, a.y - b.y));
}
inline float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
/// Positive when `b` points to the left of `a`.
inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// The direction of `v`, or zero when it is shorter than 0.00001.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);

/// Turns `v` anticlockwise.
Vec2 Rotated(Vec2 v, float degrees);
/// The direction of `v` in degrees, anticlockwise from the x axis.
float AngleOf(Vec2 v);
/// The point of the segment from `from` to `to` nearest to `point`; `from` when the segment has no length.
Vec2 NearestOnSegment(Vec2 point, Vec2 from, Vec2 to);
inline float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    return Distance(point, NearestOnSegment(point, from, to));
}

/// The rotation by these degrees about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// The inverse of `FromEuler`, each angle in 0..360.
Vec3 ToEuler(Quat rotation);
/// An anticlockwise turn in the plane of the screen.
Quat RotationZ(float degrees);

}  // namespace cinder
