// Aiming: the per-frame step, the mouse, the aim ray and the cone pick.

#include <cmath>
#include <limits>
#include <utility>

#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/attack_joystick.h"
#include "client/combat/attack/weapon_in_hand.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/companions/companion_view.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/items/equipment/ammunition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/net/local_input_lock.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/joystick.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// This is compared with a squared length, so an aim shorter than 0.01 counts as none.
constexpr float kZeroAim = 0.0001f;
// Measured from the aim to either side, so the whole cone is 60 degrees wide.
constexpr float kConeDegrees = 30;
constexpr float kConeReach = 7;
/// How far past the cursor a target under it may stand: the cursor lies on a figure, above the feet it stands on.
constexpr float kPointedSlack = 1.5f;
/// The aim stick's fade while its button is switched off, about as faint as the toolkit's look of such a button.
constexpr float kStickAlphaWhileFallen = 0.45f;

}  // namespace

bool AttackButtonHandler::UseDesktopMouseAim() {
    return SettingsMenuUi::ShouldHideJoysticks();
}

bool AttackButtonHandler::IsPointerOverUi() {
    return Pointers::IsOverInterface();
}

void AttackButtonHandler::ShowHeldWeaponIcon() {
    const ItemScriptblObjectsOnline* weapon = WeaponInHand::Item();
    // An unset optional means that nothing was shown yet, while a null pointer inside it means
    // bare hands. The first call therefore goes through even for an unarmed player.
    if (_iconShownFor && weapon == *_iconShownFor) return;
    Object* icon = button_dist_bl ? button_dist_bl->Owner().Find("Icon") : nullptr;
    auto* image = icon ? icon->Get<Image>() : nullptr;
    // Leaving before `_iconShownFor` is set makes the next frame try again until the button has
    // its icon.
    if (!image) return;
    // The button's own picture has to be saved before the first weapon replaces it, since it is
    // put back for bare hands.
    if (!_iconShownFor) _bareHandsIcon = image->GetSprite();
    _iconShownFor = weapon;
    // A gun fires; a blade and bare hands strike.
    Object* caption = button_dist_bl->Owner().Find("Label");
    if (auto* label = caption ? caption->Get<Label>() : nullptr) {
        LocalizedText::Bind(*label, weapon && weapon->itemInfo.dist_damage ? "attack.fire" : "attack.strike");
    }
    // Bare hands keep the button's own picture; a weapon without an icon does too.
    Asset<Sprite> sprite = weapon && weapon->icon ? weapon->icon.Get() : nullptr;
    WeaponIconPixelGrid::SetSprite(image, sprite ? std::move(sprite) : _bareHandsIcon);
}

// The icon and the state of the controls come before the early returns, so they stay current while
// there is no local player or his input is locked. After that one source of aim is chosen, mouse
// or stick, and the facing is updated last because it follows the target that the aiming has just
// picked.
void AttackButtonHandler::OnFrame() {
    ShowHeldWeaponIcon();
    PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    // Without a registry nobody is known to have fallen, so the controls count as usable.
    ShowControlsUsable(!players || !players->IsLocalPlayerFallen());
    PlayerInputClient* player = players ? players->LocalInput() : nullptr;
    if (!player || LocalInputLock::Active()) {
        _hasAimPoint = false;
        ClearHeldAttackFacing();
        return;
    }
    player->UpdateTargetLines();
    if (WeaponInHand::CannotAttackHere()) {
        CancelAimingOnTransport(*player);
        return;
    }
    if (UseDesktopMouseAim()) {
        UpdateDesktopMouseCombat(*player);
    } else if (AttackJoystick::IsAimingManually()) {
        inputDirection = joystickAttack ? joystickAttack->Direction() : Vec2(0, 0);
        // A stick near its centre has no direction to normalize, so both references to the target
        // are dropped and the line is folded away.
        if (LengthSquared(inputDirection) < kZeroAim) {
            PricelNpc = nullptr;
            players->blTarget = nullptr;
            ClearAimLine(player);
            return;
        }
        lineLength = player->AimReach();
        ResolveAimDirection(*player, GetAimOrigin(*player), Normalized(inputDirection), true, true);
    } else {
        // Without manual aiming only the aim point is dropped. A target in `PricelNpc` stays and
        // can still turn the player below.
        _hasAimPoint = false;
    }
    UpdateHeldAttackFacing(*player);
}

// Clears every trace of aiming that the frame step would otherwise leave standing: the desktop
// attacks, the stick's pointer flag, both target references, the line and the held facing.
void AttackButtonHandler::CancelAimingOnTransport(PlayerInputClient& player) {
    StopDesktopAttacks();
    if (AttackJoystick* stick = AttackJoystick::Instance.Get()) stick->isPointerInsideJoystick = false;
    PricelNpc = nullptr;
    if (PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get()) players->blTarget = nullptr;
    ClearAimLine(&player);
    ClearHeldAttackFacing();
}

void AttackButtonHandler::ShowControlsUsable(bool usable) {
    // `exchange` stores the new state and returns the old one, so the buttons and sticks below are
    // touched only when the state changes.
    if (std::exchange(_controlsShownUsable, usable) == usable) return;
    const auto setUsable = [usable](Object* object) {
        if (Button* button = object ? object->Get<Button>() : nullptr) button->SetInteractable(usable);
    };
    if (Button* fire = button_dist_bl.Get()) fire->SetInteractable(usable);
    // Neither stick does anything for him then: he fights not, and stays where he fell.
    const auto setStickUsable = [usable](Object* stick) {
        if (!stick) return;
        CanvasGroup& group = stick->GetOrAdd<CanvasGroup>();
        group.SetInteractable(usable);
        group.SetAlpha(usable ? 1 : kStickAlphaWhileFallen);
    };
    setStickUsable(stickJostick.Get());
    // The HUD's, since the local player that reads it is gone between his death and his return.
    if (const MenuGameOnline* hud = MenuGameOnline::Instance.Get()) setStickUsable(hud->jostick.Get());
    if (const AmmunitionUI* ammunition = AmmunitionUI::instance.Get()) {
        setUsable(ammunition->button_perezaridka.Get());
        setUsable(ammunition->button_smena_wepon.Get());
    }
    if (const InventoryUI* inventory = InventoryUI::Instance.Get()) {
        for (const Ref<Object>& slot : inventory->FastSlotButtons()) setUsable(slot.Get());
    }
}

// A click on another player opens his menu; it fires as well only at one who may be shot, so that opening the menu
// of a group mate or a passer-by spends no ammunition.
bool AttackButtonHandler::OpensTheMenuOfAPlayerNotToShoot(Vec2 world) {
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    if (!hud) return false;
    const std::optional<std::string> name = hud->FindTappedPlayerName(world);
    if (!name) return false;
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    // Without the registry the tapped player cannot be shown to be a valid target, so the click
    // counts as one for the menu alone.
    if (!players) return true;
    // The HUD gives only a name, so the views are matched by the text on their nameplates. One
    // valid target among those that bear the name is enough to let the shot go.
    for (const auto& [id, ref] : players->Views()) {
        const PlayerView* view = ref.Get();
        if (view && view->nameText && view->nameText->Text() == *name && IsValidPvpPlayerTarget(view)) return false;
    }
    return true;
}

void AttackButtonHandler::UpdateDesktopMouseCombat(PlayerInputClient& player) {
    AttackJoystick* stick = AttackJoystick::Instance.Get();
    const MainCamera* follow = MainCamera::Instatnce.Get();
    // The following camera is preferred because the cursor must be converted by the camera that
    // shows the world; the main camera stands in when there is none.
    Camera* camera = follow && follow->mainCamera ? follow->mainCamera.Get() : Camera::Main();
    if (!stick || !camera) return;
    // While the build panel is open the mouse serves building, so running attacks are stopped and
    // no new one can start.
    if (Service<BuildingOutlet>().IsBuildPanelOpen()) {
        StopDesktopAttacks();
        stick->isPointerInsideJoystick = false;
        _hasAimPoint = false;
        return;
    }
    if (Input::WentDown(MouseButton::Right) && !IsPointerOverUi()) StartDesktopAutoAttack();
    // Unlike the press, the release is taken over the interface too, so an attack started in the
    // world ends even if the cursor has since moved onto a panel.
    if (Input::WentUp(MouseButton::Right)) StopDesktopAutoAttack();
    if (desktopAutoAttackActive) return;
    // The loop's first pass runs as it starts, so a press aims before it starts the loop: a click that is let go in
    // the next frame shoots what lies under the cursor, not the nearest creature or nothing.
    const bool pressed = Input::WentDown(MouseButton::Left) && !IsPointerOverUi() &&
                         !OpensTheMenuOfAPlayerNotToShoot(camera->ScreenToWorld(Input::MousePosition()));
    if (desktopManualAttackActive || pressed) {
        stick->isPointerInsideJoystick = true;
        const Vec2 cursor = camera->ScreenToWorld(Input::MousePosition());
        // The direction keeps its length, the distance from the player to the cursor, because
        // `PointsAtATargetBeyondReach` needs it.
        UpdateDesktopAimDirection(player, cursor - player.Owner().Position2D());
    } else {
        stick->isPointerInsideJoystick = false;
        _hasAimPoint = false;
    }
    if (pressed) StartDesktopManualAttack();
    if (Input::WentUp(MouseButton::Left)) StopDesktopManualAttack();
}

void AttackButtonHandler::UpdateDesktopAimDirection(PlayerInputClient& player, Vec2 direction) {
    inputDirection = direction;
    if (LengthSquared(direction) < kZeroAim) {
        PricelNpc = nullptr;
        if (PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get()) players->blTarget = nullptr;
        ClearAimLine(&player);
        return;
    }
    lineLength = player.AimReach();
    ResolveAimDirection(player, GetAimOrigin(player), Normalized(direction), true, true);
    // This must follow `ResolveAimDirection`, which resets the flag. A target out of reach matters
    // only when none was chosen and none was hidden behind an obstacle.
    _aimBeyondReach = !PricelNpc && !_aimBlocked && PointsAtATargetBeyondReach(player, direction);
}

bool AttackButtonHandler::PointsAtATargetBeyondReach(PlayerInputClient& player, Vec2 pointed) {
    // With a reach of 7, a cursor 5 away gives 6.5 and ends here, since the normal search has
    // covered that stretch. A cursor 6 away gives 7.5, and the ray is cast again to that length.
    const float distance = Length(pointed) + kPointedSlack;
    if (distance <= lineLength) return false;
    const Vec2 dir = Normalized(pointed);
    // A wall within reach would stop the shot anyway, so what stands behind it is not reported as
    // too far away.
    if (ClientGridData::TryRaycastWall(player.Owner().Position2D(), dir, lineLength)) return false;
    std::optional<CombatGeometry::Hit> hit;
    return FindNearestAimTarget(player, GetAimOrigin(player), dir, distance, true, true, hit) != nullptr;
}

// Settles the target in three steps: the nearest target on the ray if it can be seen, else a wall
// that ends the line, else a creature near the direction. `dir` must have length 1, because the
// end of the line is computed as `from + dir * lineLength`.
void AttackButtonHandler::ResolveAimDirection(PlayerInputClient& player, Vec2 from, Vec2 dir, bool includeFences,
                                              bool includeAllyTurrets) {
    _aimBeyondReach = false;
    ClientGridData::EnsureLoadedActiveScene();
    // The wall ray starts at the player's position, while the target ray starts at `from`, which
    // the callers here set to his centre.
    const std::optional<WallHit> wall = ClientGridData::TryRaycastWall(player.Owner().Position2D(), dir, lineLength);
    std::optional<CombatGeometry::Hit> hit;
    std::shared_ptr<CombatTarget> target =
        FindNearestAimTarget(player, from, dir, lineLength, includeFences, includeAllyTurrets, hit);
    PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    // Both places share one target object, so what the handler aims at and what the registry
    // reports cannot drift apart here.
    auto choose = [&](std::shared_ptr<CombatTarget> chosen) {
        PricelNpc = chosen;
        if (players) players->blTarget = std::move(chosen);
    };
    const bool inSight =
        target && hit &&
        player.HasShotLineOfSight(from, hit->point, PlayerInputClient::GetCombatTargetGridPos(target.get()));
    // Blocked means that the ray met a target but the line of sight to it failed. Finding no
    // target at all is not blocked.
    _aimBlocked = target && hit && !inSight;
    if (inSight) {
        choose(target);
        SetAimLine(player, GetCombatTargetDrawPosition(target.get()));
        return;
    }
    // With a wall ahead the cone pick is skipped, so aiming at a wall does not jump to a creature
    // beside it.
    if (wall) {
        choose(nullptr);
        SetAimLine(player, Vec3(wall->point, 0));
        return;
    }
    // The cone helps only at short range: a reach of 12 is cut to 7, while a reach of 4 stays 4.
    std::shared_ptr<CombatTarget> picked = PickTargetAlongDirection(from, dir, std::min(lineLength, kConeReach), 0);
    choose(picked);
    // With nothing picked the line runs its full length: from (1, 2) along (1, 0) with a length of
    // 7 it ends at (8, 2).
    SetAimLine(player, picked ? GetCombatTargetDrawPosition(picked.get()) : Vec3(from + dir * lineLength, 0));
}

std::shared_ptr<CombatTarget> AttackButtonHandler::FindNearestAimTarget(PlayerInputClient& player, Vec2 from, Vec2 dir,
                                                                        float maxDistance, bool includeFences,
                                                                        bool includeAllyTurrets,
                                                                        std::optional<CombatGeometry::Hit>& chosenHit) {
    // Cleared first, so a ray that meets nothing cannot leave the hit of an earlier search behind.
    chosenHit.reset();
    const Object& ownRoot = player.Owner().Root();
    if (CombatGeometry::Raycast(from, dir, maxDistance, _aimHits) == 0) return nullptr;
    float best = std::numeric_limits<float>::infinity();
    std::shared_ptr<CombatTarget> kept;
    for (const CombatGeometry::Hit& hit : _aimHits) {
        Component* owner = hit.owner.Get();
        // The hits need not be sorted. One as far away as the best is skipped, so the first of two
        // equals stays.
        if (!owner || hit.distance >= best) continue;
        // The ray starts inside the player, so shapes under his own root object must not become
        // his target.
        if (&owner->Owner().Root() == &ownRoot) continue;
        // `best` changes only for an accepted target, so a nearer shape that is no valid target
        // does not hide one behind it.
        if (auto target = TryCreateAimTarget(player, hit, includeFences, includeAllyTurrets)) {
            kept = std::move(target);
            chosenHit = hit;
            best = hit.distance;
        }
    }
    return kept;
}

// The order of the checks decides the kind when several could match: creature, fence, turret,
// barrel, player, companion. The views are looked up through the parents because the shape that
// was hit may sit on a child object.
std::shared_ptr<CombatTarget> AttackButtonHandler::TryCreateAimTarget(PlayerInputClient& /*player*/,
                                                                      const CombatGeometry::Hit& hit,
                                                                      bool includeFences, bool includeAllyTurrets) {
    const Component* owner = hit.owner.Get();
    if (!owner) return nullptr;
    const Object& object = owner->Owner();
    if (NpcView* npc = object.FindInParents<NpcView>(Include::Inactive);
        npc && PlayerInputClient::IsValidNpcTarget(npc)) {
        return std::make_shared<CombatTarget>(
            CombatTarget{.Kind = CombatTargetKind::Npc, .Id = npc->Id(), .NpcView = npc});
    }
    if (includeFences) {
        // Fence and barrel targets also record the point that was struck; the other kinds carry
        // only their id and view.
        if (const auto fence = Service<BuildingOutlet>().AttackableFenceOf(object)) {
            return std::make_shared<CombatTarget>(CombatTarget{
                .Kind = CombatTargetKind::Fence, .Id = fence->id, .FenceView = fence->view, .HitPoint = hit.point});
        }
    }
    if (includeAllyTurrets) {
        if (AllyNpcView* ally = object.FindInParents<AllyNpcView>(Include::Inactive);
            ally && PlayerInputClient::IsValidAllyTurretTarget(ally)) {
            return std::make_shared<CombatTarget>(
                CombatTarget{.Kind = CombatTargetKind::AllyTurret, .Id = ally->Id, .AllyNpcView = ally});
        }
    }
    if (BarrelView* barrel = object.FindInParents<BarrelView>(Include::Inactive); barrel && !barrel->IsExploded()) {
        return std::make_shared<CombatTarget>(
            CombatTarget{.Kind = CombatTargetKind::Barrel, .Id = 0, .BarrelView = barrel, .HitPoint = hit.point});
    }
    if (PlayerView* view = object.FindInParents<PlayerView>(Include::Inactive); view && IsValidPvpPlayerTarget(view)) {
        return std::make_shared<CombatTarget>(
            CombatTarget{.Kind = CombatTargetKind::Player, .Id = view->ConnId(), .PlayerView = view});
    }
    if (CompanionView* companion = object.FindInParents<CompanionView>(Include::Inactive);
        companion && PlayerInputClient::IsValidCompanionTarget(companion)) {
        return std::make_shared<CombatTarget>(
            CombatTarget{.Kind = CombatTargetKind::Companion, .Id = companion->Id(), .CompanionView = companion});
    }
    return nullptr;
}

std::shared_ptr<CombatTarget> AttackButtonHandler::PickTargetAlongDirection(Vec2 /*from*/, Vec2 dir, float maxDistance,
                                                                            int32_t /*matchId*/) {
    if (!registry) registry = NpcClientRegistry::Instance;
    const NpcClientRegistry* npcs = registry.Get();
    if (!npcs) return nullptr;
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    PlayerInputClient* player = players ? players->LocalInput() : nullptr;
    if (!player) return nullptr;
    // The cone is measured from the local player's centre, whatever start the caller passes.
    const Vec2 origin = CombatGeometry::Center(player);
    ClientGridData::EnsureLoadedActiveScene();
    // A rough first test by the creature's position, with 3 units to spare because its centre may
    // lie elsewhere. For a distance of 7, a creature standing more than 10 away is dropped before
    // the costlier checks; the exact test on the centre follows.
    const float reach = maxDistance + 3;
    float bestAngle = std::numeric_limits<float>::max();
    std::shared_ptr<CombatTarget> kept;
    for (const auto& [id, ref] : npcs->Views()) {
        NpcView* view = ref.Get();
        if (!view || !view->IsAlive()) continue;
        if (LengthSquared(view->Owner().Position2D() - origin) > reach * reach) continue;
        if (!PlayerInputClient::IsValidNpcTarget(view)) continue;
        const Vec2 centre = CombatGeometry::Center(view);
        const float d = Length(centre - origin);
        // The lower limit keeps the division below away from a distance of almost zero.
        if (d > maxDistance || d < 0.001f) continue;
        const Vec2 n = (centre - origin) / d;
        const float f = LengthSquared(dir) * LengthSquared(n);
        float angle = 0;
        // The angle comes from the dot product over both lengths, turned from radians into
        // degrees. The clamp matters because rounding can push the quotient just past 1, where
        // `acos` gives no number. For the aim (1, 0), a creature towards (0.8, 0.6) lies at about
        // 36.9 degrees and is refused; one towards (0.96, 0.28) lies at about 16.3 and may be
        // taken.
        if (f >= 1e-30f) angle = std::acos(std::clamp(Dot(dir, n) / std::sqrt(f), -1.0f, 1.0f)) * 57.29578f;
        if (angle > kConeDegrees) continue;
        // The smallest angle wins, not the smallest distance. Line of sight is tested last and
        // only for a better angle; a creature that fails it leaves `bestAngle` alone, so a visible
        // one further to the side can still be chosen.
        if (angle < bestAngle && player->HasShotLineOfSight(origin, centre, view->Owner().Position2D())) {
            kept = std::make_shared<CombatTarget>(
                CombatTarget{.Kind = CombatTargetKind::Npc, .Id = view->Id(), .NpcView = view});
            bestAngle = angle;
        }
    }
    return kept;
}

void AttackButtonHandler::SetAimLine(PlayerInputClient& player, Vec3 end) {
    _aimPoint = {end.x, end.y};
    _hasAimPoint = true;
    player.UpdateLineRendererOne({end.x, end.y}, 0);
}

// The line is hidden by folding it onto the player's own position. Without a player the flag is
// still dropped, so the old point no longer counts.
void AttackButtonHandler::ClearAimLine(PlayerInputClient* player) {
    _hasAimPoint = false;
    if (!player) return;
    _aimPoint = player->Owner().Position2D();
    player->UpdateLineRendererOne(_aimPoint, 0);
}

// An empty point leaves the old coordinates in place, so `_hasAimPoint` must be checked before
// they are used.
void AttackButtonHandler::SetAimPoint(std::optional<Vec2> point) {
    _hasAimPoint = point.has_value();
    if (point) _aimPoint = *point;
}

Vec2 AttackButtonHandler::GetAimOrigin(const PlayerInputClient& player) {
    return CombatGeometry::Center(&player);
}

// Facing
// ---------------------------------------------------------------------------------------------------------------

void AttackButtonHandler::UpdateHeldAttackFacing(PlayerInputClient& player) {
    // The facing is forced only while an attack loop runs; otherwise the override is released.
    if (!IsAttackLoopRunning()) {
        ClearHeldAttackFacing();
        return;
    }
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    // The handler's own target comes first, and the registry's serves only when there is none.
    const CombatTarget* target = PricelNpc ? PricelNpc.get() : players ? players->blTarget.get() : nullptr;
    const Vec2 centre = GetCombatTargetCenter(target);
    // A centre next to (0, 0) is treated as having no position, so the player is not turned
    // towards the world's origin.
    if (!target || IsNearlyZero(centre)) {
        ClearHeldAttackFacing();
        return;
    }
    const float dx = centre.x - CombatGeometry::Center(&player).x;
    // With the target almost straight above or below, the sign of `dx` could change from frame to
    // frame, so the last facing is kept.
    if (std::abs(dx) < 0.001f) return;
    // A target 2 units to the left gives a `dx` of -2 and the facing -1.
    if (PlayerView* view = players ? players->LocalView() : nullptr) view->SetLocalFacingOverride(dx < 0 ? -1 : 1);
}

void AttackButtonHandler::ClearHeldAttackFacing() {
    if (PlayerView* view = PlayerClientRegistry::LocalPlayerView()) view->ClearLocalFacingOverride();
}

}  // namespace cinder
