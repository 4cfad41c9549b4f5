// The three slot lists and the server's states that fill them.

#include <string>

#include "base/log.h"
#include "client/combat/attack/attack_ui.h"
#include "client/items/inventory/inventory_doll.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/sklad_pages.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/magazine_layers.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/protocol/messages/items/inventory.h"

namespace cinder {

// Keeps the inventory, warehouse and equipment slots in step with the server. InitSlotLists
// gathers the widgets from the panels and numbers them, so a slot's id is its index in its list,
// and the message handlers rely on that. A full state empties and rebuilds the lists before it
// fills them, a slot state replaces one slot, and an ammunition delta touches just a weapon's
// rounds. ApplySlotState is the shared step of the first two, and equipment changes go on to the
// doll, the quick slot buttons and the power figure.
std::vector<SlotCanvas*>* InventoryUI::GetSlotListByType(SlotType type) {
    switch (type) {
        case SlotType::Inventory: return &slots_inventory;
        case SlotType::Sklad: return &slots_sklad;
        case SlotType::Equipment: return &slotsAmynitions;
    }
    // Reached by a value outside the three kinds, which an enum can still hold. Callers test for
    // null before they index.
    return nullptr;
}

// A widget belongs to the window if its own type and id lead back to the same pointer. A copy that
// carries id 5 fails, because place 5 holds the original. The cast is there because the lookup is
// not const; the list is only read.
bool InventoryUI::IsManagedSlot(const SlotCanvas* candidate) const {
    if (!candidate) return false;
    const auto* slots = const_cast<InventoryUI*>(this)->GetSlotListByType(candidate->slotType);
    return slots && candidate->slotId >= 0 && candidate->slotId < std::ssize(*slots) &&
           (*slots)[candidate->slotId] == candidate;
}

// Returns the first free slot in panel order. Locked warehouse slots are passed over even when
// empty, and null means that no slot is left.
SlotCanvas* InventoryUI::FindEmptySlot(SlotType type) {
    const auto* slots = GetSlotListByType(type);
    if (!slots) return nullptr;
    for (SlotCanvas* candidate : *slots) {
        if (candidate->isEmpty && !IsLockedWarehouseSlot(candidate)) return candidate;
    }
    return nullptr;
}

// Uses the window's colours when it exists and the built-in constants otherwise, so it can be
// called without an inventory window. A rarity outside the list gets the common colour.
Color InventoryUI::GetRarityColor(ItemRarity rarity) {
    const auto pick = [rarity](Color common, Color standard, Color rare, Color valuable, Color legendary) {
        switch (rarity) {
            case ItemRarity::Standard: return standard;
            case ItemRarity::Rare: return rare;
            case ItemRarity::Valuable: return valuable;
            case ItemRarity::Legendary: return legendary;
            case ItemRarity::Common: break;
        }
        return common;
    };
    if (!Instance) return pick(kCommon, kStandard, kRare, kValuable, kLegendary);
    const InventoryUI& window = *Instance;
    return pick(window.Common, window.Standard, window.Rare, window.Valuable, window.Legendary);
}

// A count would say nothing for a backpack or an item that cannot stack, so these get empty text.
// An item with a maximum of 50 shows its number even when there is just 1.
std::string InventoryUI::AmountTextFor(const ItemDef& item, int amount) {
    if (item.itemType == ItemTypeOnline::Backpack || item.maximumAmount == 1) return {};
    return std::to_string(amount);
}

// The fixed layout of ids 0 to 11 decides first. The kind of clothing counts only for ids outside
// it, and the weapon picture is the last resort.
Asset<Sprite> InventoryUI::GetEmptyEquipmentSlotSprite(const SlotCanvas* target) const {
    if (!target) return nullptr;
    switch (target->slotId) {
        case 0: return spriteNulIconAmunitionHead;
        case 1: return sprite_nul_icon_amunition_boody;
        case 2: return sprite_nul_icon_amunition_legs;
        case 3: return sprite_nul_icon_amunition_boots;
        case 4:
        case 6: return sprite_nul_icon_amunition_wepon;
        case 5:
        case 7:
        case 8:
        case 9: return sprite_nul_icon_amunition_slot_fast;
        case 10: return sprite_nul_icon_amunition_SlotTransport;
        case 11: return sprite_nul_icon_amunition_slotCompanion;
        default: break;
    }
    switch (target->clothType) {
        case ClothTypeOnline::Head: return spriteNulIconAmunitionHead;
        case ClothTypeOnline::Body: return sprite_nul_icon_amunition_boody;
        case ClothTypeOnline::Legs: return sprite_nul_icon_amunition_legs;
        case ClothTypeOnline::Boots: return sprite_nul_icon_amunition_boots;
        case ClothTypeOnline::Slot_fast: return sprite_nul_icon_amunition_slot_fast;
        case ClothTypeOnline::Transport: return sprite_nul_icon_amunition_SlotTransport;
        case ClothTypeOnline::Сompanion: return sprite_nul_icon_amunition_slotCompanion;
        default: return sprite_nul_icon_amunition_wepon;
    }
}

void InventoryUI::SetEmptySlotIcon(SlotCanvas* target) {
    Image* icon = target ? target->IconImage() : nullptr;
    if (!icon) return;
    Asset<Sprite> placeholder = target->slotType == SlotType::Equipment ? GetEmptyEquipmentSlotSprite(target) : nullptr;
    // The colour is set before the sprite is moved away, because the test needs the placeholder
    // still in hand. Without one the image turns fully transparent.
    icon->SetColor(colors::kWhite.WithAlpha(placeholder ? 1.0f : 0.0f));
    icon->SetSprite(std::move(placeholder));
}

// Resets the contents but leaves the slot's type and id, which tie the widget to its place in the
// list. Calling it on an empty slot is harmless to the list.
void InventoryUI::ClearSlot(SlotCanvas* target) {
    if (!target) return;
    const bool isWeapon = target->slotType == SlotType::Equipment && target->slotId == WeaponEquipSlotId;
    // A reload still being shown belongs to the weapon that is about to go, so its display is
    // cancelled first.
    if (AttackUI* attack = AttackUI::Instance(); attack && isWeapon) attack->CancelReloadVisual();
    target->SetItem(nullptr);
    target->isEmpty = true;
    target->slotAmount = 0;
    target->slotFmmunitionSafety = 0;
    target->nameBoezopas.clear();
    target->ammoUnder.clear();
    target->typeBoezopas = 0;
    target->SetUpgradeLevel(0);
    target->bagPrice = 0;
    target->bagContents.clear();
    target->bagIsOwn = false;
    target->SetZamok(false, false);
    target->SetAmountText("");
    EquipmentPaintVisuals::Apply(target->IconImage(), 0);
    // Empty equipment slots show a picture of what belongs there; the other two kinds hide their
    // icon.
    if (target->slotType == SlotType::Equipment) {
        SetEmptySlotIcon(target);
    } else if (Image* icon = target->IconImage()) {
        icon->SetColor(colors::kWhite.WithAlpha(0));
        icon->SetSprite(nullptr);
    }
    // Comes last, so that the text is refreshed after the rounds have been set to zero.
    if (isWeapon) RefreshAmmoText();
}

void InventoryUI::InitSlotLists() {
    // Missing warehouse slots are created before the panels are read; otherwise the new widgets
    // would stay out of the list until the next call.
    EnsureWarehouseSlotCapacity();
    const auto collect = [](const Ref<Object>& panel, SlotType type, std::vector<SlotCanvas*>& slots) {
        // The list is emptied even when its panel is missing, so no pointers from an earlier call
        // remain.
        slots.clear();
        if (!panel) return;
        for (Object& child : panel->Children()) {
            auto* widget = child.Get<SlotCanvas>();
            if (!widget) continue;
            // The size before the push is the new widget's index. Children without a slot widget
            // take no number: a slot, a divider and a slot get the ids 0 and 1 for the two slots.
            widget->slotId = static_cast<int32_t>(slots.size());
            widget->slotType = type;
            slots.push_back(widget);
        }
    };
    collect(inventoryPanel, SlotType::Inventory, slots_inventory);
    collect(skladPanel, SlotType::Sklad, slots_sklad);
    collect(amynitionsPanel, SlotType::Equipment, slotsAmynitions);
    if (SkladPages::Instance) SkladPages::Instance->RequestVisibilityRefresh();
}

// Tops the warehouse up to a fixed number of slots per region by copying the first one. Extra
// slots are left alone, and a panel without any slot has nothing to copy and stays as it is.
void InventoryUI::EnsureWarehouseSlotCapacity() {
    if (!skladPanel) return;
    Object* original = nullptr;
    int count = 0;
    for (Object& child : skladPanel->Children()) {
        if (!child.Get<SlotCanvas>()) continue;
        if (!original) original = &child;
        ++count;
    }
    if (!original) return;
    const int wanted = WarehouseSlotsPerRegion * static_cast<int>(ReputationCatalog::Regions().size());
    // Copies are added after the loop over the children has ended, so the list being walked does
    // not change. If 60 are wanted and 45 exist, this adds 15, named from 45 to 59.
    for (; count < wanted; ++count) {
        Object& clone = original->Clone(skladPanel.Get());
        clone.SetName(fmt::format("WarehouseSlot {}", count));
        auto& widget = clone.Require<SlotCanvas>();
        // The copy may carry the first slot's item, amount and lock, so these are reset at once.
        widget.SetItem(nullptr);
        widget.isEmpty = true;
        widget.slotAmount = 0;
        widget.SetLockOverlay(false, {});
    }
}

void InventoryUI::ClearAllLocalSlots() {
    for (auto* slots : {&slots_inventory, &slots_sklad, &slotsAmynitions}) {
        for (SlotCanvas* each : *slots) ClearSlot(each);
    }
}

void InventoryUI::OnFullStateMessage(const InventoryFullStateMessage& state) {
    // Emptying first means that slots the message does not mention end up empty. It works on the
    // old lists, before InitSlotLists replaces them.
    ClearAllLocalSlots();
    InitSlotLists();
    // The list that a record comes in decides its kind of slot, whatever the record says.
    const auto apply = [this](const std::vector<InventorySlotDto>& records, SlotType type) {
        for (const InventorySlotDto& record : records) {
            InventorySlotStateMessage state = InventorySlotStateMessage::Of(record);
            state.slotType = type;
            ApplySlotState(state);
        }
    };
    apply(state.inventory, SlotType::Inventory);
    apply(state.sklad, SlotType::Sklad);
    apply(state.equipment, SlotType::Equipment);
    // Dressed here as well as after each equipment record, because a state with no equipment
    // records would otherwise leave the old clothes on the doll.
    DressInventoryDoll(slotsAmynitions);

    // A full state concerns the whole set, so -1 is passed where a single slot's state passes its
    // id.
    Service<ProgressionOutlet>().OnLocalEquipmentChanged(-1);
    RefreshUpgradePanelPreview();
    Service<MissionsOutlet>().TryCompleteInventoryCollectionMissions();
}

void InventoryUI::ApplyEmptyRecord(SlotCanvas& target, SlotType type, bool wasSelected) {
    // The slot is emptied before the equipment step, which dresses the doll from the list and
    // would otherwise still find the old item.
    ClearSlot(&target);
    if (type == SlotType::Equipment) AfterEquipmentChange(target, false);
    if (wasSelected) ClearSelectedSlotAndInfo();
}

// Expects the slot to be in its final state already, since the doll is drawn from the whole list.
// A filled slot updates its equipment entry, an empty one hides its quick button, and the power
// figure is refreshed in both cases.
void InventoryUI::AfterEquipmentChange(SlotCanvas& target, bool filled) {
    DressInventoryDoll(slotsAmynitions);
    if (filled && target.item()) {
        AmunitionUpdateLocal(true, target.item()->itemInfo.itemName, target.slotId);
    } else {
        HideFastSlotButton(target.slotId);
    }
    RefreshPowerInventoryText();
}

// Writes one record into its slot. The record replaces the previous contents, so applying the same
// one twice leaves the same fields. Records with a type or id that has no slot are dropped.
void InventoryUI::ApplySlotState(const InventorySlotStateMessage& state) {
    const bool isWeapon = state.slotType == SlotType::Equipment && state.slotId == WeaponEquipSlotId;
    if (AttackUI* attack = AttackUI::Instance(); attack && isWeapon) attack->CancelReloadVisual();
    auto* slots = GetSlotListByType(state.slotType);
    if (!slots || state.slotId < 0 || state.slotId >= std::ssize(*slots)) return;
    SlotCanvas& target = *(*slots)[state.slotId];

    // No name or an amount below 1 means an empty slot. The selection is compared here because the
    // card must be cleared along with the slot that it shows.
    if (state.itemName.empty() || state.amount < 1) return ApplyEmptyRecord(target, state.slotType, slot == &target);

    const ItemAsset asset = FindItem(state.itemName);
    // An item that the catalogue does not know is logged and its slot emptied, so the previous
    // item does not stay on display.
    if (!asset) {
        Log::Warning("[Items] Нет предмета \"{}\" для слота {} {}", state.itemName, static_cast<int>(state.slotType),
                     state.slotId);
        ClearSlot(&target);
        if (state.slotType == SlotType::Equipment) AfterEquipmentChange(target, false);
        return;
    }

    target.SetItem(asset);
    target.slotAmount = state.amount;
    target.slotFmmunitionSafety = state.ammoInWeapon;
    target.typeBoezopas = state.ammoType;
    target.nameBoezopas = state.ammoName;
    target.ammoUnder = state.ammoUnder;
    target.SetUpgradeLevel(state.upgradeLevel);
    target.bagPrice = state.bagPrice;
    target.bagContents = state.bagContents;
    target.isEmpty = false;
    target.bagIsOwn = state.bagIsOwn;
    target.SetIcon(asset->icon.Get());

    target.SetAmountText(AmountTextFor(asset->itemInfo, state.amount));
    ApplyItemZamok(&target);

    // These steps follow the writing of the fields, because they read the item and the rounds from
    // the slot.
    if (state.slotType == SlotType::Equipment) AfterEquipmentChange(target, true);
    if (isWeapon) RefreshAmmoText();
    // If the changed slot is the selected one, it is handled as pressed again, so the card follows
    // the new contents.
    if (slot == &target) UpdatePointerDown(&target);
}

void InventoryUI::OnSlotStateMessage(const InventorySlotStateMessage& state) {
    if (!Service<PlayersOutlet>().LocalPlayer()) return;  // The next full state brings it.
    ApplySlotState(state);
    // Told after the slot has been written, so that whoever reads the equipment finds the new
    // item.
    if (state.slotType == SlotType::Equipment) Service<ProgressionOutlet>().OnLocalEquipmentChanged(state.slotId);
    // A warehouse change does not refresh the ammunition text. For the other kinds this refresh is
    // held back while a reload is running.
    if (state.slotType != SlotType::Sklad) {
        const AttackUI* attack = AttackUI::Instance();
        if (!attack || !attack->isReloading_1) RefreshAmmoText();
    }
    Service<BuildingOutlet>().RefreshBuildInventoryIfOpen();
    Service<BuildingOutlet>().MarkCountsDirty();
    RefreshUpgradePanelPreview();
    Service<MissionsOutlet>().TryCompleteInventoryCollectionMissions();
}

// A light update for a weapon's magazine: the item, its amount and its icon are not touched.
void InventoryUI::OnWeaponAmmoDeltaMessage(const WeaponAmmoDeltaMsg& delta) {
    auto* slots = GetSlotListByType(delta.slotType);
    if (!slots || delta.slotId < 0 || delta.slotId >= std::ssize(*slots)) return;
    SlotCanvas& target = *(*slots)[delta.slotId];
    // A delta for a slot that has since been emptied is ignored, as there is no weapon to give the
    // rounds to.
    if (target.isEmpty || !target.item()) return;

    target.slotFmmunitionSafety = delta.ammoInWeapon;
    target.ammoUnder = delta.ammoUnder;
    // Without lower layers the server leaves out the kind of ammunition, and the loaded one stays.
    if (!target.ammoUnder.empty()) {
        // An empty name keeps the one already loaded, while the type is taken over in either case.
        if (!delta.ammoName.empty()) target.nameBoezopas = delta.ammoName;
        target.typeBoezopas = delta.ammoType;
    }
    if (delta.slotType == SlotType::Equipment && delta.slotId == WeaponEquipSlotId) RefreshAmmoText();
}

// Takes one round from the local copy without waiting for the server; a later state or delta
// overwrites the result. With the endless ammunition setting on, nothing is taken.
void InventoryUI::ConsumeLocalRound(SlotCanvas* weapon) {
    if (!weapon) return;
    if (const MenuGameOnline* hud = MenuGameOnline::Instance.Get(); hud && hud->AdminInfiniteAmmoEnabled()) return;
    // The count, the loaded name and the lower layers are handed over together, as one shot may
    // affect them all. On a true result the ammunition type is looked up again from the name now
    // in the slot.
    if (MagazineLayers::ConsumeOne(weapon->slotFmmunitionSafety, weapon->nameBoezopas, weapon->ammoUnder)) {
        const auto& client = TcpGameClient::Instatnce;
        // Without a client or a matching item the old type stays.
        if (const ItemAsset ammo = client ? client->GetItemBoezopas(weapon->nameBoezopas) : nullptr) {
            weapon->typeBoezopas = ammo->itemInfo.tipBoezopas;
        }
    }
}

// An empty slot counts as tradeable, since it holds nothing to forbid. A backpack is judged by its
// contents alone: empty it passes, with one item inside it does not, whatever its auction flag
// says.
bool InventoryUI::IsTradeableItem(const SlotCanvas* candidate) {
    if (!candidate || !candidate->item() || candidate->isEmpty) return true;
    const ItemDef& def = candidate->item()->itemInfo;
    if (def.itemType == ItemTypeOnline::Backpack) return candidate->bagContents.empty();
    return def.isAuctionable;
}

void InventoryUI::RefreshTradeDimming() {
    // Equipment is left out, so worn items keep their normal look.
    for (auto* slots : {&slots_inventory, &slots_sklad}) {
        for (SlotCanvas* each : *slots) each->RefreshTradeDim();
    }
}

bool InventoryUI::IsEquippedWeaponUsableOnTransport() {
    // The size must be greater than the id, as a list of n slots ends at n - 1. Before the lists
    // are filled the answer is false.
    if (!Instance || std::ssize(Instance->slotsAmynitions) <= WeaponEquipSlotId) return false;
    const SlotCanvas* weapon = Instance->slotsAmynitions[WeaponEquipSlotId];
    return weapon->item() && weapon->item()->itemInfo.usableOnTransport;
}

void InventoryUI::RefreshPowerInventoryText(bool /*logBreakdown*/) {
    // Without the label or the player registry the old text stays.
    if (!powerInventory || !PlayerClientRegistry::Instance) return;
    powerInventory->SetText(fmt::format(" {}", Service<PlayersOutlet>().CalculatePlayerPower()));
}

void InventoryUI::RefreshAmmoText() {
    // Does nothing while there is no attack display, so slot code may call it at any time.
    if (AttackUI* attack = AttackUI::Instance()) attack->UpdateReloadText();
}

}  // namespace cinder
