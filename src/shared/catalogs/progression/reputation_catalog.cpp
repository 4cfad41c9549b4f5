/*
 * Two tables, each read once on first use, give the camp regions and the standing tiers. Scenes
 * lead to a region and points to a tier, and the tier's index then decides how much of the
 * warehouse shelf is open. The discount arithmetic takes a plain percentage, so callers pass in
 * the one from their tier.
 */
#include "shared/catalogs/progression/reputation_catalog.h"

#include <algorithm>

#include "base/math.h"
#include "embedded/reputation_regions.table.h"
#include "embedded/reputation_tiers.table.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::ReputationCatalog {
namespace {

constexpr int32_t kTopTier = 4;
constexpr int32_t kSlotsPerShelf = 50;
constexpr int32_t kLargestDiscountPercent = 90;

Translations ReadTranslations(const CatalogRow& row) {
    return {{"en", row.Text("en")}, {"kk", row.Text("kk")}};
}

}  // namespace

std::span<const Region> Regions() {
    static const auto regions = ReadCatalog(embedded::reputation_regions_table, [](const CatalogRow& row) {
        return Region{
            .Id = static_cast<uint8_t>(row.Int("id")),
            .CampSceneId = row.Int("camp"),
            .Name = row.Text("name"),
            .NameTranslations = ReadTranslations(row),
            .LocationSceneIds = row.Ints("locations"),
        };
    });
    return regions;
}

const Region* Get(uint8_t regionId) {
    return FindRecord(Regions(), &Region::Id, regionId);
}

// A scene matches as the camp itself or as one of its hunting locations; `IsCampOf` tells the two
// apart.
const Region* ForScene(int32_t sceneId) {
    return FindRecordIf(Regions(), [&](const Region& region) {
        return region.CampSceneId == sceneId || std::ranges::count(region.LocationSceneIds, sceneId) > 0;
    });
}

bool IsCampOf(const Region* region, int32_t sceneId) {
    return region && region->CampSceneId == sceneId;
}

std::span<const Tier> Tiers() {
    static const auto tiers = ReadCatalog(embedded::reputation_tiers_table, [](const CatalogRow& row) {
        return Tier{
            .Index = row.Int("index"),
            .Threshold = row.Int("threshold"),
            .Name = row.Text("name"),
            .NameTranslations = ReadTranslations(row),
            .BuyDiscountPercent = row.Int("buyDiscount"),
            .LootSellBonusPercent = row.Int("sellBonus"),
            .CampRegenPercent = row.Float("campRegen"),
        };
    });
    return tiers;
}

const Tier& TierFor(int32_t points) {
    return HighestReached(Tiers(), &Tier::Threshold, points);
}

const Tier* NextTier(const Tier* tier) {
    // Goes by index, not by position, so the tiers must be numbered from 0 without gaps. After the
    // last tier nothing is found and the result is null.
    return FindRecord(Tiers(), &Tier::Index, tier ? tier->Index + 1 : 0);
}

// Tiers 0 to 4 unlock 0, 13, 25, 38 and 50 slots; tier 1, for instance, is (50 + 3) / 4 = 13.
// Tiers outside that range are clamped to it.
int32_t WarehouseSlotsForTier(int32_t tierIndex) {
    // An equal share of the shelf for each tier, rounded up.
    return (std::clamp(tierIndex, 0, kTopTier) * kSlotsPerShelf + kTopTier - 1) / kTopTier;
}

// Slots count from 0, so a tier with 13 slots covers 0 to 12: slot 12 needs tier 1 and slot 13
// needs tier 2. The bound on `tier` ends the loop for slots beyond the shelf.
int32_t WarehouseRequiredTierForSlot(int32_t slotIndex) {
    int32_t tier = 0;
    while (tier < kTopTier && WarehouseSlotsForTier(tier) <= slotIndex) ++tier;
    return tier;
}

int32_t RequiredShopTier(ItemRarity rarity) {
    return RarityGrade(rarity);
}

int64_t DiscountedTotal(int64_t total, int32_t discountPercent) {
    if (total < 1 || discountPercent < 1) return total;
    // The cap leaves at least a tenth to pay. A 25% discount on 10 leaves 7.5, which becomes 8; a
    // 95% discount counts as 90%.
    const int32_t percentToPay = 100 - std::min(discountPercent, kLargestDiscountPercent);
    return CeilToInt<int64_t>(percentToPay * static_cast<double>(total) / 100);
}

}  // namespace cinder::ReputationCatalog
