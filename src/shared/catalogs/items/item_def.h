/*
 * Defines the record of one kind of item with the enumerations and small records it is built from.
 * Each record lists its members in a static Fields template, which hands a visitor the key and the
 * member one after another. A member left out of that list would be invisible to such a visitor.
 * The rules for crafting, trade, ammunition and gear read these members directly.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/catalogs/translations.h"

namespace cinder {

/// The spellings are those of the item definitions.
enum class ItemTypeOnline : int32_t {
    // The numbers are implicit and run from 0, so inserting a type in the middle renumbers all
    // that follow it, and any number already stored for them changes its meaning.
    Defoult,
    Food,
    // Can be upgraded whatever its slot is, whereas worn gear must also be in a suitable slot.
    Wepon,
    Instrument,
    Resources,
    Medicine,
    Ammunition,  ///< Worn gear.
    Other,
    Backpack,
    // The only type that AmmoBoxRules lets a player pick from an ammunition box.
    Boezopas,  ///< Cartridges.
    Turret,
    // Code that names this enumerator has to use the same Cyrillic letter; with a Latin C it is a
    // different identifier and does not compile.
    MedicalСenter,  ///< The "С" is Cyrillic.
    Bonfire,
    RepairKit,
    Fence,
    RenameToken,
    SkillReset,
    StoragePrivate,
    StoragePublic,
    Workbench,
    Recycler,
    VipToken,
    CaseToken,
    ExperienceBook,
    ItemSaver,
    Energetic,
    DefenseTicket,
    ExperienceScroll,
    CombatStim,
    LootBag,
    BattlePassToken,
    AmmoBox,
    Grenade,
    C4Charge,
    C4Detonator,
    Mine,
    Decor,
    PaintCan,
    EmoteToken,
};

// The order carries meaning: RarityGrade turns the value into an index for the bonus tables of
// GearCategoryBonus and into extra targets for shotguns. A sixth rarity would need a new upper
// bound there and longer tables.
enum class ItemRarity : int32_t { Common, Standard, Rare, Valuable, Legendary };

/// The equipment slot an item goes to.
enum class ClothTypeOnline : int32_t {
    None,
    Head,
    Body,
    Legs,
    Boots,
    Weapon,
    // Worn gear in this slot cannot be upgraded, so WornGear::Of gives it no upgrade bonus.
    Slot_fast,
    // Gear of this slot can be upgraded, yet WornGear::Of gives its owner no figures for it.
    Transport,
    Сompanion,  ///< The "С" is Cyrillic.
};

/// One ingredient of crafting or barter.
struct RequirementDef {
    // The default 0 is no real item, and CraftRules::CanCraft refuses an item with such an
    // ingredient.
    int32_t itemId = 0;
    int32_t quantity = 0;

    bool operator==(const RequirementDef&) const = default;

    // `self` is deduced, so the same list serves a const record as well as one being filled.
    static void Fields(auto& field, auto& self) {
        field("itemId", self.itemId);
        field("quantity", self.quantity);
    }
};

/// A cell offset on the build grid.
struct Int2 {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const Int2&) const = default;

    static void Fields(auto& field, auto& self) {
        field("x", self.x);
        field("y", self.y);
    }
};

/// One kind of item, as client and server both know it.
struct ItemDef {
    // CraftRules, BuyOrderRules and AmmoBoxRules single out some items by fixed ids, so giving an
    // item another id can change what is allowed with it.
    int32_t id = 0;
    // An item with an empty name cannot be ordered.
    std::string itemName;  ///< Russian; loot, rewards and ammunition name items by it.
    Translations itemNameTranslations;
    std::string description;
    Translations descriptionTranslations;
    int32_t paintColor = 0;
    // Only an item with exactly 1 here can be painted. It also caps a buy order, where 0 or less
    // counts as 1.
    int32_t maximumAmount = 0;  ///< Stack size.
    ItemTypeOnline itemType = ItemTypeOnline::Defoult;
    ItemRarity itemRarity = ItemRarity::Common;
    ClothTypeOnline clothType = ClothTypeOnline::None;
    // Empty means the item cannot be crafted. The same item may appear more than once;
    // CraftRules::SummedRequirements merges the repeats.
    std::vector<RequirementDef> requirements;
    // A ranged weapon is a shotgun as soon as one of these names starts with the shotgun calibre.
    std::vector<std::string> ammoNames;
    // An ammunition box has this value as well, and offers only cartridges whose value equals its
    // own.
    int32_t tipBoezopas = 0;  ///< Ammunition kind: 1 incendiary, 2 armour-piercing.
    // Bars buy orders but not sale lots, since BuyOrderRules::CanSellLot does not look at it.
    bool block = false;       ///< Locked.
    int32_t timeWork = 0;

    // Food and medicine.
    int32_t hel = 0;  ///< Health restored.
    float healPercentMax = 0;
    int32_t healOverTime = 0;
    float healOverTimeSeconds = 0;
    int32_t satiety = 0;
    float moveSpeed = 0;

    // Trade.
    int32_t selling_price = 0;   ///< What a trader pays.
    int32_t purchase_price = 0;  ///< What a trader asks.
    bool isPurchasable = false;
    // Needed for both sale lots and buy orders, but not sufficient for either.
    bool isAuctionable = false;
    // Keeps the item out of sale lots and buy orders even when isAuctionable is set.
    bool isCraftBarter = false;
    int32_t barterOutputAmount = 0;

    // Weapons and gear.
    int32_t damage = 0;
    int32_t radius_damag = 0;    ///< Attack range.
    float time_perezaridka = 0;  ///< Reload time.
    int32_t cartridges = 0;      ///< Magazine capacity.
    // The base figure, to which WornGear::Of adds the upgrade bonus and any armour from the
    // category bonus.
    int32_t armore = 0;          ///< Armour.
    float rateOfFire = 0;
    float Tochnost = 0;        ///< Accuracy.
    bool dist_damage = false;  ///< Ranged, as opposed to melee.
    std::string weaponClass;   ///< When empty, SkillCatalog::WeaponClassForId gives it.
    // "health", "armor" and "speed" choose a bonus that grows with barterTier. Any other text, the
    // empty one included, leaves the choice to slot and rarity.
    std::string barterBranch;
    // Clamped to 1 to 8 when the bonus is computed, and without effect unless barterBranch is one
    // of the three known names.
    int32_t barterTier = 0;

    // Placing, riding and crafting.
    bool isPlaceable = false;
    bool supportsFlipX = false;
    std::vector<Int2> footprintOffsets;
    int32_t maxCollYstanovok = 0;  ///< How many may be placed.
    int32_t maxTargets = 0;        ///< Of one melee hit.
    float bikeSpeed = 0;
    bool waterOnly = false;
    int32_t requiredWorkbenchLevel = 0;
    std::string requiredStation;  ///< Empty for the workbench.

    // What using the item grants.
    int32_t vipDays = 0;
    // Anything above 0 bars the item from buy orders.
    int32_t goldAmount = 0;
    int32_t caseId = 0;
    int32_t emoteId = 0;
    int32_t expAmount = 0;
    int32_t ammoAmount = 0;
    float speedBonus = 0;
    int32_t speedBuffSeconds = 0;
    int32_t defenseTicketCount = 0;
    float expPercent = 0;
    int32_t expBuffSeconds = 0;
    int32_t buffDamage = 0;
    int32_t buffArmor = 0;
    int32_t buffHealth = 0;
    int32_t backpackSlots = 0;
    bool usableOnTransport = false;

    // Explosives.
    int32_t explosionDamage = 0;
    float explosionRadius = 0;
    float throwDistance = 0;
    float fuseSeconds = 0;
    int32_t detonatorItemId = 0;

    // The visitor sees the strings, not the member names. A member can be renamed while its key
    // stays, but a changed key no longer matches data written under the old one.
    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("itemName", self.itemName);
        field("itemNameTranslations", self.itemNameTranslations);
        field("description", self.description);
        field("descriptionTranslations", self.descriptionTranslations);
        field("paintColor", self.paintColor);
        field("maximumAmount", self.maximumAmount);
        field("itemType", self.itemType);
        field("itemRarity", self.itemRarity);
        field("clothType", self.clothType);
        field("requirements", self.requirements);
        field("ammoNames", self.ammoNames);
        field("tipBoezopas", self.tipBoezopas);
        field("block", self.block);
        field("timeWork", self.timeWork);
        field("hel", self.hel);
        field("healPercentMax", self.healPercentMax);
        field("healOverTime", self.healOverTime);
        field("healOverTimeSeconds", self.healOverTimeSeconds);
        field("satiety", self.satiety);
        field("moveSpeed", self.moveSpeed);
        field("selling_price", self.selling_price);
        field("purchase_price", self.purchase_price);
        field("isPurchasable", self.isPurchasable);
        field("isAuctionable", self.isAuctionable);
        field("isCraftBarter", self.isCraftBarter);
        field("barterOutputAmount", self.barterOutputAmount);
        field("damage", self.damage);
        field("radius_damag", self.radius_damag);
        field("time_perezaridka", self.time_perezaridka);
        field("cartridges", self.cartridges);
        field("armore", self.armore);
        field("rateOfFire", self.rateOfFire);
        field("Tochnost", self.Tochnost);
        field("dist_damage", self.dist_damage);
        field("weaponClass", self.weaponClass);
        field("barterBranch", self.barterBranch);
        field("barterTier", self.barterTier);
        field("isPlaceable", self.isPlaceable);
        field("supportsFlipX", self.supportsFlipX);
        field("footprintOffsets", self.footprintOffsets);
        field("maxCollYstanovok", self.maxCollYstanovok);
        field("maxTargets", self.maxTargets);
        field("bikeSpeed", self.bikeSpeed);
        field("waterOnly", self.waterOnly);
        field("requiredWorkbenchLevel", self.requiredWorkbenchLevel);
        field("requiredStation", self.requiredStation);
        field("vipDays", self.vipDays);
        field("goldAmount", self.goldAmount);
        field("caseId", self.caseId);
        field("emoteId", self.emoteId);
        field("expAmount", self.expAmount);
        field("ammoAmount", self.ammoAmount);
        field("speedBonus", self.speedBonus);
        field("speedBuffSeconds", self.speedBuffSeconds);
        field("defenseTicketCount", self.defenseTicketCount);
        field("expPercent", self.expPercent);
        field("expBuffSeconds", self.expBuffSeconds);
        field("buffDamage", self.buffDamage);
        field("buffArmor", self.buffArmor);
        field("buffHealth", self.buffHealth);
        field("backpackSlots", self.backpackSlots);
        field("usableOnTransport", self.usableOnTransport);
        field("explosionDamage", self.explosionDamage);
        field("explosionRadius", self.explosionRadius);
        field("throwDistance", self.throwDistance);
        field("fuseSeconds", self.fuseSeconds);
        field("detonatorItemId", self.detonatorItemId);
    }
};

/// The resource "items".
struct ItemsDbData {
    std::vector<ItemDef> items;

    static void Fields(auto& field, auto& self) { field("items", self.items); }
};

/// 0 for Common to 4 for Legendary; a value outside the enumeration counts as the nearer end.
constexpr int32_t RarityGrade(ItemRarity rarity) {
    // The fixed underlying type lets the enumeration hold any int32_t, so a stray 7 is a valid
    // value to clamp, here to 4, and -1 becomes 0.
    return static_cast<int32_t>(std::clamp(rarity, ItemRarity::Common, ItemRarity::Legendary));
}

}  // namespace cinder
