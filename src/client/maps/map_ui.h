#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/maps/local_map_marker_info.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;
class Object;
class RawImage;
class Template;
class Texture;
class UiRect;
struct MapPingNotification;

/// The map window of the HUD: the local map, which shows the location as the map camera sees it with the run-time
/// markers on it, and the world map. While a map is on screen, the big one or the HUD minimap, it keeps the markers of
/// the local player and of his group up to date; a long press or a right click on the local map marks a place for the
/// group.
class MapUI final : public Component, public MarkerInfoWindow {
public:
    static constexpr float MapMarkerClickDistanceThreshold = 18;
    static constexpr float MapPingHoldSeconds = 0.6f;

    static void Describe(TypeBuilder<MapUI>& type);
    static inline Ref<MapUI> Instance;

    Ref<Object> Panel_Map;
    Ref<Label> textCoordinates;
    Ref<Label> textNameScens;
    Ref<Label> pvpStatusText;
    Color pvpZoneColor{1, 0.25f, 0.2f, 1};
    Color safeZoneColor{0.35f, 0.9f, 0.35f, 1};
    Ref<Object> panelGlobalMap;
    Ref<Object> panelLocalMap;
    /// The scene id of the location chosen on the world map; 0 for none.
    int32_t idScens = 0;
    Ref<Label> nameScene;
    Ref<Object> unifiedMapInfoPanel;
    Ref<Object> localInfoRoot;
    Ref<Object> globalInfoRoot;
    Ref<Label> infoTitle;
    Ref<Label> infoRegion;
    Ref<Label> infoDescription;
    Ref<Object> mapImage;
    Asset<Template> markerPrefab;

    bool IsOpen() const;
    void buttonMapToogle();
    void PanelGlobalMapEn();
    void PanelGlobalMapEx();
    void CloseMap();
    /// The local map's title and the map camera's zoom for the local player's location.
    void IncreaseKillCount();
    /// The world map's title for a scene id; 0 is the scene of the window itself.
    void localMap(int32_t sceneIndex);
    void RefreshPvpStatus();
    void ShowUnifiedInfo(bool global);
    void HideUnifiedInfo();
    void HideMapMarkerInfo();
    void RefreshMapIfSceneChanged();
    void RefreshPlayerMapVisibility();
    void RestoreAllPlayerMapVisibility();
    void RefreshLocalPlayerMarker();
    void RefreshGroupPlayerMarkers();

    void ProcessLocalMarkerPointerInput();
    void PlaceMapPing(Vec2 screenPosition);
    bool TryScreenPointToMapWorld(Vec2 screenPosition, Vec2& worldPoint) const;
    bool IsPointerInsideMapImage(Vec2 screenPosition) const;
    void OnMapPingReceived(const MapPingNotification& msg);

    /// The local map's title key and camera size of a scene; an empty key leaves both alone.
    struct LocalTitle {
        std::string_view key;
        float cameraSize = 0;
    };
    static LocalTitle LocalTitleForScene(int32_t sceneId);
    /// The key of the world map's title for a scene id.
    static std::string_view WorldTitleKeyForScene(int32_t sceneId);

    // What the markers ask of the window.
    bool IsGlobalMapOpen() const override;
    bool WasPlayerMarkerJustClicked() const override { return false; }
    void ShowMapMarkerInfo(std::string_view title, std::string_view region, std::string_view description) override;
    Asset<Template> MarkerPrefab() const override { return markerPrefab; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void WriteCoordinates();
    void ShowCoordinates();
    int32_t LocalSceneIndex() const;
    void TryFireMapPingOnHold(Vec2 current);
    void TryHandleLocalMarkerClick(Vec2 screenPosition);
    void ProcessLocalMarkerTouchInput();
    void ProcessLocalMarkerMouseInput();
    /// The map camera draws into the picture while the big map is open.
    void RenderMap();
    UiRect* MapImageRect() const;

    bool _lastMapOpened = false;
    bool _lastBigMapOpened = false;
    double _nextMiniMapMarkersAt = 0;
    double _nextPlayerMapVisibilityRefreshAt = 0;
    int32_t _mapSceneIndex = -1;
    bool _showingGlobalInfo = false;
    std::vector<uint32_t> _groupMarkerKeepBuffer;

    Vec2 _mapMarkerPointerDownPosition{0};
    bool _mapMarkerMouseTracking = false;
    int _mapMarkerTouchFingerId = -1;
    double _mapPressStartTime = 0;
    bool _mapPressPingFired = false;

    std::string _coordinatesLanguage;
    /// Where the coordinates line was last written for.
    std::optional<Vec3> _openedAt;
    Ref<RawImage> _mapRawImage;
    Asset<Texture> _mapTexture;
};

}  // namespace cinder
