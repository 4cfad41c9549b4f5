#pragma once

#include <cstdint>
#include <string>

namespace cinder {

class Object;

/// How the HUD's minimap is drawn.
struct MiniMapLook {
    enum class Shape { Circle, Square };
    Shape shape = Shape::Circle;
    bool grid = true;
    /// In world units.
    float radius = 40;
    bool operator==(const MiniMapLook&) const = default;
};

/// What the core game asks of the map windows, their markers and the minimap. The defaults are a game without that.
struct MapsOutlet {
    virtual ~MapsOutlet() = default;

    /// The stored shape, grid and radius of the minimap were rewritten.
    virtual void ReloadMiniMapPreferences() {}
    virtual MiniMapLook MiniMapSettings() const { return {}; }
    /// Redraws the minimap so; `save` also stores it.
    virtual void ConfigureMiniMap(const MiniMapLook& /*look*/, bool /*save*/) {}
    virtual void SaveMiniMapPreferences() {}

    virtual void HideMap() {}
    /// The text key of the location's name; empty for a scene without one.
    virtual std::string LocationNameKeyForScene(int32_t /*sceneId*/) const { return {}; }
    /// The map camera of a new scene starts over.
    virtual void StartNewScene(Object& /*mapCamera*/) {}
};

}  // namespace cinder
