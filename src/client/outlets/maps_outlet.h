#pragma once

namespace cinder {

class Object;

/// What the core game asks of the map windows, their markers and the minimap. The defaults are a game without that.
struct MapsOutlet {
    virtual ~MapsOutlet() = default;

    /// The stored shape, grid and radius of the minimap were rewritten.
    virtual void ReloadMiniMapPreferences() {}

    virtual void HideMap() {}
    /// The map camera of a new scene starts over.
    virtual void StartNewScene(Object& /*mapCamera*/) {}
};

}  // namespace cinder
