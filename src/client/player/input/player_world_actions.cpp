// Timed world actions: searching, lighting and putting out bonfires, gathering berries, radio activation, picking a
// building up, planting and boat boarding, and the progress panel that counts them down.

#include <cmath>
#include <optional>
#include <utility>

#include "base/math.h"
#include "base/scope_exit.h"
#include "client/combat/attack/attack_ui.h"
#include "client/items/corpses/berry_bush_client_registry.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/shell/localization/l.h"
#include "client/world/interaction/world_interactable.h"
#include "client/world/overhead_spacing.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {
namespace {

using Kind = WorldObjectKind;

constexpr float kBonfireMinBurn = 300;
// In seconds, between the pickup request and the requests for fresh snapshots.
constexpr double kPlacedRefreshDelay = 0.2;
constexpr float kRadioActivationSeconds = 2.5f;

/// What the player picks up of a build of his: its kind and id, and whether the placed objects are asked for again
/// after it.
struct BuildPickup {
    BuildPickupKind kind;
    int32_t id = 0;
    bool refreshPlaced = true;
};

/// None where the build is not the player's, or where it is a bonfire that still burns, which he is told to put out
/// first.
std::optional<BuildPickup> PickupOf(const Object& build) {
    // The first kind found decides. If that part belongs to somebody else the search ends there
    // and does not go on to the later kinds.
    if (const IWorldInteractable* fence = FindInteractable(build, Kind::Fence)) {
        if (!PlayerInputClient::IsOwnedByLocalPlayer(*fence)) return std::nullopt;
        return BuildPickup{.kind = BuildPickupKind::Fence, .id = fence->InteractableId()};
    }
    if (const IWorldInteractable* ally = FindInteractable(build, Kind::AllyNpc)) {
        if (!PlayerInputClient::IsOwnedByLocalPlayer(*ally)) return std::nullopt;
        return BuildPickup{.kind = BuildPickupKind::AllyTurret, .id = ally->InteractableId()};
    }
    if (const IWorldInteractable* explosive = FindInteractable(build, Kind::Explosive)) {
        if (!PlayerInputClient::IsOwnedByLocalPlayer(*explosive)) return std::nullopt;
        // An explosive needs no refresh of the placed objects.
        return BuildPickup{
            .kind = BuildPickupKind::Explosive, .id = explosive->InteractableId(), .refreshPlaced = false};
    }
    if (const IWorldInteractable* bonfire = FindInteractable(build, Kind::Bonfire)) {
        if (!PlayerInputClient::IsOwnedByLocalPlayer(*bonfire)) return std::nullopt;
        // Ownership was tested before this, so the hint to put the fire out reaches just the
        // player who could then pick it up.
        if (bonfire->IsActive()) {
            Service<NotificationOutlet>().Say("action.extinguish_first");
            return std::nullopt;
        }
        return BuildPickup{.kind = BuildPickupKind::Bonfire, .id = bonfire->InteractableId()};
    }
    // For these kinds the part itself is asked whether he owns it, and they differ in nothing but
    // the kind that is sent.
    constexpr std::pair<Kind, BuildPickupKind> kOwned[] = {{Kind::Workbench, BuildPickupKind::Workbench},
                                                           {Kind::Recycler, BuildPickupKind::Recycler},
                                                           {Kind::Storage, BuildPickupKind::Storage}};
    for (const auto& [kind, sent] : kOwned) {
        if (const IWorldInteractable* part = FindInteractable(build, kind)) {
            if (!part->IsOwner()) return std::nullopt;
            return BuildPickup{.kind = sent, .id = part->InteractableId()};
        }
    }
    return std::nullopt;
}

}  // namespace

// Legs and body are separate animator values and have to change together, or half of the figure
// would stay in the pose.
void PlayerInputClient::SetLootAnim(Animator* animator, bool on) {
    if (!animator) return;
    animator->SetInt(ANIM_LEGS, on ? LEGS_KNEEL : IDLE);
    animator->SetInt(ANIM_BODY, on ? BODY_LOOT : IDLE);
}

// The progress panel

void PlayerInputClient::BeginWorldActionUI(const NoticeText& label, float totalDuration) {
    if (AttackUI* attack = AttackUI::Instance()) attack->CancelReloadVisual();
    SetShown(panel_obisk, true);
    if (Image* bar = bar_obisk.Get()) bar->ShowGauge(0);
    UpdateWorldActionUI(label, 0, totalDuration);
}

// Shows the panel again if something hid it during the action. Seconds are rounded up, so 2.5 left
// reads as 3 and 0.1 as 1, and 0 appears only when the time is over.
void PlayerInputClient::UpdateWorldActionUI(const NoticeText& label, float progress, float remainingSeconds) {
    if (panel_obisk && !panel_obisk->IsActiveSelf()) panel_obisk->SetActive(true);
    if (Image* bar = bar_obisk.Get()) bar->ShowGauge(progress);
    if (Label* text = text_obisk.Get()) {
        const int seconds = CeilToInt(std::max(remainingSeconds, 0.0f));
        text->SetText(L::T("action.progress", label.Make(), seconds));
    }
}

void PlayerInputClient::EndWorldActionUI() {
    if (Image* bar = bar_obisk.Get()) bar->HideGauge();
    if (Label* text = text_obisk.Get()) text->SetText("");
    // No window means a shift of 0, which moves the panel back to its place before it is hidden,
    // so the next action starts from there.
    KeepWorldActionClearOf(nullptr);
    SetShown(panel_obisk, false);
}

// Moves the panel to the right of a window that would cover it, and back once there is no such
// window. _worldActionShift holds what is applied at present, in world units, and must change only
// together with the canvas position.
void PlayerInputClient::KeepWorldActionClearOf(const Object* window) {
    Canvas* canvas = panel_obisk ? panel_obisk->Get<Canvas>() : nullptr;
    if (!canvas) return;
    float shift = 0;
    const Camera* camera = Camera::Main();
    const auto* windowRect = window && window->IsActive() ? window->Get<UiRect>() : nullptr;
    const std::optional<Rect> ink = OverheadSpacing::AreaOf(*canvas);
    if (windowRect && camera && ink && windowRect->Height() > 0 && ink->width > 0) {
        // In pixels of the screen, where it would be drawn under his feet.
        const Vec2 a = camera->WorldToScreen(ink->Min());
        const Vec2 b = camera->WorldToScreen(ink->Max());
        // The corners are sorted again after projection, since the lower corner in the world need
        // not be the lower one on the screen.
        const Vec2 low = glm::min(a, b);
        const Vec2 high = glm::max(a, b);
        const float pixelsPerUnit = (high.x - low.x) / ink->width;
        // The applied shift is taken off first, so the test asks where the panel would be without
        // it. Testing the shifted place would find it clear, move it back and have it jump to and
        // fro.
        const Vec2 home{low.x - _worldActionShift * pixelsPerUnit, low.y};
        const Rect drawn = Rect::FromMinMax(home, home + (high - low));
        const Rect covers = windowRect->ScreenArea();
        // A window that begins to the right of the panel's left edge does not push it.
        if (covers.Overlaps(drawn) && covers.x <= drawn.x) {
            constexpr float kGapPixels = 8;
            // With 50 pixels per unit, the panel's home at 400 and the window's right edge at 450,
            // the shift is (450 + 8 - 400) / 50 = 1.16 units. The next call takes those 58 pixels
            // off, arrives at 400 again and changes nothing.
            shift = (covers.Right() + kGapPixels - drawn.x) / pixelsPerUnit;
        }
    }
    if (shift == _worldActionShift) return;
    Object& owner = canvas->Owner();
    const Object* parent = owner.Parent();
    // Only the difference to the applied shift is added, turned into the parent's space, so other
    // movement of the canvas is kept.
    const Vec3 along = parent ? parent->WorldToLocalVector(Vec3(shift - _worldActionShift, 0, 0))
                              : Vec3(shift - _worldActionShift, 0, 0);
    owner.SetLocalPosition(owner.LocalPosition() + along);
    _worldActionShift = shift;
}

// Counts down until the time is over or isTimerRunning is cleared, and does not report which it
// was: the caller must test the flag before it carries out the action. The label is taken by value
// because the routine lives on across frames.
Routine PlayerInputClient::RunWorldActionUI(NoticeText label, float duration) {
    BeginWorldActionUI(label, duration);
    float t = 0;
    while (t < duration && isTimerRunning) {
        t += Time::Delta();
        UpdateWorldActionUI(label, duration > 0 ? t / duration : 1, std::max(duration - t, 0.0f));
        co_await NextFrame();
    }
    // Also fills the bar for a duration of 0, where the loop does not run at all.
    if (isTimerRunning) UpdateWorldActionUI(label, 1, 0);
}

// Clearing the flag is what stops the action: the countdown ends at its next step, the routine
// skips its effect, and its cleanup closes the panel. Pose and sound end here at once, without
// waiting for that step.
void PlayerInputClient::InterruptActiveWorldAction() {
    if (!isTimerRunning) return;
    isTimerRunning = false;
    _pendingCorpseInspectId = -1;
    StopInteractionLoop();
    StopLootProgress();
    SetLootAnim(anim.Get(), false);
}

// The flag marks the player as busy, and the routines that test it refuse to start meanwhile. Each
// call needs an EndWorldAction, which the routines below secure with a ScopeExit made beforehand.
void PlayerInputClient::BeginWorldAction() {
    isTimerRunning = true;
    SetLootAnim(anim.Get(), true);
}

// Runs twice when a routine finishes through FinishWithRescan, the second time from its ScopeExit,
// so every step here must bear being repeated.
void PlayerInputClient::EndWorldAction() {
    SetLootAnim(anim.Get(), false);
    StopInteractionLoop();
    isTimerRunning = false;
    EndWorldActionUI();
}

// The action is ended before the scan, so that the scan runs with isTimerRunning already false.
void PlayerInputClient::FinishWithRescan() {
    EndWorldAction();
    // The use buttons show what the object offers now.
    _interactionScanTimer = 0;
    UpdateOverlapInteractions();
}

// The routines. Each cleans up by scope, so that one stopped by a hit also ends its pose, sound and panel.

Routine PlayerInputClient::CyrLocalObisk() {
    // The refusals come before the ScopeExit exists. Otherwise a refused start would, on leaving,
    // end the action that is already running.
    if (isTimerRunning) co_return;
    const Object* current = bl_game_obg.Get();
    if (!current) co_return;
    const IWorldInteractable* bonfire = FindInteractable(*current, Kind::Bonfire);
    // Somebody else's fire may not be put out, but one that is not burning may be lit by anyone.
    if (bonfire && bonfire->IsActive() && !PlayerInputClient::IsOwnedByLocalPlayer(*bonfire)) {
        Service<NotificationOutlet>().Say("action.bonfire_not_yours");
        co_return;
    }
    NoticeText label = NoticeText::Of("action.interacting");
    Asset<AudioClip> loop;
    if (bonfire) {
        label = NoticeText::Of(bonfire->IsActive() ? "action.extinguishing_bonfire" : "action.lighting_bonfire");
        loop = bonfireIgniteClip;
    } else if (FindInteractable(*current, Kind::Bush, false)) {
        label = NoticeText::Of("action.gathering_resource");
        loop = berryHarvestClip;
    }
    const ScopeExit cleanup([this] { EndWorldAction(); });
    BeginWorldAction();
    StartInteractionLoop(loop);
    co_await RunWorldActionUI(std::move(label), maxTimeObisk);
    // The flag is still set only if nothing interrupted the countdown.
    if (isTimerRunning) LocalObisk();
    FinishWithRescan();
}

// Looks the object up again instead of relying on what the routine saw at its start, since the
// current object and the state of the fire may have changed during the countdown.
void PlayerInputClient::LocalObisk() {
    const Object* current = bl_game_obg.Get();
    if (!current) return;
    if (const IWorldInteractable* bonfire = FindInteractable(*current, Kind::Bonfire)) {
        const bool mine = PlayerInputClient::IsOwnedByLocalPlayer(*bonfire);
        if (!mine && bonfire->IsActive()) return;
        // The owner toggles, others can only light: his burning fire is sent false, his cold one
        // true, and a stranger's cold one true.
        Service<BuildingOutlet>().ToggleBonfire(bonfire->InteractableId(), mine ? !bonfire->IsActive() : true,
                                                kBonfireMinBurn);
        return;
    }
    if (const IWorldInteractable* bush = FindInteractable(*current, Kind::Bush, false)) {
        if (const BerryBushClientRegistry* bushes = BerryBushClientRegistry::Instance.Get()) {
            bushes->HarvestBushClient(bush->InteractableId());
        }
    }
}

// Works on the station it was given, not on the current object. It does not test isTimerRunning
// before it begins, so that is up to whoever starts it.
Routine PlayerInputClient::ActivateRadioStationWithProgress(Ref<Object> station) {
    const ScopeExit cleanup([this] {
        EndWorldAction();
        _radioActivationCoroutine = {};
    });
    BeginWorldAction();
    StartInteractionLoop(corpseLootClip);
    co_await RunWorldActionUI(NoticeText::Of("action.activating_radio"), kRadioActivationSeconds);
    // The reference is tested after the wait, because the station may have gone in the meantime.
    if (!isTimerRunning || !station) co_return;
    IWorldInteractable* radio = FindInteractable(*station, Kind::RadioStation);
    // During the countdown he may have walked off, mounted or begun to swim, so the conditions are
    // asked again just before the button is pressed.
    if (radio && CanReachReadyRadio(*radio) && !Service<VehicleOutlet>().IsLocalPlayerMounted() &&
        !PlayerSwimVisual::IsLocalSwimming()) {
        radio->OnInteractButton();
    }
}

Routine PlayerInputClient::CyrPickupBuild() {
    if (isTimerRunning || !bl_game_obg) co_return;
    const ScopeExit cleanup([this] { EndWorldAction(); });
    BeginWorldAction();
    // Sent at the start with the length of the countdown. The pickup itself is requested at the
    // end, and not at all after an interruption.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendBuildActionRequest(maxTimeObisk);
    co_await RunWorldActionUI(NoticeText::Of("action.returning_build"), maxTimeObisk);
    if (isTimerRunning) ExecutePickupCurrentBuild();
    FinishWithRescan();
}

// What can be picked up is decided only now, from the object as it is after the countdown, so a
// bonfire lit meanwhile is refused.
void PlayerInputClient::ExecutePickupCurrentBuild() {
    const Object* current = bl_game_obg.Get();
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!current || !client) return;
    const std::optional<BuildPickup> pickup = PickupOf(*current);
    if (!pickup) return;
    client->SendBuildPickupRequest(pickup->kind, pickup->id);
    if (!pickup->refreshPlaced) return;
    // The callback captures nothing and looks for the connection itself, as it may have been lost
    // during the delay.
    After(Seconds(kPlacedRefreshDelay), [] {
        TcpGameClient* connection = TcpGameClient::Connected();
        if (!connection) return;
        connection->SendFenceSnapshotRequest();
        connection->SendBonfireSnapshotRequest();
        connection->SendAllyNpcSnapshotRequest();
        connection->SendWorkbenchSnapshotRequest();
        connection->SendRecyclerSnapshotRequest();
        connection->SendStorageSnapshotRequest();
    });
}

// Needs no test of its own: CyrPlanting returns at once if another action is running.
void PlayerInputClient::StartSeedPlanting(SlotType slotType, int32_t slotId, int32_t amount) {
    StartRoutine(CyrSeedPlanting(slotType, slotId, amount));
}

void PlayerInputClient::StartFireworkPlanting(SlotType slotType, int32_t slotId, int32_t amount) {
    // Tested here as well as in CyrPlanting, so that the inventory is not closed for an action
    // that would not start.
    if (isTimerRunning) return;
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->CloseInventoryForWorldAction();
    StartRoutine(CyrFireworkPlanting(slotType, slotId, amount));
}

// Not a coroutine itself: it hands on the one that CyrPlanting makes, so the slot values go
// straight into that one.
Routine PlayerInputClient::CyrSeedPlanting(SlotType slotType, int32_t slotId, int32_t amount) {
    return CyrPlanting(NoticeText::Of("action.planting_bush"), slotType, slotId, amount);
}

Routine PlayerInputClient::CyrFireworkPlanting(SlotType slotType, int32_t slotId, int32_t amount) {
    return CyrPlanting(NoticeText::Of("action.placing_firework"), slotType, slotId, amount);
}

// Seeds and fireworks differ in the label alone. The item is used after the countdown, so an
// interrupted planting sends no request for it.
Routine PlayerInputClient::CyrPlanting(NoticeText label, SlotType slotType, int32_t slotId, int32_t amount) {
    if (isTimerRunning) co_return;
    const ScopeExit cleanup([this] { EndWorldAction(); });
    BeginWorldAction();
    co_await RunWorldActionUI(std::move(label), maxTimeObisk);
    // Fetched after the wait, not before, so that no pointer is held across frames.
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (isTimerRunning && inventory) {
        inventory->SendUseItemRequest1(slotType, slotId, amount, false, false, 0, -1, 0);
        inventory->ReloadSlot(slotType, slotId);
    }
    FinishWithRescan();
}

// The handle is tested besides the flag: after an interruption the flag is already false while the
// old routine may not have run its cleanup yet, and that cleanup would end a newly started action.
void PlayerInputClient::StartBoatBoarding() {
    if (isTimerRunning || _boatBoardingCoroutine.IsRunning()) return;
    _boatBoardingCoroutine = StartRoutine(BoatBoardingRoutine());
}

// The cleanup empties the handle along with the action, so that boarding can be started again
// after a finish or an interruption.
Routine PlayerInputClient::BoatBoardingRoutine() {
    const ScopeExit cleanup([this] {
        EndWorldAction();
        _boatBoardingCoroutine = {};
    });
    BeginWorldAction();
    co_await RunWorldActionUI(NoticeText::Of("action.launching_boat"), boatBoardingSeconds);
    if (!isTimerRunning) co_return;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendBikeSpawnRequest();
}

}  // namespace cinder
