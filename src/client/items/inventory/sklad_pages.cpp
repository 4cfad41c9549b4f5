/*
 * Splits the warehouse window's single slot list into shelves, one per reputation region, and
 * shows one shelf at a time. The current page drives everything: choosing a page updates the
 * heading, hides the other shelves' slots, draws reputation locks and recolours the buttons. Page
 * buttons are built on start, before they are subscribed to, and changes of language or reputation
 * redraw what depends on them. A dirty flag puts off the slot pass until the warehouse is open.
 * Players' shelf names live in the local preferences and override the regions' names.
 */
#include "client/items/inventory/sklad_pages.h"

#include <algorithm>

#include "base/text.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/progression/reputation_catalog.h"

namespace cinder {
namespace {

std::span<const ReputationCatalog::Region> Regions() {
    return ReputationCatalog::Regions();
}

// The region's full name in the current language, or an empty string for a page outside the
// catalogue.
std::string RegionName(int page) {
    const auto regions = Regions();
    if (page < 0 || page >= std::ssize(regions)) return {};
    return Localized::Pick(regions[page].Name, regions[page].NameTranslations);
}

}  // namespace

void SkladPages::Describe(TypeBuilder<SkladPages>& type) {
    type.Field("slotsPerPage", &SkladPages::slotsPerPage);
    type.Field("renameButton", &SkladPages::renameButton);
    type.Field("renameSaveButton", &SkladPages::renameSaveButton);
    type.Field("renameCancelButton", &SkladPages::renameCancelButton);
    type.Field("renamePanel", &SkladPages::renamePanel);
    type.Field("renameInput", &SkladPages::renameInput);
    type.Field("sortDropdown", &SkladPages::sortDropdown);
    type.Field("currentShelfLabel", &SkladPages::currentShelfLabel);
    type.Field("reputationHint", &SkladPages::reputationHint);
    type.Field("pageButtonParent", &SkladPages::pageButtonParent);
    type.Method("ShowPage", &SkladPages::ShowPage);
    type.Method("OpenRenamePanel", &SkladPages::OpenRenamePanel);
    type.Method("SavePageName", &SkladPages::SavePageName);
    type.Method("CloseRenamePanel", &SkladPages::CloseRenamePanel);
}

void SkladPages::OnCreate() {
    Instance = *this;
    // Replaces the default of 50 with the inventory's own count, so shelves are cut at the same
    // slots on both sides.
    slotsPerPage = InventoryUI::WarehouseSlotsPerRegion;
}

void SkladPages::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void SkladPages::OnStart() {
    // The buttons have to exist before the loop below, which subscribes only to those already in
    // the list.
    EnsureRegionPageButtons();
    for (int page = 0; page < std::ssize(pageButtons); ++page) {
        // The page is captured by value; a reference to the loop counter would dangle once the
        // loop ends.
        if (pageButtons[page]) pageButtons[page]->OnClick.Subscribe(*this, [this, page] { ShowPage(page); });
    }
    if (renameButton) renameButton->OnClick.Subscribe(*this, [this] { OpenRenamePanel(); });
    if (renameSaveButton) renameSaveButton->OnClick.Subscribe(*this, [this] { SavePageName(); });
    if (renameCancelButton) renameCancelButton->OnClick.Subscribe(*this, [this] { CloseRenamePanel(); });
    SetShown(renamePanel, false);
    RefreshLabels();
    ShowPage(FirstUnlockedPage());
    // The locks drawn just above rest on what the outlet already knew; a later reputation change
    // redraws them through OnReputationChanged.
    Service<ProgressionOutlet>().RequestReputationSnapshot();
}

void SkladPages::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), [this] { RefreshLabels(); });
    // The signal may be null, in which case this enabling goes without reputation updates.
    if (Signal<>* changed = Service<ProgressionOutlet>().ReputationChanged()) {
        Listen(*changed, [this] { OnReputationChanged(); });
    }
    RefreshLabels();
    RequestVisibilityRefresh();
}

// The current page stays where it is, even if another shelf has just opened. Only labels, locks
// and the rename button's state follow the new reputation.
void SkladPages::OnReputationChanged() {
    RefreshLabels();
    ApplyPageVisibility();
    UpdateButtonColors();
}

void SkladPages::EnsureRegionPageButtons() {
    // Builds once: a second call finds the list filled and returns. Without a parent the list
    // stays empty and ShowPage settles on page 0.
    if (!pageButtons.empty() || !pageButtonParent) return;
    Object& categories = UiPrefabLibrary::Create("WarehouseCategories", pageButtonParent.Get());
    auto& view = categories.Require<JournalWindowControls>();
    Object& content = view.PartObject("Content");
    for (size_t i = 0; i < Regions().size(); ++i) {
        JournalWindowControls& row = view.AddRow(content);
        // Both lists grow together, so one index means the same region in each and in the
        // catalogue.
        pageButtons.emplace_back(row.Owner().Require<Button>());
        pageButtonLabels.emplace_back(row.Part<Label>("Label"));
    }
    categories.SetActive(true);
}

// The number is the option's position in the list set by RefreshLabels: 0 for quality, 1 for
// quantity. Without a dropdown, quality applies.
int SkladPages::CurrentSortMode() const {
    return sortDropdown ? sortDropdown->Value() : 0;
}

Button* SkladPages::PageButton(int page) const {
    return page >= 0 && page < static_cast<int>(pageButtons.size()) ? pageButtons[page].Get() : nullptr;
}

// When every shelf is locked this falls back to 0, so the window still opens on a shelf and shows
// its locks.
int SkladPages::FirstUnlockedPage() const {
    const auto& progression = Service<ProgressionOutlet>();
    for (int page = 0; page < std::ssize(Regions()); ++page) {
        if (progression.UnlockedWarehouseSlots(page) > 0) return page;
    }
    return 0;
}

// The nickname is part of the key, so players sharing a device keep separate shelf names; page 2
// without a nickname gives "sklad_page_name_default_2". The page is a position in the region
// catalogue, so reordering regions would attach saved names to other shelves.
std::string SkladPages::NameKey(int page) {
    const auto& registry = PlayerClientRegistry::Instance;
    const std::string nick = registry && !registry->NickName().empty() ? registry->NickName() : "default";
    return fmt::format("sklad_page_name_{}_{}", nick, page);
}

std::string SkladPages::SavedName(int page) {
    return Service<Preferences>().GetString(NameKey(page));
}

// For the heading, which falls back to the region's full name, where the button falls back to the
// short one from ShelfLabel.
std::string SkladPages::GetPageName(int page) const {
    const std::string saved = SavedName(page);
    return saved.empty() ? RegionName(page) : saved;
}

void SkladPages::RefreshLabels() {
    if (reputationHint) reputationHint->SetText(L::T("inventory.compact.reputation_hint"));
    if (sortDropdown) {
        // The choice is read before the options are replaced and put back silently, so changing
        // language neither loses the sort mode nor triggers a new sort.
        const int value = sortDropdown->Value();
        sortDropdown->SetOptions({L::T("inventory.compact.quality"), L::T("inventory.compact.quantity")});
        sortDropdown->SetValueSilently(value);
    }
    RefreshShelfHeading();
    const auto regions = Regions();
    // The shorter list sets the bound, since there are no labels at all if the buttons were never
    // built.
    const int count = static_cast<int>(std::min(pageButtonLabels.size(), regions.size()));
    for (int page = 0; page < count; ++page) {
        if (pageButtonLabels[page]) pageButtonLabels[page]->SetText(ShelfLabel(page));
    }
}

std::string SkladPages::DefaultShelfLabel(int page) {
    const auto regions = Regions();
    if (page < 0 || page >= std::ssize(regions)) return {};
    const std::string key = fmt::format("ui.shelf.{}", regions[page].Id);
    std::string name = L::T(key);
    // A missing translation comes back as the key itself; the full region name is then better than
    // showing a raw key.
    return name == key ? RegionName(page) : name;
}

std::string SkladPages::ShelfLabel(int page) {
    const std::string saved = SavedName(page);
    return saved.empty() ? DefaultShelfLabel(page) : saved;
}

void SkladPages::RefreshShelfHeading() {
    if (currentShelfLabel && _currentPage >= 0 && _currentPage < std::ssize(Regions())) {
        currentShelfLabel->SetText(GetPageName(_currentPage));
    }
}

void SkladPages::ShowPage(int page) {
    // Out-of-range pages go to the nearest end: with 5 buttons, page 9 becomes 4. The inner max
    // keeps the upper bound at 0 when there are no buttons, where it would otherwise be -1.
    _currentPage = std::clamp(page, 0, std::max(0, static_cast<int>(pageButtons.size()) - 1));
    RefreshShelfHeading();
    // Saving writes to the current page, so a panel left open would put the name meant for the old
    // shelf on the new one.
    SetShown(renamePanel, false);
    ApplyPageVisibility();
    UpdateButtonColors();
}

void SkladPages::ApplyPageVisibility() {
    InventoryUI* window = InventoryUI::Instance.Get();
    if (!window) return;
    const auto& progression = Service<ProgressionOutlet>();
    const auto& slots = *window->GetSlotListByType(SlotType::Sklad);
    for (int i = 0; i < std::ssize(slots); ++i) {
        SlotCanvas& each = *slots[i];
        // With 50 slots a shelf, slot 73 lies on shelf 1 at local position 23 and is open once
        // that shelf has at least 24 slots unlocked. A page size of 0 puts everything on shelf 0
        // instead of dividing by zero.
        const int shelf = slotsPerPage > 0 ? i / slotsPerPage : 0;
        const bool shown = shelf == _currentPage;
        each.Owner().SetActive(shown);
        const int local = i - shelf * slotsPerPage;
        const bool locked = shown && local >= progression.UnlockedWarehouseSlots(shelf);
        // The required level depends on the position within the shelf, not on the shelf. Hidden
        // slots get their overlay cleared, so no old lock shows when they return.
        each.SetLockOverlay(locked, locked ? std::to_string(progression.RequiredWarehouseReputationLevel(local)) : "");
    }
    // Cleared only after a full pass; the early return without a window leaves the request
    // pending.
    _visibilityDirty = false;
}

// Several requests in one frame cost a single pass, and a request made while the warehouse is
// closed waits until it opens.
void SkladPages::OnLateFrame() {
    const InventoryUI* window = InventoryUI::Instance.Get();
    if (_visibilityDirty && window && window->IsSkladOpen()) ApplyPageVisibility();
}

Color SkladPages::ThemeActiveColor() {
    return JournalPalette::Selected();
}

Color SkladPages::ThemeInactiveColor() {
    return JournalPalette::Button();
}

void SkladPages::UpdateButtonColors() {
    for (int page = 0; page < std::ssize(pageButtons); ++page) {
        if (!pageButtons[page]) continue;
        // Locked shelves stay clickable, so the player can look at them and read the levels they
        // need.
        pageButtons[page]->SetInteractable(true);
        if (auto* image = pageButtons[page]->Owner().Get<Image>()) {
            UiTheme::SetSelected(*image, page == _currentPage, ThemeActiveColor(), ThemeInactiveColor());
        }
    }
    // A shelf that is all locked cannot be renamed, and its button says so.
    if (renameButton)
        renameButton->SetInteractable(Service<ProgressionOutlet>().UnlockedWarehouseSlots(_currentPage) > 0);
}

void SkladPages::OpenRenamePanel() {
    if (Service<ProgressionOutlet>().UnlockedWarehouseSlots(_currentPage) < 1 || !renamePanel || !renameInput) return;
    renamePanel->SetActive(true);
    // The region's own name is longer than a shelf name may be; the name on the shelf's button fits.
    renameInput->SetText(ShelfLabel(_currentPage));
    renameInput->Select();
}

void SkladPages::SavePageName() {
    // Trimmed first, then cut to 16 UTF-16 units, so leading spaces do not use up the limit. A
    // missing input counts as an empty name, which removes the saved one.
    const std::string name = renameInput ? Utf16Left(Trim(renameInput->Text()), MaxPageNameLength) : std::string();
    auto& preferences = Service<Preferences>();
    // Saving the shelf's own name keeps it following the language.
    if (name.empty() || name == DefaultShelfLabel(_currentPage)) {
        preferences.Remove(NameKey(_currentPage));
    } else {
        preferences.SetString(NameKey(_currentPage), name);
    }
    RefreshLabels();
    CloseRenamePanel();
}

void SkladPages::CloseRenamePanel() {
    SetShown(renamePanel, false);
}

}  // namespace cinder
