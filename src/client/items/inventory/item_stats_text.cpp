// The stat text of the item card for every kind of item, the upgrade figures that it shows, and the card of an item
// that another panel shows.

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/math.h"
#include "base/text.h"
#include "client/items/catalog/item_stats_formatter.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/item_lookup.h"
#include "client/outlets/progression_outlet.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/catalogs/items/item_rules.h"
#include "shared/catalogs/items/worn_gear.h"

namespace cinder {
namespace {

// The pattern for speeds, which keeps a finer fraction than the one-decimal pattern used beside a
// skill bonus.
constexpr std::string_view kTwoDecimals = "0.##";
constexpr std::string_view kOneDecimal = "0.#";
// Compared with the item's catalogue name rather than its translated display name, so the player's
// language does not affect the match.
constexpr std::string_view kMutagenName = "модоген";

// Keeps the level formulas below within 0 to the top level. Without the lower bound, a level of -2
// would give a transport 5 * -2 * -1 = 10 extra health.
int ClampLevel(int level) {
    return std::clamp(level, 0, InventoryUI::MaxUpgradeLevel);
}

// Either field is enough: an item marked as a weapon in only one of them still gets a weapon's
// figures.
bool IsWeaponItem(const ItemDef& info) {
    return info.itemType == ItemTypeOnline::Wepon || info.clothType == ClothTypeOnline::Weapon;
}

/// A figure that a skill may raise: its own form alone, or "12.5 + 3".
std::string WithSkill(float value, int skillBonus) {
    // The one-decimal pattern applies only beside a bonus. With a bonus of zero or less, the value
    // goes out in the formatter's default form and the bonus is dropped.
    if (skillBonus >= 1) return FormatNumber(value, kOneDecimal) + " + " + std::to_string(skillBonus);
    return FormatNumber(value);
}

void AddTransportStats(const ItemDef& info, int level, const ItemStatsFormatter::LineSink& line) {
    const int bonus = GetTransportHealthBonusClient(level);
    // Shown when either part is non-zero, so a base of 0 at level 2 still reads "0 + 30". Only
    // when both are 0 is the line left out.
    if (bonus != 0 || info.hel != 0) line(L::T("stat.health"), FormatUpgradedStat(info.hel, bonus));
    if (info.bikeSpeed != 0) line(L::T("stat.speed"), FormatNumber(info.bikeSpeed, kTwoDecimals));
}

void AddCompanionStats(const ItemDef& info, int level, const ItemStatsFormatter::LineSink& line) {
    const int healthBonus = GetCompanionHealthBonusClient(level);
    const int damageBonus = GetCompanionDamageBonusClient(level);
    if (healthBonus != 0 || info.hel != 0) line(L::T("stat.health"), FormatUpgradedStat(info.hel, healthBonus));
    if (damageBonus != 0 || info.damage != 0) line(L::T("stat.damage"), FormatUpgradedStat(info.damage, damageBonus));
    if (info.moveSpeed != 0) line(L::T("stat.speed"), FormatNumber(info.moveSpeed, kTwoDecimals));
    // There is no base figure to add this to, so it stands as a cut, such as "-8%", and is absent
    // at level 0.
    const int lootTime = GetCompanionLootTimeReductionPercentClient(level);
    if (lootTime > 0) line(L::T("stat.loot_time"), fmt::format("-{}%", lootTime));
}

/// A weapon's, a piece of gear's or a consumable's figures: a weapon's with the player's skills, a piece of armour's
/// with its upgrade.
void AddGearStats(const ItemDef& info, int upgradeBonus, bool isWeapon, bool isArmor,
                  const ItemStatsFormatter::LineSink& line) {
    const auto stat = [&](std::string_view key, const std::string& value) { line(L::T(key), value); };
    int damageSkill = 0;
    int rateSkill = 0;
    int accuracySkill = 0;
    // Skills are looked up for weapons alone; other gear keeps all three bonuses at 0 and shows
    // its bare figures.
    if (isWeapon) {
        const auto& skills = Service<ProgressionOutlet>();
        // The percentage is taken of the upgraded damage, so an upgrade also raises what the skill
        // yields: with 40 damage and an upgrade of 10, the skill works on 50.
        damageSkill = skills.PercentBonusInt(static_cast<float>(info.damage + upgradeBonus), info.id, info.weaponClass,
                                             SkillStat::WeaponDamage);
        rateSkill = skills.PercentBonusInt(info.rateOfFire, info.id, info.weaponClass, SkillStat::FireRate);
        accuracySkill = skills.WeaponBonusInt(info.id, info.weaponClass, SkillStat::Accuracy);
    }
    // Skill and upgrade merge into a single bonus: 40 damage with 5 from skill and 6 from the
    // upgrade reads "40 + 11". Anything that is not a weapon shows its base damage only.
    const int damageBonus = isWeapon ? damageSkill + upgradeBonus : 0;
    if (info.damage + damageBonus != 0) stat("stat.damage", FormatUpgradedStat(info.damage, damageBonus));

    // Zero for anything but armour, which also keeps the growth out of the category figures
    // computed from it below.
    const int armorUpgrade = isArmor ? upgradeBonus : 0;
    const int armor = ItemStatsFormatter::ArmorWithCategory(info);
    // The upgrade counts once directly and again through whatever the item's categories gain from
    // it, so the total matches the category lines that follow.
    const int armorBonus = armorUpgrade + ItemStatsFormatter::CategoryArmorUpgradeGrowth(info, armorUpgrade);
    if (armor + armorBonus != 0) stat("stat.armor", FormatUpgradedStat(armor, armorBonus));
    ItemStatsFormatter::AppendGearCategoryLines(info, line, armorUpgrade);

    if (info.hel != 0) stat("stat.health", std::to_string(info.hel));
    if (info.satiety != 0) stat("stat.regen", ItemStatsFormatter::FoodRegenValue(info.satiety));
    // Whether the line appears depends on the base figure alone: a skill bonus on a weapon with no
    // rate of its own stays hidden. Accuracy below works the same way.
    if (info.rateOfFire != 0) stat("stat.rate", WithSkill(info.rateOfFire, rateSkill));
    if (info.radius_damag != 0) stat("stat.radius", std::to_string(info.radius_damag));
    if (info.Tochnost != 0) stat("stat.accuracy", WithSkill(info.Tochnost, accuracySkill));
    if (info.cartridges != 0) stat("stat.capacity", std::to_string(info.cartridges));
    if (ShotgunRules::IsShotgun(info)) stat("stat.targets", std::to_string(ShotgunRules::GetSpreadTargets(info)));
    if (info.dist_damage) stat("stat.ammo", GetWeaponAmmoDescription(info));
}

}  // namespace

bool CanUpgradeItem(const ItemDef& info) {
    return WornGear::CanUpgrade(info);
}

int GetUpgradeStatBonusClient(int level) {
    return WornGear::UpgradeStatBonus(level);
}

// Level n adds 10 * n, so the total climbs faster with each level: level 3 gives 10 + 20 + 30 =
// 60, which is 5 * 3 * 4.
int GetTransportHealthBonusClient(int level) {
    const int clamped = ClampLevel(level);
    return 5 * clamped * (clamped + 1);
}

int GetCompanionHealthBonusClient(int level) {
    const int clamped = ClampLevel(level);
    return 5 * clamped * (clamped + 1);
}

// The running sum 1 + 2 + ... + level, so level 4 gives 10. One of two neighbouring numbers is
// even, so the halving loses nothing.
int GetCompanionDamageBonusClient(int level) {
    const int clamped = ClampLevel(level);
    return clamped * (clamped + 1) / 2;
}

// Worked out in floating point and rounded once at the end: level 2 gives 8.33, hence 8.
// Whole-number division of 100 by 24 would lose the fraction before it is multiplied.
int GetCompanionLootTimeReductionPercentClient(int level) {
    return RoundToInt(ClampLevel(level) * 100.0 / 24.0);
}

// Level n adds step * n: a step of 3 at level 2 gives 3 + 6 = 9. The division comes last, where
// the product is even, so an odd step loses nothing either.
int GetLinearUpgradeBonusClient(int level, int step) {
    const int clamped = ClampLevel(level);
    return step * clamped * (clamped + 1) / 2;
}

int GetUpgradeMutagenCostClient(int level) {
    return UpgradeRules::MutagenCost(level);
}

float GetUpgradeSuccessChanceClient(int level) {
    return UpgradeRules::SuccessChance(level);
}

std::string FormatUpgradedStat(int baseValue, int bonus) {
    const std::string base = std::to_string(baseValue);
    return bonus >= 1 ? base + " + " + std::to_string(bonus) : base;
}

// Gives the upgrade's own share, without the player's skills. All three outputs are zeroed first,
// so an item that cannot be upgraded leaves zeros instead of the caller's old values. The kinds
// are tried in order, companion, transport, weapon, and whatever remains counts as armour.
void GetUpgradePreviewBonuses(const ItemDef& info, int level, int& damageBonus, int& armorBonus, int& healthBonus) {
    damageBonus = armorBonus = healthBonus = 0;
    if (!CanUpgradeItem(info)) return;
    const int clamped = ClampLevel(level);
    if (InventoryUI::IsCompanionItem(info)) {
        healthBonus = GetCompanionHealthBonusClient(clamped);
        damageBonus = GetCompanionDamageBonusClient(clamped);
    } else if (InventoryUI::IsTransportItem(info)) {
        healthBonus = GetTransportHealthBonusClient(clamped);
    } else if (IsWeaponItem(info)) {
        damageBonus = GetUpgradeStatBonusClient(clamped);
    } else {
        armorBonus = GetUpgradeStatBonusClient(clamped);
    }
}

std::string BuildPreviewStatsText(const ItemDef& info, int level) {
    const bool upgradable = CanUpgradeItem(info);
    // The level has to drop to 0 as well as the bonus: transports and companions ignore the bonus
    // and derive their own figures from the level.
    const int clamped = upgradable ? ClampLevel(level) : 0;
    const int bonus = upgradable ? GetUpgradeStatBonusClient(clamped) : 0;
    return BuildItemStatsText(info, clamped, info.selling_price, bonus, IsWeaponItem(info), WornGear::IsArmor(info),
                              InventoryUI::IsTransportItem(info), InventoryUI::IsCompanionItem(info), {});
}

std::string BuildItemStatsText(const ItemDef& info, int upgradeLevel, int displayedPrice,
                               std::string_view bagContents) {
    // This bonus serves weapons and armour; for a transport or a companion the full builder reads
    // the level instead.
    const int bonus = CanUpgradeItem(info) ? GetUpgradeStatBonusClient(upgradeLevel) : 0;
    return BuildItemStatsText(info, upgradeLevel, displayedPrice, bonus, IsWeaponItem(info), WornGear::IsArmor(info),
                              InventoryUI::IsTransportItem(info), InventoryUI::IsCompanionItem(info), bagContents);
}

// Assembles the card's text from price, figures, description and bag details, in that order. The
// transport flag wins over the companion flag, and the bonus and the weapon and armour flags
// matter only when neither is set.
std::string BuildItemStatsText(const ItemDef& info, int slotUpgradeLevel, int displayedPrice, int upgradeBonus,
                               bool isWeapon, bool isArmor, bool isTransport, bool isCompanion,
                               std::string_view bagContents) {
    std::string text;
    // Appends straight to the text, so the order in which the helpers call it is the order on the
    // card.
    const ItemStatsFormatter::LineSink line = [&](const std::string& label, const std::string& value) {
        text += label + ": " + value + '\n';
    };
    if (displayedPrice != 0) line(L::T("stat.price"), FormatAmount(displayedPrice));
    if (isTransport) {
        AddTransportStats(info, slotUpgradeLevel, line);
    } else if (isCompanion) {
        AddCompanionStats(info, slotUpgradeLevel, line);
    } else {
        AddGearStats(info, upgradeBonus, isWeapon, isArmor, line);
    }

    // The line before already ends in a newline, so this one leaves a blank line between the
    // figures and the description.
    if (!IsBlank(info.description)) text += '\n' + ItemNaming::GetDescription(info);

    const std::string owner = BuildLootBagOwnerText(bagContents);
    if (!owner.empty()) text += "\n\n" + L::T("stat.bag_owner") + ": " + owner;
    const std::string contents = BuildLootBagContentsText(bagContents);
    // Under an owner line the contents follow directly; without one they need their own blank line
    // to stand apart from the text above.
    if (!contents.empty()) text += (owner.empty() ? "\n\n" : "\n") + L::T("stat.bag_contents") + ":\n" + contents;
    // Every figure ends with a newline, so an item with no description or bag details would
    // otherwise leave an empty last line.
    return TrimEnd(text, "\n");
}

// An empty slot gives 0, which the stat text takes as "no price line". A loot bag's price belongs
// to the slot, not to the catalogue entry, and shop goods show what the player pays rather than
// what a sale brings.
int InventoryUI::GetDisplayedPriceForSlot(const SlotCanvas* source) {
    if (!source || !source->item()) return 0;
    const ItemDef& info = source->item()->itemInfo;
    if (info.itemType == ItemTypeOnline::LootBag) return source->bagPrice;
    return source->SlotShop ? info.purchase_price : info.selling_price;
}

// Named cartridges take precedence over the general kind. A name the catalogue lacks is listed as
// written, so the list never silently loses an entry.
std::string GetWeaponAmmoDescription(const ItemDef& info) {
    if (!info.ammoNames.empty()) {
        std::vector<std::string> names;
        for (const std::string& name : info.ammoNames) {
            const ItemAsset ammo = FindItem(name);
            names.push_back(ammo ? ItemNaming::GetDisplayName(ammo->itemInfo) : name);
        }
        return fmt::format("{}", fmt::join(names, ", "));
    }
    // Every value other than 1 and 2 reads as standard ammunition.
    switch (info.tipBoezopas) {
        case 2: return L::T("inventory.ammo_ap");
        case 1: return L::T("inventory.ammo_incendiary");
        default: return L::T("inventory.ammo_standard");
    }
}

// A match anywhere in the name counts, whatever its case, so longer names that contain the word
// pass too. A null item gives false.
bool IsMutagenClientItem(const ItemAsset& item) {
    return item && !IsBlank(item->itemInfo.itemName) && ContainsIgnoreCase(item->itemInfo.itemName, kMutagenName);
}

void InventoryUI::ShowExternalItemInfo(const ItemAsset& item, int upgradeLevel, int bagPrice,
                                       std::string_view bagContents) {
    // The old selection goes before the null check, so a call without an item still clears the
    // card.
    ClearBackpackSelection();
    ClearSelectedSlotAndInfo();
    if (!item) return;
    const ItemDef& info = item->itemInfo;
    // The callback owns a copy of the definition, so rebuilding the name later does not depend on
    // the item still being there.
    if (name_predmet) LocalizedText::Show(*name_predmet, [info] { return ItemNaming::GetDisplayName(info); });
    ShowCardRarity(info);
    if (image_predmet && item->icon) WeaponIconPixelGrid::SetSprite(image_predmet.Get(), item->icon.Get());
    // The paint's id is read from the same string that carries a loot bag's contents.
    if (image_predmet) EquipmentPaintVisuals::Apply(image_predmet.Get(), EquipmentPaint::GetId(bagContents));
    SetItemCardVisible(true);
    if (!discriptionItem) return;
    discriptionItem->Owner().SetActive(true);
    const int price = info.itemType == ItemTypeOnline::LootBag ? bagPrice : info.selling_price;
    // The bag contents are copied into a string because the view's buffer may be gone when the
    // callback runs again.
    LocalizedText::Show(*discriptionItem, [info, upgradeLevel, price, bag = std::string(bagContents)] {
        return BuildItemStatsText(info, upgradeLevel, price, bag);
    });
}

}  // namespace cinder
