#pragma once

#include "base/math.h"
#include "base/ref.h"

namespace cinder {

class Object;

/// One leg of a rider who pedals: thigh, shin and boot turned about z on top of whatever pose the animation gives them.
/// It notices what the animator wrote since its own last write and takes that as the new base.
class PedalLeg {
public:
    Ref<Object> thigh;
    Ref<Object> shin;
    Ref<Object> boot;

    bool Valid() const { return thigh && shin && boot; }
    /// Takes the present pose as the base.
    void CaptureBase();
    /// Angles in degrees; all 0 give the base pose.
    void Apply(float thighDeg, float kneeDeg, float ankleDeg);

private:
    void AdoptAnimatorPose();

    Vec3 _thighPos{0};
    Vec3 _shinPos{0};
    Vec3 _bootPos{0};
    Quat _thighRot;
    Quat _shinRot;
    Quat _bootRot;
    Vec3 _wShinPos{0};
    Vec3 _wBootPos{0};
    Quat _wThighRot;
    Quat _wShinRot;
    Quat _wBootRot;
    bool _written = false;
};

}  // namespace cinder
