/*
 * Registers the inventory window's fields and methods by name, sets the window up, and opens and
 * closes it together with the panels that stand beside it. OnCreate publishes the window through
 * Instance and prepares its slots, and OnStart begins a routine that asks for the player's skills
 * as soon as there is a connection and a name. The window opens by its toggle or through
 * EnsureInventoryOpen. Closing goes through CloseInventoryView, which also shuts the neighbouring
 * panels and returns a stack that is still being dragged. The neighbours call ShowBeside, so that
 * the close button of the bag follows what is visible.
 */
#include "client/items/inventory/inventory_ui.h"

#include <string>

#include "client/combat/companions/companion_loot_filter_ui.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/death/death_ui.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/slots/drag_and_drop_item_online.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/routine.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"

namespace cinder {
namespace {

/// The camps, where the warehouse opens beside the inventory by itself.
constexpr int kFirstCampScene = 10;
// Both ends count, so the build indices 10 to 14 are camps.
constexpr int kLastCampScene = 14;
// The pause between two tries of PrefetchSkills.
constexpr Seconds kSkillPrefetchPeriod = 0.5s;

}  // namespace

// Ties each field and method to a name. The strings are keys of their own: renaming a C++ member
// leaves them as they are, while changing a string changes the name under which the member is
// found. Odd spellings in them must therefore be kept.
void InventoryUI::Describe(TypeBuilder<InventoryUI>& type) {
    type.Field("inventoryPanel", &InventoryUI::inventoryPanel);
    type.Field("skladPanel", &InventoryUI::skladPanel);
    type.Field("amynitionsPanel", &InventoryUI::amynitionsPanel);
    type.Field("Common", &InventoryUI::Common);
    type.Field("Standard", &InventoryUI::Standard);
    type.Field("Rare", &InventoryUI::Rare);
    type.Field("Valuable", &InventoryUI::Valuable);
    type.Field("Legendary", &InventoryUI::Legendary);
    type.Field("inventoryItem", &InventoryUI::inventoryItem);
    type.Field("panelAmynition", &InventoryUI::panelAmynition);
    type.Field("panel_osnovnie_pokazateli", &InventoryUI::panel_osnovnie_pokazateli);
    type.Field("powerInventory", &InventoryUI::powerInventory);
    type.Field("nameInventory", &InventoryUI::nameInventory);
    type.Field("nameSeparatorInventory", &InventoryUI::nameSeparatorInventory);
    type.Field("levelInventory", &InventoryUI::levelInventory);
    type.Field("experionsInventory", &InventoryUI::experionsInventory);
    type.Field("bar_experienc_inventory", &InventoryUI::bar_experienc_inventory);
    type.Field("helchInventory", &InventoryUI::helchInventory);
    type.Field("bar_healch_inventory", &InventoryUI::bar_healch_inventory);
    type.Field("regen_helch_inventory", &InventoryUI::regen_helch_inventory);
    type.Field("armorInventory", &InventoryUI::armorInventory);
    type.Field("damagInventory", &InventoryUI::damagInventory);
    type.Field("speedInventory", &InventoryUI::speedInventory);
    type.Field("monyInventory", &InventoryUI::monyInventory);
    type.Field("panel_sclad", &InventoryUI::panel_sclad);
    type.Field("spriteNulIconAmunitionHead", &InventoryUI::spriteNulIconAmunitionHead);
    type.Field("sprite_nul_icon_amunition_boody", &InventoryUI::sprite_nul_icon_amunition_boody);
    type.Field("sprite_nul_icon_amunition_legs", &InventoryUI::sprite_nul_icon_amunition_legs);
    type.Field("sprite_nul_icon_amunition_boots", &InventoryUI::sprite_nul_icon_amunition_boots);
    type.Field("sprite_nul_icon_amunition_wepon", &InventoryUI::sprite_nul_icon_amunition_wepon);
    type.Field("sprite_nul_icon_amunition_slot_fast", &InventoryUI::sprite_nul_icon_amunition_slot_fast);
    type.Field("sprite_nul_icon_amunition_SlotTransport", &InventoryUI::sprite_nul_icon_amunition_SlotTransport);
    type.Field("sprite_nul_icon_amunition_slotCompanion", &InventoryUI::sprite_nul_icon_amunition_slotCompanion);
    type.Field("selectedItemCard", &InventoryUI::selectedItemCard);
    type.Field("emptyItemCard", &InventoryUI::emptyItemCard);
    type.Field("buttonIspolzovat", &InventoryUI::buttonIspolzovat);
    type.Field("buttonNadet", &InventoryUI::buttonNadet);
    type.Field("buttonSniat", &InventoryUI::buttonSniat);
    type.Field("buttonProdatItem", &InventoryUI::buttonProdatItem);
    type.Field("buttonKypitItem", &InventoryUI::buttonKypitItem);
    type.Field("buttonDeletItem", &InventoryUI::buttonDeletItem);
    type.Field("buttonDivideItem", &InventoryUI::buttonDivideItem);
    type.Field("buttonDischargeItem", &InventoryUI::buttonDischargeItem);
    type.Field("buttonZariditItem", &InventoryUI::buttonZariditItem);
    type.Field("buttonUpgradeItem", &InventoryUI::buttonUpgradeItem);
    type.Field("buttonCompanionConfigure", &InventoryUI::buttonCompanionConfigure);
    type.Field("buttonTransport", &InventoryUI::buttonTransport);
    type.Field("buttonCompanion", &InventoryUI::buttonCompanion);
    type.Field("buttonEmote", &InventoryUI::buttonEmote);
    type.Field("name_predmet", &InventoryUI::name_predmet);
    type.Field("image_predmet", &InventoryUI::image_predmet);
    type.Field("image_predmet_backing", &InventoryUI::image_predmet_backing);
    type.Field("rarity_predmet", &InventoryUI::rarity_predmet);
    type.Field("discriptionItem", &InventoryUI::discriptionItem);
    type.Field("button_vzat", &InventoryUI::button_vzat);
    type.Field("button_pologit", &InventoryUI::button_pologit);
    type.Field("panelDeleteItem", &InventoryUI::panelDeleteItem);
    type.Field("nameItemDelete", &InventoryUI::nameItemDelete);
    type.Field("iconItemDelete", &InventoryUI::iconItemDelete);
    type.Field("sliderDelete", &InventoryUI::sliderDelete);
    type.Field("valueTextDelete", &InventoryUI::valueTextDelete);
    type.Field("panelDivideItem", &InventoryUI::panelDivideItem);
    type.Field("nameItemDivide", &InventoryUI::nameItemDivide);
    type.Field("iconItemDivide", &InventoryUI::iconItemDivide);
    type.Field("sliderDivide", &InventoryUI::sliderDivide);
    type.Field("valueTextDivide", &InventoryUI::valueTextDivide);
    type.Field("upgradePanel", &InventoryUI::upgradePanel);
    type.Field("upgradeItemSlot", &InventoryUI::upgradeItemSlot);
    type.Field("upgradeMutagenSlot", &InventoryUI::upgradeMutagenSlot);
    type.Field("upgradeChanceText", &InventoryUI::upgradeChanceText);
    type.Field("upgradeResultText", &InventoryUI::upgradeResultText);
    type.Field("upgradePityText", &InventoryUI::upgradePityText);

    // The quick slots: "button_fast_slot_1", "icon_fast_slot_1", "col_fast_slot_1", "circularProgressBar", then "_2"...
    for (size_t i = 0; i < kFastSlotIds.size(); ++i) {
        // The names count from one and the arrays from zero, so index 0 gives "_1" and index 1
        // gives "_2".
        const std::string suffix = fmt::format("_{}", i + 1);
        // One element of an array member has no member pointer of its own, so each is registered
        // as a getter and a setter. Those capture the member and the index by value, because they
        // may be called long after this loop has ended; only the registration itself uses type by
        // reference.
        const auto indexed = [&type, i](std::string name, auto member) {
            type.Field(
                std::move(name), [member, i](const InventoryUI& self) { return (self.*member)[i]; },
                [member, i](InventoryUI& self, auto value) { (self.*member)[i] = std::move(value); });
        };
        indexed("button_fast_slot" + suffix, &InventoryUI::button_fast_slot);
        indexed("icon_fast_slot" + suffix, &InventoryUI::icon_fast_slot);
        indexed("col_fast_slot" + suffix, &InventoryUI::col_fast_slot);
        // The first progress bar has no number in its name. Index 0 gives "circularProgressBar"
        // and index 1 gives "circularProgressBar_2".
        indexed(i == 0 ? "circularProgressBar" : "circularProgressBar" + suffix, &InventoryUI::circularProgressBar);
    }
    type.Field("foodUseClip", &InventoryUI::foodUseClip);
    type.Field("medicineUseClip", &InventoryUI::medicineUseClip);
    type.Field("consumableAudioSource", &InventoryUI::consumableAudioSource);
    type.Field("consumableAudioVolume", &InventoryUI::consumableAudioVolume);
    type.Field("sortLockButtonText", &InventoryUI::sortLockButtonText);

    type.Method("ButtonSlotFastActiv_1", &InventoryUI::ButtonSlotFastActiv_1);
    type.Method("ButtonSlotFastActiv_2", &InventoryUI::ButtonSlotFastActiv_2);
    type.Method("ButtonSlotFastActiv_3", &InventoryUI::ButtonSlotFastActiv_3);
    type.Method("ButtonSlotFastActiv_4", &InventoryUI::ButtonSlotFastActiv_4);
    type.Method("ActiveInventButon", &InventoryUI::ActiveInventButon);
    type.Method("RazriditItem", &InventoryUI::RazriditItem);
    type.Method("ZariditItem", &InventoryUI::ZariditItem);
    type.Method("ButtonDischargeItem", &InventoryUI::ButtonDischargeItem);
    type.Method("Sortirovka", &InventoryUI::Sortirovka);
    type.Method("SortSkladCurrentPage", &InventoryUI::SortSkladCurrentPage);
    type.Method("ToggleSortLockSelectedSlot", &InventoryUI::ToggleSortLockSelectedSlot);
    type.Method("buttonInventoryToogle", &InventoryUI::buttonInventoryToogle);
    type.Method("buttonAmonitionToogle", &InventoryUI::buttonAmonitionToogle);
    type.Method("CloseInventory", &InventoryUI::CloseInventory);
    type.Method("OnEquipSelectedButton", &InventoryUI::OnEquipSelectedButton);
    type.Method("UpdateValueTextDivide", &InventoryUI::UpdateValueTextDivide);
    type.Method("DeletItemPanelToogle", &InventoryUI::DeletItemPanelToogle);
    type.Method("DecreaseValueDelete", &InventoryUI::DecreaseValueDelete);
    type.Method("IncreaseValueDelete", &InventoryUI::IncreaseValueDelete);
    // The cast picks the overload without parameters. The bare address of an overloaded method
    // would be ambiguous here.
    type.Method("DeletItem", static_cast<void (InventoryUI::*)()>(&InventoryUI::DeletItem));
    type.Method("DivideItemPanelToogle", &InventoryUI::DivideItemPanelToogle);
    type.Method("DecreaseValueDivide", &InventoryUI::DecreaseValueDivide);
    type.Method("IncreaseValueDivide", &InventoryUI::IncreaseValueDivide);
    type.Method("DivideItem", static_cast<void (InventoryUI::*)()>(&InventoryUI::DivideItem));
    type.Method("UpdateValueTextDelet", &InventoryUI::UpdateValueTextDelet);
    type.Method("OnUpgradePanelUpgradeClick", &InventoryUI::OnUpgradePanelUpgradeClick);
    type.Method("CloseUpgradePanel", &InventoryUI::CloseUpgradePanel);
    type.Method("OnEmoteButtonClick", &InventoryUI::OnEmoteButtonClick);
}

void InventoryUI::ShowCharacter(std::string_view name, int32_t level) {
    if (nameInventory) nameInventory->SetText(name);
    // The level is bound as a localized text with an argument, whereas the name above is shown
    // just as it comes.
    if (levelInventory) LocalizedText::Bind(*levelInventory, "common.level_label").SetArgs(level);
    // With an empty name there is nothing to set apart, so the separator goes too.
    SetShown(nameSeparatorInventory, !name.empty());
}

// Runs the setup in a fixed order: the buttons are ensured, the slot lists are initialised, and
// only then are the local slots cleared and the item view reset. The window thus starts out empty
// until contents arrive.
void InventoryUI::OnCreate() {
    Instance = *this;  // The newest window wins.
    EnsureUpgradeButton();
    EnsureCompanionConfigureButton();
    if (buttonNadet) {
        // The object may lack a Button, in which case the equip action is simply not connected.
        if (auto* equip = buttonNadet->Get<Button>())
            equip->OnClick.Subscribe(*this, [this] { OnEquipSelectedButton(); });
    }
    InitSlotLists();
    // The upgrade previews stand for no slot of the lists, so that no pin or lock of one shows on them.
    for (const Ref<SlotCanvas>* preview : {&upgradeItemSlot, &upgradeMutagenSlot}) {
        // The negative id also falls outside every list in SendRequest, so a preview can never be
        // mistaken there for slot 0.
        if (*preview) (*preview)->slotId = -1;
    }
    ClearAllLocalSlots();
    ResetSelectedItemView();
    // The quick buttons start hidden, as no slot has contents yet.
    for (int slotId : kFastSlotIds) HideFastSlotButton(slotId);
}

void InventoryUI::OnStart() {
    StartRoutine(PrefetchSkills());
}

// This window is passed along with Instance, because a newer window may have taken Instance over
// in OnCreate.
void InventoryUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// Polls until the client is connected and the nickname is known, sends one request and ends. It
// does not wait for the answer.
Routine InventoryUI::PrefetchSkills() {
    // The skill bonuses of the item cards need the tree, which is asked for once the player is known.
    while (true) {
        // Client, registry and name are read afresh on every round, since each may appear or
        // vanish while the routine sleeps.
        const auto& client = TcpGameClient::Instatnce;
        const auto& registry = PlayerClientRegistry::Instance;
        const std::string nick = registry ? registry->NickName() : std::string();
        // An empty nickname means the player is not known yet. A request sent then would name
        // nobody, so the wait goes on.
        if (client && client->IsConnected() && !nick.empty()) {
            Send(MessageId::GetPlayerSkillsRequest, GetPlayerSkillsRequest{.playerName = nick});
            co_return;
        }
        // Gives control back between the tries. Without this wait the loop would spin and never
        // let the connection come about.
        co_await Delay(kSkillPrefetchPeriod);
    }
}

// Without a connection the message is dropped: nothing is queued for later, and the caller is not
// told.
void InventoryUI::SendPayload(MessageId id, PayloadView payload) {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(id, payload);
}

// Null until a registry exists, so callers have to check the result.
PlayerInputClient* InventoryUI::LocalPlayer() const {
    const auto& registry = PlayerClientRegistry::Instance;
    return registry ? registry->LocalInput() : nullptr;
}

// Reads the window's own active flag. A window without inventoryItem counts as closed.
bool InventoryUI::IsOpen() const {
    return inventoryItem && inventoryItem->IsActiveSelf();
}

// Opens or closes the bag at the player's wish. Opening may bring up the warehouse as well, which
// EnsureInventoryOpen does not do. The selection and the ammunition text are refreshed after
// either.
void InventoryUI::buttonInventoryToogle() {
    if (IsOpen()) {
        // True marks this as a close by the player, which also holds back the corpse panel.
        CloseInventoryView(true);
    } else {
        // The dead have no bag until they are back: the death panel closed it, and it would stay open after respawn.
        if (DeathUi::IsShown()) return;
        inventoryItem->SetActive(true);
        RefreshEmoteButton();
        if (MenuGameOnline* hud = MenuGameOnline::Instance.Get())
            hud->RefreshInventoryPreviewCombatPoseFromLocalPlayer();
        RefreshPowerInventoryText();
        // Without a scene the index is -1, which lies outside the camp range, so the warehouse
        // stays shut unless the player is an administrator.
        const int scene = Owner().GetScene() ? Owner().GetScene()->BuildIndex() : -1;
        const auto& registry = PlayerClientRegistry::Instance;
        const bool administrator = registry && registry->PlayerAdministrator() == 1;
        // Build index 12 opens the warehouse for everyone, index 9 only for an administrator.
        if ((scene >= kFirstCampScene && scene <= kLastCampScene) || administrator) {
            if (CompositionUI::instance) CompositionUI::instance->sclad_en();
        }
    }
    ClearSelectedSlotAndInfo();
    RefreshAmmoText();
}

// Closes the bag with all that depends on it. The flag tells whether the corpse panel should also
// be held back afterwards. The dragged slot is noted first and returned last, because the steps
// between may clear the selection.
void InventoryUI::CloseInventoryView(bool suppressCorpseUi) {
    // Closing the warehouse forgets a selection in it, and the stack carried out of it must still go back.
    SlotCanvas* dragged = slot && slot->dr_drop && slot->dr_drop->IsDraggingItem() ? slot : nullptr;
    // Hidden first, so that IsOpen already answers false while the neighbouring panels are being
    // closed.
    SetShown(inventoryItem, false);
    auto& economy = Service<EconomyOutlet>();
    economy.OnInventoryClosed();
    economy.CloseCreatePanelPublic();
    CloseUpgradePanel();
    CompanionLootFilterUI::ClosePanel();
    Service<SocialOutlet>().CloseEmotePanel();
    // Asked for only when there is a local player. The closes after a trade or for a world action
    // pass false and leave the corpse panel free to come back.
    if (suppressCorpseUi && Service<PlayersOutlet>().LocalPlayer()) {
        if (PlayerInputClient* input = PlayerInputClient::Instance()) input->SuppressCorpseUiUntilLeave();
    }
    PlayerInputClient::CloseCorpsePanelGlobal();
    Service<ModesOutlet>().CloseDungeonChest();
    if (StoragePanelUI* panel = StoragePanelUI::Instance.Get()) panel->Close();
    if (RecyclePanelUI* panel = RecyclePanelUI::Instance.Get()) panel->Close();
    // The composition normally closes the warehouse. Without one the panel is hidden directly, as
    // IsSkladOpen would otherwise go on answering true with the bag closed.
    if (CompositionUI::instance) {
        CompositionUI::instance->sclad_ex();
    } else if (panel_sclad) {
        panel_sclad->SetActive(false);
    }
    economy.HideTraderShop();
    // Has to stay last: it selects the dragged slot again, and closing the warehouse after it
    // would undo that.
    ReturnDraggedIcon(dragged);
}

// Ends a drag that was interrupted by the closing of the bag, and gives the icon back its look and
// its touch.
void InventoryUI::ReturnDraggedIcon(SlotCanvas* dragged) {
    // The drag is checked again although the caller has done so, because closing the panels in
    // between may have ended it already.
    if (!dragged || !dragged->dr_drop || !dragged->dr_drop->IsDraggingItem()) return;
    dragged->dr_drop->ResetInteractionState();
    if (Image* icon = dragged->IconImage()) {
        // White is the untinted colour, so the icon shows as drawn. As a hit target again it can
        // be pressed and dragged the next time.
        icon->SetColor(colors::kWhite);
        icon->SetHitTarget(true);
    }
    SetSelectedSlot(dragged);
}

void InventoryUI::CloseInventoryAfterTrade() {
    // The check keeps a bag that is already closed from shutting the storage, corpse and trader
    // panels as a side effect.
    if (IsOpen()) CloseInventoryView(false);
}

void InventoryUI::CloseInventoryForWorldAction() {
    if (IsOpen()) CloseInventoryView(false);
}

// The button is shown only while the social outlet has an emote panel to open.
void InventoryUI::RefreshEmoteButton() {
    SetShown(buttonEmote, Service<SocialOutlet>().HasEmotePanel());
}

// The bag shows its own close button only when it stands alone. If a storage, recycler, loot or
// warehouse panel is visible beside it, the button is hidden.
void InventoryUI::RefreshCloseButton() {
    // Found by its path in the window's tree. If one of these objects is renamed the search gives
    // null, and the button silently keeps the state it had.
    Object* close = inventoryItem ? inventoryItem->Find("Sheet/Header/Close") : nullptr;
    if (!close) return;
    const StoragePanelUI* storage = StoragePanelUI::Instance.Get();
    const RecyclePanelUI* recycler = RecyclePanelUI::Instance.Get();
    const LootPanelUI* loot = LootPanelUI::Instance.Get();
    const bool besides = (storage && storage->IsVisible()) || (recycler && recycler->IsVisible()) ||
                         (loot && loot->IsVisible()) || IsSkladOpen();
    close->SetActive(!besides);
}

// For panels that open next to the bag. The panel is switched first, because RefreshCloseButton
// reads what is visible at that moment; in the other order the button would follow the previous
// state. Without an inventory window the panel is still switched.
void InventoryUI::ShowBeside(Object& panel, bool shown) {
    panel.SetActive(shown);
    if (InventoryUI* inventory = Instance.Get()) inventory->RefreshCloseButton();
}

// Opens the bag if it is closed and never closes it, so it can be called repeatedly. A bag that is
// already open keeps its selection, while the preview pose and the ammunition text are refreshed
// in both cases.
void InventoryUI::EnsureInventoryOpen() {
    if (!IsOpen() && inventoryItem) {
        inventoryItem->SetActive(true);
        RefreshEmoteButton();
        ClearSelectedSlotAndInfo();
        RefreshPowerInventoryText();
    }
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->RefreshInventoryPreviewCombatPoseFromLocalPlayer();
    RefreshAmmoText();
}

// Flips two panels, each from its own state. If one starts shown and the other hidden, they take
// turns; if both start alike, they appear and vanish together.
void InventoryUI::buttonAmonitionToogle() {
    SetShown(panelAmynition, !panelAmynition->IsActiveSelf());
    if (panel_osnovnie_pokazateli) {
        panel_osnovnie_pokazateli->SetActive(!panel_osnovnie_pokazateli->IsActiveSelf());
        MenuGameOnline* hud = MenuGameOnline::Instance.Get();
        // Read after the flip, so the preview pose is refreshed only when the panel has just
        // appeared, not when it was hidden.
        if (hud && panel_osnovnie_pokazateli->IsActiveSelf()) hud->RefreshInventoryPreviewCombatPoseFromLocalPlayer();
    }
}

}  // namespace cinder
