/*
 * Turns a character key into a map symbol and a translated line by matching the part before the
 * first underscore against a fixed table. An NPC object takes the same path, through the name that
 * NameOf gives for its CharacterID.
 */
#include "client/maps/npc_map_service.h"

#include <array>

#include "client/combat/peaceful/npc_kvest.h"
#include "client/shell/localization/l.h"

namespace cinder {
namespace {

struct RoleRow {
    std::string_view prefix;
    MapSymbol symbol;
    /// As the servers write it, translated like their texts.
    std::string_view text;
};

constexpr std::array kRoles{
    RoleRow{"Glava", MapSymbol::Leader, "Глава лагеря."},
    RoleRow{"Trader", MapSymbol::Shop, "Магазин: покупка и продажа предметов."},
    RoleRow{"Mehanic", MapSymbol::Repair, "Механик: ремонт и обслуживание снаряжения."},
    RoleRow{"Military", MapSymbol::Captain, "Капитан лагеря."},
    RoleRow{"Conductor", MapSymbol::Guide, "Проводник: переходы между локациями."},
    RoleRow{"Scientist", MapSymbol::Science, "Учёный: исследования и задания."},
    RoleRow{"Storekeeper", MapSymbol::Storage, "Кладовщик: доступ к складу."},
};

}  // namespace

std::optional<NpcMapService::Role> NpcMapService::TryDescribe(std::string_view characterKey) {
    // Without an underscore find returns npos and the whole key is the prefix, so "Trader" and
    // "Trader_3" both match. The comparison is exact: "Traders_3" and "trader_3" give nullopt.
    const std::string_view prefix = characterKey.substr(0, characterKey.find('_'));
    for (const RoleRow& row : kRoles) {
        if (row.prefix == prefix) return Role{row.symbol, L::Srv(row.text)};
    }
    return std::nullopt;
}

std::optional<NpcMapService::Role> NpcMapService::TryDescribe(const NPC_Kvest& npc) {
    return TryDescribe(NameOf(npc.CharacterID));
}

}  // namespace cinder
