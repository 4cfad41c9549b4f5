#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/scene/scenes.h"

namespace cinder {

class Object;
class Sprite;
struct MapPingNotification;

/// The roles of the icons on the maps, which quest NPCs also show over their heads.
enum class MapSymbol : int32_t {
    Self,
    Party,
    ExitRight,
    ExitLeft,
    ExitUp,
    ExitDown,
    Passage,
    Available,
    Progress,
    TurnIn,
    Boss,
    Enemy,
    Capture,
    Fishing,
    Grave,
    Ping,
    Target,
    Bearing,
    Camp,
    Zone,
    TurnInAndAvailable,
    Shop,
    Repair,
    Storage,
    Science,
    Guide,
    Leader,
    Captain,
};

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
    /// Whether there is a big map window, which a tap on the minimap opens.
    virtual bool HasMapWindow() const { return false; }
    /// Whether the big map is open; the minimap keeps out of sight meanwhile.
    virtual bool IsMapOpen() const { return false; }
    virtual void OpenMap() {}
    /// The text key of the location's name; empty for a scene without one.
    virtual std::string LocationNameKeyForScene(int32_t /*sceneId*/) const { return {}; }
    /// The map camera of a new scene starts over.
    virtual void StartNewScene(Object& /*mapCamera*/) {}
    /// A group mate marked a place; the map window shows it, if there is one.
    virtual void OnMapPingReceived(const MapPingNotification& /*ping*/) {}

    /// The scene id by which maps and missions know a loaded scene; -1 for one that has none.
    virtual int32_t SceneIdOf(const Scene& scene) const { return scene.BuildIndex() > 0 ? scene.BuildIndex() : -1; }
    /// The icon of a role; null when there is none.
    virtual Asset<Sprite> SymbolIcon(MapSymbol /*symbol*/) const { return {}; }
    /// The symbol of a camp character's role (trader, mechanic...) by its character key; none for other characters.
    virtual std::optional<MapSymbol> CampRoleSymbol(std::string_view /*characterKey*/) const { return std::nullopt; }
    /// Whether the object or one above it is a marker of the map; a photo of a dungeon floor leaves those out.
    virtual bool HasMapMarker(const Object& /*object*/) const { return false; }
    /// The quest NPCs of a scene changed, so what the map knows of them is stale.
    virtual void InvalidateQuestNpcCache() {}
};

}  // namespace cinder
