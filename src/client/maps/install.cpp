/*
 * Connects the maps to the rest of the client: InstallMaps registers the map components, provides
 * Maps as the implementation of MapsOutlet, and routes grave reports to GraveMarkerTracker. Maps
 * holds no state of its own; its methods forward to the map window, the minimap HUD and the lookup
 * services. The map window may not exist when a call comes, so the methods that use it check
 * MapUI::Instance first.
 */
#include "client/maps/install.h"

#include "client/maps/camera_movment.h"
#include "client/maps/grave_marker_tracker.h"
#include "client/maps/local_map_marker_info.h"
#include "client/maps/location_names.h"
#include "client/maps/map_location_level_label.h"
#include "client/maps/map_opacity_slider.h"
#include "client/maps/map_player_location.h"
#include "client/maps/map_symbols.h"
#include "client/maps/map_tile_loader.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/maps/mini_map_hud.h"
#include "client/maps/npc_map_service.h"
#include "client/maps/prefab_info_ui.h"
#include "client/maps/tile_map_ui.h"
#include "client/maps/world_map_location_list.h"
#include "client/net/message_routes.h"
#include "client/outlets/maps_outlet.h"
#include "client/player/player_client_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/items/corpse.h"

namespace cinder {
namespace {

/// The HUD's panel that holds the minimap.
constexpr std::string_view kMiniMapPanel = "MapView";

/// What the core game asks of the maps.
struct Maps final : MapsOutlet {
    void ReloadMiniMapPreferences() override {
        MiniMapHud::ForgetPreferences();
        // The look is read after the preferences are forgotten and then applied; the last argument
        // is the save flag, false because a reload has no new choice to store.
        const MiniMapLook look = MiniMapSettings();
        MiniMapHud::Configure(look.shape == MiniMapLook::Shape::Square ? 1 : 0, look.grid, look.radius, false);
    }
    MiniMapLook MiniMapSettings() const override {
        return {MiniMapHud::MapShape() == MiniMapHud::Shape::Square ? MiniMapLook::Shape::Square
                                                                    : MiniMapLook::Shape::Circle,
                MiniMapHud::GridEnabled(), MiniMapHud::ViewRadius()};
    }
    void ConfigureMiniMap(const MiniMapLook& look, bool save) override {
        // Configure takes the shape as a number: Square becomes 1, anything else 0.
        MiniMapHud::Configure(look.shape == MiniMapLook::Shape::Square ? 1 : 0, look.grid, look.radius, save);
    }
    void SaveMiniMapPreferences() override { MiniMapHud::SavePreferences(); }

    void HideMap() override {
        if (MapUI* map = MapUI::Instance.Get()) map->CloseMap();
    }
    bool HasMapWindow() const override { return static_cast<bool>(MapUI::Instance); }
    bool IsMapOpen() const override { return MapUI::Instance && MapUI::Instance->IsOpen(); }
    void OpenMap() override {
        // The button call is a toggle, so the open check keeps a second OpenMap from closing the
        // map.
        if (MapUI* map = MapUI::Instance.Get(); map && !map->IsOpen()) map->buttonMapToogle();
    }
    void OnMapPingReceived(const MapPingNotification& ping) override {
        // A ping that comes without a map window is dropped here, not queued.
        if (MapUI* map = MapUI::Instance.Get()) map->OnMapPingReceived(ping);
    }

    std::string LocationNameKeyForScene(int32_t sceneId) const override {
        return std::string(LocationNames::KeyForScene(sceneId));
    }
    Asset<Sprite> SymbolIcon(MapSymbol symbol) const override { return MapSymbols::Get(symbol); }
    int32_t SceneIdOf(const Scene& scene) const override { return MapPlayerLocation::SceneId(&scene); }
    bool HasMapMarker(const Object& object) const override {
        // Inactive objects are searched too, so a hidden marker still counts.
        return object.FindInParents<LocalMapMarkerInfo>(Include::Inactive) != nullptr;
    }
    void InvalidateQuestNpcCache() override {
        if (MapUI* map = MapUI::Instance.Get()) map->InvalidateQuestNpcCache();
    }
    std::optional<MapSymbol> CampRoleSymbol(std::string_view characterKey) const override {
        const auto role = NpcMapService::TryDescribe(characterKey);
        // Empty for a character that the service cannot describe.
        return role ? std::optional(role->symbol) : std::nullopt;
    }

    void StartNewScene(Object& mapCamera) override {
        auto* mover = mapCamera.Get<CameraMovment>();
        if (!mover) {
            mover = &mapCamera.Add<CameraMovment>();
            // Set before StartNewScen runs below, and only on a mover added here; one already on
            // the object keeps the camera it has.
            mover->cameraMap = mapCamera.Get<Camera>();
        }
        mover->StartNewScen();
        // The minimap is made once, in the HUD that the registry keeps across scenes.
        const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
        Object* canvas = registry ? registry->canvasObj.Get() : nullptr;
        // StartNewScene repeats this call for each scene, so making the minimap only once rests on
        // Create. Without a registry, a canvas or a panel of that name the step is skipped.
        if (Object* panel = canvas ? canvas->FindDeep(kMiniMapPanel) : nullptr) MiniMapHud::Create(*panel);
    }
};

}  // namespace

// Grave reports may arrive on any thread, so their route leads to a function that merely stores
// them; GraveMarkerTracker::Tick applies them later.
void InstallMaps(Application& app) {
    app.RegisterComponents<CameraMovment, MiniMapHud, MiniMapSurface, MiniMapGridGraphic, LocalMapMarkerInfo,
                           MarkerLabel, MarkerManager, MarkerOffset, MapUI, PrefabInfoUI, MapLocationLevelLabel,
                           MapOpacitySlider, WorldMapLocationList>();
    app.RegisterComponents<MapTileLoader, TileMapUI, TileMapInput>();
    ProvideService<MapsOutlet, Maps>();
    // The graves come with or without a map window, which shows them once there is one.
    Service<MessageRoutes>().Add<PlayerGravesMsg>(&GraveMarkerTracker::OnServerGraves);
}

}  // namespace cinder
