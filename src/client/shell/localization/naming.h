#pragma once

#include <string>

namespace cinder {

struct ItemDef;
struct NpcCatalogEntry;

/// Items' names and descriptions in the player's language.
namespace ItemNaming {

std::string GetDisplayName(const ItemDef& item);
std::string GetDescription(const ItemDef& item);

}  // namespace ItemNaming

namespace NpcNaming {

/// "NPC" for none.
std::string GetDisplayName(const NpcCatalogEntry* entry);

}  // namespace NpcNaming
}  // namespace cinder
