#pragma once

#include <cstdint>

namespace cinder {

class Object;

/// What the core game asks of bikes and boats. The defaults are a game without that.
struct VehicleOutlet {
    virtual ~VehicleOutlet() = default;

    /// Whether there are bikes and boats to ride; without them the HUD offers none.
    virtual bool HasVehicles() const { return false; }

    /// For a player who rides, the object that shows the vehicle around `visual`; else null.
    virtual Object* BodyOfMount(const Object& /*player*/, const Object& /*visual*/) const { return nullptr; }

    /// Whether the local player sits on a vehicle, as driver or passenger.
    virtual bool IsLocalPlayerMounted() const { return false; }
    /// Whether the local player rides on someone else's vehicle.
    virtual bool IsPassenger() const { return false; }
    /// A driver who mounted a moment ago may not get off yet.
    virtual bool IsDriverDismountLocked() const { return false; }
    /// Gets the local player off, or says why not.
    virtual void TryDismount() {}
    /// Whether the local player stands near water that a boat can be put on.
    virtual bool IsNearWater() const { return false; }
    /// A player's view is about to go.
    virtual void DetachRiderFromAnyBike(int32_t /*connectionId*/) {}
    /// The player's name and health over the vehicle it rides.
    virtual void RefreshRiderOverheadInfo(int32_t /*connectionId*/) {}
    /// A new player view may be the rider that a vehicle waits for.
    virtual void RetryAttachVisibleOccupants() {}
    /// The relationship colours of the vehicles and their riders changed.
    virtual void RepaintHealthBars() {}
};

}  // namespace cinder
