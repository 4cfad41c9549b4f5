#pragma once

namespace cinder {

/// What the core game asks of bikes and boats. The defaults are a game without that.
struct VehicleOutlet {
    virtual ~VehicleOutlet() = default;
};

}  // namespace cinder
