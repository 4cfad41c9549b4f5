/*
 * Runs the window that applies a paint can to one worn or carried item. OpenPanel records the can
 * in the request and calls Build, which lists the items it may paint. Choose copies the clicked
 * slot's state into the same request, OnFrame keeps the apply button in step with it, and Apply
 * sends it. OnResult then closes the window or shows the refusal. The _selected and _waiting flags
 * decide what the player may do, and SelectionStillValid compares the request with the live
 * inventory, which may change while the window is open.
 */
#include "client/items/paint/equipment_paint_ui.h"

#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/press_on_escape.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/input/input.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/equipment_paint.h"

namespace cinder {
namespace {

// Setting white also undoes the transparency that Build gives the before and after pictures; a
// null item leaves the image without a sprite.
void ShowIcon(Image& image, const ItemAsset& item) {
    image.SetSprite(item ? item->icon.Get() : nullptr);
    image.SetColor(colors::kWhite);
}

}  // namespace

void EquipmentPaintUI::Describe(TypeBuilder<EquipmentPaintUI>& type) {
    type.Method("Apply", &EquipmentPaintUI::Apply);
}

Color EquipmentPaintUI::RowNormal() {
    return JournalPalette::Button();
}

Color EquipmentPaintUI::RowSelected() {
    return JournalPalette::Selected();
}

void EquipmentPaintUI::OpenPanel(SlotType type, int slotId, const ItemDef& can) {
    // The request names the can by its index in the inventory list, so a can in any other kind of
    // slot cannot be used.
    if (type != SlotType::Inventory) return Service<NotificationOutlet>().Say("paint.carry_can");
    if (Instance) Instance->Close();
    Object& window = UiPrefabLibrary::Create("EquipmentPaint");
    EquipmentPaintUI& panel = window.GetOrAdd<EquipmentPaintUI>();
    Instance = panel;
    // The can must be stored before Build, which reads it for the icon, the title, the button's
    // text and the choice of rows.
    panel._can = can;
    panel._request.canSlotId = slotId;
    panel._request.expectedCan = can.itemName;
    panel.Build();
    window.SetActive(true);
}

// Covers a window destroyed by some other route than Close, which has already released the
// instance itself.
void EquipmentPaintUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void EquipmentPaintUI::Close() {
    ReleaseInstance(Instance, *this);
    Owner().Destroy();
}

void EquipmentPaintUI::SetStatus(std::string_view text) {
    if (_status) _status->SetText(text);
}

void EquipmentPaintUI::SayStatus(std::string_view key) {
    if (_status) LocalizedText::Bind(*_status, key);
}

void EquipmentPaintUI::Build() {
    auto& view = Owner().Require<JournalWindowControls>();
    auto& canIcon = view.Part<Image>("CanIcon");
    const ItemAsset canItem = FindItem(_can.itemName);
    canIcon.SetSprite(canItem ? canItem->icon.Get() : nullptr);
    // Without an item or icon the image is switched off instead of being drawn with no sprite.
    canIcon.SetEnabled(canItem && canItem->icon);
    LocalizedText::Show(view.Part<Label>("Title"), [can = _can] { return ItemNaming::GetDisplayName(can); });

    view.Caption("Hint", "paint.hint");
    view.Caption("BeforeLabel", "paint.before");
    view.Caption("AfterLabel", "paint.after");
    _selectedName = view.Caption("SelectedName", "paint.select");
    _status = view.Part<Label>("Status");
    _before = view.Part<Image>("Before");
    _after = view.Part<Image>("After");
    // Both pictures stay invisible until Choose gives them an icon.
    _before->SetColor(colors::kWhite.WithAlpha(0));
    _after->SetColor(colors::kWhite.WithAlpha(0));

    _apply = view.Bind("Apply", [this] { Apply(); }, IsRemover() ? "paint.remove" : "paint.apply");
    // Stays off until OnFrame finds a selection that still matches the inventory.
    _apply->SetInteractable(false);
    view.Bind("Cancel", [this] { Close(); }, "paint.cancel");

    Object& content = view.PartObject("Content");
    JournalWindowControls::ClearRows(content);
    _rows.clear();
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) {
        for (const SlotType type : {SlotType::Equipment, SlotType::Inventory}) {
            for (SlotCanvas* slot : *inventory->GetSlotListByType(type)) {
                // Stacks are left out: the item must be alone in its slot, and SelectionStillValid
                // asks the same again later.
                if (!slot->item() || slot->slotAmount != 1 || !EquipmentPaint::CanPaint(slot->item()->itemInfo)) {
                    continue;
                }
                // Leaves out items that already have this paint. For a remover CanPaintId is 0, so
                // items with paint id 0 are not listed.
                if (EquipmentPaint::GetId(slot->bagContents) == CanPaintId()) continue;
                AddRow(content, *slot);
            }
        }
    }
    SayStatus(_rows.empty() ? "paint.empty" : "paint.cost");
    UiTheme::RequestScan();
}

void EquipmentPaintUI::AddRow(Object& content, SlotCanvas& slot) {
    JournalWindowControls& row = Owner().Require<JournalWindowControls>().AddRow(content);
    // The row remembers the slot, not the item, so Choose reads whatever the slot holds at the
    // moment of the click.
    row.Owner().Require<Button>().OnClick.Subscribe(*this, [this, target = &slot] { Choose(target); });
    _rows[&slot] = row.Owner().Get<Image>();
    auto& icon = row.Part<Image>("Icon");
    ShowIcon(icon, slot.item());
    EquipmentPaintVisuals::Apply(&icon, EquipmentPaint::GetId(slot.bagContents));
    LocalizedText::Show(row.Part<Label>("Name"), [item = slot.item()->itemInfo, level = slot.upgradeLevel] {
        std::string name = ItemNaming::GetDisplayName(item);
        // Level 0 shows the bare name, while level 3 adds " +3".
        if (level >= 1) name += fmt::format(" +{}", level);
        return name;
    });
    LocalizedText::Bind(row.Part<Label>("Location"),
                        slot.slotType == SlotType::Equipment ? "paint.equipped" : "paint.inventory");
}

// Takes a snapshot of the slot for the request. Clicks are ignored while an answer is awaited, and
// so is a slot emptied since its row was built.
void EquipmentPaintUI::Choose(SlotCanvas* slot) {
    if (_waiting || !slot || !slot->item()) return;
    _request.slotType = slot->slotType;
    _request.slotId = slot->slotId;
    _request.expectedItem = slot->item()->itemInfo.itemName;
    _request.expectedUpgrade = slot->upgradeLevel;
    _request.expectedPaint = EquipmentPaint::GetId(slot->bagContents);
    _selected = true;
    // Goes over every row, so that the one chosen before loses its highlight.
    for (const auto& [rowSlot, background] : _rows) {
        if (background) UiTheme::SetSelected(*background, rowSlot == slot, RowSelected(), RowNormal());
    }
    if (_selectedName) {
        LocalizedText::Show(*_selectedName,
                            [item = slot->item()->itemInfo] { return ItemNaming::GetDisplayName(item); });
    }
    ShowIcon(*_before, slot->item());
    ShowIcon(*_after, slot->item());
    EquipmentPaintVisuals::Apply(_before.Get(), _request.expectedPaint);
    EquipmentPaintVisuals::Apply(_after.Get(), CanPaintId());
    SayStatus("paint.cost");
}

// True while both slots still hold what the request describes. Moving, upgrading or repainting the
// item makes it false, as does using up the can.
bool EquipmentPaintUI::SelectionStillValid() const {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return false;
    const auto* list = inventory->GetSlotListByType(_request.slotType);
    const auto* carried = inventory->GetSlotListByType(SlotType::Inventory);
    // Slot ids serve as list indices below, so both are checked against the current list sizes
    // first.
    if (!list || _request.slotId < 0 || _request.slotId >= std::ssize(*list)) return false;
    if (!carried || _request.canSlotId < 0 || _request.canSlotId >= std::ssize(*carried)) return false;
    const SlotCanvas& chosen = *(*list)[_request.slotId];
    if (!chosen.item() || chosen.slotAmount != 1 || chosen.item()->itemInfo.itemName != _request.expectedItem ||
        chosen.upgradeLevel != _request.expectedUpgrade ||
        EquipmentPaint::GetId(chosen.bagContents) != _request.expectedPaint) {
        return false;
    }
    const SlotCanvas& can = *(*carried)[_request.canSlotId];
    return can.item() && can.slotAmount > 0 && can.item()->itemInfo.itemName == _request.expectedCan;
}

void EquipmentPaintUI::OnFrame() {
    if (TakeEscape(Owner())) return Close();
    // The timeout also drops the selection, so a row must be chosen again before another try.
    // OnResult does not look at _waiting, so an answer that arrives later is still handled.
    if (_waiting && Time::UnscaledNow() - _sentAt > AnswerTimeoutSeconds) {
        _selected = false;
        _waiting = false;
        SayStatus("paint.timeout");
    }
    // Checked each frame, because nothing here is told when the inventory changes.
    if (_apply) _apply->SetInteractable(!_waiting && _selected && SelectionStillValid());
}

void EquipmentPaintUI::Apply() {
    const auto& client = TcpGameClient::Instatnce;
    // Repeats the button's conditions, since the inventory may have changed after the last frame
    // and Describe also exposes this method by name.
    if (_waiting || !_selected || !SelectionStillValid() || !client) return;
    _waiting = true;
    _sentAt = static_cast<float>(Time::UnscaledNow());
    _apply->SetInteractable(false);
    SayStatus("paint.wait");
    if (!client->IsConnected()) {
        // Nothing can leave while disconnected.
        _selected = false;
        _waiting = false;
        return SayStatus("paint.timeout");
    }
    client->Send(_request);
}

// A refusal leaves the window open with the server's text but clears the selection; success
// reports through the notifications, because the window and its status line go away.
void EquipmentPaintUI::OnResult(const EquipmentPaintResponse& response) {
    _selected = false;
    _waiting = false;
    if (!response.ok) return SetStatus(response.info);
    Service<NotificationOutlet>().Say(IsRemover() ? "paint.removed" : "paint.done");
    Close();
}

}  // namespace cinder
