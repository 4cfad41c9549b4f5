/*
 * Keeps the client's capture points in step with server snapshots and handles the request to enter
 * the mode. OnFrame binds the controller to the network client, and from then on a snapshot drives
 * the work: its states are stored by point id, and views and map markers are created or updated to
 * match. Points missing from the snapshot are removed. The local player's position is tested
 * against the views every frame to show or hide the info window. Leaving the scene, disconnecting
 * or destroying the controller empties the stored states and views through ClearAll.
 */
#include "client/modes/capture/capture_mode_client_controller.h"

#include <algorithm>
#include <set>
#include <vector>

#include "base/log.h"
#include "base/text.h"
#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/modes/capture/capture_mode_ui.h"
#include "client/modes/capture/capture_point_view.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/text/rich_text.h"

namespace cinder {
namespace {

constexpr float kMarkerAlpha = 0.95f;
// Durations at or below this count as no duration, which keeps the percentage in
// BuildMarkerDescription from dividing by zero.
constexpr float kLeastDuration = 0.01f;
// Used both to name a new outline and to skip outlines in MarkerSprite, so the two places must
// keep sharing this constant.
constexpr std::string_view kOutlineName = "CapturePointOutline";

// Compares clan names without regard to case or outer spaces, so " Wolves " matches "wolves". A
// blank name on either side never matches; otherwise a player without a clan would count as a
// friend of a point whose name is blank.
bool SameClan(std::string_view name, std::string_view localClan) {
    return !IsBlank(localClan) && !IsBlank(name) && EqualsIgnoreCase(Trim(name), Trim(localClan));
}

// Needs both an owner id and a readable name, because the callers go on to print that name.
bool IsHeld(const CapturePointStateMsg& state) {
    return state.ownerGroupId != 0 && !IsBlank(state.ownerLeaderName);
}

// The message is dropped when no HUD exists.
void Notify(const NoticeText& text) {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->ShowNotification(text);
}

std::string RegionText() {
    return L::T("map.region_prefix", L::T("location.desert"));
}

/// The first sprite of the marker that is not an outline, inactive ones included.
SpriteRenderer* MarkerSprite(const Object& marker) {
    for (SpriteRenderer* renderer : marker.FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        if (renderer->Owner().Name() != kOutlineName) return renderer;
    }
    return nullptr;
}

}  // namespace

void CaptureModeClientController::Describe(TypeBuilder<CaptureModeClientController>& type) {
    type.Method("Play", &CaptureModeClientController::Play);
}

bool CaptureModeClientController::IsActive() {
    return Scenes::Active().BuildIndex() == CaptureSceneId;
}

void CaptureModeClientController::OnCreate() {
    // An instance that fails to claim the singleton slot stops here and never listens for scene
    // changes.
    if (!ClaimInstance(Instance, *this)) return;
    Scenes::OnActiveChanged().Subscribe(
        *this, [this](const Ref<Scene>&, const Ref<Scene>& now) { OnActiveSceneChanged(now); });
}

void CaptureModeClientController::OnDestroy() {
    ReleaseInstance(Instance, *this);
    ClearAll();
}

void CaptureModeClientController::OnFrame() {
    UpdateLocalInteraction();
    // The client object can go away while the flag still says subscribed. Clearing the flag before
    // TrySubscribe lets a replacement client be picked up in the same frame.
    if (_subscribed && !_subscribedClient) _subscribed = false;
    TrySubscribe();
}

// Called every frame, since the client may appear later than this controller. The flag keeps the
// handlers from being added twice to one client.
void CaptureModeClientController::TrySubscribe() {
    if (_subscribed) return;
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    client->OnCapturePointsSnapshot.Subscribe(*this, &CaptureModeClientController::OnCapturePointsSnapshot);
    client->OnCapturePointCollectResponse.Subscribe(*this, &CaptureModeClientController::OnCapturePointCollectResponse);
    client->OnDisconnected.Subscribe(*this, [this] { ClearAll(); });
    client->OnClientInformation.Subscribe(*this, [this] { OnClientInformation(); });
    _subscribedClient = *client;
    _subscribed = true;
}

// Entering

void CaptureModeClientController::Play() {
    // The checks run from the connection to the player's data, and the first failure ends the
    // attempt. A missing client is only logged, while the later failures are shown to the player.
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) {
        Log::Warning("[Capture] Нет подключения к серверу, режим захвата не запущен.");
        return;
    }
    if (!client->IsConnected()) return Notify(NoticeText::Of("pvp.no_server_connection"));
    if (IsActive()) return Notify(NoticeText::Of("capture.already_playing"));
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (!players) return Notify(NoticeText::Of("capture.player_data_not_loaded"));
    if (IsBlank(players->clan_name)) return Notify(NoticeText::Of("capture.need_clan"));
    // The loading panel starts before the request goes out, so it is already running when an
    // answer arrives; OnClientInformation ignores answers while it is not.
    _pendingModeLoading.Begin(*this, "capture.preparing_mode");
    client->SendCaptureModeStart();
}

void CaptureModeClientController::OnClientInformation() {
    // The server's refusal of a start; a running transition keeps its panel.
    if (!_pendingModeLoading.IsRunning()) return;
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (client && client->IsSceneTransitionInProgress()) return;
    _pendingModeLoading.Cancel();
}

void CaptureModeClientController::OnActiveSceneChanged(const Ref<Scene>& scene) {
    if (scene && scene->BuildIndex() == CaptureSceneId) {
        ApplyCaptureModeHud();
        // Marks the HUD as done so that the first snapshot after entering does not apply it again.
        _captureHudApplied = true;
        return;
    }
    // A ranked match keeps the button hidden until it ends, whatever scene it runs in.
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    if (hud && !Service<ModesOutlet>().IsInPvpMatch()) SetShown(hud->buttonViborRegima, true);
    _captureHudApplied = false;
    ClearAll();
}

void CaptureModeClientController::ApplyCaptureModeHud() {
    if (CaptureModeUi* window = CaptureModeUi::Instance.Get()) window->OnCaptureStarted();
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) SetShown(hud->panelViborRegima, false);
}

// The points

void CaptureModeClientController::OnCapturePointsSnapshot(const CapturePointsSnapshotMsg& snapshot) {
    // A late snapshot after leaving cannot bring the points back.
    if (snapshot.sceneId != CaptureSceneId) return;
    // Covers a snapshot that arrives while the flag is unset, for example after a disconnect
    // cleared it without a scene change.
    if (!_captureHudApplied) {
        ApplyCaptureModeHud();
        _captureHudApplied = true;
    }
    // Ids present in this snapshot; whatever is stored but not listed here is removed below. If an
    // id appears twice, the later entry overwrites the earlier one.
    std::set<int32_t> listed;
    for (const CapturePointStateMsg& state : snapshot.items) {
        listed.insert(state.pointId);
        _states[state.pointId] = state;
        UpsertView(state);
        UpsertMarker(state);
    }
    // Ids are gathered first because RemovePoint erases from both maps, which would break the
    // loops walking them. The second loop takes only states without a view entry, so no id is
    // collected twice.
    std::vector<int32_t> leaving;
    for (const auto& [id, view] : _views) {
        if (!listed.contains(id) || !view) leaving.push_back(id);
    }
    for (const auto& [id, state] : _states) {
        if (!listed.contains(id) && !_views.contains(id)) leaving.push_back(id);
    }
    for (const int32_t id : leaving) RemovePoint(id);
}

// Works when the id is in only one of the maps or in neither. The marker is looked up through
// ToMarkerId, the same conversion used when it was made.
void CaptureModeClientController::RemovePoint(int32_t pointId) {
    if (MarkerManager* markers = MarkerManager::Instance.Get()) markers->RemoveCapturePointMarker(ToMarkerId(pointId));
    _states.erase(pointId);
    if (const auto found = _views.find(pointId); found != _views.end()) {
        if (CapturePointView* view = found->second.Get()) view->Owner().Destroy();
        _views.erase(found);
    }
}

void CaptureModeClientController::UpsertView(const CapturePointStateMsg& state) {
    if (const auto found = _views.find(state.pointId); found != _views.end() && found->second) {
        found->second->Apply(state);
        return;
    }
    // Reached when there is no entry or when its view has been destroyed; the dead entry is
    // dropped before a new object takes its place.
    _views.erase(state.pointId);
    Object& object = Object::Create(fmt::format("CapturePoint_{}", state.pointId));
    CapturePointView& view = object.Add<CapturePointView>();
    view.Init(state.pointId);
    _views[state.pointId] = view;
    view.Apply(state);
}

// The pointer leads into the stored map, so it must not be kept past a snapshot or a clear, which
// can erase the entry.
const CapturePointStateMsg* CaptureModeClientController::StateOf(int32_t pointId) const {
    const auto found = _states.find(pointId);
    return found == _states.end() ? nullptr : &found->second;
}

// Where points overlap, the first match in the map's iteration order wins.
CapturePointView* CaptureModeClientController::PointAt(Vec2 position) const {
    for (const auto& [id, view] : _views) {
        if (view && CapturePointView::IsInsidePoint(*view, position)) return view.Get();
    }
    return nullptr;
}

// Runs every frame, so the window follows both the player's movement and new states. It is hidden
// when there is no local input, when the player stands outside the points, or when the point has
// no stored state.
void CaptureModeClientController::UpdateLocalInteraction() {
    CaptureModeUi* window = CaptureModeUi::Instance.Get();
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = players ? players->LocalInput() : nullptr;
    if (!input) {
        if (window) window->HidePointInfo();
        return;
    }
    const CapturePointView* point = PointAt(input->Owner().Position2D());
    if (!window) return;
    const CapturePointStateMsg* state = point ? StateOf(point->PointId) : nullptr;
    if (state) {
        window->ShowPointInfo(*state);
    } else {
        window->HidePointInfo();
    }
}

// Only sends the request; nothing changes locally. The outcome comes back through
// OnCapturePointCollectResponse.
void CaptureModeClientController::CollectPoint(int32_t pointId) {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendCapturePointCollect(pointId);
}

void CaptureModeClientController::OnCapturePointCollectResponse(const CapturePointCollectResponseMsg& response) {
    // A response without text shows nothing, whether it succeeded or failed.
    if (IsBlank(response.info)) return;
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    if (!hud) return;
    if (response.ok) {
        hud->ShowNotification(NoticeText::FromServer(response.info));
    } else {
        hud->ShowNotificationRead(NoticeText::FromServer(response.info));
    }
}

// Destroys views directly instead of calling RemovePoint, which would erase entries from the map
// being walked. A marker is removed even if its view is already gone.
void CaptureModeClientController::ClearAll() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    for (const auto& [id, view] : _views) {
        if (markers) markers->RemoveCapturePointMarker(ToMarkerId(id));
        if (view) view->Owner().Destroy();
    }
    _views.clear();
    _states.clear();
    _captureHudApplied = false;
    if (CaptureModeUi* window = CaptureModeUi::Instance.Get()) window->HidePointInfo();
}

// The map

void CaptureModeClientController::UpsertMarker(const CapturePointStateMsg& state) {
    MarkerManager* markers = MarkerManager::Instance.Get();
    if (!markers) {
        Log::Warning("[Capture] Нет MarkerManager: маркер точки {} не показан.", state.pointId);
        return;
    }
    // Read once so that the name and the colour are judged against the same clan.
    const std::string localClan = CaptureModeUi::MyClan();
    const bool created =
        markers->UpsertCapturePointMarker(ToMarkerId(state.pointId), Vec3(state.x, state.y, 0),
                                          BuildMarkerName(state, localClan), ResolveMarkerColor(state, localClan));
    if (created) ConfigureMarkerInfo(state);
}

void CaptureModeClientController::ConfigureMarkerInfo(const CapturePointStateMsg& state) {
    Object* marker = nullptr;
    const MarkerManager* markers = MarkerManager::Instance.Get();
    if (!markers || !markers->TryGetCapturePointMarkerObject(ToMarkerId(state.pointId), marker) || !marker) {
        Log::Warning("[Capture] Маркер точки {} (id {}) не найден.", state.pointId, ToMarkerId(state.pointId));
        return;
    }
    LocalMapMarkerInfo* info = marker->Get<LocalMapMarkerInfo>();
    if (!info) {
        Log::Info("[Capture] Маркеру точки {} добавлена информация.", state.pointId);
        info = &marker->Add<LocalMapMarkerInfo>();
    }
    // Ties the marker object back to its point id; GetOrAdd keeps a repeated call from adding a
    // second component.
    marker->GetOrAdd<CapturePointMapMarker>().PointId = state.pointId;
    info->markerPoint = *marker;
    if (Object* outline = info->selectedMarkerOutline.Get()) {
        outline->SetLocalPosition(Vec3(0));
    } else {
        // The outline is created inactive as a child of the marker, and later calls reuse it
        // through selectedMarkerOutline.
        Object& made = Object::Create(std::string(kOutlineName), marker);
        made.SetActive(false);
        SpriteRenderer& renderer = made.Add<SpriteRenderer>();
        // The new outline is already a child with its own renderer here, so MarkerSprite has to
        // skip it by name or it could return the outline itself.
        if (const SpriteRenderer* source = MarkerSprite(*marker)) {
            renderer.SetSprite(source->GetSprite());
            renderer.SetSortingLayerId(source->SortingLayerId());
            // One step below the marker's own sprite: with the marker at order 5 the outline gets
            // 4 and is drawn behind it.
            renderer.SetSortingOrder(source->SortingOrder() - 1);
        }
        renderer.SetColor(Color{1, 1, 1, 1});
        made.SetLocalPosition(Vec3(0));
        if (const auto layer = Layers::Find("MiniMap")) made.SetLayer(*layer);
        info->selectedMarkerOutline = made;
        Log::Info("[Capture] Обводка маркера точки {} создана.", state.pointId);
    }
    // The text is set before the refresh below, which hands this same info object to the map.
    info->SetInfo(BuildMarkerTitle(state), RegionText(), BuildMarkerDescription(state));
    if (MapUI* map = MapUI::Instance.Get()) map->RefreshSelectedLocalMarkerInfo(*info);
}

// Returns false only when no state is stored for the id. True means the point is known, even if
// there is no map UI to show it on.
bool CaptureModeClientController::TryShowPointMarkerInfo(int32_t pointId) {
    const CapturePointStateMsg* state = StateOf(pointId);
    if (!state) return false;
    if (MapUI* map = MapUI::Instance.Get()) {
        map->ShowMapMarkerInfo(BuildMarkerTitle(*state), RegionText(), BuildMarkerDescription(*state));
    }
    return true;
}

std::string CaptureModeClientController::BuildMarkerName(const CapturePointStateMsg& state,
                                                         std::string_view localClan) {
    // The clan's name is the players' own text: escaped, it reads as written inside our markup.
    std::string name = fmt::format("Точка {}", state.pointId);
    if (IsHeld(state)) name += "\n" + EscapeRichText(state.ownerLeaderName);
    name = "<b>" + name + "</b>";
    // The colour is added only when the point is held and the local clan is known; otherwise the
    // name stays bold without a colour, as friend or enemy cannot be told.
    if (IsHeld(state) && !IsBlank(localClan)) {
        const std::string_view colour =
            SameClan(state.ownerLeaderName, localClan) ? FriendlyMarkerColor : EnemyMarkerColor;
        name = fmt::format("<color={}>{}</color>", colour, name);
    }
    return name;
}

// The first matching case wins: contested, then being captured, then owned, then neutral. A point
// owned by the local clan while another clan captures it is therefore orange, not green. A blank
// local clan never matches, so it gets the colours of the other side.
Color CaptureModeClientController::ResolveMarkerColor(const CapturePointStateMsg& state, std::string_view localClan) {
    if (state.contested) return {1, 0.78f, 0.15f, kMarkerAlpha};
    if (state.captureGroupId != 0) {
        return SameClan(state.captureLeaderName, localClan) ? Color{0.2f, 0.85f, 1, kMarkerAlpha}
                                                            : Color{1, 0.5f, 0.2f, kMarkerAlpha};
    }
    if (state.ownerGroupId != 0) {
        return SameClan(state.ownerLeaderName, localClan) ? Color{0.2f, 0.9f, 0.3f, kMarkerAlpha}
                                                          : Color{0.95f, 0.2f, 0.2f, kMarkerAlpha};
    }
    return {0.9f, 0.9f, 0.9f, kMarkerAlpha};
}

std::string CaptureModeClientController::BuildMarkerTitle(const CapturePointStateMsg& state) {
    return L::T("capture.point_title", state.pointId);
}

// Builds the owner and the status separately, so a held point under capture names its owner on the
// first line and the capturing clan with its progress on the second. Clan names are escaped
// because they are players' text placed into rich text.
std::string CaptureModeClientController::BuildMarkerDescription(const CapturePointStateMsg& state) {
    std::string owner;
    if (IsHeld(state)) {
        owner = L::T("capture.owner_label", EscapeRichText(state.ownerLeaderName));
    } else if (state.captureGroupId != 0 && !IsBlank(state.captureLeaderName)) {
        owner = L::T("capture.owner_capturing", EscapeRichText(state.captureLeaderName));
    } else {
        owner = L::T("capture.owner_none");
    }
    std::string status;
    // Contested outranks the rest, so no percentage is shown while it is set, even if a capture is
    // under way.
    if (state.contested) {
        status = L::T("capture.status_contested");
    } else if (state.captureGroupId == 0 || IsBlank(state.captureLeaderName)) {
        status = L::T(state.ownerGroupId != 0 ? "capture.status_held" : "capture.status_free");
    } else {
        // Progress 15 of 60 gives 0.25, shown as 25; 70 of 60 is clamped to 100. A duration of 0
        // gives 0.
        const float percent = state.captureDuration > kLeastDuration
                                  ? std::clamp(state.captureProgress / state.captureDuration, 0.0f, 1.0f) * 100
                                  : 0;
        status = L::T("capture.status_capturing", EscapeRichText(state.captureLeaderName), percent);
    }
    return owner + "\n" + status + L::T("capture.coords_line", state.x, state.y);
}

}  // namespace cinder
