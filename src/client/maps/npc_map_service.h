#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/outlets/maps_outlet.h"

namespace cinder {

class NPC_Kvest;

/// What the maps say of a camp's residents: the symbol that marks each role and a line about it.
namespace NpcMapService {

struct Role {
    MapSymbol symbol = MapSymbol::Self;
    /// In the player's language.
    std::string description;
};

/// The role of a character by its key: the part before the first underscore names it ("Trader_3" is a trader).
/// None for characters that are not camp residents.
std::optional<Role> TryDescribe(std::string_view characterKey);
std::optional<Role> TryDescribe(const NPC_Kvest& npc);

}  // namespace NpcMapService

}  // namespace cinder
