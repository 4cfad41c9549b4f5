// Placing one build: its preview on the grid, the shift and mirror of it, and the timed installation.

#include <algorithm>

#include "base/log.h"
#include "base/scope_exit.h"
#include "client/building/fences/fence_view.h"
#include "client/building/grid/grid_client.h"
#include "client/building/mode/build_mode_support.h"
#include "client/building/mode/grid_ui.h"
#include "client/building/overlay/grid_overlay_sprites.h"
#include "client/building/panel/build_inventory_panel.h"
#include "client/building/stations/bonfire_view.h"
#include "client/building/stations/medical_center_view.h"
#include "client/building/stations/workbench_view.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/allies/turret_radius_union.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/containers/placed_object_view.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/recycler_view.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/containers/storage_view.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/animation/animator.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace BuildMode;

// Turns a chosen inventory item into a preview that follows the player's grid cell, and a
// confirmed preview into a timed action that ends in a build request. StartPlacing sets the shared
// state (currentItem, isPlacing, the base and last cells, moveOffset), and UpdateSinglePreview
// then derives position, footprint and validity from it. Moves and flips change only that state,
// and confirming reads the last computed validity, so an update has to run before a confirm means
// anything. While a template draft is being edited the same path adds the item to the draft
// instead of installing it. Cancelling clears everything, whereas a finished or interrupted
// installation keeps the item selected for the next one.
const Color kTurretRangeColor{0.3f, 1, 0.35f, 0.35f};

}  // namespace

// Returns a pointer into the item's template, not a copy, so the caller has to clone it before
// changing anything. The first matching view on the root decides which picture is used. A template
// with none of these views gives null, which StartPlacing treats as an item that can't be placed.
const Object* GridUi::GetPreviewPrefabForItem(const ItemAsset& item) {
    if (!item) return nullptr;
    const Asset<Template> prefab = item->ResolvedItemPrefab();
    if (!prefab) return nullptr;
    const Object& root = prefab->Root();
    if (const auto* turret = root.Get<AllyNpcView>()) return turret->Visual();
    if (const auto* centre = root.Get<MedicalCenterView>()) return centre->image_nps.Get();
    if (const auto* bonfire = root.Get<BonfireView>()) return bonfire->image_nps.Get();
    if (const auto* fence = root.Get<FenceView>()) return fence->image_nps.Get();
    // Storages, workbenches and recyclers fall back to the whole root when they have no picture of
    // their own. The kinds above have no such fallback: a missing image there comes back as null
    // and the placement is refused.
    if (const auto* storage = root.Get<StorageView>()) return storage->Picture() ? storage->Picture() : &root;
    if (const auto* bench = root.Get<WorkbenchView>()) return bench->image ? bench->image.Get() : &root;
    if (const auto* recycler = root.Get<RecyclerView>()) return recycler->Picture() ? recycler->Picture() : &root;
    return nullptr;
}

std::vector<GridCell> GridUi::FootprintAt(GridCell origin, bool flip) const {
    return ItemFootprint(currentItem, origin, flip);
}

// An empty list of cells passes, as there is nothing to refuse. Without an overlay a draft accepts
// any place, while a real build is still tested for home territory and occupancy.
bool GridUi::IsFootprintValid(const std::vector<GridCell>& cells) const {
    const GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get();
    // A draft only asks that its parts lie on the overlay: occupancy and territory are the build's to judge.
    if (_editingTemplateDraft) {
        return !overlay ||
               std::ranges::all_of(cells, [overlay](const GridCell& cell) { return overlay->HasCell(cell); });
    }
    for (const GridCell& cell : cells) {
        if (!IsCellInsideHomeTerritoryIfHome(cell)) return false;
        if (overlay && !overlay->IsCellAllowed(cell)) return false;
        if (IsOccupied(cell)) return false;
        if (overlay && !overlay->HasCell(cell)) return false;
    }
    return true;
}

// Tells whether the place as a whole forbids the build, whatever its cells say. It only feeds the
// colour of the preview and stays out of lastPreviewValid, so that LocalConfirmPlacement can get
// past the validity test and name the exact reason. Clan objects are refused in a peaceful zone,
// other items where spawn placement is blocked.
bool GridUi::IsRefusedInThisPlace() const {
    if (_editingTemplateDraft) return false;
    if (Service<SocialOutlet>().IsLocalInClanTerritory()) return true;
    const bool clanObject = currentItem && SocialOutlet::IsClanObject(currentItem->itemName);
    return clanObject ? IsLocalInPeacefulZone() : IsSpawnPlacementBlocked();
}

// Records the stack that the next confirm hands to the installation routine. It starts nothing by
// itself, and the preview doesn't depend on it.
void GridUi::TakeSlot(SlotType type, int32_t slotId, int32_t amount, const ItemAsset& item) {
    slotTypeS = type;
    idSlotS = slotId;
    ammountS = amount;
    // The callback captures the item by value because the parameter is only a reference to the
    // caller's object.
    if (nameItemS) LocalizedText::Show(*nameItemS, [item] { return ItemNaming::GetDisplayName(item); });
}

void GridUi::DestroyPreview() {
    if (previewInstance) previewInstance->Destroy();
    previewInstance = {};
}

void GridUi::ShowOverlayAround(Object& player) {
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) overlay->Show(player);
}

void GridUi::HideOverlay() {
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        // The preview cells are emptied before hiding, so the last footprint isn't still set when
        // the overlay is shown again.
        overlay->SetPreviewCells(EmptyPreviewCells, true);
        overlay->Hide();
    }
}

// Returns true only once a preview stands on the grid and isPlacing is set. The refusals at the
// top come before any change, so a placement already under way survives them. A missing preview
// prefab is found later, when the old preview is gone and the other windows are closed.
bool GridUi::StartPlacing(const ItemAsset& item, Object& player) {
    if (Service<VehicleOutlet>().IsLocalPlayerMounted()) {
        Say("build.no_transport");
        return false;
    }
    if (PlayerSwimVisual::IsLocalSwimming()) {
        PlayerSwimVisual::Notify(PlayerSwimVisual::NoBuildText);
        return false;
    }
    if (WarnIfClanTerritory() || WarnIfHomeOnlyBuildOutsideHome(item)) return false;
    // An open templates panel gives way to the single item, except while a draft is edited: there
    // the item being placed is meant for that draft and the panel belongs to the work.
    if (panelShablony && panelShablony->IsActiveSelf() && !_editingTemplateDraft) {
        CloseTemplatesPanel();
        _selectedTemplatePreview.reset();
        DropTemplatePlacement();
        DestroyTemplatePictures();
        if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) overlay->SetIgnoreOccupiedCells(false);
        RefreshPlacedBuildInfo();
        SetShown(panelInformatsiya.Get(), true);
    }
    // Also covers a template placement whose panel was not open. TryMoveOffset, LocalFlipPlacement
    // and LocalConfirmPlacement all look at the active template first, so one left behind would
    // take over the controls of this item.
    DropTemplatePlacement();

    // The old preview goes before previewInstance is overwritten below, otherwise its object would
    // stay in the scene with nothing here pointing to it.
    DestroyPreview();
    currentItem = item;
    isFlipped = false;
    // The caller names the slot's item once the placement is accepted.
    if (nameItemS && item) LocalizedText::Show(*nameItemS, [item] { return ItemNaming::GetDisplayName(item); });

    // The other windows give way to the build panel and the preview: the inventory's window with the warehouse
    // beside it, the containers, and the journal summary's warehouse.
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) {
        inventory->CloseTransientItemPanels();
        inventory->CloseInventoryForWorldAction();
    }
    if (StoragePanelUI* storage = StoragePanelUI::Instance.Get()) storage->Close();
    if (LootPanelUI* loot = LootPanelUI::Instance.Get()) loot->Close();
    if (RecyclePanelUI* recycler = RecyclePanelUI::Instance.Get()) recycler->Close();
    Service<ModesOutlet>().CloseDungeonChest();
    Service<ProgressionOutlet>().HideSummaryWarehouse();

    SetShown(panelStroitelstvo.Get(), true);
    if (BuildInventoryPanel* panel = Panel()) {
        panel->Refresh();
    } else {
        Log::Warning(
            "[GridUi] buildInventoryPanel не назначен в инспекторе — слоты строительного инвентаря не обновятся");
    }

    const Object* previewPrefab = GetPreviewPrefabForItem(item);
    if (!previewPrefab) {
        Say("build.no_preview_prefab");
        // Nothing stays selected that a confirm could install.
        isPlacing = false;
        return false;
    }
    Object& preview = previewPrefab->Clone(nullptr);
    preview.SetActive(true);
    DressPreview(preview);
    previewInstance = preview;
    // The item can't be null here, because the prefab lookup above returns null for a null item. A
    // turret with a radius below 1 gets no range circle.
    if (item->itemInfo.itemType == ItemTypeOnline::Turret && item->itemInfo.radius_damag >= 1) {
        const auto radius = static_cast<float>(item->itemInfo.radius_damag);
        // The circle that joins with other turret ranges is tried first, and the plain one is
        // spawned only when it can't be attached.
        if (!RadiusUnionCircle::TryAttach(&preview, radius, kTurretRangeColor)) {
            AllyNpcView::SpawnRadiusCircle(preview, radius, kTurretRangeColor);
        }
    }

    placingPlayer = player;
    isPlacing = true;
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        // A draft may be drawn over cells that are already built on, so occupied cells are ignored
        // for it and only for it.
        overlay->SetIgnoreOccupiedCells(_editingTemplateDraft.has_value());
    }
    // Setting lastBaseGridPos to the same cell keeps the first UpdateSinglePreview from seeing a
    // move. The preview therefore starts on the player's cell even if that is occupied, and is
    // then simply shown as invalid.
    baseGridPos = lastBaseGridPos = lastGridPos = CellOf(player);
    moveOffset = {0, 0};
    if (_editingTemplateDraft) RebuildTemplatePreviewInstances(&*_editingTemplateDraft);
    ShowOverlayAround(player);
    UpdateSinglePreview();
    return true;
}

// Recomputes the preview from the player's current cell. The origin moves only when the player
// enters another cell, so standing still keeps a shift or flip as it was. With the player at (4,2)
// and an offset of (1,0), a step to (5,2) asks for the origin (6,2).
void GridUi::UpdateSinglePreview() {
    if (!isPlacing || !previewInstance || !placingPlayer) return;
    const GridCell base = CellOf(*placingPlayer);
    baseGridPos = base;
    if (base != lastBaseGridPos) {
        lastBaseGridPos = base;
        ClampToValidCell(base + moveOffset);
    }
    previewInstance->SetPosition(Vec3(CentreOf(lastGridPos), 0));
    PlacedObjectView::Face(previewInstance.Get(), isFlipped);
    const std::vector<GridCell> cells = FootprintAt(lastGridPos, isFlipped);
    lastPreviewValid = IsFootprintValid(cells);
    // The overlay shows the draft's parts together with the new item. Cells that both cover are
    // listed once, while validity above is judged on the new item's own footprint alone.
    lastPreviewCells = GetTemplateOccupiedCells(_editingTemplateDraft ? &*_editingTemplateDraft : nullptr);
    for (const GridCell& cell : cells) {
        if (std::ranges::find(lastPreviewCells, cell) == lastPreviewCells.end()) lastPreviewCells.push_back(cell);
    }
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        overlay->SetPreviewCells(lastPreviewCells, lastPreviewValid && !IsRefusedInThisPlace());
    }
}

// Tests the origin cell only, the rest of the footprint being judged later by IsFootprintValid.
// When the origin is occupied the preview stays where it was, but moveOffset is kept, so the shift
// applies again as soon as the player reaches a cell where it lands on free ground.
void GridUi::ClampToValidCell(GridCell desired) {
    if (_editingTemplateDraft || !IsOccupied(desired)) lastGridPos = desired;
}

// Shifts the preview relative to the player, for single items and templates alike. The offset is
// clamped on each axis first: with maxOffsetRange at 3, a step of (1,0) from (3,0) stays at (3,0).
// State changes only after the checks, so a refused step leaves the preview in place.
void GridUi::TryMoveOffset(GridCell delta) {
    const GridCell offset = glm::clamp(moveOffset + delta, GridCell(-maxOffsetRange), GridCell(maxOffsetRange));
    const GridCell origin = baseGridPos + offset;
    if (_activeTemplatePlacement) return TryMoveTemplateOffset(offset);
    if (!isPlacing) return;
    if (!IsFootprintValid(FootprintAt(origin, isFlipped))) return Say("build.cant_place_occupied");
    if (IsOccupied(origin)) return Say("build.cell_occupied");
    moveOffset = offset;
    lastGridPos = origin;
}

// Puts the origin back on the player's cell without testing it. The next preview update decides
// whether that place is valid.
void GridUi::ResetMove() {
    if (!isPlacing && !_activeTemplatePlacement) return;
    lastGridPos = baseGridPos;
    moveOffset = {0, 0};
}

// Finds an origin near the given one at which the footprint's extremes lie on the overlay, since a
// flip can push an item standing at the rim over it. The result may still be occupied or
// forbidden, so the caller has to validate it. Without an overlay the origin is returned
// unchanged.
GridCell GridUi::FitOriginIntoOverlay(GridCell origin, bool flip) const {
    const GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get();
    if (!overlay) return origin;
    GridCell low{0, 0};
    GridCell high{0, 0};
    bool first = true;
    // The footprint is measured from (0,0), so low and high are offsets from the origin. The first
    // cell seeds both: starting from zero would wrongly include the origin in a footprint that
    // doesn't cover it.
    for (const GridCell& cell : FootprintAt({0, 0}, flip)) {
        low = first ? cell : glm::min(low, cell);
        high = first ? cell : glm::max(high, cell);
        first = false;
    }
    // No walk goes further than across the overlay and the footprint: beyond that no cell can be found, and the
    // origin keeps that coordinate.
    const int limit = 2 * overlay->radius + 1 + std::max(high.x - low.x, high.y - low.y);
    const auto walk = [&](int start, int step, auto lacks) {
        int at = start;
        for (int steps = 0; lacks(at); ++steps, at += step) {
            if (steps >= limit) return start;
        }
        return at;
    };
    // First right until the low side is on the overlay, then left until the high side is. If the
    // last column is 10 and the footprint spans offsets 0 to 2, an origin of 9 passes the first
    // walk, fails the second at 11 and ends at 8, where the high side is at 10.
    int x = walk(origin.x, 1, [&](int at) { return !overlay->HasCell({low.x + at, origin.y}); });
    x = walk(x, -1, [&](int at) { return !overlay->HasCell({high.x + at, origin.y}); });
    // The vertical walks probe along the original origin.x, not the corrected x, so the two axes
    // are fitted independently.
    int y = walk(origin.y, 1, [&](int at) { return !overlay->HasCell({origin.x, low.y + at}); });
    y = walk(y, -1, [&](int at) { return !overlay->HasCell({origin.x, high.y + at}); });
    return {x, y};
}

// Works out the flipped origin and footprint in locals and commits them only if the place is
// valid, so a refusal leaves the preview untouched. It is refused during an installation because
// the routine reads isFlipped when the timer ends.
void GridUi::LocalFlipPlacement() {
    if (_activeTemplatePlacement) return Say("template.rotate_unsupported");
    const PlayerInputClient* input = LocalInput();
    if (!input || !isPlacing) return;
    if (input->isTimerRunning) return Say("build.install_in_progress");
    const bool flip = !isFlipped;
    const GridCell origin = FitOriginIntoOverlay(lastGridPos, flip);
    const std::vector<GridCell> cells = FootprintAt(origin, flip);
    if (!IsFootprintValid(cells)) return Say("build.cant_rotate_here");
    isFlipped = flip;
    lastGridPos = origin;
    // The correction made for the overlay becomes part of the offset. Otherwise the preview would
    // jump back by that amount when the player next changes cell.
    moveOffset = origin - baseGridPos;
    PlacedObjectView::Face(previewInstance.Get(), flip);
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        overlay->SetPreviewCells(cells, !IsRefusedInThisPlace());
    }
}

// Checks run from the general to the specific, and each refusal names its own reason. Nothing is
// installed here: the method either adds the item to the draft or starts the timed routine, which
// sends the build request at its end.
void GridUi::LocalConfirmPlacement() {
    if (_activeTemplatePlacement) return LocalConfirmTemplatePlacement();
    PlayerInputClient* input = LocalInput();
    if (!input) return;
    if (input->isTimerRunning) return Say("build.install_in_progress");
    if (!lastPreviewValid) return Say("build.cant_place_here");
    if (!_editingTemplateDraft && isPlacing && IsBeyondPlacementReach(input->Owner().Position2D())) {
        return Say("build.invalid_distance");
    }
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!_editingTemplateDraft) {
        if (inventory && inventory->TryShowPlacedBuildLimitWarning(currentItem)) return;
        if (WarnIfHomeOnlyBuildOutsideHome(currentItem)) return;
    }
    const bool clanObject = currentItem && SocialOutlet::IsClanObject(currentItem->itemName);
    // A draft item branches off before the territory and spawn checks, because nothing is built in
    // the world at this point. Clan objects are kept out of templates altogether.
    if (_editingTemplateDraft) {
        if (clanObject) return Say("clan.tele_not_in_template");
        AddCurrentPlacementToTemplateDraft();
        return FinishDraftItemPlacement();
    }
    if (WarnIfClanTerritory()) return;
    if (clanObject && IsLocalInPeacefulZone()) return Say("clan.tele_only_pvp");
    if (!clanObject && IsSpawnPlacementBlocked()) return Say("build.no_spawn_placement");
    if (!isPlacing) return;
    // The server is told the length of the action before the local timer starts.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendBuildActionRequest(input->maxTimeObisk);
    // Slot, amount and target are passed by value and so are fixed at the moment of confirming.
    // Shifting the preview while the timer runs doesn't move the build.
    input->myCoroutine = StartRoutine(CyrYstanovkaPredmetSlot(slotTypeS, idSlotS, ammountS, CentreOf(lastGridPos)));
}

// Compares squares to avoid a square root. A target exactly at MaxPlacementDistance is still
// within reach.
bool GridUi::IsBeyondPlacementReach(Vec2 player) const {
    return LengthSquared(CentreOf(lastGridPos) - player) > MaxPlacementDistance * MaxPlacementDistance;
}

// Runs the kneeling timer frame by frame and sends the request only if it completes.
// isTimerRunning doubles as the cancel signal: whoever clears it ends the action at the next
// check. A duration of zero skips the loop and sends at once.
Routine GridUi::CyrYstanovkaPredmetSlot(SlotType type, int32_t slotId, int32_t amount, Vec2 worldPosition) {
    // Held as a Ref and tested again after each wait, since the player can disappear between two
    // frames.
    Ref<PlayerInputClient> input = LocalInput();
    if (!input) co_return;
    // However it ends, even when it is stopped from outside or the player is gone, the player stands free again.
    const ScopeExit cleanup([this, input] {
        if (input) StandFree(*input);
        FinishSinglePlacementKeepPanelOpen();
    });
    const Vec2 start = input->Owner().Position2D();
    const float duration = input->maxTimeObisk;
    const NoticeText label = NoticeText::Of("build.installing_object");
    input->isTimerRunning = true;
    SetPose(*input, PlayerInputClient::LEGS_KNEEL, PlayerInputClient::BODY_LOOT);
    input->BeginWorldActionUI(label, duration);
    float t = 0;
    while (t < duration) {
        if (!input) co_return;
        if (!input->isTimerRunning) {
            // The player's own controls end a timed action when they walk: say why.
            if (LengthSquared(input->CurrentMoveInput()) > 0) Say("build.no_run_install");
            co_return;
        }
        // Distance is measured from where the action began, so slow drift adds up, and being moved
        // without any input from the player ends the action too.
        if (LengthSquared(input->Owner().Position2D() - start) > kInstallMoveSquared) {
            input->isTimerRunning = false;
            Say("build.no_run_install");
            co_return;
        }
        t += Time::Delta();
        input->UpdateWorldActionUI(label, duration > 0 ? std::min(t / duration, 1.0f) : 1,
                                   std::max(0.0f, duration - t));
        co_await NextFrame();
    }
    // The loop leaves as soon as t reaches the duration, without looking at the flag again. A
    // cancel that arrives during the last wait is caught here, before anything is sent.
    if (!input || !input->isTimerRunning) co_return;
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) {
        inventory->SendUsePostroikaRequest(worldPosition, type, slotId, amount, true, isFlipped, 0, -1, 0);
    }
}

// Runs after a completed and an interrupted installation alike. isPlacing and currentItem stay as
// they are, so the player can place the same item again without choosing it anew.
void GridUi::FinishSinglePlacementKeepPanelOpen() {
    // A cancel has closed the placement already.
    if (!isPlacing) return;
    RefreshBuildInventoryIfOpen();
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        overlay->SetIgnoreOccupiedCells(_editingTemplateDraft.has_value());
    }
    RefreshPlacedBuildInfo();
    if (!placingPlayer) {
        // The player's object may have been replaced or lost during the timer, so it is taken from
        // the local input again. With no player there is nothing to centre the overlay on.
        if (PlayerInputClient* input = LocalInput()) placingPlayer = input->Owner();
    }
    if (!placingPlayer) return;
    ShowOverlayAround(*placingPlayer);
    UpdateSinglePreview();
}

// Closes single, template and draft placement alike. The template routine also ends through here.
void GridUi::LocalCancelPlacement() {
    // Both flags are read before the state they depend on is cleared below. They decide whether
    // the selected template preview goes too.
    const bool hadTemplatePlacement = _activeTemplatePlacement.has_value();
    const bool templatesOpen = panelShablony && panelShablony->IsActiveSelf();
    CancelBuildMoveDrag();
    DestroyPreview();
    DestroyTemplatePictures();
    SetShown(panelStroitelstvo.Get(), false);
    if (BuildInventoryPanel* panel = Panel()) panel->ClearSelection();
    currentItem = nullptr;
    // Must come before the routine is stopped: its cleanup calls
    // FinishSinglePlacementKeepPanelOpen, which would refresh the preview and show the overlay
    // again if isPlacing were still set.
    isPlacing = false;
    _activeTemplatePlacement.reset();
    if (hadTemplatePlacement || (templatesOpen && !_editingTemplateDraft)) _selectedTemplatePreview.reset();
    GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get();
    if (overlay) overlay->SetIgnoreOccupiedCells(_editingTemplateDraft.has_value());
    if (PlayerInputClient* input = LocalInput()) {
        if (input->isTimerRunning) {
            input->myCoroutine.Stop();
            input->isTimerRunning = false;
            SetPose(*input, PlayerInputClient::IDLE, PlayerInputClient::IDLE);
        }
        input->EndWorldActionUI();
    }
    SetTemplateBuildTimerVisible(false);
    if (_editingTemplateDraft) {
        // What was added is saved already; the rest of the draft goes.
        _editingTemplateDraft.reset();
        _selectedTemplatePreview.reset();
        _templateDraftAnchorInitialized = false;
        if (overlay) overlay->SetIgnoreOccupiedCells(false);
        HideOverlay();
        RefreshTemplateInfo();
        Say("template.edit_done");
    } else {
        HideOverlay();
    }
}

}  // namespace cinder
