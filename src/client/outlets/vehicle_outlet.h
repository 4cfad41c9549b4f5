#pragma once

namespace cinder {

class Object;

/// What the core game asks of bikes and boats. The defaults are a game without that.
struct VehicleOutlet {
    virtual ~VehicleOutlet() = default;

    /// For a player who rides, the object that shows the vehicle around `visual`; else null.
    virtual Object* BodyOfMount(const Object& /*player*/, const Object& /*visual*/) const { return nullptr; }
};

}  // namespace cinder
