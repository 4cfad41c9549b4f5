#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/catalogs/loot/loot_preview_entry.h"

/// What the resource crates of a location may hold. Keys ignore case and surrounding spaces.
namespace cinder::ResourceCrateLootTables {

struct Entry {
    std::string Item;
    int32_t MinAmount = 0;
    int32_t MaxAmount = 0;
    float Weight = 0;
};

/// The keys of the locations that have crates.
std::vector<std::string> CrateLocations();
bool HasLocation(std::string_view locationKey);
/// A location without a table of its own gets the default one.
std::span<const Entry> Get(std::string_view locationKey);
/// Each item with its chance to be in one crate; nothing for a location without a table of its own.
std::vector<LootPreviewEntry> Describe(std::string_view locationKey);

}  // namespace cinder::ResourceCrateLootTables
