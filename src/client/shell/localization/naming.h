#pragma once

#include <string>
#include <string_view>

namespace cinder {

struct ItemDef;
struct NpcCatalogEntry;

/// Items' names and descriptions in the player's language.
namespace ItemNaming {

std::string GetDisplayName(const ItemDef& item);
std::string GetDisplayNameIn(std::string_view language, const ItemDef& item);
std::string GetDescription(const ItemDef& item);

}  // namespace ItemNaming

namespace NpcNaming {

/// "NPC" for none.
std::string GetDisplayName(const NpcCatalogEntry* entry);
/// A creature's name as the server sends it, in the player's language when the catalog knows it; else as sent.
std::string GetDisplayName(std::string_view sentName);
std::string GetDisplayNameIn(std::string_view language, std::string_view sentName);

}  // namespace NpcNaming
}  // namespace cinder
