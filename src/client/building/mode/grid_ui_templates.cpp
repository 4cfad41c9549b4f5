// Build templates: five saved arrangements of build items around a point, edited by placing items and built in one
// timed action from the carried stacks, the quick slots and the backpacks.

#include <algorithm>
#include <cstdlib>
#include <map>

#include "base/json.h"
#include "base/log.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "client/building/grid/grid_client.h"
#include "client/building/mode/build_mode_support.h"
#include "client/building/mode/grid_ui.h"
#include "client/building/overlay/grid_overlay_sprites.h"
#include "client/building/panel/build_inventory_panel.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/containers/placed_object_view.h"
#include "client/items/inventory/bag_contents.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/animation/animator.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace BuildMode;

// The key of the name shown when a type's limit is reached. An empty key means the type has no
// limit, so a new case here also puts that type under TemplateCategoryLimit.
std::string_view CategoryOf(ItemTypeOnline type) {
    switch (type) {
        case ItemTypeOnline::Turret: return "build.cat_turrets";
        case ItemTypeOnline::MedicalСenter: return "build.cat_medcenters";
        case ItemTypeOnline::Bonfire: return "build.cat_campfires";
        case ItemTypeOnline::Fence: return "build.cat_fences";
        default: return {};
    }
}

}  // namespace

// The store.

std::string GridUi::DefaultTemplateName(int index) const {
    // Slots are counted from 0 in code and from 1 on screen: index 0 is named with the number 1.
    return L::T("template.name", index + 1);
}

// An index outside the store, such as the -1 of no selection, gives a dash, so callers may pass
// the selected index unchecked.
std::string GridUi::TemplateDisplayName(int index) const {
    if (index < 0 || index >= std::ssize(_templateStore.slots)) return "-";
    const std::string& name = _templateStore.slots[index].name;
    return IsBlank(name) ? DefaultTemplateName(index) : name;
}

// Each way through ends in EnsureTemplateSlots, so the slots exist whether the preference is
// absent, blank, unreadable or holds fewer slots than the panel offers.
void GridUi::LoadTemplates() {
    const Preferences& preferences = Service<Preferences>();
    if (preferences.Has(TemplatesPreferenceKey)) {
        const std::string text = preferences.GetString(TemplatesPreferenceKey);
        if (!IsBlank(text)) {
            // A store that cannot be read gives empty slots.
            if (Result<BuildTemplateStore> read = FromJson<BuildTemplateStore>(text)) {
                _templateStore = *std::move(read);
                // A part further off than any cell of the grid could stand nowhere, and its cell would overflow.
                for (BuildTemplateData& slot : _templateStore.slots) {
                    // The offsets are widened to 64 bits before std::abs, because the most
                    // negative 32-bit value has no positive counterpart in its own type.
                    std::erase_if(slot.entries, [](const BuildTemplateEntryData& entry) {
                        return std::abs(int64_t{entry.offsetX}) > GridFrame::kFarthestCell ||
                               std::abs(int64_t{entry.offsetY}) > GridFrame::kFarthestCell;
                    });
                }
            } else {
                Log::Warning("[GridUi] Шаблоны построек не прочитаны: {}", read.error());
                _templateStore = {};
            }
        }
    }
    EnsureTemplateSlots();
}

// Only adds slots, and leaves the present ones as they are. After it any index from 0 to
// maxTemplateSlots - 1 can be used on the store, which is why the methods below call it before
// they index by the selection.
void GridUi::EnsureTemplateSlots() {
    while (std::ssize(_templateStore.slots) < maxTemplateSlots) {
        // A slot without a name of the player's shows the default name, in the language of the moment.
        _templateStore.slots.push_back({});
    }
}

// All slots go into one JSON text under one key, so saving a change to one slot writes the others
// again as the store holds them.
void GridUi::SaveTemplates() {
    EnsureTemplateSlots();
    Service<Preferences>().SetString(TemplatesPreferenceKey, ToJson(_templateStore));
}

// Copies the draft over its slot and keeps the draft open. It writes to whichever slot is selected
// at the time, so it must run before the selection changes.
void GridUi::AutoSaveEditingTemplateDraft() {
    if (!_editingTemplateDraft || _selectedTemplateSlotIndex < 0) return;
    EnsureTemplateSlots();
    _templateStore.slots[_selectedTemplateSlotIndex] = *_editingTemplateDraft;
    SaveTemplates();
}

void GridUi::RefreshTemplateInfo() {
    EnsureTemplateSlots();
    if (textShablonInfo) {
        // The lambda reads the selection, the name and the draft when it runs, not when it is
        // made. It therefore needs this object alive, but needs no new captures when the state
        // changes.
        LocalizedText::Show(*textShablonInfo, [this] {
            const int selected = _selectedTemplateSlotIndex;
            const std::string selection =
                selected < 0 ? L::T("template.select_prompt") : L::T("template.selected", selected + 1);
            const std::string name = TemplateDisplayName(selected);
            const std::string draft =
                _editingTemplateDraft ? L::T("template.draft", static_cast<int>(_editingTemplateDraft->entries.size()))
                                      : L::T("template.draft_none");
            return L::T("template.info", selection, name, draft);
        });
    }
    if (textEditTemplateButton) {
        LocalizedText::Bind(*textEditTemplateButton,
                            _editingTemplateDraft ? "template.toggle_cancel_edit" : "template.toggle_edit");
    }
    if (Object* row = templateSlotButtons.Get()) {
        // A button belongs to the slot with its position among the row's children: the third child
        // lights up for index 2. A child without an image is counted too, so an extra child placed
        // between the buttons would shift the ones after it.
        int index = 0;
        for (Object& button : row->Children()) {
            if (Image* face = button.Get<Image>()) {
                UiTheme::SetSelected(*face, index == _selectedTemplateSlotIndex, JournalPalette::Selected(),
                                     JournalPalette::Button());
            }
            ++index;
        }
    }
    SetShown(clearTemplateButton.Get(), _editingTemplateDraft.has_value());
    SetShown(installTemplateButton.Get(), !_editingTemplateDraft.has_value());
    // The field gets the stored name and not the default one, so an unnamed slot shows an empty
    // field and the default name is not taken for one the player typed.
    if (templateNameInput && _selectedTemplateSlotIndex >= 0) {
        templateNameInput->SetTextSilently(_templateStore.slots[_selectedTemplateSlotIndex].name);
    }
}

// Cells and pictures.

std::vector<GridCell> GridUi::GetTemplateOccupiedCells(const BuildTemplateData* tmpl) const {
    std::vector<GridCell> cells;
    if (!tmpl || !_templateDraftAnchorInitialized) return cells;
    GridCellSet seen;
    for (const BuildTemplateEntryData& entry : tmpl->entries) {
        const ItemAsset item = ItemNamed(entry.itemName);
        // A stored name that finds no item adds no cells. The entry itself stays in the template.
        if (!item) continue;
        for (const GridCell& cell : ItemFootprint(item, EntryCell(_templateDraftAnchorGrid, entry), entry.flipX)) {
            // A cell covered by two parts is listed once, at the place where it was first met.
            if (seen.insert(cell).second) cells.push_back(cell);
        }
    }
    return cells;
}

void GridUi::DestroyTemplatePictures() {
    for (const Ref<Object>& picture : templatePreviewInstances) {
        if (picture) picture->Destroy();
    }
    templatePreviewInstances.clear();
}

// Makes one picture per entry, in the entries' order, and then has PlaceTemplatePictures set them
// down. The anchor must be set beforehand, or the old pictures go and no new ones come.
void GridUi::RebuildTemplatePreviewInstances(const BuildTemplateData* tmpl) {
    DestroyTemplatePictures();
    if (!tmpl || !_templateDraftAnchorInitialized) return;
    for (const BuildTemplateEntryData& entry : tmpl->entries) {
        const Object* picture = GetPreviewPrefabForItem(ItemNamed(entry.itemName));
        if (!picture) {
            // An empty reference holds the place of an entry without a picture. Pictures and
            // entries are matched by index, so leaving it out would give each later picture the
            // position and facing of the wrong part.
            templatePreviewInstances.emplace_back();
            continue;
        }
        Object& copy = picture->Clone(nullptr);
        copy.SetActive(true);
        DressPreview(copy);
        templatePreviewInstances.emplace_back(copy);
    }
    PlaceTemplatePictures(*tmpl);
}

void GridUi::PlaceTemplatePictures(const BuildTemplateData& tmpl) {
    // Both lengths bound the loop, because the lists can differ for a while:
    // AddCurrentPlacementToTemplateDraft adds an entry before its picture exists. With three
    // entries and two pictures, the first two are placed and the third waits for the rebuild.
    for (size_t i = 0; i < templatePreviewInstances.size() && i < tmpl.entries.size(); ++i) {
        Object* picture = templatePreviewInstances[i].Get();
        if (!picture) continue;
        const BuildTemplateEntryData& entry = tmpl.entries[i];
        picture->SetPosition(Vec3(CentreOf(EntryCell(_templateDraftAnchorGrid, entry)), 0));
        PlacedObjectView::Face(picture, entry.flipX);
    }
}

// Ends the placing of a single item and resets its turn and offset, so the next item starts
// without them. The template state is not touched.
void GridUi::DropSinglePlacement() {
    DestroyPreview();
    currentItem = nullptr;
    isPlacing = false;
    isFlipped = false;
    moveOffset = {0, 0};
    // The panel names no build that an install would no longer place: the player picks the next one from its tiles.
    if (BuildInventoryPanel* panel = Panel()) panel->ClearSelection();
    if (nameItemS) LocalizedText::Bind(*nameItemS, "build.choose_item");
}

void GridUi::DropTemplatePlacement() {
    // Without a running placement the pictures stay, since they then belong to a preview or a
    // draft. A caller that wants them gone in either case calls DestroyTemplatePictures itself.
    if (!_activeTemplatePlacement) return;
    _activeTemplatePlacement.reset();
    DestroyTemplatePictures();
}

// Loads the selected slot as a draft or as a plain preview and clears the other, so the two are
// not held at once. It works on a copy: the stored slot changes only when a draft is saved back.
void GridUi::PreviewSelectedTemplateAroundPlayer(bool asDraft) {
    if (_selectedTemplateSlotIndex < 0) return;
    EnsureTemplateSlots();
    const BuildTemplateData copy = _templateStore.slots[_selectedTemplateSlotIndex];
    if (asDraft) {
        _editingTemplateDraft = copy;
        _selectedTemplatePreview.reset();
    } else {
        _selectedTemplatePreview = copy;
        _editingTemplateDraft.reset();
    }
    DropTemplatePlacement();
    GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get();
    // While a draft is edited, placed builds do not count, because a template is only an
    // arrangement and is not being built on the spot.
    if (overlay) overlay->SetIgnoreOccupiedCells(asDraft);
    DestroyTemplatePictures();
    if (overlay) overlay->SetPreviewCells(EmptyPreviewCells, true);
    PlayerInputClient* input = LocalInput();
    if (input) {
        // The anchor has to be known before the pictures and cells are made below, as both are
        // worked out from it and come out empty without it.
        _templateDraftAnchorGrid = CellOf(input->Owner());
        _templateDraftAnchorInitialized = true;
        if (overlay) overlay->Show(input->Owner());
    } else {
        _templateDraftAnchorInitialized = false;
    }
    const BuildTemplateData& shown = asDraft ? *_editingTemplateDraft : *_selectedTemplatePreview;
    RebuildTemplatePreviewInstances(&shown);
    const std::vector<GridCell> cells = GetTemplateOccupiedCells(&shown);
    if (!overlay) return;
    // An empty slot leaves the grid visible around the player with no highlight. The grid is
    // hidden only when there is also no local player to centre it on.
    if (!cells.empty()) {
        overlay->SetPreviewCells(cells, true);
    } else if (!input) {
        overlay->Hide();
    }
}

// Keeps the preview on its target: the anchor moves to the target's cell, then the existing
// pictures and the highlight follow. It does nothing without a target or a selected preview.
void GridUi::UpdateSelectedTemplatePreview() {
    Object* target = placingPlayer ? placingPlayer.Get() : (LocalInput() ? &LocalInput()->Owner() : nullptr);
    if (!target || !_selectedTemplatePreview) return;
    const GridCell anchor = CellOf(*target);
    const bool moved = !_templateDraftAnchorInitialized || anchor != _templateDraftAnchorGrid;
    _templateDraftAnchorGrid = anchor;
    _templateDraftAnchorInitialized = true;
    // Pictures are cloned again only if there are none and the anchor is new or has changed.
    // Otherwise moving the present ones is enough. A template without entries is left out, since
    // its picture list is empty by nature.
    if (moved && templatePreviewInstances.empty() && !_selectedTemplatePreview->entries.empty()) {
        RebuildTemplatePreviewInstances(&*_selectedTemplatePreview);
    }
    PlaceTemplatePictures(*_selectedTemplatePreview);
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        // Show makes all the overlay's cells anew, so it is called only when the overlay is hidden
        // or follows another object.
        if (!overlay->shown || overlay->followTarget.Get() != target) overlay->Show(*target);
        overlay->SetPreviewCells(GetTemplateOccupiedCells(&*_selectedTemplatePreview), true);
    }
}

void GridUi::UpdateDraftTemplatePreviewFollowPlayer() {
    Object* target = placingPlayer ? placingPlayer.Get() : (LocalInput() ? &LocalInput()->Owner() : nullptr);
    if (!target || !_editingTemplateDraft) return;
    const GridCell anchor = CellOf(*target);
    const bool moved = !_templateDraftAnchorInitialized || anchor != _templateDraftAnchorGrid;
    _templateDraftAnchorGrid = anchor;
    _templateDraftAnchorInitialized = true;
    if (moved && templatePreviewInstances.empty() && !_editingTemplateDraft->entries.empty()) {
        RebuildTemplatePreviewInstances(&*_editingTemplateDraft);
    }
    PlaceTemplatePictures(*_editingTemplateDraft);
    const std::vector<GridCell> cells = GetTemplateOccupiedCells(&*_editingTemplateDraft);
    // While a single item is being placed the highlight is left alone, so the draft's cells do not
    // replace those of the item in hand. The draft's pictures have already been moved by then.
    if (cells.empty() || isPlacing) return;
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        if (!overlay->shown) overlay->Show(*target);
        overlay->SetPreviewCells(cells, true);
    }
}

// The panel's buttons.

void GridUi::OpenTemplatesPanel() {
    SetShown(panelInformatsiya.Get(), false);
    DropSinglePlacement();
    DropTemplatePlacement();
    GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get();
    if (overlay) overlay->SetPreviewCells(EmptyPreviewCells, true);
    SetShown(panelShablony.Get(), true);
    // The panel can be opened with a draft still in progress, so the overlay's flag is set again
    // from the draft's presence.
    if (overlay) overlay->SetIgnoreOccupiedCells(_editingTemplateDraft.has_value());
    RefreshTemplateInfo();
}

void GridUi::CloseTemplatesPanel() {
    SetShown(panelShablony.Get(), false);
}

void GridUi::SelectTemplateSlot(int32_t index) {
    SetShown(panelInformatsiya.Get(), false);
    EnsureTemplateSlots();
    const bool editing = _editingTemplateDraft.has_value();
    // The draft is stored while the index still names its own slot. After the next line it would
    // overwrite the newly chosen one.
    if (editing && _selectedTemplateSlotIndex >= 0) AutoSaveEditingTemplateDraft();
    // An index out of range picks the nearest slot: -1 becomes 0, and anything too large becomes
    // the last.
    _selectedTemplateSlotIndex = std::clamp(index, 0, maxTemplateSlots - 1);
    DropSinglePlacement();
    // Editing goes on in the new slot: its stored content becomes the draft, with the anchor at
    // the player's present cell. Outside editing the slot is only previewed.
    if (editing) {
        _editingTemplateDraft = _templateStore.slots[_selectedTemplateSlotIndex];
        _selectedTemplatePreview.reset();
        DropTemplatePlacement();
        PlayerInputClient* input = LocalInput();
        placingPlayer = input ? Ref<Object>(input->Owner()) : Ref<Object>();
        GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get();
        _templateDraftAnchorInitialized = input != nullptr;
        if (input) {
            _templateDraftAnchorGrid = CellOf(input->Owner());
            if (overlay) overlay->Show(input->Owner());
        }
        if (overlay) overlay->SetIgnoreOccupiedCells(true);
        RebuildTemplatePreviewInstances(&*_editingTemplateDraft);
        if (overlay) overlay->SetPreviewCells(GetTemplateOccupiedCells(&*_editingTemplateDraft), true);
    } else {
        PreviewSelectedTemplateAroundPlayer(false);
    }
    RefreshTemplateInfo();
}

void GridUi::BeginTemplateEditSelected() {
    // The same button starts and ends editing, so a second press leaves the mode.
    if (_editingTemplateDraft) return ExitTemplateEditMode();
    // With nothing selected, editing starts on the first slot.
    if (_selectedTemplateSlotIndex < 0) _selectedTemplateSlotIndex = 0;
    EnsureTemplateSlots();
    DropTemplatePlacement();
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) overlay->SetIgnoreOccupiedCells(true);
    PreviewSelectedTemplateAroundPlayer(true);
    RefreshTemplateInfo();
    Service<NotificationOutlet>().Say("template.editing", _selectedTemplateSlotIndex + 1);
}

void GridUi::ExitTemplateEditMode() {
    DropSinglePlacement();
    // The draft can be dropped without a save, because each added part and each new name was put
    // into the store at once.
    _editingTemplateDraft.reset();
    _templateDraftAnchorInitialized = false;
    DestroyTemplatePictures();
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        overlay->SetIgnoreOccupiedCells(false);
        overlay->SetPreviewCells(EmptyPreviewCells, true);
    }
    // Loads the slot again from the store as a plain preview and sets a new anchor at the player,
    // in place of the one cleared above.
    PreviewSelectedTemplateAroundPlayer(false);
    RefreshTemplateInfo();
    Say("template.edit_done");
}

// A part fits if its footprint shares no cell with the parts already in the draft. The world
// around the player plays no role here.
bool GridUi::CanAddTemplateEntry(const BuildTemplateEntryData& entry) const {
    const ItemAsset item = ItemNamed(entry.itemName);
    if (!item || !_editingTemplateDraft) return false;
    GridCellSet taken;
    for (const BuildTemplateEntryData& other : _editingTemplateDraft->entries) {
        // Both footprints are laid out from the cell (0, 0) instead of the anchor. Only their
        // position relative to each other matters, so the answer does not depend on where the
        // player stands.
        for (const GridCell& cell : ItemFootprint(ItemNamed(other.itemName), EntryCell({0, 0}, other), other.flipX)) {
            taken.insert(cell);
        }
    }
    return std::ranges::none_of(ItemFootprint(item, EntryCell({0, 0}, entry), entry.flipX),
                                [&taken](const GridCell& cell) { return taken.contains(cell); });
}

bool GridUi::CanAddTemplateEntryByCategoryLimit(const BuildTemplateEntryData& entry) const {
    const ItemAsset item = ItemNamed(entry.itemName);
    // An unknown item or a missing draft passes here, because CanAddTemplateEntry has refused both
    // already. The two checks have to run in that order.
    if (!item || !_editingTemplateDraft) return true;
    const ItemTypeOnline type = item->itemInfo.itemType;
    const std::string_view category = CategoryOf(type);
    if (category.empty()) return true;
    const auto same =
        std::ranges::count_if(_editingTemplateDraft->entries, [type](const BuildTemplateEntryData& other) {
            const ItemAsset otherItem = IsBlank(other.itemName) ? nullptr : ItemNamed(other.itemName);
            return otherItem && otherItem->itemInfo.itemType == type;
        });
    // The new part is not counted yet. With a limit of n, a draft that holds n - 1 of the type
    // takes one more, and one that holds n refuses it and tells the player.
    if (same <= TemplateCategoryLimit - 1) return true;
    Service<NotificationOutlet>().Say(
        "template.max_category", [category] { return L::T(category); }, TemplateCategoryLimit);
    return false;
}

void GridUi::AddCurrentPlacementToTemplateDraft() {
    if (!_editingTemplateDraft || !currentItem) return;
    // Without an anchor the part itself becomes the anchor and gets the offset (0, 0).
    if (!_templateDraftAnchorInitialized) {
        _templateDraftAnchorGrid = lastGridPos;
        _templateDraftAnchorInitialized = true;
    }
    // Parts are stored relative to the anchor, so the template can be set down anywhere. With the
    // anchor at (10, 4), a part at (12, 3) is stored as (2, -1).
    const GridCell offset = lastGridPos - _templateDraftAnchorGrid;
    const BuildTemplateEntryData entry{
        .itemName = currentItem->itemName, .offsetX = offset.x, .offsetY = offset.y, .flipX = isFlipped};
    if (!CanAddTemplateEntry(entry)) return Say("template.part_overlaps");
    // No message is needed here, as the limit check has already given its own.
    if (!CanAddTemplateEntryByCategoryLimit(entry)) return;
    _editingTemplateDraft->entries.push_back(entry);
    AutoSaveEditingTemplateDraft();
    RefreshTemplateInfo();
    Service<NotificationOutlet>().Say("template.item_added",
                                      [item = currentItem] { return ItemNaming::GetDisplayName(item); });
}

void GridUi::FinishDraftItemPlacement() {
    // Comes first because it clears isPlacing, which keeps UpdateDraftTemplatePreviewFollowPlayer
    // from showing the draft's cells.
    DropSinglePlacement();
    if (!_editingTemplateDraft) return;
    // Gives the part just added its picture and brings the list of pictures level with the entries
    // again.
    RebuildTemplatePreviewInstances(&*_editingTemplateDraft);
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        if (PlayerInputClient* input = LocalInput()) overlay->Show(input->Owner());
        overlay->SetPreviewCells(GetTemplateOccupiedCells(&*_editingTemplateDraft), true);
    }
    SetShown(panelStroitelstvo.Get(), true);
}

void GridUi::SaveSelectedTemplate() {
    if (_selectedTemplateSlotIndex < 0 || !_editingTemplateDraft) return Say("template.no_draft_save");
    EnsureTemplateSlots();
    if (IsBlank(_editingTemplateDraft->name))
        _editingTemplateDraft->name = DefaultTemplateName(_selectedTemplateSlotIndex);
    _templateStore.slots[_selectedTemplateSlotIndex] = *_editingTemplateDraft;
    SaveTemplates();
    _editingTemplateDraft.reset();
    _selectedTemplatePreview = _templateStore.slots[_selectedTemplateSlotIndex];
    // Clearing the anchor makes the next UpdateSelectedTemplatePreview treat the target as moved.
    // It then clones the pictures anew and shows the overlay again, provided the template has
    // entries.
    _templateDraftAnchorInitialized = false;
    DestroyTemplatePictures();
    if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) {
        overlay->SetIgnoreOccupiedCells(false);
        overlay->SetPreviewCells(EmptyPreviewCells, true);
        overlay->Hide();
    }
    RefreshTemplateInfo();
    Service<NotificationOutlet>().Say("template.saved", _selectedTemplateSlotIndex + 1);
}

// Empties the selected slot, its name included, and saves at once. Editing, if it was on, goes on
// with an empty draft.
void GridUi::ClearSelectedTemplate() {
    if (_selectedTemplateSlotIndex < 0) _selectedTemplateSlotIndex = 0;
    EnsureTemplateSlots();
    _templateStore.slots[_selectedTemplateSlotIndex] = {};
    _selectedTemplatePreview = _templateStore.slots[_selectedTemplateSlotIndex];
    if (_editingTemplateDraft) {
        // The draft is emptied along with the slot. Otherwise the next automatic save would write
        // the old parts back.
        _editingTemplateDraft = _templateStore.slots[_selectedTemplateSlotIndex];
        // The anchor is dropped too, so it is set anew by the next update or by the next part
        // added.
        _templateDraftAnchorInitialized = false;
        DestroyTemplatePictures();
        GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get();
        if (overlay) overlay->SetPreviewCells(EmptyPreviewCells, true);
        // The overlay needs something to follow, so the local player is taken when no placing
        // player is set.
        if (!placingPlayer) {
            if (PlayerInputClient* input = LocalInput()) placingPlayer = input->Owner();
        }
        if (overlay && placingPlayer) {
            overlay->SetIgnoreOccupiedCells(true);
            overlay->Show(*placingPlayer);
        } else if (overlay) {
            overlay->Hide();
        }
    }
    SaveTemplates();
    RefreshTemplateInfo();
    Service<NotificationOutlet>().Say("template.cleared", _selectedTemplateSlotIndex + 1);
}

void GridUi::SetSelectedTemplateName(const std::string& text) {
    if (_selectedTemplateSlotIndex < 0) _selectedTemplateSlotIndex = 0;
    EnsureTemplateSlots();
    const std::string trimmed = Trim(text);
    const std::string name = IsBlank(trimmed) ? std::string() : trimmed;
    // The draft gets the name as well, because saving it replaces the whole slot and would bring
    // the old name back.
    if (_editingTemplateDraft) _editingTemplateDraft->name = name;
    // A blank input is stored as an empty name, for which TemplateDisplayName shows the default.
    _templateStore.slots[_selectedTemplateSlotIndex].name = name;
    SaveTemplates();
    RefreshTemplateInfo();
}

}  // namespace cinder
