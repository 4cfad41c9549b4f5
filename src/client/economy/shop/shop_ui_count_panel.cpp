// The older amount panel of the shop, with its slider, which the inventory's buy and sell buttons open. In the trade
// layout its buttons add to the carts instead of buying and selling at once.

#include <algorithm>

#include "base/log.h"
#include "client/economy/shop/shop_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/progression/reputation/reputation_client.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
// Drops the fraction of the slider's value, and gives 0 when there is no slider. The buy and sell
// buttons send nothing for 0, while AddSelectedToCart raises it to 1.
int32_t ShopUI::SliderAmount() const {
    return slider ? static_cast<int32_t>(slider->Value()) : 0;
}

// The buttons are switched before the toggle, because UpdateValueText, which the toggle calls
// last, tells buying from selling by whether `kupit` is active.
void ShopUI::ShopCollKupit() {
    SetShown(kupit, true);
    SetShown(prodat, false);
    ShopCollToggle(true);
}

void ShopUI::ShopCollProdat() {
    SetShown(kupit, false);
    SetShown(prodat, true);
    ShopCollToggle(false);
}

// Flips the panel, so a second press of the same button closes it again. The item's name, icon and
// range are set in both directions, but only if the selected slot holds an item.
void ShopUI::ShopCollToggle(bool buying) {
    if (panelKypColl) panelKypColl->SetActive(!panelKypColl->IsActiveSelf());
    InventoryUI* inventory = InventoryUI::Instance.Get();
    const SlotCanvas* selected = inventory ? inventory->SelectedSlot() : nullptr;
    if (HasItem(selected)) {
        const ItemAsset item = selected->item();
        // The lambda keeps its own copy of the item handle, so the text does not depend on the
        // slot still holding this item.
        if (nameItemShop) LocalizedText::Show(*nameItemShop, [item] { return ItemNaming::GetDisplayName(item); });
        if (iconItem) WeaponIconPixelGrid::SetSprite(iconItem.Get(), item->icon.Get());
        if (slider) {
            slider->SetWholeNumbers(true);
            // Buying runs up to what PurchaseMaximum allows, selling up to the stack in the slot:
            // a stack of 12 gives 1 to 12. The value is set after the range, so an amount left
            // from the item before does not carry over.
            slider->SetRange(1, static_cast<float>(buying ? PurchaseMaximum(item) : selected->slotAmount));
            slider->SetValue(1);
        }
    }
    UpdateValueText();
}

void ShopUI::ShopCollExPanel() {
    SetShown(panelKypColl, false);
    UpdateValueText();
}

void ShopUI::AmountMax() {
    if (slider) slider->SetValue(slider->Max());
    UpdateValueText();
}

void ShopUI::DecreaseValue() {
    // Stops at the slider's own minimum, so pressing at 1 leaves 1.
    if (slider) slider->SetValue(std::max(slider->Min(), slider->Value() - 1));
    UpdateValueText();
}

void ShopUI::IncreaseValue() {
    if (slider) slider->SetValue(std::min(slider->Max(), slider->Value() + 1));
    UpdateValueText();
}

void ShopUI::OnSliderValueChanged(float /*value*/) {
    UpdateValueText();
}

// Writes "amount/maximum" and the total beside the player's money. It leaves the old texts alone
// while the catalogue is closed or no slot is selected, and leaves the total alone if the slot has
// no item.
void ShopUI::UpdateValueText() {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!IsCatalogOpen() || !slider || !inventory || !inventory->SelectedSlot()) return;
    const SlotCanvas* selected = inventory->SelectedSlot();
    if (valueText) valueText->SetText(fmt::format("{}/{}", slider->Value(), slider->Max()));
    if (!HasItem(selected) || !totalPriceText) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const int32_t money = registry ? registry->Mony() : 0;
    const ItemDef& def = selected->item()->itemInfo;
    const bool buying = kupit && kupit->IsActiveSelf();
    if (buying) {
        // Multiplied in 64 bits, since 300 pieces at 10,000,000 make 3,000,000,000, more than an
        // int32_t holds.
        const int64_t total = ReputationClient::BuyTotalHere(int64_t{SliderAmount()} * BuyUnitPrice(def));
        totalPriceText->SetText(L::T("shop.cost_line", total, money));
    } else {
        const float total = slider->Value() * static_cast<float>(def.selling_price);
        totalPriceText->SetText(L::T("shop.cost_line", total, money));
    }
}

void ShopUI::buy_item_button() {
    if (tradeInProgress) return;
    if (tradeLayoutActive) return AddSelectedToCart(true);
    TcpGameClient* client = TcpGameClient::Connected();
    InventoryUI* inventory = InventoryUI::Instance.Get();
    const SlotCanvas* selected = inventory ? inventory->SelectedSlot() : nullptr;
    if (!client || !HasItem(selected)) return;
    const ItemAsset def = client->GetItem(selected->item()->itemName);
    const int32_t amount = SliderAmount();
    if (!def || amount <= 0) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // For an administrator the request goes out before the checks of money and bag space below.
    if (registry && registry->PlayerAdministrator() == 1) return client->SendBuyItem(def->itemName, amount);
    // The same formula as in UpdateValueText, so the sum checked is the sum shown. A total equal
    // to the money passes: with 500, a total of 500 is sent and 501 is only logged.
    const int64_t total = ReputationClient::BuyTotalHere(int64_t{amount} * BuyUnitPrice(def->itemInfo));
    if (total > (registry ? registry->Mony() : 0)) return Log::Info("Недостаточно денег");
    if (!inventory->FindEmptySlot(SlotType::Inventory)) return Log::Info("Не удалось добавить предмет в инвентарь");
    client->SendBuyItem(def->itemName, amount);
}

void ShopUI::sell_item_button() {
    if (tradeInProgress) return;
    if (tradeLayoutActive) return AddSelectedToCart(false);
    TcpGameClient* client = TcpGameClient::Connected();
    InventoryUI* inventory = InventoryUI::Instance.Get();
    const SlotCanvas* selected = inventory ? inventory->SelectedSlot() : nullptr;
    if (!client || SliderAmount() <= 0 || !HasItem(selected)) return;
    // Selling names the slot as well as the item, so that one particular stack is meant; buying
    // sends just a name and an amount.
    client->SendSellItem(selected->slotType, selected->item()->itemName, selected->slotId, SliderAmount());
}

void ShopUI::AddSelectedToCart(bool buying) {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    // Without a slider the amount would be 0, so at least 1 is passed on.
    AddSlotToCart(inventory ? inventory->SelectedSlot() : nullptr, buying, std::max(1, SliderAmount()), false);
    SetShown(panelKypColl, false);
}

}  // namespace cinder
