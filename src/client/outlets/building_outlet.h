#pragma once

namespace cinder {

/// What the core game asks of building, world stations and the home shelter. The defaults are a game without that.
struct BuildingOutlet {
    virtual ~BuildingOutlet() = default;
};

}  // namespace cinder
