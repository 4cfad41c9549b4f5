// What the local player can use around them: the scan, the current object, and the HUD's use and return-building
// buttons.

#include <cmath>
#include <limits>
#include <span>

#include "client/combat/peaceful/npc_kvest.h"
#include "client/items/corpses/corpse_view.h"
#include "client/items/death/death_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/maps_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/downed_ui.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/player/view/player_view.h"
#include "client/shell/admin/admin_story_tool.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/world/interaction/perehod_scens.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/physics/collider.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

using Kind = WorldObjectKind;

VehicleOutlet& Vehicles() {
    return Service<VehicleOutlet>();
}

// Holds for a passenger as well as a driver, so code that must tell them apart also asks
// IsPassenger.
bool IsMounted() {
    return Vehicles().IsLocalPlayerMounted();
}

bool IsSwimming() {
    return PlayerSwimVisual::IsLocalSwimming();
}

void ShowSwimNoLoot() {
    PlayerSwimVisual::Notify(PlayerSwimVisual::NoLootText);
}

// A connection id of 0 means an empty seat. With a local id of 3, rider 7 and passenger 0 give
// true; rider 3 (his own ride), rider 0 (nobody drives) or passenger 5 (seat taken) give false.
// Without a registry no rider can be recognised as the local player, so any rider counts as
// foreign.
bool IsForeignRideWithFreeSeat(const IWorldInteractable& bike) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const int32_t rider = bike.RiderConnectionId();
    return rider != 0 && (!registry || rider != registry->LocalConnectionId) && bike.PassengerConnectionId() == 0;
}

/// The build of `object` that a pickup takes, when it is the local player's own: the first of the kinds that the object
/// has decides.
const IWorldInteractable* OwnBuildOf(const Object& object) {
    // These kinds are matched by the owner's connection id. A foreign part ends the search with
    // null, so a foreign fence hides an own storage on the same object.
    for (const Kind kind : {Kind::Fence, Kind::AllyNpc, Kind::Explosive, Kind::Bonfire}) {
        if (const IWorldInteractable* part = FindInteractable(object, kind)) {
            return PlayerInputClient::IsOwnedByLocalPlayer(*part) ? part : nullptr;
        }
    }
    // Reached only when the object has none of the kinds above. Here the part itself answers
    // whether it is owned, through IsOwner.
    for (const Kind kind : {Kind::Workbench, Kind::Recycler, Kind::Storage}) {
        if (const IWorldInteractable* part = FindInteractable(object, kind)) return part->IsOwner() ? part : nullptr;
    }
    return nullptr;
}

// Spares the square root, which is enough for comparing. Whoever compares the result with a radius
// must square the radius too.
float DistanceSquared(Vec2 a, Vec2 b) {
    return LengthSquared(a - b);
}

/// The nearest quest NPC and the nearest scene transition among the scanned shapes.
class NearestGuides {
public:
    // Takes squared distances. The comparison is strict, so of two equally near objects the first
    // one scanned stays. The two tests are independent: each needs both the tag on the shape and
    // the component on its object.
    void Consider(const WorldInteractionRegistry::Hit& hit, Object& object, float distance) {
        if (hit.CompareTag("NPS") && object.Get<NPC_Kvest>() && distance < _npcDistance) {
            _npcDistance = distance;
            npc = &object;
        }
        if (hit.CompareTag("PerehodScen") && object.Get<PerehodScens>() && distance < _transitionDistance) {
            _transitionDistance = distance;
            transition = &object;
        }
    }

    Object* npc = nullptr;
    Object* transition = nullptr;

private:
    float _npcDistance = std::numeric_limits<float>::max();
    float _transitionDistance = std::numeric_limits<float>::max();
};

/// Among the scanned shapes of others, the nearest object with a part that `kindOf(hit, object)` lets the player use,
/// and the nearest guides.
struct NearestUse {
    // All distances here are squared. `distance` stays at the float maximum while `candidate` is
    // null, so the first usable part is accepted however far it is.
    NearestGuides guides;
    Object* candidate = nullptr;
    float distance = std::numeric_limits<float>::max();
};

// One pass over the scan serves both results. `kindOf` holds the rules of the situation, on foot
// or mounted, and returns null for a shape that offers nothing; skipping the player's own shapes,
// measuring and choosing are the same for both.
template <class KindOf>
NearestUse FindNearestUse(std::span<WorldInteractionRegistry::Hit* const> hits, const Object& ownRoot, Vec2 center,
                          KindOf kindOf) {
    NearestUse nearest;
    for (const WorldInteractionRegistry::Hit* hit : hits) {
        Object& object = hit->Transform();
        // Shapes under the player's own root would otherwise win, being nearest to the centre.
        if (&object.Root() == &ownRoot) continue;
        const float d = DistanceSquared(center, hit->Bounds().Center());
        // Must come before the interactable test: a quest NPC or a transition need not have an
        // IWorldInteractable, and would be skipped after it.
        nearest.guides.Consider(*hit, object, d);
        if (!object.FindInParents<IWorldInteractable>()) continue;
        if (IWorldInteractable* part = kindOf(*hit, object); part && d < nearest.distance) {
            nearest.distance = d;
            // The candidate is the object that holds the part, which may be another than the one
            // with the scanned shape. The cast is to a reference, so a part that is not a
            // Component throws std::bad_cast.
            nearest.candidate = &dynamic_cast<Component&>(*part).Owner();
        }
    }
    return nearest;
}

/// The pond of `object` when the player stands in it, where the server lets him fish; near its shore the scan finds it
/// too, but a cast from there is refused.
IWorldInteractable* PondUnderFoot(const Object& object, Vec2 feet) {
    IWorldInteractable* pond = FindInteractable(object, Kind::FishingZone);
    if (!pond) return nullptr;
    const Collider* water = dynamic_cast<Component&>(*pond).Owner().Get<Collider>();
    // A pond without a collider has no outline to test, so it is offered wherever the scan finds
    // it.
    return !water || water->Contains(feet) ? pond : nullptr;
}

/// The kind that the scan takes for a usable shape, by the scan's order; none when no kind applies.
IWorldInteractable* ScanKindOf(const Object& object, Vec2 feet) {
    // The order is the priority when one object has several kinds: a bush is taken before a
    // bonfire, and both before a pond.
    if (IWorldInteractable* bush = FindInteractable(object, Kind::Bush, false)) return bush;
    if (IWorldInteractable* part = FindInteractable(object, Kind::Bonfire)) return part;
    if (IWorldInteractable* pond = PondUnderFoot(object, feet)) return pond;
    // Someone else's build is passed over here and the search goes on to the later kinds, unlike
    // in OwnBuildOf, where it ends the search.
    for (const Kind kind : {Kind::Fence, Kind::AllyNpc, Kind::Explosive}) {
        if (IWorldInteractable* part = FindInteractable(object, kind);
            part && PlayerInputClient::IsOwnedByLocalPlayer(*part))
            return part;
    }
    for (const Kind kind :
         {Kind::DungeonPortal, Kind::DungeonStartRoom, Kind::DungeonExitRoom, Kind::DungeonChest, Kind::MissionBoard}) {
        if (IWorldInteractable* part = FindInteractable(object, kind)) return part;
    }
    // A station serves everybody, while a placed workbench is found only by its owner, who can
    // then pick it up.
    if (IWorldInteractable* bench = FindInteractable(object, Kind::Workbench);
        bench && (bench->IsStation() || bench->IsOwner())) {
        return bench;
    }
    for (const Kind kind : {Kind::Recycler, Kind::Storage}) {
        if (IWorldInteractable* part = FindInteractable(object, kind)) return part;
    }
    // Only the passenger seat of a bike that another player rides is offered here; an empty bike
    // or the player's own is not a scan target.
    if (IWorldInteractable* bike = FindInteractable(object, Kind::Bike);
        bike && IsForeignRideWithFreeSeat(*bike) && !Vehicles().IsPassenger()) {
        return bike;
    }
    return nullptr;
}

/// What a driver may use: a station workbench, a recycler, a storage or a fishing spot that he stands in.
IWorldInteractable* MountedKindOf(const Object& object, Vec2 feet) {
    if (IWorldInteractable* bench = FindInteractable(object, Kind::Workbench); bench && bench->IsStation())
        return bench;
    for (const Kind kind : {Kind::Recycler, Kind::Storage}) {
        if (IWorldInteractable* part = FindInteractable(object, kind)) return part;
    }
    return PondUnderFoot(object, feet);
}

/// The first usable part of the object by the use button's order.
IWorldInteractable* FirstKindOf(const Object& object) {
    // Climbs from the object to its parents and stops at the first level that has any part. Within
    // that level the lowest enumerator wins: with kinds of values 5 and 2 on the object, 2 is
    // returned, even if the parent has a 1. The order of WorldObjectKind is therefore the button's
    // priority, and reordering the enum changes what the button does.
    IWorldInteractable* first = nullptr;
    for (const Object* at = &object; at; at = at->Parent()) {
        for (IWorldInteractable* part : at->GetAll<IWorldInteractable>()) {
            if (!first || part->InteractableKind() < first->InteractableKind()) first = part;
        }
        if (first) return first;
    }
    return nullptr;
}

}  // namespace

// Owner ids of 0 and below belong to nobody, so the check on the sign keeps an unowned part from
// matching a local id that is still 0. Without a registry nothing is owned.
bool PlayerInputClient::IsOwnedByLocalPlayer(const IWorldInteractable& part) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const int32_t owner = part.OwnerConnectionId();
    return registry && owner > 0 && owner == registry->LocalConnectionId;
}

bool PlayerInputClient::IsLocalPlayer() const {
    const PlayerView* view = Owner().Get<PlayerView>();
    return view && view->IsLocal();
}

// The scan and its distances start from the middle of the collider, while ponds, radios and
// capture points are tested against Position2D.
Vec2 PlayerInputClient::GetInteractionScanCenter() const {
    if (const Collider* collider = Owner().Get<Collider>()) return collider->Bounds().Center();
    return Owner().Position2D();
}

// Reserving again does nothing once the capacity is there, so this can run before each scan. A
// capacity set below 8 is raised to 8.
void PlayerInputClient::EnsureInteractionScanBuffer() {
    _interactionScanResults.reserve(std::max(interactionScanCapacity, 8));
}

// Fills the one buffer that all scans of this class share, so results must be used before the next
// scan. The centre is returned for the caller to measure from the same point that was queried.
Vec2 PlayerInputClient::ScanInteractions() {
    EnsureInteractionScanBuffer();
    const Vec2 center = GetInteractionScanCenter();
    WorldInteractionRegistry::Query(center, interactionScanRadius, _interactionScanResults);
    return center;
}

void PlayerInputClient::UpdateOverlapInteractions() {
    if (!IsLocalPlayer()) return;
    // The scan runs on a countdown, not each frame. With an interval of 0.2 s and frames of 0.016
    // s, 12 frames leave 0.008 and the 13th scans. The timer is then set anew, without carrying
    // over the overshoot, and the floor of 0.01 keeps a zero or negative interval from disabling
    // the countdown.
    _interactionScanTimer -= Time::Delta();
    if (_interactionScanTimer > 0) return;
    _interactionScanTimer = std::max(interactionScanInterval, 0.01f);
    // The dead use nothing until they respawn: the death panel stands between them and the world.
    if (DeathUi::IsShown()) {
        CloseCorpseUI(false);
        SetCurrentInteractionObject(nullptr);
        return;
    }
    // The mounted path makes its own scan and sets the current object itself, so nothing below,
    // such as corpses, radios and the grace time, applies to a rider.
    if (IsMounted()) {
        UpdateMountedStationInteraction();
        return;
    }
    const Vec2 center = ScanInteractions();
    _scannedBodies.clear();

    // Corpses are gathered from their registry below.
    auto [guides, candidate, best] = FindNearestUse(
        _interactionScanResults, Owner().Root(), center, [feet = Owner().Position2D()](const auto&, Object& object) {
            return object.Get<CorpseView>() ? nullptr : ScanKindOf(object, feet);
        });
    UpdateNpcInteraction(guides.npc);
    UpdateSceneTransition(guides.transition);

    if (Object* radio =
            Service<BuildingOutlet>().FindActivatableRadioAroundPlayer(Owner().Position2D(), RadioActivationDistance)) {
        // `best` is the squared distance of the scanned candidate. One at 2 units gives 4, so a
        // radio at 1.5 units, 2.25 squared, replaces it. On a tie the candidate stays.
        if (!candidate || DistanceSquared(radio->Position2D(), center) < best) candidate = radio;
    }
    // A capture point has no shape of its own: its zone on the ground is where it is used.
    if (!candidate) candidate = Service<ModesOutlet>().CapturePointAt(Owner().Position2D());
    _scannedBodies.reserve(16);
    CollectNearbyCorpses(center, _scannedBodies);
    ReplaceNearbyBodies(_scannedBodies);
    // A nearby corpse goes before any candidate found above; that path takes over the current
    // object and the rest is skipped.
    if (HasNearbyCorpse()) return RefreshNearbyCorpseInteraction();
    CloseCorpseUI(false);
    SetCurrentInteractionObject(ResolveStableInteractionTarget(center, candidate));
}

// Scans afresh instead of waiting for the countdown, so the answer fits the player's position at
// the call. `npc` is cleared first and is null whenever false is returned. Character and scene
// must both match; among several matches the nearest wins.
bool PlayerInputClient::TryGetNearbyQuestNpc(cinder::CharacterID characterId, int32_t sceneId, NPC_Kvest*& npc) {
    npc = nullptr;
    if (!IsLocalPlayer()) return false;
    const Vec2 center = ScanInteractions();
    const Object& ownRoot = Owner().Root();
    const MapsOutlet& maps = Service<MapsOutlet>();
    float best = std::numeric_limits<float>::max();
    for (const WorldInteractionRegistry::Hit* hit : _interactionScanResults) {
        Object& object = hit->Transform();
        if (&object.Root() == &ownRoot || !hit->CompareTag("NPS")) continue;
        NPC_Kvest* quest = object.Get<NPC_Kvest>();
        if (!quest || quest->CharacterID != characterId) continue;
        const Scene* scene = object.GetScene();
        if (!scene || maps.SceneIdOf(*scene) != sceneId) continue;
        if (const float d = DistanceSquared(center, hit->Bounds().Center()); d < best) {
            best = d;
            npc = quest;
        }
    }
    return npc != nullptr;
}

void PlayerInputClient::UpdateMountedStationInteraction() {
    const Vec2 center = ScanInteractions();
    // While riding, only stations are used; people and transitions are found beside them.
    const NearestUse nearest =
        FindNearestUse(_interactionScanResults, Owner().Root(), center,
                       [feet = Owner().Position2D()](const WorldInteractionRegistry::Hit& hit,
                                                     const Object& object) -> IWorldInteractable* {
                           // Leaves these shapes out as stations only. FindNearestUse has already
                           // shown them to the guides, so dialogue and transitions still work from
                           // the saddle.
                           if (hit.CompareTag("NPS") || hit.CompareTag("PerehodScen")) return nullptr;
                           return MountedKindOf(object, feet);
                       });
    // Set directly, without ResolveStableInteractionTarget: a rider who leaves a station loses it
    // at the next scan.
    SetCurrentInteractionObject(nearest.candidate);
    UpdateNpcInteraction(nearest.guides.npc);
    UpdateSceneTransition(nearest.guides.transition);
}

// A new candidate replaces the old one at once; only losing the target is delayed, so that one
// empty scan at the edge of the radius does not make the marker and buttons flicker. A kept target
// goes back through SetCurrentInteractionObject, which renews the deadline, so with scans closer
// together than the grace time it is CanKeepCurrentInteractionTarget that ends the keeping.
Object* PlayerInputClient::ResolveStableInteractionTarget(Vec2 center, Object* candidate) const {
    if (candidate) return candidate;
    if (bl_game_obg && Time::Now() <= _interactionKeepUntil && CanKeepCurrentInteractionTarget(center)) {
        return bl_game_obg.Get();
    }
    return nullptr;
}

bool PlayerInputClient::CanKeepCurrentInteractionTarget(Vec2 center) const {
    const Object* current = bl_game_obg.Get();
    if (!current) return false;
    // With a radius of 2 and a multiplier of 1.5 the target is kept up to 3 units, compared as 9.
    // A multiplier below 1 counts as 1, so the keep distance is never shorter than the scan
    // radius.
    const float keep = interactionScanRadius * std::max(interactionKeepDistanceMultiplier, 1.0f);
    if (DistanceSquared(current->Position2D(), center) > keep * keep) return false;
    // For a corpse this answer is final: once it is emptied, or the player is downed, it is
    // dropped whatever else the object has.
    if (const CorpseView* corpse = current->Get<CorpseView>()) {
        return HasCorpseLoot(corpse->State.loot) && !DownedUI::IsLocalPlayerDowned();
    }
    for (const Kind kind : {Kind::Bush, Kind::Bonfire, Kind::DungeonPortal, Kind::Storage}) {
        // The bush is looked up with `false`, as in ScanKindOf and ObiskTryp, so that all three
        // agree on what counts as one.
        if (FindInteractable(*current, kind, kind != Kind::Bush)) return true;
    }
    for (const Kind kind : {Kind::Fence, Kind::AllyNpc, Kind::Explosive}) {
        if (const IWorldInteractable* part = FindInteractable(*current, kind);
            part && PlayerInputClient::IsOwnedByLocalPlayer(*part))
            return true;
    }
    // An object with none of the kinds above, for example one that is only a recycler or a pond,
    // gets no grace and is dropped by the first scan without a candidate.
    return false;
}

void PlayerInputClient::SetCurrentInteractionObject(Object* target) {
    // The reference can come to read null while `_hasInteractionObject` is still set. Comparing
    // null with null would then show no change, and the marker and buttons would stay on; the flag
    // reveals the loss.
    const bool changed = target != bl_game_obg.Get() || (!target && _hasInteractionObject);
    bl_game_obg = target;
    _hasInteractionObject = target != nullptr;
    // Renewed on every call with a target, also when the target is the same, so the grace time
    // counts from the last scan that set it.
    _interactionKeepUntil = target ? Time::Now() + std::max(interactionLostGraceTime, 0.01f) : 0;
    // Wading out of the water onto a fishing spot, or into it, changes what the same object offers.
    const bool swimming = IsSwimming();
    const bool swimChanged = swimming != _contextButtonsSwimming;
    _contextButtonsSwimming = swimming;
    // The marker collects the target's renderers, so it is rebuilt only for another target, while
    // the buttons are also refreshed when swimming starts or ends.
    if (changed) SetInteractionMarkerTarget(target);
    if (!changed && !swimChanged) return;
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->RefreshContextButtons();
}

void PlayerInputClient::UpdateNpcInteraction(Object* npc) {
    MissionsOutlet& missions = Service<MissionsOutlet>();
    if (!missions.HasDialogueWindow()) return;
    // While the administrator's story tool holds a speaker, the player talks to that one, or to nobody.
    if (Object* pinned = nullptr; AdminStoryTool::TryResolvePinnedNpc(pinned)) npc = pinned;
    // Null is passed on as well: it tells the missions that nobody is near to talk to.
    missions.SetDialogueNpc(npc);
}

// What the current object offers

bool PlayerInputClient::CanInteractWithCurrentObject() const {
    // For a passenger the button means getting off, so it is offered with no current object.
    // TryInteractCurrentObject begins with the same test, and the two must stay alike.
    if (Vehicles().IsPassenger() && IsMounted()) return true;
    const Object* current = bl_game_obg.Get();
    // Tested again with the present position, since a driver may have left the pond after the last
    // scan.
    if (IsMounted()) return current && MountedKindOf(*current, Owner().Position2D());
    if (!current) return false;
    // Comes before the swimming test and the search for a part, so a capture point is offered in
    // the water too and needs no IWorldInteractable.
    if (Service<ModesOutlet>().CapturePointOf(*current)) return true;
    if (IsSwimming()) {
        if (const IWorldInteractable* bench = FindInteractable(*current, Kind::Workbench);
            bench && bench->IsStation()) {
            return true;
        }
        if (FindInteractable(*current, Kind::Recycler) || FindInteractable(*current, Kind::Storage)) return true;
        const IWorldInteractable* bike = FindInteractable(*current, Kind::Bike);
        return bike && IsForeignRideWithFreeSeat(*bike);
    }
    const IWorldInteractable* part = FirstKindOf(*current);
    if (!part) return false;
    switch (part->InteractableKind()) {
        case Kind::Corpse: return HasCorpseLoot(dynamic_cast<const CorpseView&>(*part).State.loot);
        case Kind::Bush:
        case Kind::Bonfire:
        case Kind::FishingZone:
        case Kind::DungeonPortal:
        case Kind::DungeonStartRoom:
        case Kind::DungeonExitRoom:
        case Kind::DungeonChest:
        case Kind::MissionBoard:
        case Kind::Recycler:
        case Kind::Storage: return true;
        // A player's own placed workbench is not used with this button but only taken back,
        // through CanPickupCurrentBuild.
        case Kind::Workbench: return part->IsStation();
        case Kind::RadioStation: return CanReachReadyRadio(*part);
        case Kind::Bike: return IsForeignRideWithFreeSeat(*part);
        // Builds of these kinds can only be picked up. The false here leads
        // TryInteractCurrentObject to point the owner to the return button.
        case Kind::Fence:
        case Kind::AllyNpc:
        case Kind::Explosive: return false;
    }
    return false;
}

bool PlayerInputClient::CanPickupCurrentBuild() const {
    const Object* current = bl_game_obg.Get();
    return !IsMounted() && !IsSwimming() && current && OwnBuildOf(*current);
}

bool PlayerInputClient::CanReachReadyRadio(const IWorldInteractable& station) const {
    const Object& object = dynamic_cast<const Component&>(station).Owner();
    // The limit is the same one that the scan uses to find a radio, squared on both sides of the
    // comparison. It is checked again because the player may have moved since.
    return station.CanActivate() && DistanceSquared(object.Position2D(), Owner().Position2D()) <=
                                        RadioActivationDistance * RadioActivationDistance;
}

void PlayerInputClient::TryInteractCurrentObject() {
    if (Vehicles().IsPassenger() && IsMounted()) {
        Vehicles().TryDismount();
        return;
    }
    Object* current = bl_game_obg.Get();
    if (!CanInteractWithCurrentObject()) {
        // A swimmer is told why only when there is something in front of him; with no current
        // object the press stays silent.
        if (IsSwimming() && current) {
            ShowSwimNoLoot();
        } else if (CanPickupCurrentBuild()) {
            Service<NotificationOutlet>().Say("action.use_return_button");
        }
        return;
    }
    // A capture point can be usable without any part. Kind::Bush then merely stands in to reach
    // the default branch and ObiskTryp; `part` is null there and must not be used.
    IWorldInteractable* part = current ? FirstKindOf(*current) : nullptr;
    switch (part ? part->InteractableKind() : Kind::Bush) {
        case Kind::DungeonPortal:
        case Kind::DungeonStartRoom:
        case Kind::DungeonExitRoom:
        case Kind::DungeonChest:
        case Kind::MissionBoard:
        case Kind::FishingZone:
        case Kind::Workbench:
        case Kind::Recycler:
        case Kind::Storage:
        case Kind::Bike: part->OnInteractButton(); return;
        case Kind::RadioStation: HandleRadioStationInteraction(*part); return;
        default: ObiskTryp(); return;
    }
}

void PlayerInputClient::HandleRadioStationInteraction(IWorldInteractable& station) {
    // Refuses silently when another timed action runs or the activation is already under way, so
    // repeated presses do not start a second routine. The stored handle is what makes that test
    // possible.
    if (!CanReachReadyRadio(station) || isTimerRunning || _radioActivationCoroutine.IsRunning()) return;
    if (IsMounted()) return Service<NotificationOutlet>().Say("bike.dismount_first");
    if (IsSwimming()) return ShowSwimNoLoot();
    _radioActivationCoroutine =
        StartRoutine(ActivateRadioStationWithProgress(dynamic_cast<Component&>(station).Owner()));
}

// Goes through the refusals in order, each with its own notice, and starts the timed routine only
// when none applies. A missing target and a running timer share one message.
void PlayerInputClient::ObiskTryp() {
    const Object* current = bl_game_obg.Get();
    if (!current || isTimerRunning) return Service<NotificationOutlet>().Say("action.no_target");
    if (IsMounted()) return Service<NotificationOutlet>().Say("action.get_off_vehicle");
    if (IsSwimming()) return ShowSwimNoLoot();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (registry && registry->perezaradka) return Service<NotificationOutlet>().Say("action.reloading_now");
    if (const IWorldInteractable* bonfire = FindInteractable(*current, Kind::Bonfire);
        bonfire && bonfire->ServerLocked()) {
        return Service<NotificationOutlet>().Say("action.bonfire_unusable");
    }
    if (const IWorldInteractable* bush = FindInteractable(*current, Kind::Bush, false)) {
        if (!bush->HasBerries()) return Service<NotificationOutlet>().Say("action.bush_empty");
        // Room for all five berries is checked before the routine starts, so the player does not
        // wait for nothing. Without an inventory window the check is skipped.
        if (InventoryUI* inventory = InventoryUI::Instance.Get(); inventory && !inventory->CanAddItem("Ягоды", 5)) {
            return Service<NotificationOutlet>().Say("action.no_room_for_berries");
        }
    }
    if (CorpseView* corpse = current->Get<CorpseView>()) {
        if (!HasCorpseLoot(corpse->State.loot)) return Service<NotificationOutlet>().Say("action.corpse_empty");
        // A corpse opens its loot here and returns, so the routine below never starts for it.
        return TryInspectAndOpenCorpse(corpse, true);
    }
    myCoroutine = StartRoutine(CyrLocalObisk());
}

void PlayerInputClient::TryPickupCurrentBuild() {
    const Object* current = bl_game_obg.Get();
    if (!current) return;
    if (isTimerRunning) return Service<NotificationOutlet>().Say("action.wait_for_current");
    if (IsMounted()) return Service<NotificationOutlet>().Say("action.get_off_vehicle");
    if (IsSwimming()) {
        return Service<NotificationOutlet>().Say(PlayerSwimVisual::NoBuildText);
    }
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (registry && registry->perezaradka) return Service<NotificationOutlet>().Say("action.reloading_now");
    // Ownership is looked up afresh, as the button may have been shown for an earlier state; if
    // the build is no longer the player's, nothing happens.
    const IWorldInteractable* build = OwnBuildOf(*current);
    if (!build) return;
    // A burning bonfire stays where it is until it is put out. Other builds are not asked whether
    // they are active.
    if (build->InteractableKind() == Kind::Bonfire && build->IsActive()) {
        return Service<NotificationOutlet>().Say("action.extinguish_first");
    }
    myCoroutine = StartRoutine(CyrPickupBuild());
}

}  // namespace cinder
