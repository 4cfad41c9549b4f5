#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/translations.h"

/// A player's standing with each camp, and what it grants there. Look-ups give null when there is no such thing.
namespace cinder::ReputationCatalog {

/// A safe camp and the hunting locations around it.
struct Region {
    uint8_t Id = 0;
    int32_t CampSceneId = 0;
    std::string Name;
    Translations NameTranslations;
    std::vector<int32_t> LocationSceneIds;
};

struct Tier {
    int32_t Index = 0;
    int32_t Threshold = 0;
    std::string Name;
    Translations NameTranslations;
    int32_t BuyDiscountPercent = 0;
    int32_t LootSellBonusPercent = 0;
    float CampRegenPercent = 0;

    bool HasPerks() const { return BuyDiscountPercent > 0 || LootSellBonusPercent > 0 || CampRegenPercent > 0; }
};

/// In the order of the warehouse shelves.
std::span<const Region> Regions();
const Region* Get(uint8_t regionId);
const Region* ForScene(int32_t sceneId);
bool IsCampOf(const Region* region, int32_t sceneId);

std::span<const Tier> Tiers();
const Tier& TierFor(int32_t points);
/// The first tier follows null.
const Tier* NextTier(const Tier* tier);

/// How many slots of the region's warehouse shelf a tier unlocks.
int32_t WarehouseSlotsForTier(int32_t tierIndex);
/// The lowest tier that unlocks a slot of a shelf; the top tier for a slot beyond the shelf.
int32_t WarehouseRequiredTierForSlot(int32_t slotIndex);
int32_t RequiredShopTier(ItemRarity rarity);
/// Rounded up, so that nothing becomes free.
int64_t DiscountedTotal(int64_t total, int32_t discountPercent);

}  // namespace cinder::ReputationCatalog
