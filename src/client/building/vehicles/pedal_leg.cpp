/*
 * Poses a leg from a stored base pose, so repeated calls of Apply do not add up. CaptureBase has
 * to run first to fill that base. Apply then lets AdoptAnimatorPose compare the bones with the
 * last written values before it writes and remembers new ones.
 */
#include "client/building/vehicles/pedal_leg.h"

#include "engine/scene/object.h"

namespace cinder {
namespace {

/// The engine's equality of vectors.
constexpr float kSamePosition = 9.9999994e-11f;
constexpr float kSameRotation = 0.999999f;

Quat AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1));
}

// Compares squared lengths, so the threshold is a distance of about 0.00001.
bool Moved(Vec3 now, Vec3 written) {
    const Vec3 d = now - written;
    return glm::dot(d, d) >= kSamePosition;
}

bool Turned(const Quat& now, const Quat& written) {
    return glm::dot(now, written) <= kSameRotation;
}

}  // namespace

void PedalLeg::CaptureBase() {
    if (!Valid()) return;
    _thighPos = thigh->LocalPosition();
    _shinPos = shin->LocalPosition();
    _bootPos = boot->LocalPosition();
    _thighRot = thigh->LocalRotation();
    _shinRot = shin->LocalRotation();
    _bootRot = boot->LocalRotation();
    // With no earlier write to compare against, the next Apply uses this base as it stands.
    _written = false;
}

void PedalLeg::AdoptAnimatorPose() {
    if (!_written) return;
    if (Moved(shin->LocalPosition(), _wShinPos)) _shinPos = shin->LocalPosition();
    if (Moved(boot->LocalPosition(), _wBootPos)) _bootPos = boot->LocalPosition();
    if (Turned(thigh->LocalRotation(), _wThighRot)) _thighRot = thigh->LocalRotation();
    if (Turned(shin->LocalRotation(), _wShinRot)) _shinRot = shin->LocalRotation();
    if (Turned(boot->LocalRotation(), _wBootRot)) _bootRot = boot->LocalRotation();
    // Apply never writes the thigh's position, so it is taken over without a comparison.
    _thighPos = thigh->LocalPosition();
}

void PedalLeg::Apply(float thighDeg, float kneeDeg, float ankleDeg) {
    if (!Valid()) return;
    AdoptAnimatorPose();
    const Quat q1 = AboutZ(thighDeg);
    // A rig whose shin hangs under the thigh and whose boot under the shin turns each bone by its own joint's angle:
    // the parents carry the rest, and the bones end where a rig of siblings ends.
    const bool nested = shin->Parent() == thigh.Get() && boot->Parent() == shin.Get();
    // For 30, 20 and 10 degrees a nested rig gets 30, 20, 10 and a rig of siblings 30, 50, 60.
    const Quat q2 = nested ? AboutZ(kneeDeg) : AboutZ(thighDeg + kneeDeg);
    const Quat q3 = nested ? AboutZ(ankleDeg) : AboutZ(thighDeg + kneeDeg + ankleDeg);
    if (nested) {
        _wThighRot = _thighRot * q1;
        // Recorded though not set, so that the next AdoptAnimatorPose still notices a shin that
        // the animation moved.
        _wShinPos = _shinPos;
        _wShinRot = _shinRot * q2;
        _wBootPos = _bootPos;
        _wBootRot = _bootRot * q3;
        thigh->SetLocalRotation(_wThighRot);
        shin->SetLocalRotation(_wShinRot);
        boot->SetLocalRotation(_wBootRot);
        _written = true;
        return;
    }
    // Siblings do not carry each other, so the joint offsets are turned here and summed from the
    // thigh.
    const Vec3 shinOffset = q1 * (_shinPos - _thighPos);
    const Vec3 bootOffset = q2 * (_bootPos - _shinPos);
    _wThighRot = _thighRot * q1;
    _wShinPos = _thighPos + shinOffset;
    _wShinRot = _shinRot * q2;
    _wBootPos = _thighPos + shinOffset + bootOffset;
    _wBootRot = _bootRot * q3;
    thigh->SetLocalRotation(_wThighRot);
    shin->SetLocalPosition(_wShinPos);
    shin->SetLocalRotation(_wShinRot);
    boot->SetLocalPosition(_wBootPos);
    boot->SetLocalRotation(_wBootRot);
    _written = true;
}

}  // namespace cinder
