#include "client/maps/map_ui.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/text.h"
#include "client/maps/camera_movment.h"
#include "client/maps/location_names.h"
#include "client/maps/map_symbols.h"
#include "client/maps/marker_manager.h"
#include "client/maps/mini_map_hud.h"
#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/keys/hotkey_targets.h"
#include "client/shell/settings/keys/key_bindings.h"
#include "client/shell/settings/keys/key_bindings_panel.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "shared/protocol/messages/social/group.h"

namespace cinder {
namespace {

constexpr double kBigMapMarkersPeriod = 0.05;
constexpr double kMiniMapMarkersPeriod = 0.1;
constexpr double kVisibilityPeriod = 0.25;
/// The longer side of the picture that the map camera draws into.
constexpr int kMapTextureSide = 1024;

struct SceneTitles {
    int32_t sceneId;
    std::string_view localKey;
    float cameraSize;
    std::string_view worldKey;
};

// The world titles of scenes 16 and 19 are those of their own locations, as for the camps 10 to 14.
constexpr SceneTitles kTitles[] = {
    {3, "location.birch_forest", 350, "location.scene_not_found"},
    {4, "location.infected_forest", 350, "location.scene_not_found"},
    {5, "location.city", 420, "location.scene_not_found"},
    {6, "location.military_base", 350, "location.scene_not_found"},
    {7, "location.oak_forest", 350, "location.scene_not_found"},
    {8, "location.underground_lab", 350, "location.scene_not_found"},
    {9, "location.defense_point", 350, "location.scene_not_found"},
    {10, "location.camp_birch_forest", 100, "location.birch_forest"},
    {11, "location.camp_infected_forest", 100, "location.infected_forest"},
    {12, "location.camp_city", 100, "location.city"},
    {13, "location.camp_military_base", 100, "location.military_base"},
    {14, "location.camp_underground_lab", 100, "location.underground_lab"},
    {15, "location.clan_war", 750, "location.desert"},
    {16, "location.camp_oak_forest", 100, "location.oak_forest"},
    {17, "location.moderator_base", 100, "location.moderator_base"},
    {19, "location.camp_desert", 100, "location.desert"},
    {20, "location.desert", 350, "location.scene_not_found"},
    {21, "location.bunker", 350, "location.bunker"},
    {23, "location.personal_shelter", 100, "location.scene_not_found"},
    {24, "location.sea_port", 350, "location.sea_port"},
    {25, "location.sea", 350, "location.sea"},
    {26, "location.camp_dead_lands", 100, "location.camp_dead_lands"},
    {27, "location.dead_lands", 350, "location.dead_lands"},
    {28, "location.airport", 350, "location.airport"},
};

/// The map's key, where the keys of the HUD reach: not while typing, rebinding keys or reading the journal.
bool MapKeyWentDown() {
    if (!KeyBindings::IsSupported() || KeyBindingsPanel::IsOpen() || InputField::IsAnyEditing()) return false;
    if (const auto& journal = JournalUI::Instance; journal && journal->IsOpen()) return false;
    const KeyCode key = KeyBindings::Get(KeyBindings::Action::Map);
    return key != KeyCode::None && Input::WentDown(key) && Service<HotkeyTargets>().AreInPlay();
}

/// Of the ten high-level locations, these are camps.
constexpr int32_t kHighLevelCamps[] = {29, 34};

const SceneTitles* FindTitles(int32_t sceneId) {
    const auto found = std::ranges::find(kTitles, sceneId, &SceneTitles::sceneId);
    return found == std::end(kTitles) ? nullptr : found;
}

const PlayerPublicInfoState* PublicInfoOf(const PlayerClientRegistry& registry, int32_t connectionId) {
    const auto found = registry.PublicInfo().find(connectionId);
    return found == registry.PublicInfo().end() ? nullptr : &found->second;
}

std::string NameLabelText(const PlayerView& view) {
    if (view.nameText) return view.nameText->Text();
    return {};
}

}  // namespace

void MapUI::Describe(TypeBuilder<MapUI>& type) {
    type.Field("Panel_Map", &MapUI::Panel_Map);
    type.Field("textCoordinates", &MapUI::textCoordinates);
    type.Field("textNameScens", &MapUI::textNameScens);
    type.Field("pvpStatusText", &MapUI::pvpStatusText);
    type.Field("pvpZoneColor", &MapUI::pvpZoneColor);
    type.Field("safeZoneColor", &MapUI::safeZoneColor);
    type.Field("panelGlobalMap", &MapUI::panelGlobalMap);
    type.Field("panelLocalMap", &MapUI::panelLocalMap);
    type.Field("nameScene", &MapUI::nameScene);
    type.Field("unifiedMapInfoPanel", &MapUI::unifiedMapInfoPanel);
    type.Field("localInfoRoot", &MapUI::localInfoRoot);
    type.Field("globalInfoRoot", &MapUI::globalInfoRoot);
    type.Field("infoTitle", &MapUI::infoTitle);
    type.Field("infoRegion", &MapUI::infoRegion);
    type.Field("infoDescription", &MapUI::infoDescription);
    type.Field("mapImage", &MapUI::mapImage);
    type.Method("buttonMapToogle", &MapUI::buttonMapToogle);
    type.Method("PanelGlobalMapEn", &MapUI::PanelGlobalMapEn);
    type.Method("PanelGlobalMapEx", &MapUI::PanelGlobalMapEx);
    type.Method("CloseMap", &MapUI::CloseMap);
    type.Method("HideMapMarkerInfo", &MapUI::HideMapMarkerInfo);
}

void MapUI::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    LocalMapMarkerInfo::window = this;
}

void MapUI::OnStart() {
    if (mapImage) _mapRawImage = mapImage->Get<RawImage>();
    HideMapMarkerInfo();
}

void MapUI::OnDestroy() {
    if (Instance.Get() != this) return;
    if (LocalMapMarkerInfo::window == this) LocalMapMarkerInfo::window = nullptr;
    Instance = nullptr;
}

// Titles
// ---------------------------------------------------------------------------------------------------------------

MapUI::LocalTitle MapUI::LocalTitleForScene(int32_t sceneId) {
    if (const SceneTitles* titles = FindTitles(sceneId)) return {titles->localKey, titles->cameraSize};
    const std::string_view high = LocationNames::HighLevelNameKey(sceneId);
    if (high.empty()) return {};
    const bool camp = std::ranges::find(kHighLevelCamps, sceneId) != std::end(kHighLevelCamps);
    return {high, camp ? 100.0f : 350.0f};
}

std::string_view MapUI::WorldTitleKeyForScene(int32_t sceneId) {
    if (const SceneTitles* titles = FindTitles(sceneId)) return titles->worldKey;
    const std::string_view high = LocationNames::HighLevelNameKey(sceneId);
    return high.empty() ? "location.scene_not_found" : high;
}

int32_t MapUI::LocalSceneIndex() const {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    const Scene* scene = view ? view->Owner().GetScene() : nullptr;
    return scene ? scene->BuildIndex() : -1;
}

void MapUI::IncreaseKillCount() {
    if (!PlayerClientRegistry::LocalPlayerView()) return;
    const LocalTitle title = LocalTitleForScene(LocalSceneIndex());
    if (title.key.empty()) return;
    if (textNameScens) {
        LocalizedText::Show(*textNameScens, [key = title.key] { return L::T("map.location_prefix", L::T(key)); });
    }
    if (const CameraMovment* mover = CameraMovment::Instatnce.Get(); mover && mover->cameraMap) {
        mover->cameraMap->SetSize(title.cameraSize);
    }
}

void MapUI::localMap(int32_t sceneIndex) {
    if (sceneIndex == 0) {
        const Scene* own = Owner().GetScene();
        sceneIndex = own ? own->BuildIndex() : 0;
    }
    if (nameScene) LocalizedText::Show(*nameScene, [sceneIndex] { return L::T(WorldTitleKeyForScene(sceneIndex)); });
}

// Opening and closing
// --------------------------------------------------------------------------------------------------

bool MapUI::IsOpen() const {
    return Panel_Map && Panel_Map->IsActiveSelf();
}

bool MapUI::IsGlobalMapOpen() const {
    return panelGlobalMap && panelGlobalMap->IsActive();
}

void MapUI::buttonMapToogle() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry || !registry->LocalInput() || !Panel_Map) return;
    if (Panel_Map->IsActiveSelf()) {
        Panel_Map->SetActive(false);
        return;
    }
    if (CameraMovment* mover = CameraMovment::Instatnce.Get()) mover->StartNewScen();
    Panel_Map->SetActive(true);
    WriteCoordinates();
    IncreaseKillCount();
    RefreshPvpStatus();
    PanelGlobalMapEx();
    _mapSceneIndex = LocalSceneIndex();
}

void MapUI::CloseMap() {
    if (Panel_Map) Panel_Map->SetActive(false);
}

void MapUI::PanelGlobalMapEx() {
    if (panelGlobalMap) panelGlobalMap->SetActive(false);
    IncreaseKillCount();
    if (panelLocalMap) panelLocalMap->SetActive(true);
    HideUnifiedInfo();
}

void MapUI::PanelGlobalMapEn() {
    if (panelGlobalMap) panelGlobalMap->SetActive(true);
    ShowUnifiedInfo(true);
    HideMapMarkerInfo();
    if (panelLocalMap) panelLocalMap->SetActive(false);
    IncreaseKillCount();
    localMap(idScens);
}

void MapUI::WriteCoordinates() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    if (!view || !textCoordinates) return;
    const Vec3 at = view->Owner().Position();
    _openedAt = at;
    ShowCoordinates();
}

void MapUI::ShowCoordinates() {
    if (!textCoordinates || !_openedAt) return;
    const Vec3 at = *_openedAt;
    _coordinatesLanguage = std::string(LocalizationManager::CurrentLanguage());
    textCoordinates->SetText(
        L::T("map.coordinates", static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))));
}

void MapUI::RefreshPvpStatus() {
    Label* line = pvpStatusText.Get();
    if (!line) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerPublicInfoState* info = registry ? PublicInfoOf(*registry, registry->LocalConnectionId) : nullptr;
    if (info) {
        const std::string_view key = info->pvpEnabled ? "map.pvp_zone" : "map.safe_zone";
        LocalizedText::Show(*line, [key] { return L::T(key); });
        line->SetColor(info->pvpEnabled ? pvpZoneColor : safeZoneColor);
    }
    if (line->Owner().IsActiveSelf() != (info != nullptr)) line->Owner().SetActive(info != nullptr);
}

// The information panel
// ------------------------------------------------------------------------------------------------

void MapUI::ShowUnifiedInfo(bool global) {
    _showingGlobalInfo = global;
    if (!unifiedMapInfoPanel) return;
    unifiedMapInfoPanel->SetActive(true);
    if (localInfoRoot) localInfoRoot->SetActive(!global);
    if (globalInfoRoot) globalInfoRoot->SetActive(global);
}

void MapUI::HideUnifiedInfo() {
    _showingGlobalInfo = false;
    if (unifiedMapInfoPanel) unifiedMapInfoPanel->SetActive(false);
}

void MapUI::HideMapMarkerInfo() {
    if (!_showingGlobalInfo) HideUnifiedInfo();
}

void MapUI::ShowMapMarkerInfo(std::string_view title, std::string_view region, std::string_view description) {
    if (infoTitle) infoTitle->SetText(title);
    if (infoRegion) {
        infoRegion->SetText(region);
        infoRegion->Owner().SetActive(!IsBlank(region));
    }
    if (infoDescription) infoDescription->SetText(description);
    ShowUnifiedInfo(false);
}

// The refresh cycle
// ----------------------------------------------------------------------------------------------------

void MapUI::OnFrame() {
    if (MapKeyWentDown()) buttonMapToogle();
    MarkerManager* markers = MarkerManager::Instance.Get();
    const double now = Time::UnscaledNow();
    const bool bigMap = IsOpen();
    if (bigMap) {
        _lastMapOpened = true;
        if (!_lastBigMapOpened) {
            _lastBigMapOpened = true;
            _nextMiniMapMarkersAt = 0;
            RefreshPlayerMapVisibility();
        }
        RefreshMapIfSceneChanged();
        ProcessLocalMarkerPointerInput();
    } else {
        const bool shown = MiniMapHud::IsShowing();
        if (shown != _lastMapOpened) {
            _lastMapOpened = shown;
            if (!shown && markers) {
                markers->RemoveLocalPlayerMarker();
                markers->RemoveIdsNotIn({});
                markers->RemoveGraveMarkersNotIn(nullptr);
            }
        }
        if (_lastBigMapOpened) {
            _lastBigMapOpened = false;
            _nextMiniMapMarkersAt = 0;
            RestoreAllPlayerMapVisibility();
            HideMapMarkerInfo();
        }
        if (!shown) return;
        RefreshMapIfSceneChanged();
    }
    if (now >= _nextMiniMapMarkersAt) {
        _nextMiniMapMarkersAt = now + (bigMap ? kBigMapMarkersPeriod : kMiniMapMarkersPeriod);
        RefreshLocalPlayerMarker();
        RefreshGroupPlayerMarkers();
        // TODO(GraveMarkerTracker): RefreshGraveMarkers() once the graves of the server's report are tracked.
    }
    if (bigMap && now >= _nextPlayerMapVisibilityRefreshAt) {
        _nextPlayerMapVisibilityRefreshAt = now + kVisibilityPeriod;
        RefreshPlayerMapVisibility();
        RefreshPvpStatus();
    }
    if (bigMap) {
        // The coordinates are those of the opening, said again in a new language.
        if (LocalizationManager::CurrentLanguage() != _coordinatesLanguage) ShowCoordinates();
        RenderMap();
    }
}

void MapUI::RefreshMapIfSceneChanged() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    const Scene* scene = view ? view->Owner().GetScene() : nullptr;
    if (!scene || !scene->IsLoaded() || scene->BuildIndex() == _mapSceneIndex) return;
    _mapSceneIndex = scene->BuildIndex();
    HideMapMarkerInfo();
    if (MarkerManager* markers = MarkerManager::Instance.Get()) {
        markers->RemoveLocalPlayerMarker();
        markers->RemoveIdsNotIn({});
        markers->RemoveGraveMarkersNotIn(nullptr);
    }
    if (CameraMovment* mover = CameraMovment::Instatnce.Get()) mover->StartNewScen();
    IncreaseKillCount();
    WriteCoordinates();
    if (IsOpen()) RefreshPlayerMapVisibility();
}

void MapUI::RefreshPlayerMapVisibility() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return;
    const PlayerPublicInfoState* own = PublicInfoOf(*registry, registry->LocalConnectionId);
    const int32_t group = own ? own->groupId : 0;
    for (const auto& [id, ref] : registry->Views()) {
        PlayerView* view = ref.Get();
        if (!view) continue;
        const bool visible = view == registry->LocalView() || id == registry->LocalConnectionId ||
                             (group != 0 && view->GroupId() == group);
        view->SetMapRenderVisible(visible);
    }
}

void MapUI::RestoreAllPlayerMapVisibility() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return;
    for (const auto& [id, ref] : registry->Views()) {
        if (PlayerView* view = ref.Get()) view->SetMapRenderVisible(true);
    }
}

// Markers of the players
// -----------------------------------------------------------------------------------------------

void MapUI::RefreshLocalPlayerMarker() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!markers || !registry) return;
    const Component* input = registry->LocalInput();
    if (!input) {
        markers->RemoveLocalPlayerMarker();
        return;
    }
    std::string name;
    if (IsOpen()) {
        name = registry->NickName();
        if (IsBlank(name) && registry->LocalView()) name = NameLabelText(*registry->LocalView());
    }
    markers->UpsertLocalPlayerMarker(input->Owner().Position(), name);
}

void MapUI::RefreshGroupPlayerMarkers() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!markers || !registry) return;
    const PlayerPublicInfoState* own = PublicInfoOf(*registry, registry->LocalConnectionId);
    const int32_t group = own && own->groupId != 0 ? own->groupId : registry->groupId;
    _groupMarkerKeepBuffer.clear();
    if (group == 0) {
        markers->RemoveIdsNotIn({});
        return;
    }
    for (const auto& [id, ref] : registry->Views()) {
        const PlayerView* view = ref.Get();
        if (id == registry->LocalConnectionId || !view || view == registry->LocalView()) continue;
        int32_t memberGroup = view->GroupId();
        if (memberGroup == 0) {
            const PlayerPublicInfoState* info = PublicInfoOf(*registry, id);
            memberGroup = info ? info->groupId : 0;
        }
        if (memberGroup != group) continue;
        const auto key = static_cast<uint32_t>(id);
        _groupMarkerKeepBuffer.push_back(key);
        const std::string name = view->nameText ? view->nameText->Text() : view->Owner().Name();
        if (markers->HasId(key)) {
            markers->UpdateById(key, view->Owner().Position());
            markers->SetNameById(key, name);
        } else {
            markers->FollowById(key, view->Owner().Position(), name);
        }
    }
    markers->RemoveIdsNotIn(_groupMarkerKeepBuffer);
}

// The picture
// ----------------------------------------------------------------------------------------------------------

UiRect* MapUI::MapImageRect() const {
    return mapImage ? mapImage->Get<UiRect>() : nullptr;
}

void MapUI::RenderMap() {
    RawImage* picture = _mapRawImage.Get();
    const CameraMovment* mover = CameraMovment::Instatnce.Get();
    Camera* camera = mover ? mover->cameraMap.Get() : nullptr;
    if (!picture || !camera || !panelLocalMap || !panelLocalMap->IsActive()) return;
    const Vec2 size = picture->GetRect().Size();
    if (size.x <= 0 || size.y <= 0) return;
    if (!_mapTexture) {
        const float aspect = size.x / size.y;
        const int width = aspect >= 1 ? kMapTextureSide : std::max(1, static_cast<int>(kMapTextureSide * aspect));
        const int height = aspect >= 1 ? std::max(1, static_cast<int>(kMapTextureSide / aspect)) : kMapTextureSide;
        _mapTexture = Texture::CreateTarget("Карта", width, height);
        picture->SetTexture(_mapTexture);
    }
    camera->SetTarget(_mapTexture);
    camera->SetAspect(size.x / size.y);
    // The picture never shows beyond the location's map: a location smaller than the zoom fills the picture.
    if (mover->hasMapBounds) {
        const float fit =
            std::min((mover->mapMaxY - mover->mapMinY) / 2, (mover->mapMaxX - mover->mapMinX) / 2 / camera->Aspect());
        if (fit > 0 && camera->Size() > fit) camera->SetSize(fit);
    }
    const Vec2 iconSize = MapSymbols::WorldSize(*camera, picture->GetRect(), picture->Uv());
    for (LocalMapMarkerInfo* marker : LocalMapMarkerInfo::VisibleMarkers()) marker->FitToMap(iconSize);
    camera->Render();
}

// Pointer input and pings
// ----------------------------------------------------------------------------------------------

bool MapUI::IsPointerInsideMapImage(Vec2 screenPosition) const {
    const UiRect* rect = MapImageRect();
    return rect && rect->ContainsScreenPoint(screenPosition);
}

bool MapUI::TryScreenPointToMapWorld(Vec2 screenPosition, Vec2& worldPoint) const {
    worldPoint = Vec2(0);
    const UiRect* rect = MapImageRect();
    const CameraMovment* mover = CameraMovment::Instatnce.Get();
    const Camera* camera = mover ? mover->cameraMap.Get() : nullptr;
    if (!rect || !camera) return false;
    const Vec2 local = rect->ScreenToLocal(screenPosition);
    const Rect area = rect->Area();
    if (area.width <= 0.001f || area.height <= 0.001f) return false;
    float u = Clamp01((local.x - area.x) / area.width);
    float v = Clamp01((local.y - area.y) / area.height);
    if (const RawImage* picture = _mapRawImage.Get()) {
        const Rect& uv = picture->Uv();
        u = uv.x + u * uv.width;
        v = uv.y + v * uv.height;
    }
    worldPoint = camera->ViewportToWorld({u, v});
    return true;
}

void MapUI::ProcessLocalMarkerPointerInput() {
    if (IsGlobalMapOpen()) {
        _mapMarkerMouseTracking = false;
        _mapMarkerTouchFingerId = -1;
        return;
    }
    const CameraMovment* mover = CameraMovment::Instatnce.Get();
    if (!MapImageRect() || !mover || !mover->cameraMap) return;
    if (Input::Touches().empty()) return ProcessLocalMarkerMouseInput();
    ProcessLocalMarkerTouchInput();
    _mapMarkerMouseTracking = false;
}

void MapUI::ProcessLocalMarkerTouchInput() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began) {
            if (!IsPointerInsideMapImage(touch.position)) continue;
            _mapMarkerTouchFingerId = touch.fingerId;
            _mapMarkerPointerDownPosition = touch.position;
            _mapPressPingFired = false;
            _mapPressStartTime = Time::UnscaledNow();
            continue;
        }
        if (touch.fingerId != _mapMarkerTouchFingerId) continue;
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            TryFireMapPingOnHold(touch.position);
            continue;
        }
        _mapMarkerTouchFingerId = -1;
        if (touch.phase == TouchPhase::Ended && !_mapPressPingFired &&
            glm::distance(touch.position, _mapMarkerPointerDownPosition) <= MapMarkerClickDistanceThreshold) {
            TryHandleLocalMarkerClick(touch.position);
        }
    }
}

void MapUI::ProcessLocalMarkerMouseInput() {
    const Vec2 mouse = Input::MousePosition();
    if (Input::WentDown(MouseButton::Right) && IsPointerInsideMapImage(mouse)) return PlaceMapPing(mouse);
    if (Input::WentDown(MouseButton::Left)) {
        if (!IsPointerInsideMapImage(mouse)) return;
        _mapMarkerMouseTracking = true;
        _mapMarkerPointerDownPosition = mouse;
        _mapPressPingFired = false;
        _mapPressStartTime = Time::UnscaledNow();
        return;
    }
    if (Input::WentUp(MouseButton::Left) && _mapMarkerMouseTracking) {
        _mapMarkerMouseTracking = false;
        if (!_mapPressPingFired &&
            glm::distance(mouse, _mapMarkerPointerDownPosition) <= MapMarkerClickDistanceThreshold) {
            TryHandleLocalMarkerClick(mouse);
        }
        return;
    }
    if (_mapMarkerMouseTracking && Input::IsHeld(MouseButton::Left)) TryFireMapPingOnHold(mouse);
}

void MapUI::TryFireMapPingOnHold(Vec2 current) {
    if (_mapPressPingFired || Time::UnscaledNow() - _mapPressStartTime < MapPingHoldSeconds) return;
    if (glm::distance(current, _mapMarkerPointerDownPosition) > MapMarkerClickDistanceThreshold) return;
    _mapPressPingFired = true;
    PlaceMapPing(current);
}

void MapUI::TryHandleLocalMarkerClick(Vec2 screenPosition) {
    // The nearest marker under the point tells what it is.
    Vec2 world;
    if (!TryScreenPointToMapWorld(screenPosition, world)) return;
    const CameraMovment* mover = CameraMovment::Instatnce.Get();
    const float reach = mover && mover->cameraMap ? mover->cameraMap->Size() * 0.05f : 1;
    LocalMapMarkerInfo* marker = nullptr;
    if (LocalMapMarkerInfo::TryGetNearestMarker(world, reach, marker)) {
        marker->ShowInfo();
    } else {
        HideMapMarkerInfo();
    }
}

void MapUI::PlaceMapPing(Vec2 screenPosition) {
    Vec2 world;
    if (!TryScreenPointToMapWorld(screenPosition, world)) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerView* view = registry ? registry->LocalView() : nullptr;
    if (!view) return;
    std::string sender = registry->NickName();
    if (IsBlank(sender) && view->nameText) sender = view->nameText->Text();
    if (MarkerManager* markers = MarkerManager::Instance.Get()) {
        markers->UpsertPingMarker(sender, LocalSceneIndex(), Vec3(world, 0));
    }
    if (TcpGameClient* client = TcpGameClient::Connected()) {
        client->SendPacket(MapPingRequest::kId, MessageCodec::Pack(MapPingRequest{.x = world.x, .y = world.y}));
    }
}

void MapUI::OnMapPingReceived(const MapPingNotification& msg) {
    if (!PlayerClientRegistry::LocalPlayerView()) return;
    if (msg.sceneId != LocalSceneIndex()) return;
    if (MarkerManager* markers = MarkerManager::Instance.Get()) {
        markers->UpsertPingMarker(msg.senderName, msg.sceneId, Vec3(msg.x, msg.y, 0));
    }
}

}  // namespace cinder
