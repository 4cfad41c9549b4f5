/*
 * Builds the rows of the profile's statistics and the texts in them. Two sources are joined: the
 * fixed fields of `PlayerStatistics`, which `LegacyValues` turns into a map, and the counters
 * listed by key, which `BuildCounterMap` turns into another. The section builders look figures up
 * by key, so an absent one shows as 0 and its row stays. Titles come from the same localized
 * labels as full lines, with an empty value put in and the trailing colon cut by `StatTitle`.
 */
#include "client/progression/profile/profile_stats.h"

#include <array>
#include <charconv>

#include "base/text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/progression/stat_counters.h"
#include "shared/protocol/messages/player/profile.h"

namespace cinder::ProfileStats {
namespace {

// The order here is the order of the rows. A key has to match one that `LegacyValues` fills in, or
// its row shows 0.
constexpr std::array<LegacyStat, 16> kLegacyCombatKills{{
    {"wolf", "profile.stat_wolf"},
    {"bear", "profile.stat_bear"},
    {"topot", "profile.stat_topot"},
    {"ychoni", "profile.stat_ychoni"},
    {"sirena", "profile.stat_sirena"},
    {"infected_wolf", "profile.stat_infected_wolf"},
    {"infected_bear", "profile.stat_infected_bear"},
    {"zombie", "profile.stat_zombie"},
    {"tureater", "profile.stat_tureater"},
    {"hand_crank", "profile.stat_hand_crank"},
    {"heavy_raft", "profile.stat_heavy_raft"},
    {"infectedSoldier", "profile.stat_infected_soldier"},
    {"patient", "profile.stat_patient"},
    {"rotcolossus", "profile.stat_rotcolossus"},
    {"necrossenta", "profile.stat_necrossenta"},
    {"theRipper", "profile.stat_ripper"},
}};

constexpr std::array<LegacyStat, 6> kLegacyCombatOther{{
    {"players_killed", "profile.stat_players_killed"},
    {"damage_received", "profile.stat_damage_received"},
    {"damage_done_player", "profile.stat_damage_done_player"},
    {"damage_done_nps", "profile.stat_damage_done_nps"},
    {"Deatch", "profile.stat_deaths"},
    {"maxDamagOborona", "profile.stat_max_defense_damage"},
}};

constexpr std::array<LegacyStat, 7> kLegacyActivity{{
    {"medications_used", "profile.stat_medications"},
    {"food_used", "profile.stat_food"},
    {"used_consumables", "profile.stat_consumables"},
    {"fires_used", "profile.stat_fires"},
    {"earned_from_sales", "profile.stat_earned"},
    {"currency_spent", "profile.stat_spent"},
    {"tasks_completed", "profile.stat_tasks"},
}};

// Kills from the first table that `BuildCombatSections` lists among the bosses; the rest go to the
// enemies.
constexpr std::array<std::string_view, 4> kLegacyBosses{"topot", "rotcolossus", "necrossenta", "theRipper"};
// Counters that `BuildCombatSections` places by hand; its last loop skips them, so none appears
// twice.
constexpr std::array<std::string_view, 6> kCountersShownApart{
    "boss_kills", "world_boss_kills", "player_turrets_destroyed", "deaths_by_player", "duel_wins", "duel_losses"};

bool Contains(std::span<const std::string_view> keys, std::string_view key) {
    return std::ranges::find(keys, key) != keys.end();
}

std::string Title(std::string_view key) {
    // The empty value leaves the bare label, and an unknown key gives an empty title.
    return StatTitle(FormatStat(key, "")).value_or("");
}

StatEntry Legacy(const LegacyStat& stat, const Counters& legacy) {
    return {std::string(stat.key), StatTitle(L::T(stat.label, "")).value_or(""), CounterValue(legacy, stat.key)};
}

StatEntry Counter(std::string_view key, const Counters& counters) {
    return {std::string(key), Title(key), CounterValue(counters, key)};
}

void Header(std::vector<StatEntry>& rows, std::string_view section) {
    // A row without a key marks a header; its 0 is a filler.
    rows.push_back({std::nullopt, StatTitle(L::T(fmt::format("profile.combat.{}", section))).value_or(""), 0});
}

}  // namespace

std::span<const LegacyStat> LegacyCombatKills() {
    return kLegacyCombatKills;
}
std::span<const LegacyStat> LegacyCombatOther() {
    return kLegacyCombatOther;
}
std::span<const LegacyStat> LegacyActivity() {
    return kLegacyActivity;
}

Counters BuildCounterMap(const std::vector<StatCounterValue>& values) {
    Counters counters;
    for (const StatCounterValue& value : values) {
        // An entry without a key is dropped; of two with the same key the later one counts.
        if (!value.k.empty()) counters.insert_or_assign(value.k, value.v);
    }
    return counters;
}

int64_t CounterValue(const Counters& counters, std::string_view key) {
    const auto found = counters.find(key);
    return found == counters.end() ? 0 : found->second;
}

Counters LegacyValues(const PlayerStatistics& stats) {
    Counters values;
    // `Fields` calls this with the key and value of each field, so the map's keys are those the
    // record itself names.
    auto take = [&](std::string_view key, const auto& value) { values[std::string(key)] = value; };
    OwnerStatisticsState::Fields(take, stats.counters);
    return values;
}

std::vector<StatEntry> BuildCombatSections(const Counters& legacy, const Counters& counters) {
    std::vector<StatEntry> bosses, enemies, turrets;
    for (const LegacyStat& stat : kLegacyCombatKills) {
        (Contains(kLegacyBosses, stat.key) ? bosses : enemies).push_back(Legacy(stat, legacy));
    }
    for (const NpcCatalogEntry& npc : NpcCatalog::All()) {
        if (!StatCounters::UsesCounterForKill(npc.kind)) continue;
        // The turret test comes first, so a turret kind stays with the turrets even if it is
        // marked as a boss.
        StatEntry row = Counter(StatCounters::KillKindKey(npc.kind), counters);
        (npc.kind == MobTurretKind ? turrets : npc.isBoss ? bosses : enemies).push_back(std::move(row));
    }
    turrets.push_back(Counter("player_turrets_destroyed", counters));
    bosses.push_back(Counter("boss_kills", counters));
    bosses.push_back(Counter("world_boss_kills", counters));

    std::vector<StatEntry> rows;
    for (auto [section, group] : {std::pair{"bosses", &bosses}, {"enemies", &enemies}, {"turrets", &turrets}}) {
        Header(rows, section);
        rows.insert(rows.end(), group->begin(), group->end());
    }
    Header(rows, "players");
    // The two keys picked here are the ones left out under "other" below; both tests must name the
    // same keys, or a row is lost or shown twice.
    for (const LegacyStat& stat : kLegacyCombatOther) {
        if (stat.key == "players_killed" || stat.key == "damage_done_player") rows.push_back(Legacy(stat, legacy));
    }
    for (std::string_view key : {"deaths_by_player", "duel_wins", "duel_losses"})
        rows.push_back(Counter(key, counters));
    Header(rows, "other");
    for (const LegacyStat& stat : kLegacyCombatOther) {
        if (stat.key != "players_killed" && stat.key != "damage_done_player") rows.push_back(Legacy(stat, legacy));
    }
    // Combat counters that have no place of their own above end the list.
    for (const StatCounterDef& def : StatCounters::All()) {
        if (def.group == StatCounterGroup::Combat && !Contains(kCountersShownApart, def.key))
            rows.push_back(Counter(def.key, counters));
    }
    return rows;
}

void AppendLegacy(std::vector<StatEntry>& rows, std::span<const LegacyStat> table, const Counters& legacy) {
    for (const LegacyStat& stat : table) rows.push_back(Legacy(stat, legacy));
}

void AppendCounters(std::vector<StatEntry>& rows, const Counters& counters, StatCounterGroup group) {
    for (const StatCounterDef& def : StatCounters::All()) {
        // Destroyed turrets already have their row in `BuildCombatSections`.
        if (def.group == group && def.key != "player_turrets_destroyed") rows.push_back(Counter(def.key, counters));
    }
}

std::vector<StatEntry> BuildActivity(const Counters& legacy, const Counters& counters) {
    std::vector<StatEntry> rows;
    AppendLegacy(rows, kLegacyActivity, legacy);
    AppendCounters(rows, counters, StatCounterGroup::Activity);
    return rows;
}

std::optional<std::string> FormatStat(std::string_view key, std::string_view value) {
    // The fixed tables are searched first, so their label wins where a counter has the same key.
    for (const auto table : {LegacyCombatKills(), LegacyCombatOther(), LegacyActivity()}) {
        for (const LegacyStat& stat : table) {
            if (stat.key == key) return L::T(stat.label, value);
        }
    }
    if (key.starts_with(StatCounters::kKillKindPrefix)) {
        const std::string_view rest = key.substr(StatCounters::kKillKindPrefix.size());
        int32_t kind = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kind);
        // The whole rest must be a number: "12" is a kind, while "12a" stops at the letter and is
        // looked up as an ordinary counter below.
        if (error == std::errc() && end == rest.data() + rest.size() && !rest.empty()) {
            if (kind == MobTurretKind) return L::T("profile.sc_mob_turret_kills", value);
            const NpcCatalogEntry* npc = NpcCatalog::Get(kind);
            // A number that fits no creature ends the search here, and the ordinary counters are
            // not tried.
            if (!npc) return std::nullopt;
            return L::T("profile.sc_kill_kind", NpcNaming::GetDisplayName(npc), value);
        }
    }
    if (const StatCounterDef* def = StatCounters::Get(key)) return L::T(def->locKey, value);
    return std::nullopt;
}

std::optional<std::string> StatTitle(std::optional<std::string> label) {
    if (!label) return std::nullopt;
    std::string& text = *label;
    // Goes round until no such ending is left, as they can be mixed: "Wolf : " loses a space, the
    // colon and another space.
    for (;;) {
        if (text.ends_with(' ') || text.ends_with(':')) {
            text.pop_back();
        } else if (text.ends_with("\u00A0") || text.ends_with("\uFF1A")) {
            // In UTF-8 the no-break space takes 2 bytes and the full-width colon 3, so each is cut
            // off whole.
            text.resize(text.size() - (text.ends_with("\u00A0") ? 2 : 3));
        } else {
            return label;
        }
    }
}

std::string Number(int64_t value) {
    const std::string digits = std::to_string(value);
    // The sign is set aside and not counted in the groups: -1234 has 4 digits to group.
    const size_t first = value < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, first);
    const size_t count = digits.size() - first;
    for (size_t index = 0; index < count; ++index) {
        // A separator goes in where a multiple of 3 digits remains: in 1234567, before the 2 with
        // 6 left and before the 5 with 3 left.
        if (index > 0 && (count - index) % 3 == 0) grouped += "\u00A0";
        grouped += digits[first + index];
    }
    return grouped;
}

}  // namespace cinder::ProfileStats
