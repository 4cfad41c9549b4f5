// Building a template where the player stands: the parts that fit, the stacks that feed them, and one timed action
// that installs them one after another.

#include <algorithm>
#include <cmath>
#include <map>

#include "base/scope_exit.h"
#include "client/building/mode/build_mode_support.h"
#include "client/building/overlay/grid_overlay_sprites.h"
#include "client/items/containers/placed_object_view.h"
#include "client/items/inventory/bag_contents.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace BuildMode;

/// The shortest a template's action or one part of it lasts, in seconds.
constexpr float kMinTemplateSeconds = 0.1f;

}  // namespace

// Collects the parts of a template that can stand at this anchor and returns true if at least one
// can. Entries are tried in order and an earlier one wins: if two both cover (3,2), the first is
// kept and the second dropped. Both output lists are cleared first, so on false they are empty.
bool GridUi::TryGetPlaceableTemplateCandidates(const BuildTemplateData& tmpl, GridCell anchor,
                                               std::vector<TemplatePlacementCandidate>& candidates,
                                               std::vector<GridCell>& cells) const {
    candidates.clear();
    cells.clear();
    const GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get();
    const GridClient* grid = GridClient::Instance.Get();
    GridCellSet taken;
    for (const BuildTemplateEntryData& entry : tmpl.entries) {
        const ItemAsset item = ItemNamed(entry.itemName);
        // An entry whose item name is not known is passed over, and the rest of the template can
        // still be built.
        if (!item) continue;
        const GridCell at = EntryCell(anchor, entry);
        std::vector<GridCell> footprint = ItemFootprint(item, at, entry.flipX);
        const bool fits = std::ranges::all_of(footprint, [&](const GridCell& cell) {
            // Without an overlay no cell passes, unlike IsFootprintValid, which lets a missing
            // overlay through. A missing grid client only means that no cell counts as occupied.
            return overlay && overlay->IsCellAllowed(cell) && overlay->HasCell(cell) &&
                   !(grid && grid->IsCellOccupied(cell)) && IsCellInsideHomeTerritoryIfHome(cell) &&
                   !taken.contains(cell);
        });
        if (!fits) continue;
        // Cells are claimed only after the whole footprint fits, so a rejected part doesn't block
        // later ones. The copying also has to come before the footprint is moved into the
        // candidate below.
        for (const GridCell& cell : footprint) {
            taken.insert(cell);
            cells.push_back(cell);
        }
        candidates.push_back({.entry = entry, .entryGrid = at, .cells = std::move(footprint)});
    }
    return !candidates.empty();
}

// Switches from any single item or draft to the selected template and tries to build it at once on
// the player's cell. If the confirm at the end is refused, the template stays active with its
// preview, and the player can shift it and confirm again.
void GridUi::StartSelectedTemplatePlacement() {
    if (WarnIfClanTerritory()) return;
    // A negative index means that no slot is chosen, and the first one is taken.
    if (_selectedTemplateSlotIndex < 0) _selectedTemplateSlotIndex = 0;
    EnsureTemplateSlots();
    // A copy, so the placement keeps its own entries and doesn't refer into the store.
    const BuildTemplateData tmpl = _templateStore.slots[_selectedTemplateSlotIndex];
    if (tmpl.entries.empty()) return Say("template.empty");
    PlayerInputClient* input = LocalInput();
    if (!placingPlayer && input) placingPlayer = input->Owner();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!placingPlayer || !registry || !registry->LocalView()) return Say("common.player_not_found");
    DestroyPreview();
    currentItem = nullptr;
    // The draft has to go before the preview is built, because its presence switches off the
    // occupancy and place checks.
    _editingTemplateDraft.reset();
    DestroyTemplatePictures();
    _activeTemplatePlacement = tmpl;
    GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get();
    if (overlay) overlay->SetIgnoreOccupiedCells(false);
    // Keeps the single-item path idle: UpdateSinglePreview returns at once, and the controls go by
    // _activeTemplatePlacement instead.
    isPlacing = false;
    SetShown(panelStroitelstvo.Get(), true);
    baseGridPos = lastBaseGridPos = lastGridPos = CellOf(*placingPlayer);
    moveOffset = {0, 0};
    _templateDraftAnchorGrid = lastGridPos;
    _templateDraftAnchorInitialized = true;
    RebuildTemplatePreviewInstances(&*_activeTemplatePlacement);
    if (overlay) overlay->Show(*placingPlayer);
    // Sets lastGridPos and the valid cells for the current player position, which the confirm
    // below uses as its anchor.
    UpdateTemplatePlacementPreview();
    RefreshTemplateInfo();
    LocalConfirmTemplatePlacement();
}

// Moves the whole template with the player. Unlike a single item it is never held back by an
// occupied origin, because parts that don't fit are dropped one by one and the template stays
// valid while any part remains.
void GridUi::UpdateTemplatePlacementPreview() {
    if (!_activeTemplatePlacement || !placingPlayer) return;
    baseGridPos = lastBaseGridPos = CellOf(*placingPlayer);
    lastGridPos = baseGridPos + moveOffset;
    _templateDraftAnchorGrid = lastGridPos;
    std::vector<TemplatePlacementCandidate> candidates;
    lastPreviewValid =
        TryGetPlaceableTemplateCandidates(*_activeTemplatePlacement, lastGridPos, candidates, lastPreviewCells);
    const BuildTemplateData& tmpl = *_activeTemplatePlacement;
    // Pictures and entries are paired by index, so the pictures have to be built from this same
    // template in the same order. The double bound covers lists of different length.
    for (size_t i = 0; i < templatePreviewInstances.size() && i < tmpl.entries.size(); ++i) {
        Object* picture = templatePreviewInstances[i].Get();
        if (!picture) continue;
        const BuildTemplateEntryData& entry = tmpl.entries[i];
        if (!ItemNamed(entry.itemName)) {
            picture->SetActive(false);
            continue;
        }
        picture->SetPosition(Vec3(CentreOf(EntryCell(lastGridPos, entry)), 0));
        PlacedObjectView::Face(picture, entry.flipX);
        // A part that can't stand here is hidden rather than marked, so the player sees just what
        // would fit. Whether the inventory holds enough items is not considered until the confirm.
        picture->SetActive(std::ranges::any_of(
            candidates, [&entry](const TemplatePlacementCandidate& candidate) { return candidate.entry == entry; }));
    }
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        overlay->SetPreviewCells(lastPreviewCells, lastPreviewValid);
    }
}

// Expects an active template and an offset already clamped, both of which TryMoveOffset sees to.
// The shift is accepted if a single part fits at the new place, and otherwise nothing changes.
void GridUi::TryMoveTemplateOffset(GridCell offset) {
    std::vector<TemplatePlacementCandidate> candidates;
    std::vector<GridCell> cells;
    if (!TryGetPlaceableTemplateCandidates(*_activeTemplatePlacement, baseGridPos + offset, candidates, cells)) {
        return Say("template.no_available_objects");
    }
    moveOffset = offset;
    lastGridPos = baseGridPos + offset;
}

// Pairs each part that fits with a stack that can supply it. It only plans: amounts are counted
// down in a local table, and the inventory itself is not touched. Returns false with a message
// when there is nothing to build.
bool GridUi::TryBuildTemplateRequests(const BuildTemplateData& tmpl, GridCell anchor,
                                      std::vector<TemplateBuildRequest>& requests) {
    requests.clear();
    std::vector<TemplatePlacementCandidate> candidates;
    std::vector<GridCell> cells;
    if (!TryGetPlaceableTemplateCandidates(tmpl, anchor, candidates, cells)) {
        Say("template.no_objects_to_place");
        return false;
    }
    const InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory || inventory->CarriedSlots().empty()) {
        Say("build.inventory_unavailable");
        return false;
    }
    // One stack that can feed parts. contentIndex is -1 for an item lying directly in a slot,
    // otherwise it is the cell inside the backpack in that slot. BuildTemplateCoroutine picks the
    // kind of request by that sign.
    struct Source {
        SlotType type;
        int32_t slotId;
        int32_t contentIndex;
        int32_t amount;
    };
    std::map<std::string, std::vector<Source>, std::less<>> sources;
    const auto usable = [](const SlotCanvas* slot) {
        return slot && !slot->isEmpty && slot->itemVizual && slot->slotAmount > 0;
    };
    std::vector<const SlotCanvas*> quick;
    for (const int32_t id : QuickSlotEquipmentIds) {
        // The equipment list may be shorter than the quick slot ids expect, so ids past its end
        // are left out.
        if (id < std::ssize(inventory->EquipmentSlots())) quick.push_back(inventory->EquipmentSlots()[id]);
    }
    // The order of filling is the order of spending, because requests take from the front: carried
    // slots first, then quick slots, and the contents of backpacks last.
    for (const SlotCanvas* slot : inventory->CarriedSlots()) {
        if (usable(slot))
            sources[slot->itemVizual->itemName].push_back({SlotType::Inventory, slot->slotId, -1, slot->slotAmount});
    }
    for (const SlotCanvas* slot : quick) {
        if (usable(slot))
            sources[slot->itemVizual->itemName].push_back({SlotType::Equipment, slot->slotId, -1, slot->slotAmount});
    }
    // Adds the contents of a backpack as separate sources that keep the slot of the bag itself.
    // Slots holding anything else, and bags without contents, add nothing.
    const auto addBackpack = [&sources](const SlotCanvas* slot) {
        if (!slot || slot->isEmpty || !slot->itemVizual ||
            slot->itemVizual->itemInfo.itemType != ItemTypeOnline::Backpack || slot->bagContents.empty()) {
            return;
        }
        for (const BackpackCell& cell : ParseBackpackCells(slot->bagContents)) {
            sources[cell.itemName].push_back({slot->slotType, slot->slotId, cell.index, cell.amount});
        }
    };
    for (const SlotCanvas* slot : inventory->CarriedSlots()) addBackpack(slot);
    for (const SlotCanvas* slot : quick) addBackpack(slot);

    int skipped = 0;
    // With a stack of 2 in a slot and 1 in a backpack, four equal parts are served like this: the
    // first lowers the stack to 1, the second removes it, the third uses up the backpack cell, and
    // the fourth finds an empty list and counts as skipped.
    for (const TemplatePlacementCandidate& candidate : candidates) {
        auto found = sources.find(candidate.entry.itemName);
        if (found == sources.end() || found->second.empty()) {
            ++skipped;
            continue;
        }
        Source& source = found->second.front();
        requests.push_back({.itemName = candidate.entry.itemName,
                            .slotType = source.type,
                            .slotId = source.slotId,
                            .contentIndex = source.contentIndex,
                            .flipX = candidate.entry.flipX,
                            .worldPos = CentreOf(candidate.entryGrid)});
        if (source.amount > 1) {
            --source.amount;
        } else {
            // Erasing ends the life of the source reference, so the request above has to be filled
            // in first.
            found->second.erase(found->second.begin());
        }
    }
    if (requests.empty()) {
        Say("template.no_objects_to_place");
        return false;
    }
    // Counts only parts lacking an item. Parts that don't fit the ground were already left out of
    // the candidates and are not reported here.
    if (skipped > 0) Service<NotificationOutlet>().Say("template.some_skipped", skipped);
    return true;
}

// Plans the requests first and starts the timer only if there is something to build, so a refusal
// costs the player no time. The anchor is lastGridPos as the last preview update or shift left it.
void GridUi::LocalConfirmTemplatePlacement() {
    PlayerInputClient* input = LocalInput();
    if (!input || !_activeTemplatePlacement) return;
    if (input->isTimerRunning) return Say("build.install_in_progress");
    if (WarnIfClanTerritory()) return;
    if (IsSpawnPlacementBlocked()) return Say("build.no_spawn_placement");
    std::vector<TemplateBuildRequest> requests;
    if (!TryBuildTemplateRequests(*_activeTemplatePlacement, lastGridPos, requests)) return;
    // The time grows with the number of parts that will be built, not with the size of the
    // template. At 2 seconds each, three requests take 6 seconds, which the routine divides back
    // into 2 per part.
    const float duration = std::max(kMinTemplateSeconds, input->maxTimeObisk * static_cast<float>(requests.size()));
    // A single announcement covers the whole series, so it carries the total duration.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendBuildActionRequest(duration);
    input->myCoroutine = StartRoutine(BuildTemplateCoroutine(std::move(requests), duration));
}

void GridUi::SetTemplateBuildTimerVisible(bool visible) {
    if (!textTemplateBuildTimer) return;
    textTemplateBuildTimer->Owner().SetActive(visible);
    if (!visible) textTemplateBuildTimer->SetText("");
}

// Elapsed time can run past the total, since frames overshoot and each part has a minimum length,
// so both progress and remaining time are clamped. A total of zero counts as finished.
void GridUi::UpdateTemplateBuildProgressUI(const NoticeText& label, float elapsed, float total) {
    const float progress = total > 0 ? std::clamp(elapsed / total, 0.0f, 1.0f) : 1;
    const float remaining = std::max(0.0f, total - elapsed);
    if (PlayerInputClient* input = LocalInput()) {
        input->UpdateWorldActionUI(label, progress, remaining);
        input->KeepWorldActionClearOf(panelShablony.Get());
    }
    if (textTemplateBuildTimer) {
        // Rounded up, so 2.3 seconds left reads as 3 and zero appears only when the time is used
        // up.
        LocalizedText::Bind(*textTemplateBuildTimer, "template.build_timer")
            .SetArgs(static_cast<int>(std::ceil(remaining)));
    }
}

// Waits out one share of the time for each part and then sends its request. An interruption stops
// the parts still to come, while requests already sent are not taken back. The vector is taken by
// value because the routine outlives the call that started it.
Routine GridUi::BuildTemplateCoroutine(std::vector<TemplateBuildRequest> requests, float totalDuration) {
    Ref<PlayerInputClient> input = LocalInput();
    if (!input) co_return;
    const ScopeExit cleanup([this, input] {
        if (input) StandFree(*input);
        RefreshPlacedBuildInfo();
        // Completed or interrupted, a template closes the build mode, whereas a single item stays
        // selected for the next placement.
        LocalCancelPlacement();
    });
    input->isTimerRunning = true;
    SetPose(*input, PlayerInputClient::LEGS_KNEEL, PlayerInputClient::BODY_LOOT);
    const NoticeText label = NoticeText::Of("template.installing", _selectedTemplateSlotIndex + 1);
    // Taken once for the whole series, so the allowed movement doesn't start afresh with each
    // part.
    const Vec2 start = input->Owner().Position2D();
    input->BeginWorldActionUI(label, totalDuration);
    SetTemplateBuildTimerVisible(true);
    float elapsed = 0;
    // The minimum keeps a very short action from sending everything in a burst: a total of 0.1
    // seconds for three parts still gives 0.1 to each. The test for an empty list avoids dividing
    // by zero.
    const float perItem = requests.empty()
                              ? totalDuration
                              : std::max(kMinTemplateSeconds, totalDuration / static_cast<float>(requests.size()));
    const auto show = [&] { UpdateTemplateBuildProgressUI(label, elapsed, totalDuration); };
    for (const TemplateBuildRequest& request : requests) {
        float step = 0;
        while (step < perItem) {
            // The flag is cleared from outside when the action is ended. The message appears only
            // if the player is trying to move, so a deliberate cancel stays silent.
            if (!input || !input->isTimerRunning) {
                if (input && LengthSquared(input->CurrentMoveInput()) > 0) Say("build.no_run_install");
                co_return;
            }
            // The pose is set again on each frame, so a change made elsewhere during the long
            // action doesn't last.
            SetPose(*input, PlayerInputClient::LEGS_KNEEL, PlayerInputClient::BODY_LOOT);
            if (LengthSquared(input->Owner().Position2D() - start) > kInstallMoveSquared) {
                input->isTimerRunning = false;
                Say("build.no_run_install");
                co_return;
            }
            step += Time::Delta();
            elapsed += Time::Delta();
            show();
            co_await NextFrame();
        }
        // The step may be complete when the last wait returns, and the loop then ends without
        // another test. This one keeps a part from being sent after a cancel in that frame.
        if (!input || !input->isTimerRunning) co_return;
        // An item lying directly in a slot goes out as an ordinary build of amount 1. One inside a
        // backpack needs its cell index and name as well, which the other request carries.
        if (request.contentIndex < 0) {
            if (InventoryUI* inventory = InventoryUI::Instance.Get()) {
                inventory->SendUsePostroikaRequest(request.worldPos, request.slotType, request.slotId, 1, true,
                                                   request.flipX, 0, -1, 0);
            }
        } else if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
            client->SendBackpackBuildRequest(request.slotType, request.slotId, request.contentIndex, request.itemName,
                                             request.worldPos, request.flipX);
        }
        SetPose(*input, PlayerInputClient::LEGS_KNEEL, PlayerInputClient::BODY_LOOT);
        // Leaves a frame between two requests, even after the last part.
        co_await NextFrame();
    }
    // The summed frame times rarely hit the total exactly, so the display is set to its end before
    // the cleanup closes it.
    elapsed = totalDuration;
    show();
}

}  // namespace cinder
