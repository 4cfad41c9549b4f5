#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shared/catalogs/loot/loot_preview_entry.h"
#include "shared/records/corpse_loot_slot.h"

/// Loot that only some kills give: meat, the drop of a world boss and special ammunition.
namespace cinder::ChanceLootTables {

std::optional<CorpseLootSlot> TryGetMeatDrop(int32_t kind);
std::vector<CorpseLootSlot> WorldBossDrop();
/// Ignores case and surrounding spaces.
bool LocationHasWorldBoss(std::string_view locationKey);
std::span<const std::string_view> SpecAmmoNames();

/// The chance loot of a location where these kinds live.
std::vector<LootPreviewEntry> Describe(std::string_view locationKey, std::span<const int32_t> npcKinds,
                                       bool includeSpecAmmo);

}  // namespace cinder::ChanceLootTables
