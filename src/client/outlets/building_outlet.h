#pragma once

namespace cinder {

class Object;

/// What the core game asks of building, world stations and the home shelter. The defaults are a game without that.
struct BuildingOutlet {
    virtual ~BuildingOutlet() = default;

    /// Whether the object is a workbench.
    virtual bool IsWorkbench(const Object& /*object*/) const { return false; }
};

}  // namespace cinder
