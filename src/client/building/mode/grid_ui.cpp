/*
 * Runs the build panel: it decides when the panel may open, which carried build is being placed
 * and which preview is updated on a given frame. Opening goes from ToggleBuildMode through the
 * build slots of the inventory to BuildInventoryPanel::BeginPlacement. While a single build is
 * placed, isPlacing, currentItem, slotTypeS and idSlotS tie it to its slot, and
 * RefreshBuildInventoryIfOpen checks that tie again. Three template states, the draft, the
 * selected preview and the active placement, take precedence over the single preview in OnFrame.
 * The static rules on types, scenes and territory read other services and keep no state here.
 */
#include "client/building/mode/grid_ui.h"

#include "base/log.h"
#include "client/building/grid/grid_client.h"
#include "client/building/overlay/grid_overlay_sprites.h"
#include "client/building/panel/build_inventory_panel.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/locations/safe_camps.h"

namespace cinder {
namespace {

/// Seconds of unscaled time between two looks at whether the build button should show.
constexpr double kBuildButtonInterval = 0.25;
/// The counts panel asks again this often while it is open.
constexpr double kCountsInterval = 0.2;

void Say(std::string_view key) {
    Service<NotificationOutlet>().Say(key);
}

}  // namespace

// Each entry pairs a text name with a member pointer. The compiler checks the pointer but not the
// text, so renaming a member in C++ leaves its registered name as it was.
void GridUi::Describe(TypeBuilder<GridUi>& type) {
    type.Field("buildInventoryPanel", &GridUi::buildInventoryPanel);
    type.Field("panelStroitelstvo", &GridUi::panelStroitelstvo);
    type.Field("buildModeButton", &GridUi::buildModeButton);
    type.Field("panelInformatsiya", &GridUi::panelInformatsiya);
    type.Field("buttonInformatsiya", &GridUi::buttonInformatsiya);
    type.Field("textInformatsiya", &GridUi::textInformatsiya);
    type.Field("nameItemS", &GridUi::nameItemS);
    type.Field("maxOffsetRange", &GridUi::maxOffsetRange);
    type.Field("panelShablony", &GridUi::panelShablony);
    type.Field("templateSlotButtons", &GridUi::templateSlotButtons);
    type.Field("textShablonInfo", &GridUi::textShablonInfo);
    type.Field("textEditTemplateButton", &GridUi::textEditTemplateButton);
    type.Field("textTemplateBuildTimer", &GridUi::textTemplateBuildTimer);
    type.Field("clearTemplateButton", &GridUi::clearTemplateButton);
    type.Field("installTemplateButton", &GridUi::installTemplateButton);
    type.Field("templateNameInput", &GridUi::templateNameInput);
    type.Field("maxTemplateSlots", &GridUi::maxTemplateSlots);
    type.Method("OpenTemplatesPanel", &GridUi::OpenTemplatesPanel);
    type.Method("CloseTemplatesPanel", &GridUi::CloseTemplatesPanel);
    // The slot handlers are five separate methods, so raising maxTemplateSlots above five adds no
    // handler for a sixth slot.
    type.Method("SelectTemplateSlot1", &GridUi::SelectTemplateSlot1);
    type.Method("SelectTemplateSlot2", &GridUi::SelectTemplateSlot2);
    type.Method("SelectTemplateSlot3", &GridUi::SelectTemplateSlot3);
    type.Method("SelectTemplateSlot4", &GridUi::SelectTemplateSlot4);
    type.Method("SelectTemplateSlot5", &GridUi::SelectTemplateSlot5);
    type.Method("BeginTemplateEditSelected", &GridUi::BeginTemplateEditSelected);
    type.Method("SaveSelectedTemplate", &GridUi::SaveSelectedTemplate);
    type.Method("ClearSelectedTemplate", &GridUi::ClearSelectedTemplate);
    type.Method("StartSelectedTemplatePlacement", &GridUi::StartSelectedTemplatePlacement);
    type.Method("ToggleBuildMode", &GridUi::ToggleBuildMode);
    type.Method("ConfirmPlacement", &GridUi::ConfirmPlacement);
    type.Method("CancelPlacement", &GridUi::CancelPlacement);
    type.Method("FlipPlacement", &GridUi::FlipPlacement);
    type.Method("MoveUp", &GridUi::MoveUp);
    type.Method("MoveDown", &GridUi::MoveDown);
    type.Method("MoveLeft", &GridUi::MoveLeft);
    type.Method("MoveRight", &GridUi::MoveRight);
    type.Method("MoveUpLeft", &GridUi::MoveUpLeft);
    type.Method("MoveUpRight", &GridUi::MoveUpRight);
    type.Method("MoveDownLeft", &GridUi::MoveDownLeft);
    type.Method("MoveDownRight", &GridUi::MoveDownRight);
    type.Method("ResetMove", &GridUi::ResetMove);
    type.Method("OpenInformationPanel", &GridUi::OpenInformationPanel);
    type.Method("CloseInformationPanel", &GridUi::CloseInformationPanel);
    type.Method("ClearAllOwnedPlacedObjects", &GridUi::ClearAllOwnedPlacedObjects);
}

void GridUi::OnCreate() {
    Instance = *this;
    Listen(Scenes::OnActiveChanged(),
           [this](const Ref<Scene>&, const Ref<Scene>&) { ForceCloseBuildUiForSceneChange(); });
    // A panel set beforehand is kept. The search includes inactive objects, because the panel may
    // be hidden at this point.
    if (!buildInventoryPanel) {
        if (BuildInventoryPanel* found = Owner().FindInChildren<BuildInventoryPanel>(Include::Inactive))
            buildInventoryPanel = *found;
    }
    SetShown(panelStroitelstvo.Get(), false);
    SetShown(panelInformatsiya.Get(), false);
    SetShown(panelShablony.Get(), false);
    SetShown(buildModeButton.Get(), false);
    SetTemplateBuildTimerVisible(false);
    // Loading comes before the refresh, which would otherwise run before the stored templates were
    // read.
    LoadTemplates();
    RefreshTemplateInfo();
    if (templateNameInput) {
        templateNameInput->OnEndEdit.Subscribe(*this,
                                               [this](const std::string& text) { SetSelectedTemplateName(text); });
    }
}

void GridUi::OnDestroy() {
    ReleaseInstance(Instance, *this);
    // The card is shown again only if this object hid it; otherwise it would stay hidden after the
    // panels are gone.
    if (_underCardHidden) SetShown(_underCard.Get(), true);
}

// Hides the neighbouring "UnderCard" object while the build, information or template panel is
// shown, and brings it back once all three are hidden.
void GridUi::KeepUnderCardClear() {
    // The lookup is repeated on each call until the card is found, so a card that appears later is
    // still picked up.
    if (!_underCard) {
        if (Object* hud = Owner().Parent()) {
            if (Object* column = hud->Find("UnderCard")) _underCard = *column;
        }
    }
    const auto shown = [](const Ref<Object>& panel) { return panel && panel->IsActiveSelf(); };
    const bool covered = shown(panelStroitelstvo) || shown(panelInformatsiya) || shown(panelShablony);
    // Acts only on a change. Without a card the flag is left alone too, so a card found while a
    // panel is already open is hidden on that same call.
    if (covered == _underCardHidden || !_underCard) return;
    _underCardHidden = covered;
    SetShown(_underCard.Get(), !covered);
}

// Searches again as long as the reference is empty. The result can still be null, so callers have
// to check it.
BuildInventoryPanel* GridUi::Panel() {
    if (!buildInventoryPanel) {
        if (BuildInventoryPanel* found = Owner().FindInChildren<BuildInventoryPanel>(Include::Inactive))
            buildInventoryPanel = *found;
    }
    return buildInventoryPanel.Get();
}

// Rules.

bool GridUi::IsBuildPanelOpen() {
    // Callable before the instance or its panel exists; both cases count as closed.
    return Instance && Instance->panelStroitelstvo && Instance->panelStroitelstvo->IsActive();
}

bool GridUi::IsHomeOnlyBuild(ItemTypeOnline type) {
    using enum ItemTypeOnline;
    // A type left out of this list passes WarnIfHomeOnlyBuildOutsideHome and FirstPlaceable in any
    // scene.
    return type == StoragePrivate || type == StoragePublic || type == Workbench || type == Recycler || type == Decor;
}

// True means that the build is refused and the player has already been told why. A null item, a
// type that is not for the shelter alone, or being inside the shelter gives false with no message.
bool GridUi::WarnIfHomeOnlyBuildOutsideHome(const ItemAsset& item) {
    if (!item || !IsHomeOnlyBuild(item->itemInfo.itemType) || IsInsideHomeScene()) return false;
    using enum ItemTypeOnline;
    const ItemTypeOnline type = item->itemInfo.itemType;
    const auto objectName = [item, type]() -> std::string {
        switch (type) {
            case StoragePrivate: return L::T("build.obj_storage_private");
            case StoragePublic: return L::T("build.obj_storage_public");
            case Workbench:
                // This one item shares the Workbench type but is announced by its own display name
                // instead of the general workbench text.
                return item->itemName == "Станок декора" ? ItemNaming::GetDisplayName(item)
                                                         : L::T("build.obj_workbench");
            case Recycler: return L::T("build.obj_recycler");
            // Only Decor gets here, since the check at the top lets through just the five shelter
            // types and the other four have their own cases.
            default: return ItemNaming::GetDisplayName(item);
        }
    };
    Service<NotificationOutlet>().Say("build.local_only", objectName);
    return true;
}

// Both a test and a notice: each call inside clan territory shows the message again, so it suits
// one call per attempt rather than polling.
bool GridUi::WarnIfClanTerritory() {
    if (!Service<SocialOutlet>().IsLocalInClanTerritory()) return false;
    Say("clan.terr_no_build");
    return true;
}

bool GridUi::IsLocalInPeacefulZone() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return false;
    const auto found = registry->PublicInfo().find(registry->LocalConnectionId);
    // Peaceful means that the local player's own public entry has PvP off. With no entry for the
    // local connection yet, the answer is false.
    return found != registry->PublicInfo().end() && !found->second.pvpEnabled;
}

bool GridUi::IsSpawnPlacementBlocked() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    // The scene is that of the local player's object, not the active one. Without a registry,
    // input or scene nothing is blocked.
    const Scene* scene = input ? input->Owner().GetScene() : nullptr;
    return scene && SafeCamps::Contains(scene->BuildIndex());
}

bool GridUi::UsesMirrorFlip(ItemTypeOnline type) {
    return type == ItemTypeOnline::Workbench || type == ItemTypeOnline::Decor;
}

// Unflipped offsets pass unchanged. Flipped, mirror types swap the axes and the others make a
// quarter turn: (2, 1) becomes (1, 2) for a workbench and (-1, 2) for other types. Always start
// from the unflipped offset, since turning (-1, 2) again gives (-2, -1), not (2, 1).
GridCell GridUi::TransformFootprintOffset(GridCell offset, bool flip, ItemTypeOnline type) {
    if (!flip) return offset;
    return UsesMirrorFlip(type) ? GridCell(offset.y, offset.x) : GridCell(-offset.y, offset.x);
}

// The frame.

void GridUi::OnFrame() {
    const bool open = IsBuildPanelOpen();
    // Being mounted or swimming cancels the placement and ends the frame at once, so no preview is
    // updated after the cancel.
    if (open && Service<VehicleOutlet>().IsLocalPlayerMounted()) {
        Say("build.no_transport");
        LocalCancelPlacement();
        return;
    }
    if (open && PlayerSwimVisual::IsLocalSwimming()) {
        PlayerSwimVisual::Notify(PlayerSwimVisual::NoBuildText);
        LocalCancelPlacement();
        return;
    }
    RefreshPlacedBuildInfoButtonVisibility();
    RefreshBuildModeButtonVisibility();
    KeepUnderCardClear();
    // The counts are asked for again at most every 0.2 seconds of unscaled time, and only while
    // the information panel is shown.
    if (panelInformatsiya && panelInformatsiya->IsActiveSelf() &&
        Time::UnscaledNow() >= _nextPlacedBuildInfoRefreshAt) {
        _nextPlacedBuildInfoRefreshAt = Time::UnscaledNow() + kCountsInterval;
        RefreshPlacedBuildInfo();
    }
    // A drag in progress takes the whole frame; no preview below is updated.
    if (UpdateBuildMoveDrag()) return;
    // Does not return, so a frame with a draft goes on to UpdateSinglePreview. An active template
    // placement outranks both the draft and the selected preview.
    if (_editingTemplateDraft && !_activeTemplatePlacement) UpdateDraftTemplatePreviewFollowPlayer();
    if (_selectedTemplatePreview && !_editingTemplateDraft && !_activeTemplatePlacement) {
        UpdateSelectedTemplatePreview();
        return;
    }
    if (_activeTemplatePlacement) {
        UpdateTemplatePlacementPreview();
        return;
    }
    UpdateSinglePreview();
}

void GridUi::RefreshBuildModeButtonVisibility() {
    if (!buildModeButton) return;
    const double now = Time::UnscaledNow();
    // The inventory is searched at most once per interval, so the button can lag behind a change
    // by up to 0.25 seconds.
    if (now < _nextBuildButtonRefreshAt) return;
    _nextBuildButtonRefreshAt = now + kBuildButtonInterval;
    bool show = false;
    // While the panel is open the button stays, even if the last build item has been used up.
    if (IsBuildPanelOpen()) {
        show = true;
    } else if (!Service<VehicleOutlet>().IsLocalPlayerMounted() && !PlayerSwimVisual::IsLocalSwimming()) {
        show = BuildInventoryPanel::HasBuildItems(InventoryUI::Instance.Get());
    }
    if (buildModeButton->IsActiveSelf() != show) buildModeButton->SetActive(show);
}

namespace {

/// Of the build slots, the first whose build may stand where the player is: outside the shelter, one that is not for
/// the shelter alone.
SlotCanvas* FirstPlaceable(const std::vector<SlotCanvas*>& slots) {
    // A slot without an item asset counts as placeable. The result is null when the list is empty
    // or when, outside the shelter, all slots hold shelter builds.
    const auto placeable = std::ranges::find_if(slots, [](const SlotCanvas* slot) {
        return GridUi::IsInsideHomeScene() || !slot->itemVizual ||
               !GridUi::IsHomeOnlyBuild(slot->itemVizual->itemInfo.itemType);
    });
    return placeable != slots.end() ? *placeable : nullptr;
}

}  // namespace

void GridUi::ToggleBuildMode() {
    if (IsBuildPanelOpen()) return LocalCancelPlacement();
    const std::vector<SlotCanvas*> slots = BuildInventoryPanel::CollectBuildSlots(InventoryUI::Instance.Get());
    if (slots.empty()) return Say("build.no_build_items");
    BuildInventoryPanel* panel = Panel();
    if (!panel) {
        Log::Warning("[GridUi] ToggleBuildMode: buildInventoryPanel не найден — открыть строительство нечем");
        return;
    }
    // Outside the shelter the first build that may stand here opens the mode, so that a workbench carried before the
    // fences does not keep the panel, and them with it, shut.
    SlotCanvas* first = FirstPlaceable(slots);
    // With nothing placeable the first slot is passed all the same; front() is valid because an
    // empty list returned earlier.
    panel->BeginPlacement(first ? first : slots.front());
}

void GridUi::RefreshBuildInventoryIfOpen() {
    BuildInventoryPanel* panel = Panel();
    if (panel && panel->Owner().IsActive() && panel->IsEnabled()) panel->Refresh();
    // Runs even when the panel is not refreshed, as a placement may still point to a slot that has
    // changed.
    MoveOnFromAnEmptySlot();
}

void GridUi::MoveOnFromAnEmptySlot() {
    // Only single placements are tied to one slot; template drafts and template placements are
    // left alone.
    if (!isPlacing || !currentItem || _editingTemplateDraft || _activeTemplatePlacement) return;
    const std::vector<SlotCanvas*> slots = BuildInventoryPanel::CollectBuildSlots(InventoryUI::Instance.Get());
    const auto sameItem = [this](const SlotCanvas* slot) {
        return slot->itemVizual && slot->itemVizual->itemName == currentItem->itemName;
    };
    // The item name has to match as well as the slot, so a slot that now holds something else
    // counts as emptied.
    const auto holds = [&](const SlotCanvas* slot) {
        return slot->slotType == slotTypeS && slot->slotId == idSlotS && sameItem(slot);
    };
    if (std::ranges::any_of(slots, holds)) return;
    BuildInventoryPanel* panel = Panel();
    const auto another = std::ranges::find_if(slots, sameItem);
    // The same item in another slot comes first, then any build that may stand here. If slot 3 ran
    // out and slot 7 holds the same item, placement goes on from slot 7.
    SlotCanvas* next = another != slots.end() ? *another : FirstPlaceable(slots);
    // Placement is cancelled if there is no panel, no next slot, or BeginPlacement refuses the
    // slot.
    if (!panel || !next || !panel->BeginPlacement(next)) LocalCancelPlacement();
}

// Clears the placement and all three template states, so the next OnFrame finds none of them left
// from the previous scene.
void GridUi::ForceCloseBuildUiForSceneChange() {
    CancelBuildMoveDrag();
    DestroyPreview();
    isPlacing = false;
    currentItem = nullptr;
    _activeTemplatePlacement.reset();
    _selectedTemplatePreview.reset();
    _editingTemplateDraft.reset();
    _templateDraftAnchorInitialized = false;
    DestroyTemplatePictures();
    SetShown(panelStroitelstvo.Get(), false);
    SetShown(panelShablony.Get(), false);
    SetShown(panelInformatsiya.Get(), false);
    SetTemplateBuildTimerVisible(false);
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        // The overlay is a separate object with settings of its own, so these are put back before
        // it is hidden; hiding alone is not relied on to clear them.
        overlay->SetIgnoreOccupiedCells(false);
        overlay->SetPreviewCells(EmptyPreviewCells, true);
        overlay->Hide();
    }
}

}  // namespace cinder
