// Who sits on a vehicle: the players' objects hung under it and their bodies on its seats, taken off again however the
// news arrives, bodies left behind returned, and the bicycle's rider pedalling.

#include <cmath>
#include <numbers>

#include "base/log.h"
#include "client/building/vehicles/bike_client_registry.h"
#include "client/building/vehicles/bike_view.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/figure/placement.h"
#include "client/player/view/player_view.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/routine.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

// Null while there is no player registry, so callers test the result before using it.
PlayerClientRegistry* Players() {
    return PlayerClientRegistry::Instance.Get();
}

// A player without a separate figure is seated as a whole: the body is then the root object
// itself, a case that detaching has to tell apart.
Object& BodyOf(PlayerView& player) {
    return player.image_player ? *player.image_player : player.Owner();
}

/// Runs the detaches that a disabled vehicle leaves, one frame later, when what disabled it has settled.
class DeferredDetach final : public Component {
public:
    // The ids are passed by value because OnDisable clears the view's own fields before the
    // routine gets to run. The holder is made on first use and made again if it has gone.
    static void Schedule(BikeView& view, int32_t rider, int32_t passenger) {
        if (!_instance) {
            Object& holder = Object::CreatePersistent("[BikeDeferredDetach]");
            _instance = holder.Add<DeferredDetach>();
        }
        _instance->StartRoutine(Run(Ref<BikeView>(view), rider, passenger));
    }

private:
    static Routine Run(Ref<BikeView> view, int32_t rider, int32_t passenger) {
        co_await NextFrame();
        // The vehicle may have been destroyed during the frame of waiting; the reference is tested
        // before it is used.
        if (!view) co_return;
        if (rider != 0) view->DetachRiderClient(rider);
        // One player recorded on both seats is detached once.
        if (passenger != 0 && passenger != rider) view->DetachRiderClient(passenger);
    }

    static inline Ref<DeferredDetach> _instance;
};

// Part names are compared exactly. A rig in which one of the six leg parts goes by another name
// gets no pedalling.
constexpr std::string_view kLeftThigh = "Левая ляжка";
constexpr std::string_view kLeftShin = "Левая голень";
constexpr std::string_view kRightThigh = "Правая ляжка";
constexpr std::string_view kRightShin = "Правая голень";
// Both spellings of the boots are met in rigs.
constexpr std::array<std::string_view, 2> kLeftBoot = {"Левый ботинок", "Левый ботнок"};
constexpr std::array<std::string_view, 2> kRightBoot = {"Правый ботинок", "Правый ботнок"};

const char* Flag(const Ref<Object>& part) {
    return part ? "True" : "False";
}

}  // namespace

// Seating

bool BikeView::MountClaimAllowed(int32_t connId) const {
    const BikeClientRegistry* registry = BikeClientRegistry::Instance.Get();
    // Without a registry there is nobody to refuse the claim, so it is allowed.
    return !registry || registry->IsMountClaimAllowed(connId, Id);
}

bool BikeView::IsSeatedOn(const PlayerView& player, const Object* seatObject) {
    if (!player.IsMounted()) return false;
    const Object* body = player.image_player.Get();
    // With no seat or no separate body there is no parent to compare, and the mounted state alone
    // decides. Otherwise such a rider would look unseated and be attached again at every check.
    return !seatObject || !body || body->Parent() == seatObject;
}

bool BikeView::HoldsBodyOf(const PlayerView& player) const {
    const Object* body = player.image_player.Get();
    const Object* parent = body ? body->Parent() : nullptr;
    // The parent is tested for null first: a body without a parent would otherwise match a seat
    // that is not set. Recorded ids play no part here, so this also finds bodies that the ids have
    // lost track of.
    return parent && (parent == seat.Get() || parent == passengerSeat.Get());
}

void BikeView::AttachRiderClient(int32_t connId) {
    Seat(connId, seat.Get(), true);
}

void BikeView::AttachPassengerClient(int32_t connId) {
    Seat(connId, PassengerSeatOrDefault(), false);
}

// Moves the player's root under the vehicle and the body onto the seat as two separate steps,
// since the body leaves its root while riding. Seating the same player again is allowed and keeps
// the home remembered first.
void BikeView::Seat(int32_t connId, Object* seatObject, bool rebuildNameplate) {
    PlayerView* player = PlayerView::Find(connId);
    // Gives up quietly when the player has no view yet, the claim is refused or the scenes differ.
    // ApplySeats and RetryAttachOccupants compare the real seating again later, so the attempt is
    // repeated.
    if (!player || !MountClaimAllowed(connId) || player->Owner().GetScene() != Owner().GetScene()) return;
    Object& root = player->Owner();
    Object& body = BodyOf(*player);
    // Another vehicle has to let go before the home is recorded below; a body still on its seat
    // could otherwise have that seat remembered as home.
    if (BikeClientRegistry* registry = BikeClientRegistry::Instance.Get())
        registry->ReleaseFromOtherBikes(connId, this);
    // A different body recorded for this connection is a leftover of an earlier figure. It is
    // destroyed so that the player is not shown twice.
    if (const auto stale = attachedBody.find(connId);
        stale != attachedBody.end() && stale->second && stale->second.Get() != &body) {
        stale->second->Destroy();
    }
    attachedBody[connId] = body;
    RememberBodyHome(connId, *player, body);
    if (GlobalObject) root.SetParent(GlobalObject.Get(), Keep::WorldPlacement);
    if (player->animator) player->animator->SetInt("Тело", BikeClientRegistry::RidingBodyPose);
    if (seatObject) {
        // Reparenting keeps the world placement, and the next lines then snap the body to the
        // seat's origin without rotation.
        body.SetParent(seatObject, Keep::WorldPlacement);
        body.SetLocalPosition(Vec3(0));
        body.SetLocalRotation(Quat(1, 0, 0, 0));
        const Vec3 scale = body.LocalScale();
        // A figure mirrored by a negative x scale is turned back so that it faces the way the seat
        // does: -1 becomes 1, and y and z stay as they are.
        body.SetLocalScale({std::abs(scale.x), scale.y, scale.z});
    }
    player->SetMountedByBike(true, root.Position2D());
    // The health display and the rank are hidden while riding; DetachRiderClient shows both again,
    // so the two methods have to change together.
    if (player->informationHealchPlayerl) player->informationHealchPlayerl->SetActive(false);
    player->SetOverheadRankVisible(false);
    if (rebuildNameplate) RefreshRiderOverheadInfo();
}

// Prefers the home that the player's view knows and refreshes the copy from it. Only without one
// is the body's present placement taken, which is right only before the body has moved to a seat.
void BikeView::RememberBodyHome(int32_t connId, const PlayerView& player, Object& body) {
    if (Object* home = player.BodyHomeParent()) {
        origBodyParent[connId] = *home;
        origBodyLocalPos[connId] = player.BodyHomeLocalPos();
        origBodyLocalRot[connId] = player.BodyHomeLocalRot();
        origBodyLocalScale[connId] = player.BodyHomeLocalScale();
        return;
    }
    // A second seating keeps the first home, not the seat.
    if (origBodyParent.contains(connId)) return;
    origBodyParent[connId] = body.Parent() ? Ref<Object>(*body.Parent()) : Ref<Object>();
    origBodyLocalPos[connId] = body.LocalPosition();
    origBodyLocalRot[connId] = body.LocalRotation();
    origBodyLocalScale[connId] = body.LocalScale();
}

// Does not check that this vehicle holds the player, and leaves the rider ids alone; both are up
// to the caller. The body goes to the home known to the view, else to the placement remembered
// here, else under its own root. A player without a view or `body_player` is left untouched,
// records included.
void BikeView::DetachRiderClient(int32_t connId) {
    PlayerView* player = PlayerView::Find(connId);
    if (!player || !player->body_player) return;
    Object& root = player->Owner();
    Object& body = BodyOf(*player);
    const auto parent = origBodyParent.find(connId);
    if (player->BodyHomeParent()) {
        player->PutBodyHome(body);
    } else if (parent != origBodyParent.end() && parent->second && origBodyLocalPos.contains(connId) &&
               origBodyLocalRot.contains(connId) && origBodyLocalScale.contains(connId)) {
        // Local placement is kept because the three remembered local values are written straight
        // after.
        body.SetParent(parent->second.Get(), Keep::LocalPlacement);
        body.SetLocalPosition(origBodyLocalPos[connId]);
        body.SetLocalRotation(origBodyLocalRot[connId]);
        body.SetLocalScale(origBodyLocalScale[connId]);
    } else if (&body != &root) {
        // No home is known, so the body returns to its root where it stands. When body and root
        // are one object this is skipped, as an object cannot be its own parent.
        body.SetParent(&root, Keep::WorldPlacement);
    }
    // The root leaves whatever parent it has, and its world placement is kept so that the player
    // stands where the vehicle was.
    if (root.Parent()) root.SetParent(nullptr, Keep::WorldPlacement);
    player->SetMountedByBike(false, root.Position2D());
    if (player->informationHealchPlayerl) player->informationHealchPlayerl->SetActive(true);
    player->SetOverheadRankVisible(true);
    ForgetBodyOf(connId);
}

// The records go together. An origBodyParent entry left behind would make RememberBodyHome skip
// the next seating and keep an outdated home.
void BikeView::ForgetBodyOf(int32_t connId) {
    origBodyParent.erase(connId);
    origBodyLocalPos.erase(connId);
    origBodyLocalRot.erase(connId);
    origBodyLocalScale.erase(connId);
    attachedBody.erase(connId);
}

void BikeView::ForceDetachRider(int32_t connId) {
    // Zero marks an empty seat and would match a vehicle without riders. A player whom none of the
    // three ids names is ignored, even if his body hangs on the seat; ReleaseIfHeld covers that
    // case.
    if (connId == 0 || (connId != lastRiderNetId && connId != riderConnId && connId != lastPassengerNetId)) return;
    DetachRiderClient(connId);
    if (lastRiderNetId == connId) lastRiderNetId = 0;
    if (riderConnId == connId) riderConnId = 0;
    if (lastPassengerNetId == connId) lastPassengerNetId = 0;
}

void BikeView::ReleaseIfHeld(int32_t connId) {
    if (connId == 0) return;
    const PlayerView* player = PlayerView::Find(connId);
    // The body counts as well as the ids: a player whose ids here are already 0 but whose body is
    // still parented to a seat is released too.
    const bool held = connId == lastRiderNetId || connId == riderConnId || connId == lastPassengerNetId ||
                      (player && HoldsBodyOf(*player));
    if (!held) return;
    DetachRiderClient(connId);
    if (lastRiderNetId == connId) lastRiderNetId = 0;
    if (riderConnId == connId) riderConnId = 0;
    if (lastPassengerNetId == connId) lastPassengerNetId = 0;
    RefreshRiderOverheadInfo();
}

// Brings the seating in line with riderConnId and passengerConnId, using lastRiderNetId and
// lastPassengerNetId as what was applied before. The driver comes first, because the passenger
// part relies on him being seated. If driver 5 and passenger 7 swap, 5 is detached and 7 moves to
// the front; then 7 is spared as the former passenger and 5 is attached behind.
void BikeView::ApplySeats() {
    const int32_t driver = riderConnId;
    const int32_t passenger = passengerConnId;
    BikeClientRegistry* registry = BikeClientRegistry::Instance.Get();
    const int32_t local = Players() ? Players()->LocalConnectionId : 0;

    if (driver != 0 && driver == lastRiderNetId) {
        // The same driver as before is touched only if his body is not on the seat, for example
        // when his view appeared after the first attempt.
        if (const PlayerView* player = PlayerView::Find(driver); player && !IsSeatedOn(*player, seat.Get())) {
            AttachRiderClient(driver);
        }
    } else if (driver != lastRiderNetId) {
        if (lastRiderNetId != 0) DetachRiderClient(lastRiderNetId);
        if (driver != 0) AttachRiderClient(driver);
        // Recorded even if the attach did nothing; the branch above then tries again on the next
        // call.
        lastRiderNetId = driver;
    }
    if (driver != 0 && driver == local && registry && Players()) registry->ClaimLocalFromState(Id, false);

    if (passenger != 0) {
        if (passenger == local && registry && Players()) registry->ClaimLocalFromState(Id, true);
        if (passenger == lastPassengerNetId) {
            if (const PlayerView* player = PlayerView::Find(passenger);
                player && !IsSeatedOn(*player, PassengerSeatOrDefault())) {
                AttachPassengerClient(passenger);
            }
        } else {
            // A passenger who has just taken the wheel is seated as driver: he is not taken off as the passenger he
            // was.
            if (lastPassengerNetId != 0 && lastPassengerNetId != driver) DetachRiderClient(lastPassengerNetId);
            AttachPassengerClient(passenger);
            lastPassengerNetId = passenger;
        }
    } else if (lastPassengerNetId != 0) {
        // The same exception applies when the passenger takes the wheel and nobody follows him:
        // detaching would pull him off the driver's seat.
        if (lastPassengerNetId != driver) DetachRiderClient(lastPassengerNetId);
        lastPassengerNetId = 0;
    }
    RefreshRiderOverheadInfo();
}

// Only adds riders who are missing from their seats. It detaches nobody who has left and does not
// claim the local player; ApplySeats does both.
void BikeView::RetryAttachOccupants() {
    if (riderConnId != 0) {
        if (const PlayerView* player = PlayerView::Find(riderConnId); player && !IsSeatedOn(*player, seat.Get())) {
            AttachRiderClient(riderConnId);
            lastRiderNetId = riderConnId;
        }
    }
    // One player named for both seats stays the driver, otherwise the two attaches would move his
    // body to and fro.
    if (passengerConnId != 0 && passengerConnId != riderConnId) {
        if (const PlayerView* player = PlayerView::Find(passengerConnId);
            player && !IsSeatedOn(*player, PassengerSeatOrDefault())) {
            AttachPassengerClient(passengerConnId);
            lastPassengerNetId = passengerConnId;
        }
    }
    RefreshRiderOverheadInfo();
}

void BikeView::DetachAllOccupants() {
    // The reported driver goes first, and the last applied one stands in when the state names
    // none.
    const int32_t driver = riderConnId != 0 ? riderConnId : lastRiderNetId;
    const int32_t passenger = lastPassengerNetId;
    if (driver != 0) ForceDetachRider(driver);
    if (passenger != 0 && passenger != driver) ForceDetachRider(passenger);
    // Whoever still hangs on the seats or under the vehicle.
    _sweepIds.clear();
    for (const auto& [connId, view] : PlayerView::ById()) {
        if (!view) continue;
        const Object* root = view->Owner().Parent();
        // Finds riders by where their objects hang, whatever the ids say. Ids are gathered first
        // so that nothing is detached while the player map is being walked.
        if (HoldsBodyOf(*view) || (GlobalObject && root == GlobalObject.Get())) _sweepIds.push_back(connId);
    }
    for (const int32_t connId : _sweepIds) DetachRiderClient(connId);
}

void BikeView::FollowWithOccupants() {
    for (const int32_t connId : {riderConnId, passengerConnId}) {
        if (connId == 0) continue;
        PlayerView* player = PlayerView::Find(connId);
        // A seated body follows its seat, but its root is moved here to stay with the vehicle. A
        // rider who is named but not yet mounted is not dragged along.
        if (player && player->IsMounted()) player->Owner().SetPosition(Owner().Position());
    }
}

void BikeView::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
    if (bikeAudioSource) bikeAudioSource->Stop();
    // Copied before the fields are cleared, because the deferred detach needs them. The applied
    // driver comes first here, as he is the one whose body was moved.
    const int32_t rider = lastRiderNetId != 0 ? lastRiderNetId : riderConnId;
    const int32_t passenger = lastPassengerNetId;
    riderConnId = 0;
    lastRiderNetId = 0;
    lastPassengerNetId = 0;
    const Scene* scene = Owner().GetScene();
    // Nothing is scheduled while the scene unloads or the application quits, since that could
    // create the holder object in the middle of the teardown.
    if ((rider != 0 || passenger != 0) && scene && scene->IsLoaded() && !App().IsQuitting()) {
        DeferredDetach::Schedule(*this, rider, passenger);
    }
    ResetSmoothing();
}

// The registry's operations on every vehicle

void BikeClientRegistry::DetachRiderFromAnyBike(int32_t connId) {
    if (connId == 0) return;
    // Goes by the recorded ids only, while ReleaseFromOtherBikes below also looks at where the
    // body hangs and can spare one vehicle.
    ForEachView([connId](int32_t, BikeView& view) { view.ForceDetachRider(connId); });
}

void BikeClientRegistry::ReleaseFromOtherBikes(int32_t connId, const BikeView* except) {
    if (connId == 0) return;
    ForEachView([connId, except](int32_t, BikeView& view) {
        if (&view != except) view.ReleaseIfHeld(connId);
    });
}

void BikeClientRegistry::RetryAttachVisibleOccupants() {
    ForEachView([](int32_t, BikeView& view) { view.RetryAttachOccupants(); });
}

void BikeClientRegistry::RefreshRiderOverheadInfo(int32_t riderConnId) {
    ForEachView([riderConnId](int32_t, BikeView& view) {
        // An id of 0 refreshes every vehicle, not those without a driver.
        if (riderConnId == 0 || view.riderConnId == riderConnId) view.RefreshRiderOverheadInfo();
    });
}

// Works in two stages: vehicles that name the local player release him, and if he still counts as
// mounted the state is cleared directly. That second stage does not move the body; HealStrayBodies
// looks for players on foot whose body is away from home.
void BikeClientRegistry::EnsureLocalDismounted(int32_t localConn) {
    if (localConn == 0) return;
    PlayerView* local = Players() ? Players()->LocalView() : nullptr;
    if (!local || !local->IsMounted()) return;
    ForEachView([localConn](int32_t, BikeView& view) { view.ForceDetachRider(localConn); });
    if (local->IsMounted()) {
        Log::Warning("[Байк] Высадка без BikeView — снимаем bikeController напрямую, иначе игрок не сможет ходить.");
        local->SetMountedByBike(false, local->Owner().Position2D());
    }
}

void BikeClientRegistry::ForceDetachLocalFromBike(int32_t bikeId) {
    const int32_t local = GetLocalConnId();
    if (local == 0) return;
    // The named vehicle is asked even if the local view no longer counts as mounted, a case in
    // which EnsureLocalDismounted returns without doing anything.
    if (BikeView* view = bikeId != 0 ? Find(bikeId) : nullptr) view->ForceDetachRider(local);
    EnsureLocalDismounted(local);
}

void BikeClientRegistry::HealStrayBodies() {
    const float now = static_cast<float>(Now());
    // Runs at most once per BodyHealInterval: after a pass at 10.0 s the next one is at 10.5 s or
    // later.
    if (now < _nextBodyHealTime) return;
    _nextBodyHealTime = now + BodyHealInterval;
    _strayBodyIds.clear();
    for (const auto& [connId, view] : PlayerView::ById()) {
        // Being on foot with the body away from home is the contradiction searched for; mounted
        // riders are left alone.
        if (view && !view->IsMounted() && !view->IsBodyHome()) _strayBodyIds.push_back(connId);
    }
    for (const int32_t connId : _strayBodyIds) {
        Log::Warning("[Байк] Тело игрока #{} осталось на транспорте, хотя он пешком — возвращаем.", connId);
        ForEachView([connId](int32_t, BikeView& view) { view.ReleaseIfHeld(connId); });
        PlayerView* view = PlayerView::Find(connId);
        // Looked up again after the vehicles had their turn. What remains is a body that no
        // vehicle released, and it can be put back only if the view knows its home.
        if (!view || view->IsBodyHome() || !view->image_player || !view->BodyHomeParent()) continue;
        view->PutBodyHome(*view->image_player);
        if (view->informationHealchPlayerl) view->informationHealchPlayerl->SetActive(true);
        view->SetOverheadRankVisible(true);
    }
}

// Pedalling

void BikeView::ClearPedalRigCache() {
    _pedalRigRiderId = 0;
    _pedalLeft = {};
    _pedalRight = {};
}

bool BikeView::TryCachePedalRig(int32_t connId) {
    // The tree is searched once per rider; the cached legs are reused until the driver changes or
    // a part is no longer valid.
    if (connId == _pedalRigRiderId && _pedalLeft.Valid() && _pedalRight.Valid()) return true;
    ClearPedalRigCache();
    PlayerView* player = PlayerView::Find(connId);
    if (!player || !player->image_player) return false;
    PedalLeg left;
    PedalLeg right;
    player->image_player->VisitTree(Include::Inactive, [&](Object& part) {
        const std::string& name = part.Name();
        // The last thigh and shin of a name count, the first boot of either spelling.
        if (name == kLeftThigh) left.thigh = part;
        if (name == kLeftShin) left.shin = part;
        if (name == kRightThigh) right.thigh = part;
        if (name == kRightShin) right.shin = part;
        if (!left.boot && std::ranges::find(kLeftBoot, name) != kLeftBoot.end()) left.boot = part;
        if (!right.boot && std::ranges::find(kRightBoot, name) != kRightBoot.end()) right.boot = part;
        return false;
    });
    if (!left.Valid() || !right.Valid()) {
        // The warning is given once per vehicle, but the failure itself is not cached: the next
        // call searches again, so a figure completed later starts to pedal.
        if (!_pedalRigWarned) {
            _pedalRigWarned = true;
            Log::Warning(
                "[BikeView] Педали: у седока {} не найдены части ног (ляжка/голень/ботинок: L {}/{}/{}, R "
                "{}/{}/{}) — анимация педалей выключена.",
                connId, Flag(left.thigh), Flag(left.shin), Flag(left.boot), Flag(right.thigh), Flag(right.shin),
                Flag(right.boot));
        }
        return false;
    }
    // The base pose is captured on the local copies, before UpdatePedalling applies its first
    // angles to them.
    left.CaptureBase();
    right.CaptureBase();
    _pedalLeft = left;
    _pedalRight = right;
    _pedalRigRiderId = connId;
    return true;
}

void BikeView::UpdatePedalling() {
    const float delta = Time::Delta();
    const bool driven = riderConnId != 0;
    const float target = driven && _isPedalBicycle && _isMovingNet ? 1.0f : 0.0f;
    const float step = PedalBlendSpeed * delta;
    // Moves in a straight line to the target without passing it: from 0.95 with a step of 0.1 the
    // result is 1, not 1.05.
    _pedalBlend = _pedalBlend < target ? std::min(target, _pedalBlend + step) : std::max(target, _pedalBlend - step);
    if (!driven || !_isPedalBicycle) {
        // Zero angles have to be applied before the cache is cleared, because afterwards the leg
        // parts are no longer known.
        _pedalLeft.Apply(0, 0, 0);
        _pedalRight.Apply(0, 0, 0);
        ClearPedalRigCache();
        _pedalBlend = 0;
        return;
    }
    if (!TryCachePedalRig(riderConnId)) return;
    if (_isMovingNet) {
        // Without a usable measured speed the pedals still turn, at half of moveSpeed but at least
        // 1: a moveSpeed of 6 gives 3, and a moveSpeed of 1 gives 1.
        const float speed =
            motion.EstimatedServerSpeed() > 0.05f ? motion.EstimatedServerSpeed() : std::max(moveSpeed * 0.5f, 1.0f);
        const float cycles =
            std::clamp(speed * PedalCyclesPerWorldUnit, PedalMinCyclesPerSecond, PedalMaxCyclesPerSecond);
        constexpr float kTurn = 2 * std::numbers::pi_v<float>;
        // The phase is kept within one turn so that the float does not lose precision on a long
        // ride. It stands still when the bicycle stops, while the blend eases the legs out.
        _pedalPhase = std::fmod(_pedalPhase + cycles * kTurn * delta, kTurn);
    }
    // Thigh and knee are a quarter turn apart, and the right leg gets the opposite signs, half a
    // turn behind the left. At full blend and a phase of a quarter turn the left thigh is at
    // PedalThighAngle, its knee near 0 and its boot at minus PedalBootAngle.
    const float thighAngle = _pedalBlend * std::sin(_pedalPhase) * PedalThighAngle;
    const float kneeAngle = _pedalBlend * std::cos(_pedalPhase) * PedalShinAngle;
    const float ankleAngle = _pedalBlend * std::sin(_pedalPhase) * PedalBootAngle;
    _pedalLeft.Apply(thighAngle, kneeAngle, -ankleAngle);
    _pedalRight.Apply(-thighAngle, -kneeAngle, ankleAngle);
}

}  // namespace cinder
