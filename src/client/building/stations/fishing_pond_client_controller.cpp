/*
 * Keeps the ponds in the scene in step with the server's latest list. Requests go out on a
 * schedule, and each reply reaches OnFishingPonds, which builds ponds that are new, updates the
 * stock shown on known ones and removes those no longer listed. The containers share the pond id
 * as key, so RemovePond and ClearAll drop a pond from all of them together. Map markers are
 * handled apart: ReconcileMapMarkers runs every frame from _pondPositions, so a map that appears
 * after the reply still gets its markers.
 */
#include "client/building/stations/fishing_pond_client_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "client/building/stations/fishing_zone.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/physics/colliders.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"

namespace cinder {
namespace {

/// Seconds before each pond request after an arrival or a reconnect; they go out whether or not the server answers.
constexpr std::array<float, 7> kRequestDelays = {0, 0.5f, 1, 2, 3, 5, 8};
constexpr int kRingPoints = 48;
constexpr int kDiscSide = 128;
constexpr Color kDiscColor{0.25f, 0.7f, 1, 0.35f};
constexpr Color kRingColor{0.25f, 0.75f, 1, 0.9f};

}  // namespace

void FishingPondClientController::Bootstrap() {
    if (_instance) return;
    Object::CreatePersistent("FishingPondController").Add<FishingPondClientController>();
}

void FishingPondClientController::OnCreate() {
    if (!ClaimInstance(_instance, *this)) return;
    // The controller outlives the scene while its ponds belong to the location left behind, so
    // they are dropped and the new location's list is asked for.
    Listen(Scenes::OnActiveChanged(), [this](const Ref<Scene>&, const Ref<Scene>&) {
        ClearAll();
        ScheduleRequests();
    });
    // The map's markers are named again in the new language.
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        _mapPlaced.clear();
        ReconcileMapMarkers();
    });
    TrySubscribe();
}

void FishingPondClientController::OnDestroy() {
    ReleaseInstance(_instance, *this);
    Unsubscribe();
    ClearAll();
}

// Runs from OnCreate and then from each frame until the client exists. The flag keeps the handlers
// from being subscribed twice.
void FishingPondClientController::TrySubscribe() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (_subscribed || !client) return;
    client->OnFishingPonds.Subscribe(*this, &FishingPondClientController::OnFishingPonds);
    client->OnDisconnected.Subscribe(*this, [this] { ClearAll(); });
    _subscribed = true;
    ScheduleRequests();
}

void FishingPondClientController::Unsubscribe() {
    if (!_subscribed) return;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->OnFishingPonds.Unsubscribe(*this);
        client->OnDisconnected.Unsubscribe(*this);
    }
    _subscribed = false;
}

void FishingPondClientController::OnFrame() {
    if (!_subscribed && TcpGameClient::Instatnce) TrySubscribe();
    const bool connected = TcpGameClient::Connected() != nullptr;
    // Only the change from disconnected to connected starts a new round of requests; a connection
    // that simply lasts does not.
    if (connected && !_wasConnected) ScheduleRequests();
    _wasConnected = connected;
    ReconcileMapMarkers();
}

void FishingPondClientController::ScheduleRequests() {
    if (!IsEnabled() || !Owner().IsActive()) return;
    // A round still running is stopped first, so a scene change soon after a reconnect restarts
    // the schedule instead of running two at once.
    _requestRoutine.Stop();
    _requestRoutine = StartRoutine(RequestPondsRepeated());
}

Routine FishingPondClientController::RequestPondsRepeated() {
    // The delays are gaps between requests, not times from the start: they add up to requests at
    // 0, 0.5, 1.5, 3.5, 6.5, 11.5 and 19.5 seconds.
    for (const float delay : kRequestDelays) {
        if (delay > 0) co_await Delay(static_cast<double>(delay));
        RequestPonds();
    }
}

void FishingPondClientController::RequestPonds() const {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendFishingPondsRequest();
}

// The message is taken as the full list. With ponds 1, 2 and 3 standing and a reply of 2, 3 and 4,
// pond 4 is built, pond 1 is removed and the others get new stock; an empty reply removes every
// pond.
void FishingPondClientController::OnFishingPonds(const FishingPondsResponseMsg& msg) {
    std::set<int32_t> listed;
    for (const FishingPondMsg& pond : msg.ponds) {
        listed.insert(pond.id);
        _pondPositions[pond.id] = Vec3(pond.x, pond.y, 0);
        // An entry whose object is gone counts as missing, so the pond is built again.
        if (const auto found = _markers.find(pond.id); found == _markers.end() || !found->second) {
            Ref<Label> label;
            _markers[pond.id] = BuildPondMarker(pond, label);
            _pondTexts[pond.id] = label;
        }
        // A pond keeps where and how large it was made; only its stock follows.
        if (Label* label = _pondTexts[pond.id].Get()) label->SetText(std::to_string(pond.stock));
    }
    // The ids are collected first because RemovePond erases from _markers, which would invalidate
    // the iterator of a loop over that map.
    std::vector<int32_t> leaving;
    for (const auto& [id, pond] : _markers) {
        if (!listed.contains(id)) leaving.push_back(id);
    }
    for (const int32_t id : leaving) RemovePond(id);
    ReconcileMapMarkers();
}

Object& FishingPondClientController::BuildPondMarker(const FishingPondMsg& pond, Ref<Label>& countText) const {
    Object& object = Object::Create("FishingPond_" + std::to_string(pond.id));
    object.SetPosition(Vec3(pond.x, pond.y, 0));
    CircleCollider& circle = object.Add<CircleCollider>();
    circle.SetRadius(pond.radius);
    circle.SetTrigger(true);
    object.Add<FishingZone>();

    Object& fill = Object::Create("Fill", &object);
    // The disc sprite has a radius of 1 unit, so scaling by the pond's radius makes it cover the
    // same circle as the collider.
    fill.SetLocalScale({pond.radius, pond.radius, 1});
    SpriteRenderer& disc = fill.Add<SpriteRenderer>();
    disc.SetSprite(GetCircleSprite());
    disc.SetColor(kDiscColor);
    disc.SetSortingOrder(4999);

    LineRenderer& ring = object.Add<LineRenderer>();
    std::vector<Vec3> points;
    points.reserve(kRingPoints);
    // The points lie 7.5 degrees apart around the local origin, which is why world space is turned
    // off below. The last one is at 352.5 degrees, and the style's loop closes the gap to the
    // first.
    for (int i = 0; i < kRingPoints; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingPoints;
        points.emplace_back(std::cos(angle) * pond.radius, std::sin(angle) * pond.radius, 0);
    }
    ring.SetUsesWorldSpace(false);
    ring.SetPoints(points);
    LineStyle& style = ring.EditStyle();
    style.loop = true;
    style.startWidth = style.endWidth = 0.35f;
    style.capVertices = 2;
    style.textureMode = LineTextureMode::Stretch;
    style.startColor = style.endColor = kRingColor;
    ring.SetSortingOrder(5000);

    Object& label = UiPrefabLibrary::Create(StockLabelTemplate, &object);
    label.SetActive(true);
    // A label on the template's root is preferred to one in its children. If neither exists,
    // countText stays empty and later replies skip the stock text.
    Label* text = label.Get<Label>() ? label.Get<Label>() : label.FindInChildren<Label>(Include::Inactive);
    if (text) {
        text->SetText(std::to_string(pond.stock));
        text->Owner().SetActive(true);
        countText = *text;
    }
    return object;
}

void FishingPondClientController::RemovePond(int32_t pondId) {
    if (const auto found = _markers.find(pondId); found != _markers.end() && found->second) found->second->Destroy();
    _markers.erase(pondId);
    _pondTexts.erase(pondId);
    _pondPositions.erase(pondId);
    // The map is told only about ponds that were placed on it. ToMapMarkerId must be used here as
    // it was when placing: pond 7 is marker 600007.
    if (_mapPlaced.erase(pondId) > 0) {
        if (MarkerManager* markers = MarkerManager::Instance.Get()) markers->RemoveFishingMarker(ToMapMarkerId(pondId));
    }
}

void FishingPondClientController::ReconcileMapMarkers() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    // Nothing is recorded as placed until both map objects exist, so the next frame simply tries
    // again.
    if (!markers || !MapUI::Instance || _pondPositions.empty()) return;
    // The markers are named again in the player's new language.
    if (const std::string_view language = LocalizationManager::CurrentLanguage(); language != _mapLanguage) {
        _mapPlaced.clear();
        _mapLanguage = language;
    }
    for (const auto& [id, position] : _pondPositions) {
        // A marker can go while its pond stays, as one made while he came back to the location does: the pond is then
        // marked again.
        if (_mapPlaced.contains(id) && markers->HasFishingMarker(ToMapMarkerId(id))) continue;
        markers->UpsertFishingMarker(ToMapMarkerId(id), position, L::T(MapMarkerTitle), L::T(MapMarkerDescription),
                                     MapMarkerColor);
        _mapPlaced.insert(id);
    }
}

void FishingPondClientController::ClearAll() {
    for (const auto& [id, pond] : _markers) {
        if (pond) pond->Destroy();
    }
    _markers.clear();
    _pondTexts.clear();
    // The markers are removed before _mapPlaced is emptied, since it holds their ids. Emptying
    // _pondPositions afterwards keeps the next frame from placing them again.
    if (MarkerManager* markers = MarkerManager::Instance.Get()) {
        for (const int32_t id : _mapPlaced) markers->RemoveFishingMarker(ToMapMarkerId(id));
    }
    _mapPlaced.clear();
    _pondPositions.clear();
}

// Draws the disc once and shares it among the ponds. It is white, so each renderer's colour tints
// it.
Asset<Sprite> FishingPondClientController::GetCircleSprite() {
    if (_circleSprite) return _circleSprite;
    std::vector<Color32> pixels(static_cast<size_t>(kDiscSide * kDiscSide));
    const float centre = (kDiscSide - 1) / 2.0f;
    for (int y = 0; y < kDiscSide; ++y) {
        for (int x = 0; x < kDiscSide; ++x) {
            // Up to 62 pixels from the centre the disc is opaque, at 62.75 alpha is 0.5 and is
            // stored as 127, and from 63.5 on it is clear.
            const float distance = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            // A disc with an edge 1.5 pixels soft.
            const float alpha = std::clamp((63.5f - distance) / 1.5f, 0.0f, 1.0f);
            const size_t at = (static_cast<size_t>(y) * kDiscSide) + static_cast<size_t>(x);
            pixels[at] = {255, 255, 255, static_cast<uint8_t>(alpha * 255)};
        }
    }
    Asset<Texture> texture =
        Texture::Create("FishingPondDisc", kDiscSide, kDiscSide, {.filter = TextureFilter::Bilinear});
    texture->SetPixels(pixels);
    // 128 pixels at 64 per unit make a sprite 2 units wide; BuildPondMarker's scale relies on
    // that.
    _circleSprite = Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = kDiscSide / 2.0f});
    return _circleSprite;
}

}  // namespace cinder
