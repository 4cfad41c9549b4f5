#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/catalogs/translations.h"

namespace cinder {

/// The spellings are those of the item definitions.
enum class ItemTypeOnline : int32_t {
    Defoult,
    Food,
    Wepon,
    Instrument,
    Resources,
    Medicine,
    Ammunition,  ///< Worn gear.
    Other,
    Backpack,
    Boezopas,  ///< Cartridges.
    Turret,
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

enum class ItemRarity : int32_t { Common, Standard, Rare, Valuable, Legendary };

/// The equipment slot an item goes to.
enum class ClothTypeOnline : int32_t {
    None,
    Head,
    Body,
    Legs,
    Boots,
    Weapon,
    Slot_fast,
    Transport,
    Сompanion,  ///< The "С" is Cyrillic.
};

/// One ingredient of crafting or barter.
struct RequirementDef {
    int32_t itemId = 0;
    int32_t quantity = 0;

    bool operator==(const RequirementDef&) const = default;
};

/// A cell offset on the build grid.
struct Int2 {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const Int2&) const = default;
};

/// One kind of item, as client and server both know it.
struct ItemDef {
    int32_t id = 0;
    std::string itemName;  ///< Russian; loot, rewards and ammunition name items by it.
    Translations itemNameTranslations;
    std::string description;
    Translations descriptionTranslations;
    int32_t paintColor = 0;
    int32_t maximumAmount = 0;  ///< Stack size.
    ItemTypeOnline itemType = ItemTypeOnline::Defoult;
    ItemRarity itemRarity = ItemRarity::Common;
    ClothTypeOnline clothType = ClothTypeOnline::None;
    std::vector<RequirementDef> requirements;
    std::vector<std::string> ammoNames;
    int32_t tipBoezopas = 0;  ///< Ammunition kind: 1 incendiary, 2 armour-piercing.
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
    bool isAuctionable = false;
    bool isCraftBarter = false;
    int32_t barterOutputAmount = 0;

    // Weapons and gear.
    int32_t damage = 0;
    int32_t radius_damag = 0;    ///< Attack range.
    float time_perezaridka = 0;  ///< Reload time.
    int32_t cartridges = 0;      ///< Magazine capacity.
    int32_t armore = 0;          ///< Armour.
    float rateOfFire = 0;
    float Tochnost = 0;        ///< Accuracy.
    bool dist_damage = false;  ///< Ranged, as opposed to melee.
    std::string weaponClass;   ///< When empty, SkillCatalog::WeaponClassForId gives it.
    std::string barterBranch;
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
};

/// 0 for Common to 4 for Legendary; a value outside the enumeration counts as the nearer end.
constexpr int32_t RarityGrade(ItemRarity rarity) {
    return static_cast<int32_t>(std::clamp(rarity, ItemRarity::Common, ItemRarity::Legendary));
}

}  // namespace cinder
