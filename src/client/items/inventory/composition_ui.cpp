#include "client/items/inventory/composition_ui.h"

#include <algorithm>

#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// The warehouse buttons get fixed Russian captions; the runtime phrase book shows them in English.
constexpr std::string_view kTakeCaption = "Забрать";
constexpr std::string_view kTakeAllCaption = "Взять всё";
constexpr std::string_view kPutAllCaption = "Положить всё";
constexpr float kSmallestCaption = 12;

void SetCaption(Object& button, std::string_view caption) {
    for (Label* label : button.FindAllInChildren<Label>(Include::Inactive)) {
        if (auto* localized = label->Owner().Get<LocalizedText>()) localized->SetEnabled(false);
        label->SetText(caption);
        label->SetBestFit(true);
        label->SetMinFontSize(kSmallestCaption);
    }
}

}  // namespace

void CompositionUI::Describe(TypeBuilder<CompositionUI>& type) {
    type.Field("panel_sclad", &CompositionUI::panel_sclad);
    type.Field("button_vzat", &CompositionUI::button_vzat);
    type.Field("button_pologit", &CompositionUI::button_pologit);
    type.Method("sclad_en", &CompositionUI::sclad_en);
    type.Method("sclad_ex", &CompositionUI::sclad_ex);
    type.Method("vzat_item", &CompositionUI::vzat_item);
    type.Method("pologit_item", &CompositionUI::pologit_item);
    type.Method("vzat_vse", &CompositionUI::vzat_vse);
    type.Method("pologit_vse", &CompositionUI::pologit_vse);
}

void CompositionUI::OnCreate() {
    if (!ClaimInstance(instance, *this)) return;
    PrepareButtons();
    // The warehouse is the camp's: walking out of the scene where it was opened leaves it behind, even with the bag
    // still open, so nothing is stored from afar. The bag opens it again where there is one.
    Scenes::OnActiveChanged().Subscribe(*this, [this] {
        if (panel_sclad && panel_sclad->IsActiveSelf()) sclad_ex();
    });
}

void CompositionUI::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void CompositionUI::PrepareButtons() {
    if (!button_vzat || button_vzat_vse) return;
    SetCaption(*button_vzat, kTakeCaption);
    // Taking and putting all stand beside taking and putting one, ahead of the buttons that follow them.
    int next = std::max(button_vzat->SiblingIndex(), button_pologit ? button_pologit->SiblingIndex() : 0) + 1;
    const auto copy = [this, &next](std::string name, std::string_view caption, void (CompositionUI::*action)()) {
        Object& clone = button_vzat->Clone(button_vzat->Parent());
        clone.SetSiblingIndex(next++);
        clone.SetName(std::move(name));
        auto& button = clone.Require<Button>();
        button.OnClick.Reset();
        button.OnClick.Subscribe(*this, [this, action] { (this->*action)(); });
        SetCaption(clone, caption);
        return Ref<Object>(clone);
    };
    button_vzat_vse = copy("Кнопка взять всё со склада", kTakeAllCaption, &CompositionUI::vzat_vse);
    button_pologit_vse = copy("Кнопка положить всё на склад", kPutAllCaption, &CompositionUI::pologit_vse);
    ShowAllButtons(panel_sclad && panel_sclad->IsActive());
}

void CompositionUI::sclad_en() {
    if (InventoryUI* window = InventoryUI::Instance.Get(); window && window->InventoryItem()) {
        window->InventoryItem()->SetActive(true);
    }
    SetShown(panel_sclad, true);
    ShowAllButtons(true);
    if (InventoryUI* window = InventoryUI::Instance.Get()) window->RefreshCloseButton();
    RefreshSelectedCard();
}

void CompositionUI::sclad_ex() {
    SetShown(panel_sclad, false);
    ShowAllButtons(false);
    if (InventoryUI* window = InventoryUI::Instance.Get()) window->RefreshCloseButton();
    RefreshSelectedCard();
}

void CompositionUI::RefreshSelectedCard() {
    InventoryUI* window = InventoryUI::Instance.Get();
    SlotCanvas* selected = window ? window->SelectedSlot() : nullptr;
    if (!selected) return;
    if (selected->slotType == SlotType::Sklad && !window->IsSkladOpen()) return window->ClearSelectedSlotAndInfo();
    window->UpdatePointerDown(selected);
}

void CompositionUI::ShowAllButtons(bool shown) {
    // Taking or putting everything makes sense only while the warehouse is beside the window.
    for (const Ref<Object>& button : {button_vzat_vse, button_pologit_vse}) {
        SetShown(button, shown);
    }
}

void CompositionUI::vzat_item() {
    InventoryUI* window = InventoryUI::Instance.Get();
    if (window && window->TryBackpackWithdrawSelected()) return;
    SlotCanvas* selected = window ? window->SelectedSlot() : nullptr;
    if (!selected) return;
    if (SlotCanvas* free = window->FindEmptySlot(SlotType::Inventory)) window->ExchangeSlotData(free, selected);
}

void CompositionUI::pologit_item() {
    InventoryUI* window = InventoryUI::Instance.Get();
    SlotCanvas* selected = window ? window->SelectedSlot() : nullptr;
    // Only a warehouse that is open beside the bag takes things, as putting all of them in does.
    if (!selected || !window->IsSkladOpen()) return;
    SlotCanvas* free = window->FindEmptySlot(SlotType::Sklad);
    // With every open slot taken, or none opened yet by the reputation, the press says so, as a double click does.
    if (!free) return Service<NotificationOutlet>().Say("inventory.no_space_storage");
    window->ExchangeSlotData(free, selected);
}

void CompositionUI::vzat_vse() {
    if (InventoryUI::Instance) InventoryUI::Instance->TakeAllFromSklad();
}

void CompositionUI::pologit_vse() {
    if (InventoryUI::Instance) InventoryUI::Instance->PutAllToSklad();
}

}  // namespace cinder
