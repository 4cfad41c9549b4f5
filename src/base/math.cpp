/*
 * Implements movement, smoothing, angle and rotation helpers on floats and glm vectors. The
 * functions keep no state; `SmoothDamp` reads and updates the velocity that its caller holds.
 * Angles are in degrees at the interface and become radians just for the trigonometry.
 */
#include "base/math.h"

namespace cinder {
namespace {

constexpr float kShortestDirection = 1e-5f;

template <class Vector>
Vector MoveVectorTowards(Vector current, Vector target, float maxStep) {
    const Vector way = target - current;
    const float distance = Length(way);
    // From (0, 0) to (3, 4) with a step of 1, the distance is 5 and the result (0.6, 0.8). The
    // test for 0 keeps a negative step from dividing by zero.
    return distance == 0 || distance <= maxStep ? target : current + way / distance * maxStep;
}

template <class Value>
Value Damp(Value current, Value target, Value& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Keeps the division for `frequency` finite when the caller passes 0.
    smoothTime = std::max(smoothTime, 0.0001f);
    Value offset = current - target;
    // A frame longer than the smoothing may still cover the whole of what the speed allows.
    const float maxOffset = maxSpeed * std::max(smoothTime, deltaTime);
    // Shortening the offset makes `current - offset` a nearer, temporary target. An infinite
    // `maxSpeed` leaves it whole.
    if (const float distance = glm::length(offset); distance > maxOffset) offset *= maxOffset / distance;

    // The closed form of x'' = -2wx' - w²x, so that the result does not depend on the frame rate.
    const float frequency = 2 / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);
    // Must use the old velocity, so it comes before the update. From 0 to 10 at rest, with a
    // smoothing time of 1 and a step of 0.5, the drift is -10, the decay 0.368, the new velocity
    // 7.36 and the next position 2.64.
    const Value drift = (velocity + frequency * offset) * deltaTime;
    velocity = (velocity - frequency * drift) * decay;
    const Value next = current - offset + (offset + drift) * decay;

    // A positive product means that `next` lies beyond the real target; the result then stops
    // there with no velocity left.
    if (glm::dot(target - current, next - target) <= 0) return next;
    velocity = Value(0);
    return target;
}

}  // namespace

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)};
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) {
    return MoveVectorTowards(current, target, maxStep);
}

float Repeat(float value, float length) {
    // -90 over 360 gives 270. Rounding can carry a tiny negative value up to `length` itself, so
    // the upper end is possible. `length` must be positive.
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    // From 350 to 10 the wrapped turn is 20; from 10 to 350 it is 340, which becomes -20.
    return turn > 180 ? turn - 360 : turn;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

bool Approximately(float a, float b) {
    // The first test covers two zeros and equal infinities. Since the tolerance is relative, a
    // non-zero value does not match 0.
    return a == b || std::abs(a - b) < 1e-6f * std::max(std::abs(a), std::abs(b));
}

Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    return length > kShortestDirection ? v / length : Vec2();
}

Vec3 Normalized(Vec3 v) {
    const float length = Length(v);
    return length > kShortestDirection ? v / length : Vec3();
}

Vec2 Rotated(Vec2 v, float degrees) {
    const float cos = std::cos(degrees * kDegreesToRadians);
    const float sin = std::sin(degrees * kDegreesToRadians);
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x) * kRadiansToDegrees;
}

Vec2 NearestOnSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float lengthSquared = Dot(along, along);
    if (lengthSquared <= 0) return from;
    // For (3, 4) and a segment from (0, 0) to (10, 0) the fraction is 30 / 100, which gives (3,
    // 0). Clamping it keeps the point between the ends.
    return from + along * Clamp01(Dot(point - from, along) / lengthSquared);
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = degrees * kDegreesToRadians;
    // The rightmost factor turns a vector first. `ToEuler` relies on this order, so the two must
    // change together.
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) * RotationZ(degrees.z);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding may push the sine slightly past 1, where `asin` gives NaN. As `asin` stays within
    // 90 degrees of 0, (100, 0, 0) comes back as (80, 180, 180), the same rotation in other
    // angles.
    const float sinX = Clamp(-m[2][1], -1, 1);
    // At a right angle about x the other two axes coincide, and y takes the whole turn.
    const Vec3 radians = std::abs(sinX) < 0.99999f
                             ? Vec3(std::asin(sinX), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1]))
                             : Vec3(std::asin(sinX), std::atan2(-m[0][2], m[0][0]), 0);
    const Vec3 degrees = radians * kRadiansToDegrees;
    return {Repeat(degrees.x, 360), Repeat(degrees.y, 360), Repeat(degrees.z, 360)};
}

Quat RotationZ(float degrees) {
    const float half = degrees * kDegreesToRadians / 2;
    // glm's constructor takes w first. A quaternion holds half the angle, so 90 degrees gives
    // 0.707 for both w and z.
    return {std::cos(half), 0, 0, std::sin(half)};
}

}  // namespace cinder
