/*
 * Works out which buttons an item's card offers from the item's definition and the place it is
 * shown in. The item type gives a first set, transport and companions then override it, and the
 * stack size, an open shop and an open warehouse adjust the result in that order. Later steps
 * overwrite earlier ones, so their sequence is part of the rules. A separate lookup picks the
 * caption key of the equip button from the clothing type.
 */
#include "client/items/inventory/item_card_buttons.h"

#include <algorithm>

#include "shared/catalogs/items/item_rules.h"
#include "shared/catalogs/items/worn_gear.h"

namespace cinder {
ItemCardButtons ItemCardButtons::For(const ItemDef& item, std::string_view itemName, const ItemCardContext& where) {
    using enum ItemTypeOnline;
    ItemCardButtons shown;
    // The type switch leaves this flag alone; only an open shop clears it later. An item already
    // at the maximum level gets no upgrade button.
    shown.upgrade = !where.isShopSlot && WornGear::CanUpgrade(item) && where.upgradeLevel < WornGear::kMaxUpgradeLevel;

    // An equipment slot offers to take the item off instead of putting it on.
    const auto swap = [&] {
        if (!where.isEquipmentSlot) return;
        shown.unequip = true;
        shown.equip = false;
    };
    const auto set = [&](bool use, bool equip, bool remove, bool split) {
        shown.use = use;
        shown.equip = equip;
        shown.remove = remove;
        shown.split = split;
    };
    const bool transport = item.clothType == ClothTypeOnline::Transport;
    const bool companion = item.clothType == ClothTypeOnline::Сompanion;

    switch (item.itemType) {
        case Food:
        case Medicine: set(true, true, true, true), swap(); break;
        case Wepon:
            shown.equip = true;
            // A ranged weapon with an empty magazine has nothing to unload.
            if (item.dist_damage) shown.unload = where.loadedRounds > 0;
            swap();
            break;
        case Ammunition:
            // Transport and companions get their buttons after the switch.
            if (!transport && !companion) shown.equip = true, swap();
            break;
        case Resources: set(false, false, true, true); break;
        // What is placed on the build grid is used by placing it, so without a grid it has no use.
        case Fence:
        case Turret:
        case MedicalСenter:
        case Bonfire: set(where.canPlace, true, true, true), swap(); break;
        case Other:
        case RepairKit: set(true, true, true, true), swap(); break;
        case Boezopas:
            set(false, false, true, true);
            // Cartridges can be loaded only if the weapon in the hand takes them by name; an empty
            // list gives no load button.
            shown.load = std::ranges::find(where.weaponInHandAmmo, itemName) != where.weaponInHandAmmo.end();
            break;
        case RenameToken:
        case SkillReset: set(true, false, true, false); break;
        case VipToken:
        case BattlePassToken:
        case AmmoBox:
        case PaintCan:
        case EmoteToken:
        case CaseToken:
        case ExperienceBook:
        case Energetic:
        case DefenseTicket:
        case ExperienceScroll:
        case CombatStim: set(true, false, true, true); break;
        case StoragePrivate:
        case StoragePublic:
        case Workbench:
        case Recycler:
        case Decor: set(where.canPlace, false, true, true); break;
        case LootBag: set(where.bagIsOwn, false, true, false); break;
        case Backpack: set(true, false, true, false); break;
        default:
            // Explosives are recognised by the shared rule instead of by cases here.
            if (ExplosiveRules::IsExplosiveType(item.itemType)) set(true, true, true, true), swap();
            break;
    }
    // Transport and companions whatever their type.
    if (transport || companion) {
        shown.equip = true;
        shown.remove = true;
        shown.split = true;
        if (companion) shown.companionSettings = !where.isShopSlot;
        swap();
    }

    // Comes after the type rules, which grant `split` without looking at the amount: food with
    // amount 1 loses it here, with amount 2 keeps it.
    if (where.amount < 2) shown.split = false;

    // The player's own item beside an open shop: selling replaces using, wearing, deleting and
    // upgrading, while `split`, `unload` and `load` stay as decided above.
    if (!where.isShopSlot && where.shopOpen) {
        shown.use = shown.unequip = shown.equip = shown.remove = shown.upgrade = false;
        shown.sell = true;
    } else if (where.isShopSlot) {
        shown.buy = true;
        shown.use = shown.equip = shown.unload = shown.split = shown.remove = shown.load = shown.upgrade = false;
        if (where.isEquipmentSlot) shown.unequip = true;
    }

    // Independent of the shop branch. An item in an equipment slot gets neither button.
    if (where.warehouseOpen) {
        shown.take = where.slotType == SlotType::Sklad;
        shown.put = where.slotType == SlotType::Inventory;
    }
    return shown;
}

// The returned views point at string literals, so they stay valid after the item is gone.
std::string_view ItemCardButtons::EquipCaptionKey(const ItemDef& item) {
    switch (item.clothType) {
        case ClothTypeOnline::Head:
        case ClothTypeOnline::Body:
        case ClothTypeOnline::Legs:
        case ClothTypeOnline::Boots: return "inventory.put_on";
        case ClothTypeOnline::Slot_fast: return "inventory.to_quick_slot";
        case ClothTypeOnline::Transport:
        case ClothTypeOnline::Сompanion: return "inventory.take_along";
        default: return "inventory.equip";
    }
}

}  // namespace cinder
