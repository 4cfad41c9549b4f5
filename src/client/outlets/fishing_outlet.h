#pragma once

namespace cinder {

class Object;

/// What the core game asks of fishing. The defaults are a game without that.
struct FishingOutlet {
    virtual ~FishingOutlet() = default;

    /// Whether the object, or one of its parents, is a fishing zone.
    virtual bool IsInFishingZone(const Object& /*object*/) const { return false; }
};

}  // namespace cinder
