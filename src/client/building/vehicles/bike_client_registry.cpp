/*
 * Mirrors the server's vehicles as views and tracks which one the local player rides. Snapshots,
 * deltas and despawns maintain the views, while mount responses and mount-state pushes set
 * currentBikeId, which decides whether steering, the dismount button and the watchdog are at work.
 * Requests to mount or dismount change no riding state themselves: it moves when the server
 * answers. The last mount state of a connection is remembered with its time, so that a vehicle
 * state that contradicts it cannot undo it at once. Each frame also refreshes the cooldown gauge.
 */
#include "client/building/vehicles/bike_client_registry.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "client/combat/attack/attack_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/input/joystick.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "engine/assets/asset_field.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

/// The engine's equality of vectors.
constexpr float kZero = 9.9999994e-11f;
// Compared with a squared length, so a change of steering counts from about 0.001 upwards.
constexpr float kResendChange = 1e-6f;
/// After a mount or a mount-state push, a zero steering vector is sent for this long.
constexpr float kMountStopWindow = 0.12f;
// How long the player's view may stay mounted while currentBikeId is 0 before it is forced off.
constexpr float kStuckDismountSeconds = 0.5f;

// The squared length is compared, so vectors shorter than about 1e-5 count as zero.
bool IsZero(Vec2 v) {
    return glm::dot(v, v) < kZero;
}

void Notify(std::string_view key) {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->ShowNotification(NoticeText::Of(key));
}

}  // namespace

// Each name is both the template's name under TemplateFolder and the key that a state's bikeType
// is looked up by, so its spelling must match both.
const std::vector<std::string_view>& BikeClientRegistry::VehicleTypes() {
    static const std::vector<std::string_view> types = {"Мопед",
                                                        "Мофа",
                                                        "Спортбайк",
                                                        "Турендуро",
                                                        "Эндуро",
                                                        "Скутер",
                                                        "Питбайк",
                                                        "Мотард",
                                                        "Чоппер",
                                                        "Велосипед",
                                                        "Плот",
                                                        "Деревянная лодка",
                                                        "Байдарка",
                                                        "Моторная лодка",
                                                        "Рыбацкий баркас",
                                                        "Катер",
                                                        "Патрульный катер",
                                                        "Скоростной катер",
                                                        "Бронекатер",
                                                        "Аэролодка"};
    return types;
}

void BikeClientRegistry::Describe(TypeBuilder<BikeClientRegistry>& type) {
    type.Field("viewsRoot", &BikeClientRegistry::viewsRoot);
    type.Field("mountCanvas", &BikeClientRegistry::mountCanvas);
    type.Field("mountJoystick", &BikeClientRegistry::mountJoystick);
    type.Field("mountButton", &BikeClientRegistry::mountButton);
    type.Field("dismountButton", &BikeClientRegistry::dismountButton);
    type.Field("inputDeadzone", &BikeClientRegistry::inputDeadzone);
    type.Field("stopResendDuration", &BikeClientRegistry::stopResendDuration);
    type.Field("resendInterval", &BikeClientRegistry::resendInterval);
}

// Unscaled time keeps the dismount lock, the tombstones and the resend windows the same length
// whatever the time scale is.
double BikeClientRegistry::Now() {
    return Time::UnscaledNow();
}

// Either record is enough: the registry's id, or the one on the local player's view, which still
// answers when there is no registry.
bool BikeClientRegistry::IsLocalPlayerMounted() {
    if (const BikeClientRegistry* registry = Instance.Get(); registry && registry->currentBikeId != 0) return true;
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const PlayerView* local = players ? players->LocalView() : nullptr;
    return local && local->currentBikeId != 0;
}

bool BikeClientRegistry::IsDriverDismountLocked() const {
    // A passenger is never held. The comparison is strict, so a driver may leave once exactly
    // DriverDismountLockSeconds have passed.
    return !isPassenger && currentBikeId != 0 && Now() - _localMountedAt < DriverDismountLockSeconds;
}

void BikeClientRegistry::OnCreate() {
    Instance = *this;
    for (const std::string_view type : VehicleTypes()) {
        // A type whose template does not load is left out of the map, and ResolveTemplate then
        // uses the fallback for it.
        if (Asset<Template> loaded = LoadTemplate(std::string(TemplateFolder) + std::string(type))) {
            _templatesByType.emplace(std::string(type), std::move(loaded));
        }
    }
    if (mountCanvas) mountCanvas->Owner().SetActive(false);
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get(); hud && hud->imageCooldownBike) {
        hud->imageCooldownBike->HideGauge();
    }
    // The clicks are wired only when both buttons are set.
    if (mountButton && dismountButton) {
        mountButton->OnClick.Subscribe(*this, &BikeClientRegistry::OnMountButtonClick);
        dismountButton->OnClick.Subscribe(*this, &BikeClientRegistry::OnDismountButtonClick);
    }
    _expiredDespawns.reserve(4);
    _strayBodyIds.reserve(4);
}

void BikeClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void BikeClientRegistry::Subscribe() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnBikeFullSnapshot, &BikeClientRegistry::OnFull);
    Listen(client->OnBikeDelta, &BikeClientRegistry::OnDelta);
    Listen(client->OnBikeDespawn, &BikeClientRegistry::OnDespawn);
    Listen(client->OnMountResponse, &BikeClientRegistry::OnMountResponse);
    Listen(client->OnDismountResponse, &BikeClientRegistry::OnDismountResponse);
    Listen(client->OnPlayerMountState, &BikeClientRegistry::OnPlayerMountState);
    Listen(client->OnBikeSpawnedForPlayer, &BikeClientRegistry::OnBikeSpawnedForPlayer);
    Listen(client->OnBikeCooldownState, &BikeClientRegistry::OnBikeCooldownState);
    Listen(client->OnPassengerMountResponse, &BikeClientRegistry::OnPassengerMountResponse);
    Listen(client->OnEntityHealthState, &BikeClientRegistry::OnEntityHealthState);
    Listen(client->OnDisconnected, [this] { ClearAll(); });
}

void BikeClientRegistry::OnDisable() {
    ClearAll();
}

std::string_view BikeClientRegistry::TemplateFor(const BikeState& state) const {
    return state.bikeType;
}

// An unknown type gets the fallback's template; the result is null only when there is no entry for
// that either.
Asset<Template> BikeClientRegistry::ResolveTemplate(const BikeState& state) {
    if (const auto found = _templatesByType.find(state.bikeType); found != _templatesByType.end()) return found->second;
    const auto fallback = _templatesByType.find(FallbackType);
    return fallback == _templatesByType.end() ? nullptr : fallback->second;
}

Object* BikeClientRegistry::ParentFor(const BikeState& /*state*/) const {
    // A root that belongs to a scene no longer active is passed over, so that new vehicles do not
    // hang in the scene that was left.
    return viewsRoot && viewsRoot->GetScene() == &Scenes::Active() ? viewsRoot.Get() : nullptr;
}

void BikeClientRegistry::OnRemoving(int32_t /*id*/, BikeView& view) {
    // A player hangs under the vehicle: he goes with it unless he is taken off first.
    view.DetachAllOccupants();
}

// Snapshots, deltas and despawns

void BikeClientRegistry::OnFull(const BikeFullSnapshotMsg& msg) {
    // An empty list goes through ClearAll, so the riding state and the cooldown are reset as well
    // as the views.
    if (!msg.items || msg.items->empty()) return ClearAll();
    std::vector<int32_t> listed;
    for (const BikeState& state : *msg.items) listed.push_back(state.id);
    // The ids are gathered before any Despawn, so the views do not change while they are walked.
    // An entry whose view is already gone leaves too, even if listed, and the loop below makes it
    // anew.
    std::vector<int32_t> leaving;
    for (const auto& [id, view] : Views()) {
        if (!view || std::ranges::find(listed, id) == listed.end()) leaving.push_back(id);
    }
    for (const int32_t id : leaving) Despawn(id);
    for (const BikeState& state : *msg.items) Upsert(state, msg.serverTime);
}

void BikeClientRegistry::OnDelta(const BikeDeltaMsg& msg) {
    // Here a missing list means that nothing changed, unlike in a full snapshot, where it means
    // that there are no vehicles.
    if (!msg.items) return;
    for (const BikeState& state : *msg.items) {
        // A delta may make a vehicle, but not bring back one that has just gone.
        if (!Find(state.id) && IsRecentlyDespawned(state.id)) continue;
        Upsert(state, msg.serverTime);
    }
}

// Tells whether the vehicle went within the last DespawnTombstoneSeconds. Old tombstones are swept
// only when an expired one is asked for, so no timer is needed.
bool BikeClientRegistry::IsRecentlyDespawned(int32_t bikeId) {
    const auto found = _despawnedAt.find(bikeId);
    if (found == _despawnedAt.end()) return false;
    const float now = static_cast<float>(Now());
    if (now - found->second <= DespawnTombstoneSeconds) return true;
    // One expired entry was hit, so the others are dropped with it. Their ids are collected first,
    // because erasing inside the loop would invalidate its iterator.
    _expiredDespawns.clear();
    for (const auto& [id, at] : _despawnedAt) {
        if (now - at > DespawnTombstoneSeconds) _expiredDespawns.push_back(id);
    }
    for (const int32_t id : _expiredDespawns) _despawnedAt.erase(id);
    return false;
}

void BikeClientRegistry::OnDespawn(const BikeDespawnMsg& msg) {
    // Stamps the tombstone that makes OnDelta refuse a late state of this vehicle. A full snapshot
    // does not ask for it and may bring the vehicle back at once.
    _despawnedAt[msg.bikeId] = static_cast<float>(Now());
    Despawn(msg.bikeId);
    if (msg.bikeId == currentBikeId && localPlayer) {
        currentBikeId = 0;
        isPassenger = false;
        localPlayer->currentBikeId = 0;
        ResetSteering(false);
        UpdateUI();
    }
}

void BikeClientRegistry::Upsert(const BikeState& state, double serverTime) {
    if (BikeView* existing = Find(state.id)) {
        const Scene& active = Scenes::Active();
        // A vehicle of the scene that the player left is made anew in this one.
        if (active.IsLoaded() && existing->Owner().GetScene() != &active) Despawn(state.id);
    }
    bool created = false;
    BikeView* view = WorldRegistry::Upsert(state, created);
    // Applied here because the base call takes no server time, which the view needs along with the
    // state.
    if (view) view->Apply(state, serverTime);
}

// The riding state and the cooldown go with the views, since they refer to vehicles that are no
// longer there. Tombstones and remembered mount states are kept.
void BikeClientRegistry::ClearAll() {
    Clear();
    currentBikeId = 0;
    isPassenger = false;
    ResetSteering(false);
    bikeCooldownEndTime = 0;
    bikeCooldownDuration = 0;
    bikeCooldownActive = false;
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get(); hud && hud->imageCooldownBike) {
        hud->imageCooldownBike->HideGauge();
    }
    UpdateUI();
}

// Local requests

void BikeClientRegistry::SetLocalPlayer(PlayerView* view) {
    localPlayer = view ? Ref<PlayerView>(*view) : Ref<PlayerView>();
    UpdateUI();
}

// Tries the bound view, then the player registry's own view, then its bare connection id, which
// can answer before the player has a view. A result of 0 means that the id is unknown.
int32_t BikeClientRegistry::GetLocalConnId() const {
    if (localPlayer) return localPlayer->ConnId();
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (!players) return 0;
    if (const PlayerView* local = players->LocalView()) return local->ConnId();
    return players->LocalConnectionId;
}

// Asks for the first vehicle, in the order of the views, that the local player owns and nobody
// drives. The riding state stays as it is until OnMountResponse.
void BikeClientRegistry::TryMount() {
    // The player's view may have been made since the last frame, so it is looked up once more
    // before giving up.
    if (!localPlayer)
        SetLocalPlayer(PlayerClientRegistry::Instance ? PlayerClientRegistry::Instance->LocalView() : nullptr);
    if (!localPlayer) return;
    for (const auto& [id, view] : Views()) {
        if (!view || view->OwnerConnId != localPlayer->ConnId() || view->riderConnId != 0) continue;
        if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendMountRequest(view->Id);
        return;
    }
}

void BikeClientRegistry::TryDismount() {
    if (!localPlayer)
        SetLocalPlayer(PlayerClientRegistry::Instance ? PlayerClientRegistry::Instance->LocalView() : nullptr);
    if (!localPlayer || currentBikeId == 0) return;
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // A passenger has a request of his own and leaves without waiting for the driver's lock.
    if (isPassenger) {
        if (client) client->SendPassengerDismountRequest(currentBikeId);
        return;
    }
    if (IsDriverDismountLocked()) return Notify("action.transport_dismount_wait");
    if (client) client->SendDismountRequest(currentBikeId);
}

// A rider has to get off first: one id holds the current vehicle, so a second seat could not be
// tracked.
void BikeClientRegistry::TryMountAsPassenger(int32_t bikeId) {
    if (currentBikeId != 0) return Notify("bike.dismount_first");
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendPassengerMountRequest(bikeId);
}

// The mount-claim window

void BikeClientRegistry::RememberMountState(int32_t connId, int32_t bikeId) {
    // A vehicle id of 0 is stored as well. It means known to be on foot, and it holds off
    // contradicting claims just as a mount does.
    _remoteMountBike[connId] = bikeId;
    _remoteMountTime[connId] = static_cast<float>(Now());
}

// Decides whether a vehicle's state may seat a player against the last mount state. If connection
// 7 was last reported on vehicle 0 and a state seats it on vehicle 12, the claim is refused until
// that report is older than MountStateAuthoritySeconds. A claim for the remembered vehicle, or for
// a connection with no report, passes at once.
bool BikeClientRegistry::IsMountClaimAllowed(int32_t connId, int32_t bikeId) const {
    const auto bike = _remoteMountBike.find(connId);
    if (bike == _remoteMountBike.end()) return true;
    if (bike->second == bikeId) return true;
    // The lookup by at() cannot miss, because RememberMountState writes both maps together.
    return static_cast<float>(Now()) - _remoteMountTime.at(connId) > MountStateAuthoritySeconds;
}

// Takes the riding state from a vehicle's own state when no mount message has set it; a ride
// already under way is not replaced. Only the registry's id is set here, and OnFrame copies it to
// the player's view.
void BikeClientRegistry::ClaimLocalFromState(int32_t bikeId, bool asPassenger) {
    if (currentBikeId != 0 || !IsMountClaimAllowed(GetLocalConnId(), bikeId)) return;
    isPassenger = asPassenger;
    currentBikeId = bikeId;
    RefreshContextButtons();
}

// Riding state from the server

void BikeClientRegistry::ResetSteering(bool withWindow) {
    lastInput = {};
    currentInput = {};
    // A last send at 0 lies far enough back for the resend interval to count as over, so a stop
    // can go out on the next tick.
    lastSendTime = 0;
    // With the window open, TickSteering sends zero steering even though the input has not
    // changed; without it the time of 0 allows no repeats.
    forceStopResendUntil = withWindow ? static_cast<float>(Now()) + kMountStopWindow : 0;
}

void BikeClientRegistry::CloseChestPanelsOnMount() {
    PlayerInputClient::CloseCorpsePanelGlobal();
    Service<ModesOutlet>().CloseDungeonChest();
}

void BikeClientRegistry::SetLocalViewBike(int32_t bikeId) {
    if (localPlayer) localPlayer->currentBikeId = bikeId;
}

void BikeClientRegistry::RefreshContextButtons() {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->RefreshContextButtons();
}

void BikeClientRegistry::OnMountResponse(const MountResponseMessage& msg) {
    // A refused driver mount says nothing.
    if (!msg.success || msg.bikeId == 0) return;
    if (AttackUI* attack = AttackUI::Instance()) attack->CancelReloadVisual();
    // The response and the mount-state push can both report the same mount. Whichever comes second
    // finds the id already set and does not start the driver's lock again.
    if (msg.bikeId != currentBikeId) _localMountedAt = static_cast<float>(Now());
    RememberMountState(GetLocalConnId(), msg.bikeId);
    currentBikeId = msg.bikeId;
    ResetSteering(true);
    SetLocalViewBike(msg.bikeId);
    CloseChestPanelsOnMount();
    UpdateUI();
}

void BikeClientRegistry::OnDismountResponse(const DismountResponseMessage& msg) {
    if (!msg.success) return;
    // Being on foot is remembered, so that a vehicle state that still lists the player cannot put
    // him back on at once.
    RememberMountState(GetLocalConnId(), 0);
    // Runs before currentBikeId is cleared, since it needs the id of the vehicle being left.
    ForceDetachLocalFromBike(currentBikeId);
    currentBikeId = 0;
    isPassenger = false;
    SetLocalViewBike(0);
    ResetSteering(false);
    UpdateUI();
}

void BikeClientRegistry::OnPlayerMountState(const PlayerMountStateMessage& msg) {
    const int32_t local = GetLocalConnId();
    // While the own id is unknown, a push cannot be told apart as the local player's or another's,
    // so it is dropped.
    if (local == 0) return;
    RememberMountState(msg.playerConnId, msg.bikeId);
    if (msg.playerConnId == local) {
        if (msg.bikeId == 0) {
            // Kept for the detach below, which comes after the id has been cleared.
            const int32_t previous = currentBikeId;
            currentBikeId = 0;
            isPassenger = false;
            ForceDetachLocalFromBike(previous);
            SetLocalViewBike(0);
        } else {
            if (msg.bikeId != currentBikeId) _localMountedAt = static_cast<float>(Now());
            // The passenger flag is left as it is here; it is set by the passenger response or by
            // ClaimLocalFromState.
            currentBikeId = msg.bikeId;
            ResetSteering(true);
            CloseChestPanelsOnMount();
            SetLocalViewBike(msg.bikeId);
        }
        return UpdateUI();
    }
    if (msg.bikeId == 0) {
        // A push with vehicle 0 does not say which vehicle was left, so each view is asked to let
        // the player go.
        for (const auto& [id, view] : Views()) {
            if (view) view->ForceDetachRider(msg.playerConnId);
        }
    } else if (BikeView* view = Find(msg.bikeId)) {
        // The vehicle may have been shown before its rider could be attached. If it has no view
        // yet, nothing is done here.
        view->RetryAttachOccupants();
    }
}

void BikeClientRegistry::OnBikeSpawnedForPlayer(const BikeSpawnedForPlayerMessage& msg) {
    const int32_t local = GetLocalConnId();
    if (local == 0 || msg.playerConnId != local) return;
    RememberMountState(local, msg.bikeId);
    currentBikeId = msg.bikeId;
    SetLocalViewBike(msg.bikeId);
    // The new vehicle may have no view yet, so a snapshot is asked for instead of waiting for a
    // delta to bring it.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendBikeSnapshotRequest();
    UpdateUI();
}

void BikeClientRegistry::OnPassengerMountResponse(const PassengerMountResponseMsg& msg) {
    const int32_t local = GetLocalConnId();
    if (msg.success) {
        if (AttackUI* attack = AttackUI::Instance()) attack->CancelReloadVisual();
        RememberMountState(local, msg.bikeId);
        currentBikeId = msg.bikeId;
        // Set together with the id, so that OnFrame does not start steering for someone who only
        // rides along.
        isPassenger = true;
        lastInput = {};
        currentInput = {};
        SetLocalViewBike(msg.bikeId);
        CloseChestPanelsOnMount();
        UpdateUI();
        return RefreshContextButtons();
    }
    // An unsuccessful response also ends a ride: a passenger is taken off here, and the reason
    // "dismounted" is then not shown as a notice. A refusal that reaches a player who is not a
    // passenger skips this block and only shows its reason.
    if (isPassenger) {
        RememberMountState(local, 0);
        currentBikeId = 0;
        isPassenger = false;
        SetLocalViewBike(0);
        UpdateUI();
        RefreshContextButtons();
    }
    if (msg.reason != "dismounted") {
        if (MenuGameOnline* hud = MenuGameOnline::Instance.Get())
            hud->ShowNotification(NoticeText::FromServer(msg.reason));
    }
}

void BikeClientRegistry::OnBikeCooldownState(const BikeCooldownStateMsg& msg) {
    // The server's time and the local real time are noted at the same moment, so that
    // UpdateCooldownImage can carry the server's clock forward without further messages.
    bikeCooldownServerTimeBase = msg.serverTime;
    bikeCooldownLocalRealtimeBase = static_cast<float>(Time::RealNow());
    bikeCooldownEndTime = msg.cooldownEndTime;
    bikeCooldownDuration = msg.totalDuration;
    bikeCooldownActive = msg.active && msg.remainingSeconds > 0;
    UpdateCooldownImage();
}

void BikeClientRegistry::UpdateCooldownImage() {
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    Image* image = hud ? hud->imageCooldownBike.Get() : nullptr;
    if (!image) return;
    if (bikeCooldownActive && bikeCooldownDuration > 0) {
        // The server's clock is taken as its time in the message plus the local time since. With
        // an end at 130, a base of 100, 12 seconds elapsed and a duration of 60, 18 seconds remain
        // and the gauge shows 0.3.
        const double elapsed = Time::RealNow() - bikeCooldownLocalRealtimeBase;
        const double remaining = bikeCooldownEndTime - (bikeCooldownServerTimeBase + elapsed);
        if (remaining > 0) {
            image->ShowGauge(static_cast<float>(std::clamp(remaining / bikeCooldownDuration, 0.0, 1.0)));
            return;
        }
        // The cooldown has run out by the local count, so it is cleared and later frames only hide
        // the gauge, without a message from the server.
        bikeCooldownEndTime = 0;
        bikeCooldownDuration = 0;
        bikeCooldownActive = false;
    }
    image->HideGauge();
}

void BikeClientRegistry::OnEntityHealthState(const EntityHealthStateMsg& msg) {
    if (msg.kind != 0) return;
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    Image* image = hud ? hud->imageHpBike.Get() : nullptr;
    if (!image) return;
    // The test keeps a maximum of 0 out of the division and hides the gauge instead. With 30 of
    // 120 the gauge shows 0.25.
    if (msg.maxHp > 0) return image->ShowGauge(static_cast<float>(msg.hp) / static_cast<float>(msg.maxHp));
    image->HideGauge();
}

// Each frame

void BikeClientRegistry::OnFrame() {
    // These two come before the returns below, so they run even without a local player or a
    // vehicle.
    UpdateCooldownImage();
    HealStrayBodies();
    if (!localPlayer && PlayerClientRegistry::Instance) {
        if (PlayerView* local = PlayerClientRegistry::Instance->LocalView()) localPlayer = *local;
    }
    // Carries over an id that ClaimLocalFromState set in the registry alone. The opposite case, a
    // view still mounted while the id is 0, is left to the watchdog.
    if (localPlayer && currentBikeId != 0 && currentBikeId != localPlayer->currentBikeId) {
        localPlayer->currentBikeId = currentBikeId;
    }
    if (!localPlayer) return;
    if (currentBikeId == 0) return TickStuckDismountWatchdog();
    // Riding is a proper state again, so the watchdog's wait has to start from the beginning next
    // time.
    stuckDismountSince = 0;
    if (!isPassenger) TickSteering();
}

// Keys go before the joystick, and the joystick before a tapped destination. The result is sent
// when it differs from the last one sent, and a stop is also repeated for a short while.
void BikeClientRegistry::TickSteering() {
    // Fixed keys, whatever the key bindings say, and none while the letters go into a text field.
    Vec2 keys{};
    if (!Input::IsTypingIntoText()) {
        // Opposite keys cancel out: A and D together give 0, and if nothing else is held the
        // joystick is read instead.
        if (Input::IsHeld(KeyCode::A)) keys.x -= 1;
        if (Input::IsHeld(KeyCode::D)) keys.x += 1;
        if (Input::IsHeld(KeyCode::W)) keys.y += 1;
        if (Input::IsHeld(KeyCode::S)) keys.y -= 1;
    }
    // The HUD may not exist yet when the registry is made, so its joystick is looked for until one
    // is found and then kept.
    if (!mountJoystick) {
        if (MenuGameOnline* hud = MenuGameOnline::Instance.Get(); hud && hud->jostick) mountJoystick = hud->jostick;
    }
    Vec2 input = keys;
    if (IsZero(keys) && mountJoystick) {
        if (const Joystick* stick = mountJoystick->Get<Joystick>()) input = {stick->Horizontal(), stick->Vertical()};
    }
    // Keeps a diagonal from being stronger than a straight direction: W with D gives (1, 1), which
    // becomes about (0.71, 0.71). Shorter input keeps its length, so a half-pushed stick still
    // steers gently.
    if (glm::dot(input, input) > 1) {
        const float length = glm::length(input);
        input = length > 1e-5f ? input / length : Vec2{};
    }
    // Small input becomes an exact zero before the tests below, so a stick that rests slightly off
    // centre neither cancels a tapped destination nor hides a stop.
    if (glm::length(input) <= inputDeadzone) input = {};
    PlayerInputClient* tapInput =
        PlayerClientRegistry::Instance ? PlayerClientRegistry::Instance->LocalInput() : nullptr;
    if (IsZero(input)) {
        Vec2 tap{};
        if (tapInput && tapInput->TryGetTapMoveDirection(tap)) input = tap;
    } else if (tapInput) {
        // Steering by hand drops the tapped destination, or the vehicle would head for it again
        // once the keys are let go.
        tapInput->ClearTapMove();
    }
    currentInput = input;
    const float now = static_cast<float>(Now());
    // Must come before lastInput is overwritten, because letting go shows only as zero now and not
    // zero before. It opens the window in which the stop is repeated.
    if (IsZero(input) && !IsZero(lastInput)) forceStopResendUntil = now + stopResendDuration;
    // Measured against the last input sent, not that of the last frame, so a slow drift adds up
    // until it passes the threshold.
    const Vec2 change = input - lastInput;
    const bool changed = glm::dot(change, change) > kResendChange;
    // With a window of 0.25 and an interval of 0.1 seconds, a stop sent at 5.0 goes out again at
    // about 5.1 and 5.2. After a mount the same test sends zero although nothing has changed.
    const bool repeatStop = IsZero(input) && now <= forceStopResendUntil && now - lastSendTime >= resendInterval;
    // A direction that is held goes out once and not again until it changes.
    if (!changed && !repeatStop) return;
    lastInput = input;
    lastSendTime = now;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendBikeInput(currentBikeId, input);
}

// Catches a player whose view is still mounted while the registry has no vehicle for him. The
// state must last for the whole wait, so a short gap between two messages does not trigger it.
void BikeClientRegistry::TickStuckDismountWatchdog() {
    if (!localPlayer || !localPlayer->IsMounted()) {
        stuckDismountSince = 0;
        return;
    }
    const float now = static_cast<float>(Now());
    // A value of 0 means that no wait is running, so the first frame only notes the time.
    if (stuckDismountSince == 0) {
        stuckDismountSince = now;
        return;
    }
    if (now - stuckDismountSince < kStuckDismountSeconds) return;
    // Cleared before the forced dismount, so if the view is still mounted afterwards another full
    // wait begins instead of a warning each frame.
    stuckDismountSince = 0;
    Log::Warning(
        "[Байк] Игрок числится не на транспорте, но остался заблокирован — принудительно снимаем состояние "
        "езды.");
    EnsureLocalDismounted(GetLocalConnId());
}

void BikeClientRegistry::UpdateUI() {
    // Without a canvas the two buttons are left as they are as well.
    if (!mountCanvas) return;
    mountCanvas->Owner().SetActive(currentBikeId != 0);
    if (mountButton) mountButton->Owner().SetActive(currentBikeId == 0);
    if (dismountButton) dismountButton->Owner().SetActive(currentBikeId != 0);
}

}  // namespace cinder
