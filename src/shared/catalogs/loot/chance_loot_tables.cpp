/*
 * Describes loot that depends on the kind killed, on the location or on chance. The drop functions
 * and the preview built by Describe share the same constants, so a changed amount shows in both.
 */
#include "shared/catalogs/loot/chance_loot_tables.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "shared/catalogs/tables/lookup.h"

namespace cinder::ChanceLootTables {
namespace {

constexpr int32_t kWolfKind = 1;
constexpr int32_t kBearKind = 2;
constexpr int32_t kWolfMeat = 3;
constexpr int32_t kBearMeat = 5;
constexpr const char* kMeat = "Мясо";

constexpr std::string_view WorldBossLocations[] = {"Online",   "Online 0.5", "Online 1",
                                                   "Online 2", "Online 3",   "Online 6"};

/// Must match the server's switch.
constexpr bool SpecAmmoDropEnabled = false;
constexpr float kSpecAmmoChance = 0.05f;  // Of all variants together.
constexpr int32_t kFewestSpecAmmo = 30;
constexpr int32_t kMostSpecAmmo = 60;
// Describe splits the common chance evenly over these ten names, 0.005 each, so a name added here
// lowers the chance of the others.
constexpr std::string_view SpecAmmoByCaliber[] = {
    "7.62x51мм Б", "7.62x51мм З", "12-калибр Б", "12-калибр З", "12.7 мм Б",
    "12.7 мм З",   "14.5 мм Б",   "14.5 мм З",   "9x19мм Б",    "9x19мм З",
};
constexpr size_t SpecAmmoVariantCount = std::size(SpecAmmoByCaliber);

}  // namespace

// Only wolves and bears give meat, 3 and 5 pieces; other kinds give nullopt.
std::optional<CorpseLootSlot> TryGetMeatDrop(int32_t kind) {
    if (kind == kWolfKind) return CorpseLootSlot{kMeat, kWolfMeat};
    if (kind == kBearKind) return CorpseLootSlot{kMeat, kBearMeat};
    return std::nullopt;
}

std::vector<CorpseLootSlot> WorldBossDrop() {
    return {{"Мутаген", 60}, {"Призыватель", 15}};
}

// The array holds bare keys rather than records, so the identity projection makes each element its
// own key.
bool LocationHasWorldBoss(std::string_view locationKey) {
    return FindRecordLoosely(WorldBossLocations, std::identity(), locationKey) != nullptr;
}

std::span<const std::string_view> SpecAmmoNames() {
    return SpecAmmoByCaliber;
}

// Lines come in a fixed order: meat, world boss, ammunition. The result is empty when none
// applies.
std::vector<LootPreviewEntry> Describe(std::string_view locationKey, std::span<const int32_t> npcKinds,
                                       bool includeSpecAmmo) {
    std::vector<LootPreviewEntry> lines;
    const bool hasWolves = std::ranges::count(npcKinds, kWolfKind) > 0;
    const bool hasBears = std::ranges::count(npcKinds, kBearKind) > 0;
    if (hasWolves || hasBears) {
        // One line stands for both animals, with the amounts as a range: 3 to 5 when both live
        // here, 3 to 3 for wolves alone and 5 to 5 for bears alone.
        lines.push_back(
            {kMeat, hasWolves ? kWolfMeat : kBearMeat, hasBears ? kBearMeat : kWolfMeat, 1, "с волка/медведя"});
    }
    if (LocationHasWorldBoss(locationKey)) {
        for (const auto& slot : WorldBossDrop()) {
            lines.push_back(LootPreviewEntry::Guaranteed(slot.item, slot.amount, "мировой босс"));
        }
    }
    // The caller's flag and the compile-time switch must both be on for these lines to appear.
    if (includeSpecAmmo && SpecAmmoDropEnabled) {
        constexpr float kChanceOfEach = kSpecAmmoChance / SpecAmmoVariantCount;
        for (const auto name : SpecAmmoByCaliber) {
            lines.push_back({std::string(name), kFewestSpecAmmo, kMostSpecAmmo, kChanceOfEach, "с любого моба"});
        }
    }
    return lines;
}

}  // namespace cinder::ChanceLootTables
