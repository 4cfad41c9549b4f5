// The two small panels of the inventory window that take a number of a stack: to throw away, or to split off.

#include "base/log.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/items/inventory.h"

namespace cinder {
namespace {

// Stays within the slider's range: on a range of 1 to 5, a step up from 5 leaves 5. A missing
// slider is ignored.
void Nudge(Slider* slider, float step) {
    if (slider) slider->SetValue(std::clamp(slider->Value() + step, slider->Min(), slider->Max()));
}

}  // namespace

// Serves both panels and both kinds of selection. A selected entry wins over a slot, since its
// data lives in the _bpSel fields and not in a SlotCanvas.
void InventoryUI::TogglePanel(const Ref<Object>& panel, Label* name, Image* icon, Slider* slider) {
    if (!panel) return;
    if (_bpSelActive && _bpSelItemDef) {
        // An entry refills the panel on closing as well as on opening, while the slot path below
        // fills it only when it has just opened.
        panel->SetActive(!panel->IsActiveSelf());
        if (name)
            LocalizedText::Show(*name, [def = _bpSelItemDef->itemInfo] { return ItemNaming::GetDisplayName(def); });
        if (icon) {
            WeaponIconPixelGrid::SetSprite(icon, _bpSelItemDef->icon.Get());
            EquipmentPaintVisuals::Apply(icon, _bpSelPaint);
        }
        if (slider) {
            slider->SetWholeNumbers(true);
            // The range is set before the value, so that 1 is valid when it is assigned. An entry
            // of 5 gives 1 to 5; for a split, DivideItem turns the full 5 away.
            slider->SetRange(1, static_cast<float>(_bpSelAmount));
            slider->SetValue(1);
        }
        return;
    }
    panel->SetActive(!panel->IsActiveSelf());
    if (panel->IsActiveSelf() && slot && slot->item()) FillCountPanel(panel.Get(), name, icon, slider, *slot);
}

void InventoryUI::DeletItemPanelToogle() {
    TogglePanel(panelDeleteItem, nameItemDelete.Get(), iconItemDelete.Get(), sliderDelete.Get());
    // The number is written after the toggle because that may have changed the slider's range and
    // value.
    UpdateValueTextDelet();
}

void InventoryUI::DivideItemPanelToogle() {
    TogglePanel(panelDivideItem, nameItemDivide.Get(), iconItemDivide.Get(), sliderDivide.Get());
    UpdateValueTextDivide();
}

void InventoryUI::DecreaseValueDelete() {
    Nudge(sliderDelete.Get(), -1);
    UpdateValueTextDelet();
}

void InventoryUI::IncreaseValueDelete() {
    Nudge(sliderDelete.Get(), 1);
    UpdateValueTextDelet();
}

void InventoryUI::DecreaseValueDivide() {
    Nudge(sliderDivide.Get(), -1);
    UpdateValueTextDivide();
}

void InventoryUI::IncreaseValueDivide() {
    Nudge(sliderDivide.Get(), 1);
    UpdateValueTextDivide();
}

// Throws away the slider's amount along one of three paths: an entry, a trade slot or an ordinary
// slot. The first two close the panel after their request; the last keeps it open and adjusts the
// slider to what is left.
void InventoryUI::DeletItem() {
    if (_bpSelActive && sliderDelete) {
        const int amount = static_cast<int>(sliderDelete->Value());
        if (amount < 1) return;
        if (_bpSelIsStorage) {
            SendStorageItemAction(StorageDelete, amount, -1);
        } else if (const auto& client = TcpGameClient::Instatnce) {
            client->SendBackpackDeleteRequest(_bpSelSlotType, _bpSelSlotId, _bpSelIndex, _bpSelItem, amount);
        }
        return panelDeleteItem->SetActive(false);
    }
    if (!slot || !sliderDelete) return;
    const int amount = static_cast<int>(sliderDelete->Value());
    // Also stops further presses after the stack has run out, when the slider rests at 0.
    if (amount < 1) return;
    if (IsTransportSlotLockedLocal(slot)) return NotifyTransportSlotLocked();
    // Items laid out in a trade are handled by the trade's own code, so the local stack and the
    // inventory request are left alone.
    if (slot->isTradeSlot) {
        Service<EconomyOutlet>().RemoveAmountFromTrade(slot->tradeSlotIndex, amount);
        return panelDeleteItem->SetActive(false);
    }
    // The stack is reduced locally before the request goes out, and the lines below read the new
    // amount. Throwing 2 of 5 leaves 3 and a slider from 1 to 3; throwing those 3 leaves a range
    // of 0 to 0.
    SellItemClient(slot->slotType, slot->slotId, amount);
    SendRemoveFromSlotRequest(slot->slotType, slot->slotId, amount);
    // The panel stays open for more, down to an empty slot.
    const int left = slot->isEmpty ? 0 : slot->slotAmount;
    sliderDelete->SetRange(left > 0 ? 1 : 0, static_cast<float>(left));
    if (left == 0) {
        sliderDelete->SetValue(0);
        if (nameItemDelete) LocalizedText::Clear(*nameItemDelete);
        if (iconItemDelete) {
            EquipmentPaintVisuals::Apply(iconItemDelete.Get(), 0);
            iconItemDelete->SetSprite(MenuGameOnline::Instance ? MenuGameOnline::Instance->ui_mask : nullptr);
        }
    }
    UpdateValueTextDelet();
}

// Takes the amount from the caller instead of the slider and does not touch the panel.
void InventoryUI::DeletItem(int amountToDelete) {
    if (!slot || !slot->item() || amountToDelete < 1) return;
    if (IsTransportSlotLockedLocal(slot)) return NotifyTransportSlotLocked();
    SellItemClient(slot->slotType, slot->slotId, amountToDelete);
    SendRemoveFromSlotRequest(slot->slotType, slot->slotId, amountToDelete);
}

// Splits the slider's amount off the selected entry or slot. At least one item must stay behind,
// so a stack of 5 accepts 1 to 4.
void InventoryUI::DivideItem() {
    if (_bpSelActive && sliderDivide) {
        const int amount = static_cast<int>(sliderDivide->Value());
        if (amount < 1 || amount >= _bpSelAmount) return;
        if (_bpSelIsStorage) {
            SendStorageItemAction(StorageSplit, amount, -1);
        } else if (const auto& client = TcpGameClient::Instatnce) {
            client->SendBackpackSplitRequest(_bpSelSlotType, _bpSelSlotId, _bpSelIndex, amount);
        }
        return panelDivideItem->SetActive(false);
    }
    if (!slot || !sliderDivide) return;
    const int amount = static_cast<int>(sliderDivide->Value());
    // The slider's upper end stands for the whole stack here, so choosing it does nothing.
    if (amount < 1 || amount >= static_cast<int>(sliderDivide->Max())) return;
    if (slot->isTradeSlot) {
        Service<EconomyOutlet>().SplitInTrade(slot->tradeSlotIndex, amount);
        return panelDivideItem->SetActive(false);
    }
    // The split half needs a slot of its own.
    if (!FindEmptySlot(slot->slotType)) {
        return Notify(NoticeText::Of(slot->slotType == SlotType::Sklad ? "inventory.no_space_storage"
                                                                       : "inventory.no_space_inv"));
    }
    // No slot is changed locally, unlike in deletion: this only sends the request.
    SendSplitStackRequest(slot->slotType, slot->slotId, amount);
}

void InventoryUI::DivideItem(int amountToMove) {
    if (slot && slot->item() && amountToMove > 0) SendSplitStackRequest(slot->slotType, slot->slotId, amountToMove);
}

void InventoryUI::SendRemoveFromSlotRequest(SlotType type, int slotId, int amount) {
    Send(MessageId::InventoryRemoveFromSlotRequest,
         InventoryRemoveFromSlotRequest{.slotType = type, .slotId = slotId, .amount = amount});
}

void InventoryUI::SendSplitStackRequest(SlotType type, int sourceSlotId, int amountToMove) {
    Send(MessageId::InventorySplitStackRequest,
         InventorySplitStackRequest{.slotType = type, .sourceSlotId = sourceSlotId, .amountToMove = amountToMove});
}

// Predicts a removal in the local slot without telling the server, so callers send the request
// themselves. The id is used as an index into the list and is checked against its bounds first.
void InventoryUI::SellItemClient(SlotType type, int idSlot, int amount) {
    auto* slots = GetSlotListByType(type);
    if (!slots || idSlot < 0 || idSlot >= std::ssize(*slots)) return;
    SlotCanvas& target = *(*slots)[idSlot];
    // Asking for more than the stack holds, or for a shop slot, changes nothing and only writes a
    // log line.
    if (amount > target.slotAmount || target.SlotShop) return Log::Info("Несовпадает количество");
    target.slotAmount -= amount;
    target.SetAmountText(std::to_string(target.slotAmount));
    // Taking 3 from a stack of 3 reaches 0, and the slot is cleared instead of keeping an item
    // with no amount.
    if (target.slotAmount < 1) ClearSlot(&target);
    // This runs after the slot has its final contents, so the quick slot's information is
    // refreshed from the new state.
    if (type == SlotType::Equipment) {
        Log::Info("Это был слот амуниции");
        ButtonSlotFastActivInformation(idSlot);
    }
}

}  // namespace cinder
