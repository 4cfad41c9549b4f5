#pragma once

// The stat text of an item card and the upgrade figures that it shows. The figures only inform the player; the server
// decides every upgrade.

#include <string>
#include <string_view>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "shared/catalogs/items/item_def.h"

namespace cinder {

bool CanUpgradeItem(const ItemDef& info);
inline bool CanUpgradeClientItem(const ItemDef& info) {
    return CanUpgradeItem(info);
}
int GetUpgradeStatBonusClient(int level);
int GetTransportHealthBonusClient(int level);
int GetCompanionHealthBonusClient(int level);
int GetCompanionDamageBonusClient(int level);
int GetCompanionLootTimeReductionPercentClient(int level);
int GetLinearUpgradeBonusClient(int level, int step);
int GetUpgradeMutagenCostClient(int level);
float GetUpgradeSuccessChanceClient(int level);
/// "10", or "10 + 5" with a bonus of at least 1.
std::string FormatUpgradedStat(int baseValue, int bonus);
void GetUpgradePreviewBonuses(const ItemDef& info, int level, int& damageBonus, int& armorBonus, int& healthBonus);
std::string BuildPreviewStatsText(const ItemDef& info, int level);
std::string BuildItemStatsText(const ItemDef& info, int slotUpgradeLevel, int displayedPrice, int upgradeBonus,
                               bool isWeapon, bool isArmor, bool isTransport, bool isCompanion,
                               std::string_view bagContents);
/// The stat text of an item in a slot or a panel, with the flags and the upgrade bonus that its kind implies.
std::string BuildItemStatsText(const ItemDef& info, int upgradeLevel, int displayedPrice, std::string_view bagContents);
/// The cartridges a weapon takes, by their names, or its kind of ammunition.
std::string GetWeaponAmmoDescription(const ItemDef& info);
bool IsMutagenClientItem(const ItemAsset& item);

}  // namespace cinder
