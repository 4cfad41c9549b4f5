#pragma once

#include <string>
#include <string_view>

/// The clan's rules for its flags, teleports and territory, as the rest of the game asks them.
namespace cinder::ClanObjects {

inline constexpr std::string_view FlagItemName = "Клановый флаг";
inline constexpr std::string_view TeleportItemName = "Клановый телепорт";
/// The scene of every clan's territory.
inline constexpr int TerritorySceneId = 39;

bool IsClanObject(std::string_view itemName);

struct LocalInfo {
    bool pvpEnabled = false;
    /// Trimmed; empty without a clan.
    std::string clan;
};
/// False, with PvP off and no clan, until the registry holds the local player's public information.
bool TryGetLocalInfo(LocalInfo& info);

/// Whether the local player may attack this clan object: only another clan's flag, and only with PvP on.
bool CanLocalPlayerDamage(std::string_view itemName, std::string_view ownerClan);

/// Whether the local player stands in the clan territory's scene.
bool IsLocalInTerritory();

}  // namespace cinder::ClanObjects
