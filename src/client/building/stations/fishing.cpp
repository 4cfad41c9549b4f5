/*
 * Shows the fishing ponds the server lists and runs the player's fishing at them. The pond
 * controller outlives scene changes, asks for the list after arrivals and reconnects, and keeps
 * the world objects and the map markers in step with it. Each pond carries a trigger zone whose
 * interact button leads to FishingUI. There a start request, the server's answer, a timed wait and
 * a catch request follow one another, and moving or losing health breaks the wait off. One flag
 * covers the whole attempt from the request on, and another only the time while the line is out.
 */
#include "client/building/stations/fishing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "client/combat/attack/attack_ui.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "engine/physics/colliders.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"

namespace cinder {
namespace {

/// Seconds before each pond request after an arrival or a reconnect; they go out whether or not the server answers.
constexpr std::array<float, 7> kRequestDelays = {0, 0.5f, 1, 2, 3, 5, 8};
// The ring has a point every 360 / 48 = 7.5 degrees.
constexpr int kRingPoints = 48;
// Side of the square disc texture in pixels. GetCircleSprite also takes the sprite's scale from
// it, while its soft edge is written for exactly this size.
constexpr int kDiscSide = 128;
constexpr Color kDiscColor{0.25f, 0.7f, 1, 0.35f};
constexpr Color kRingColor{0.25f, 0.75f, 1, 0.9f};
/// Moving the stick or the keys further than this breaks the wait off.
constexpr float kMoveInputSquared = 0.02f;
// Shortest wait in seconds before the catch request, whatever the server sends.
constexpr float kMinimumWait = 0.1f;

void Notify(const NoticeText& text) {
    // Without the HUD the notice is dropped, not kept for later.
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->ShowNotification(text);
}

}  // namespace

// The zone

void FishingZone::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
}

void FishingZone::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

void FishingZone::OnInteractButton() {
    // StartFishing makes the checks itself, so the zone passes the press on without conditions.
    if (FishingUI* fishing = FishingUI::Instance.Get()) fishing->StartFishing();
}

// The ponds

void FishingPondClientController::Bootstrap() {
    // Calling this again is harmless while a controller exists. The object is persistent, which is
    // why OnCreate has to listen for scene changes and clear the ponds itself.
    if (_instance) return;
    Object::CreatePersistent("FishingPondController").Add<FishingPondClientController>();
}

void FishingPondClientController::OnCreate() {
    if (!ClaimInstance(_instance, *this)) return;
    Listen(Scenes::OnActiveChanged(), [this](const Ref<Scene>&, const Ref<Scene>&) {
        // Ponds of the scene just left are dropped first, and then the list is requested for the
        // new one.
        ClearAll();
        ScheduleRequests();
    });
    // The map's markers are named again in the new language.
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        // Forgetting which markers are placed makes the next reconcile write them all again under
        // the same ids, now with the new texts.
        _mapPlaced.clear();
        ReconcileMapMarkers();
    });
    TrySubscribe();
}

void FishingPondClientController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    Unsubscribe();
    ClearAll();
}

// Runs from OnCreate and then from OnFrame until a client exists, so the controller may be created
// before the network client. The flag keeps the handlers from being added twice.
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
    // Requests start only at the change from disconnected to connected, not on each connected
    // frame.
    if (connected && !_wasConnected) ScheduleRequests();
    _wasConnected = connected;
    // Runs each frame because the marker manager or the map may appear after the ponds have
    // arrived. Ponds already placed are skipped, so a settled map costs only a lookup for each
    // pond.
    ReconcileMapMarkers();
}

void FishingPondClientController::ScheduleRequests() {
    if (!IsEnabled() || !Owner().IsActive()) return;
    // A series still running is stopped first, so a scene change soon after a reconnect starts the
    // delays over instead of running two series side by side.
    _requestRoutine.Stop();
    _requestRoutine = StartRoutine(RequestPondsRepeated());
}

Routine FishingPondClientController::RequestPondsRepeated() {
    // Each delay counts from the request before it, so the requests go out about 0, 0.5, 1.5, 3.5,
    // 6.5, 11.5 and 19.5 seconds after the start.
    for (const float delay : kRequestDelays) {
        if (delay > 0) co_await Delay(static_cast<double>(delay));
        RequestPonds();
    }
}

void FishingPondClientController::RequestPonds() const {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendFishingPondsRequest();
}

// Treats the message as the full list. With ponds 1, 2 and 3 known and 2, 3 and 4 listed, pond 4
// is built, the stock of 2 and 3 is updated and pond 1 is removed.
void FishingPondClientController::OnFishingPonds(const FishingPondsResponseMsg& msg) {
    std::set<int32_t> listed;
    for (const FishingPondMsg& pond : msg.ponds) {
        listed.insert(pond.id);
        _pondPositions[pond.id] = Vec3(pond.x, pond.y, 0);
        // A pond is built when its id is new, and also when the id is known but its object has
        // since been destroyed.
        if (const auto found = _markers.find(pond.id); found == _markers.end() || !found->second) {
            Ref<Label> label;
            _markers[pond.id] = BuildPondMarker(pond, label);
            _pondTexts[pond.id] = label;
        }
        // A pond keeps where and how large it was made; only its stock follows.
        if (Label* label = _pondTexts[pond.id].Get()) label->SetText(std::to_string(pond.stock));
    }
    // The ids are collected first because RemovePond erases from _markers, which would invalidate
    // the iterator of a loop running over it.
    std::vector<int32_t> leaving;
    for (const auto& [id, pond] : _markers) {
        if (!listed.contains(id)) leaving.push_back(id);
    }
    for (const int32_t id : leaving) RemovePond(id);
    ReconcileMapMarkers();
}

// Builds the pond's object with its trigger, zone, disc, ring and stock label. The label is handed
// back through countText, which stays empty when the template has none.
Object& FishingPondClientController::BuildPondMarker(const FishingPondMsg& pond, Ref<Label>& countText) const {
    Object& object = Object::Create("FishingPond_" + std::to_string(pond.id));
    object.SetPosition(Vec3(pond.x, pond.y, 0));
    CircleCollider& circle = object.Add<CircleCollider>();
    circle.SetRadius(pond.radius);
    circle.SetTrigger(true);
    object.Add<FishingZone>();

    Object& fill = Object::Create("Fill", &object);
    // The disc sprite is 2 units wide, a radius of 1, so scaling by the radius fits it to the
    // trigger: a radius of 3 gives a disc 6 wide. The scale sits on a child so that it does not
    // stretch the trigger, the ring or the label.
    fill.SetLocalScale({pond.radius, pond.radius, 1});
    SpriteRenderer& disc = fill.Add<SpriteRenderer>();
    disc.SetSprite(GetCircleSprite());
    disc.SetColor(kDiscColor);
    // One below the ring's 5000, so the outline is drawn over the fill.
    disc.SetSortingOrder(4999);

    LineRenderer& ring = object.Add<LineRenderer>();
    std::vector<Vec3> points;
    points.reserve(kRingPoints);
    for (int i = 0; i < kRingPoints; ++i) {
        // Point 12 of 48 lies at 90 degrees, at (0, radius). The last point stops one step short
        // of the full turn, and the loop style closes that gap.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingPoints;
        points.emplace_back(std::cos(angle) * pond.radius, std::sin(angle) * pond.radius, 0);
    }
    // The points are offsets from the pond's centre, so they must be read in the object's own
    // space.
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
    // The label's root is switched on here and its text object below, so an inactive template
    // still shows the stock.
    label.SetActive(true);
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
    // The map marker is taken off only if this pond had one placed; erase returns 0 otherwise.
    if (_mapPlaced.erase(pondId) > 0) {
        if (MarkerManager* markers = MarkerManager::Instance.Get()) markers->RemoveFishingMarker(ToMapMarkerId(pondId));
    }
}

void FishingPondClientController::ReconcileMapMarkers() {
    MarkerManager* markers = MarkerManager::Instance.Get();
    // Until both the marker manager and the map exist, nothing is recorded as placed, so a later
    // frame places the markers.
    if (!markers || !MapUI::Instance || _pondPositions.empty()) return;
    // The markers are named again in the player's new language.
    if (const std::string_view language = LocalizationManager::CurrentLanguage(); language != _mapLanguage) {
        _mapPlaced.clear();
        _mapLanguage = language;
    }
    for (const auto& [id, position] : _pondPositions) {
        if (_mapPlaced.contains(id)) continue;
        markers->UpsertFishingMarker(ToMapMarkerId(id), position, L::T(MapMarkerTitleKey),
                                     L::T(MapMarkerDescriptionKey), MapMarkerColor);
        _mapPlaced.insert(id);
    }
}

// Removes the world objects and map markers of all ponds and forgets them. The marker ids are read
// from _mapPlaced before it is emptied. The positions must go too, or the reconcile in OnFrame
// would put the markers back.
void FishingPondClientController::ClearAll() {
    for (const auto& [id, pond] : _markers) {
        if (pond) pond->Destroy();
    }
    _markers.clear();
    _pondTexts.clear();
    if (MarkerManager* markers = MarkerManager::Instance.Get()) {
        for (const int32_t id : _mapPlaced) markers->RemoveFishingMarker(ToMapMarkerId(id));
    }
    _mapPlaced.clear();
    _pondPositions.clear();
}

// The sprite is drawn in code at the first call and kept, so all ponds share one texture.
Asset<Sprite> FishingPondClientController::GetCircleSprite() {
    if (_circleSprite) return _circleSprite;
    std::vector<Color32> pixels(static_cast<size_t>(kDiscSide * kDiscSide));
    // The middle of 128 pixels numbered 0 to 127 is 63.5, which keeps the disc symmetric.
    const float centre = (kDiscSide - 1) / 2.0f;
    for (int y = 0; y < kDiscSide; ++y) {
        for (int x = 0; x < kDiscSide; ++x) {
            const float distance = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            // A disc with an edge 1.5 pixels soft.
            const float alpha = std::clamp((63.5f - distance) / 1.5f, 0.0f, 1.0f);
            // Full alpha up to 62 pixels from the centre, half at 62.75 and none from 63.5 on. The
            // pixels are white so that the renderer's colour alone sets the tint.
            pixels[static_cast<size_t>(y * kDiscSide + x)] = {255, 255, 255, static_cast<uint8_t>(alpha * 255)};
        }
    }
    Asset<Texture> texture =
        Texture::Create("FishingPondDisc", kDiscSide, kDiscSide, {.filter = TextureFilter::Bilinear});
    texture->SetPixels(pixels);
    // 128 pixels at 64 per unit make the sprite 2 units wide with its pivot in the middle, which
    // the scaling in BuildPondMarker relies on.
    _circleSprite = Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = kDiscSide / 2.0f});
    return _circleSprite;
}

// The player's fishing

void FishingUI::Describe(TypeBuilder<FishingUI>& type) {
    type.Field("panel", &FishingUI::panel);
    type.Field("castingPanel", &FishingUI::castingPanel);
    type.Field("statusText", &FishingUI::statusText);
    type.Field("biteIndicator", &FishingUI::biteIndicator);
    type.Field("resultPanel", &FishingUI::resultPanel);
    type.Field("closeButton", &FishingUI::closeButton);
    type.Method("Close", &FishingUI::Close);
}

void FishingUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

void FishingUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FishingUI::OnStart() {
    if (closeButton) closeButton->OnClick.Subscribe(*this, &FishingUI::Close);
    // All parts start hidden, whatever state the template left them in.
    for (Object* part : {resultPanel.Get(), castingPanel.Get(), biteIndicator.Get(), panel.Get()}) {
        if (part) part->SetActive(false);
    }
}

void FishingUI::Open() {
    if (panel) panel->SetActive(true);
    for (Object* part : {resultPanel.Get(), castingPanel.Get(), biteIndicator.Get()}) {
        if (part) part->SetActive(false);
    }
    SetStatus("");
}

// Stops the wait, so the catch request is not sent. The pose is ended only when the line was out,
// and clearing _busy lets the player start again.
void FishingUI::Close() {
    StopCasting();
    if (_fishing) {
        EndPose();
        _fishing = false;
    }
    _busy = false;
    if (panel) panel->SetActive(false);
}

void FishingUI::SetStatus(const std::string& text) {
    if (statusText) statusText->SetText(text);
}

// Null while there is no registry or no local player, so callers test the result.
PlayerView* FishingUI::LocalView() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    return input ? input->Owner().Get<PlayerView>() : nullptr;
}

Vec2 FishingUI::LocalPos() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    return input ? input->Owner().Position2D() : Vec2(0);
}

float FishingUI::CurrentHealth() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry ? registry->Healch() : 0;
}

void FishingUI::EndPose() {
    if (PlayerView* view = LocalView()) view->SetFishing(false);
}

void FishingUI::StartFishing() {
    TcpGameClient* client = TcpGameClient::Connected();
    // _busy is already set while the start request is unanswered, so pressing again does not send
    // a second one.
    if (_busy || _fishing || !client) return;
    if (PlayerSwimVisual::IsLocalSwimming()) return PlayerSwimVisual::Notify(PlayerSwimVisual::NoLootText);
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    const Object* current = input ? input->CurrentInteractionObject() : nullptr;
    // The object the player can interact with right now must be a pond's zone or lie below one;
    // otherwise the press is ignored without a notice.
    if (!current || !current->FindInParents<FishingZone>(Include::Inactive)) return;
    _busy = true;
    client->Send(FishingStartRequestMsg{});
}

void FishingUI::OnFishingStarted(const FishingStartResponseMsg& msg) {
    if (!msg.ok) {
        // A refusal frees the flag set in StartFishing, or the player could not try again.
        _busy = false;
        return Notify(NoticeText::FromServer(msg.error));
    }
    if (AttackUI* attack = AttackUI::Instance()) attack->CancelReloadVisual();
    if (PlayerView* view = LocalView()) view->SetFishing(true);
    // Health is noted before the line counts as out, so OnFrame compares with the value at the
    // start and not with one left from an earlier attempt.
    _lastHealth = CurrentHealth();
    _fishing = true;
    // The panel tells that the line is out while the wait runs.
    Open();
    // Must follow Open, which hides the casting panel along with the other parts.
    if (castingPanel) castingPanel->SetActive(true);
    _waitRoutine = StartRoutine(WaitBite(msg.waitSeconds));
}

Routine FishingUI::WaitBite(float seconds) {
    // A wait of 0 or less from the server becomes 0.1 seconds.
    co_await Delay(static_cast<double>(std::max(seconds, kMinimumWait)));
    // The client is looked up after the wait, because it may have gone in the meantime.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->Send(FishingCatchRequestMsg{});
}

void FishingUI::OnFrame() {
    if (!_fishing) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    if (input) {
        const Vec2 move = input->CurrentMoveInput();
        // Compares squared lengths: an input of 0.1 gives 0.01 and is tolerated, while 0.2 gives
        // 0.04 and breaks the wait off. The limit is a length of about 0.14.
        if (glm::dot(move, move) > kMoveInputSquared) return CancelFishing(L::T("fishing.interrupted"));
    }
    const float health = CurrentHealth();
    // The 0.01 margin keeps tiny differences from counting as damage.
    if (health < _lastHealth - 0.01f) return CancelFishing(L::T("fishing.interrupted"));
    // The reference follows health in both directions: after healing from 50 to 60, a drop to 59
    // interrupts the fishing although it is above the starting value.
    _lastHealth = health;
}

void FishingUI::CancelFishing(const std::string& reason) {
    // The wait is stopped first, so an interrupted attempt does not send its catch request later.
    // The panel itself stays open and shows the reason.
    StopCasting();
    EndPose();
    _busy = false;
    _fishing = false;
    SetStatus(reason);
    if (!reason.empty()) Notify(NoticeText::FromServer(reason));
}

void FishingUI::StopCasting() {
    _waitRoutine.Stop();
    if (castingPanel) castingPanel->SetActive(false);
    if (biteIndicator) biteIndicator->SetActive(false);
}

// The attempt ends before the result is looked at, so a failed catch also clears both flags and
// the pose, and the player can start again.
void FishingUI::OnFishingCaught(const FishingCatchResponseMsg& msg) {
    StopCasting();
    _busy = false;
    _fishing = false;
    EndPose();
    if (!msg.ok) return Notify(NoticeText::FromServer(msg.error));
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    const ItemAsset item = client ? client->GetItem(msg.itemName) : nullptr;
    // An item the client cannot find is shown under the name the server sent.
    const std::string name = item ? ItemNaming::GetDisplayName(item) : msg.itemName;
    // An amount of 1 uses the text without a number, and 3 uses the one with it. The status line
    // below makes the same choice, so the panel and the notice agree.
    const NoticeText text = msg.amount < 2 ? NoticeText::Of("fishing.caught", name)
                                           : NoticeText::Of("fishing.caught_with_amount", name, msg.amount);
    SetStatus(msg.amount < 2 ? L::T("fishing.caught", name) : L::T("fishing.caught_with_amount", name, msg.amount));
    if (resultPanel) resultPanel->SetActive(true);
    Notify(text);
}

}  // namespace cinder
