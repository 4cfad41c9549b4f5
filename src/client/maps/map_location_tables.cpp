/*
 * Answers from fixed tables which creatures, which boss and which recommended level belong to a
 * location of the world map. The tables by key are function-local statics, filled on the first
 * call, and the creature and boss lookups hand out spans into them rather than copies. Levels come
 * from one list of rows that serves two paths: a search by enum value, and a map by key derived
 * from the same rows. Rows with level 0 take their number from the high-level catalog instead.
 */
#include "client/maps/map_location_tables.h"

#include <algorithm>
#include <iterator>

#include "base/text.h"
#include "shared/catalogs/locations/high_level_locations.h"

namespace cinder {
namespace {

using enum NpcType;

struct TypeName {
    NpcType type;
    std::string_view name;
};

// The names repeat the enumerators, because C++ cannot print an enum value's name by itself. A new
// NpcType needs a row here, or NpcTypeName gives an empty string for it.
constexpr TypeName kTypeNames[] = {
    {Волк, "Волк"},
    {Медведь, "Медведь"},
    {ЗараженныйВолк, "ЗараженныйВолк"},
    {ЗараженныйМедведь, "ЗараженныйМедведь"},
    {Трупоед, "Трупоед"},
    {Рукотоп, "Рукотоп"},
    {Зомби, "Зомби"},
    {Пациент, "Пациент"},
    {ЗараженныйВоенный, "ЗараженныйВоенный"},
    {Тяжелоплод, "Тяжелоплод"},
    {ЗомбиУченый, "ЗомбиУченый"},
    {Сирена, "Сирена"},
    {Турель, "Турель"},
    {Вздутень, "Вздутень"},
    {Мутакула, "Мутакула"},
    {ЖгучаяМедуза, "ЖгучаяМедуза"},
    {Гнилослиз, "Гнилослиз"},
    {Тенеброд, "Тенеброд"},
    {Падальщик, "Падальщик"},
    {Минер, "Минер"},
};

struct LocationLevel {
    MapLocation location;
    std::string_view key;
    int32_t level;  ///< 0 for the high-level locations, whose catalog tells theirs.
};

// A location has one row, which joins its enum value to its key. "Online 9" has creatures in the
// table below but no row here, so its level is 0.
constexpr LocationLevel kLevels[] = {
    {MapLocation::БерёзовыйЛес, "Online", 1},     {MapLocation::ДубовыйЛес, "Online 0.5", 5},
    {MapLocation::ЗаражённыйЛес, "Online 1", 10}, {MapLocation::Город, "Online 2", 15},
    {MapLocation::ВоеннаяБаза, "Online 3", 20},   {MapLocation::ПодземнаяЛаборатория, "Online 4", 25},
    {MapLocation::Пустыня, "Online 6", 30},       {MapLocation::Бункер, "Online 7", 35},
    {MapLocation::МорскойПорт, "Online 8", 40},   {MapLocation::МёртвыеЗемли, "Online 10", 50},
    {MapLocation::Аэропорт, "Online 11", 55},     {MapLocation::Локация60, "Online 12", 0},
    {MapLocation::Локация65, "Online 13", 0},     {MapLocation::Локация70, "Online 14", 0},
    {MapLocation::Локация75, "Online 15", 0},     {MapLocation::Локация80, "Online 16", 0},
    {MapLocation::Локация85, "Online 17", 0},     {MapLocation::Локация90, "Online 18", 0},
    {MapLocation::Локация95, "Online 19", 0},
};

// ДубовыйЛес gives its own 5, while Локация60 has 0 in its row and so asks the catalog for "Online
// 12".
int32_t LevelOf(const LocationLevel& row) {
    return row.level > 0 ? row.level : HighLevelLocations::LevelFor(row.key);
}

}  // namespace

std::string_view NpcTypeName(NpcType type) {
    const auto found = std::ranges::find(kTypeNames, type, &TypeName::type);
    // The view points at a string literal of the table, so it stays valid after the call.
    return found == std::end(kTypeNames) ? std::string_view() : found->name;
}

const MapLocationNpcs::KeyTable& MapLocationNpcs::ByLocationKey() {
    // Initialised once, on the first call, which the language also guarantees when threads race
    // for it. The order inside each list is the order callers receive.
    static const KeyTable table{
        {"Online", {Волк}},
        {"Online 0.5", {Медведь}},
        {"Online 1", {ЗараженныйВолк, ЗараженныйМедведь, Трупоед}},
        {"Online 2", {Трупоед, Рукотоп, Зомби, Тяжелоплод}},
        {"Online 3", {Трупоед, Рукотоп, Зомби, Тяжелоплод, ЗараженныйВоенный, Турель, Вздутень}},
        {"Online 4", {ЗараженныйВоенный, Тяжелоплод, ЗомбиУченый, Сирена, Пациент, Турель, Гнилослиз, Вздутень}},
        {"Online 6", {Рукотоп, Сирена, Зомби}},
        {"Online 7", {ЗараженныйВоенный, Тяжелоплод, Сирена}},
        {"Online 8", {ЗараженныйВоенный, Тяжелоплод, ЗомбиУченый, Сирена, Мутакула, ЖгучаяМедуза}},
        {"Online 9", {Мутакула, ЖгучаяМедуза}},
        {"Online 10", {Пациент, ЗараженныйВоенный, Тяжелоплод, ЗомбиУченый, Сирена}},
        {"Online 11", {Пациент, ЗараженныйВоенный, Тяжелоплод, ЗомбиУченый, Сирена}},
        {"Online 12", {Пациент, ЗараженныйВоенный, Тяжелоплод, Гнилослиз, Вздутень, Минер}},
        {"Online 13", {ЗараженныйВоенный, ЗомбиУченый, Сирена, Турель, Падальщик, Тенеброд}},
        {"Online 14", {Тяжелоплод, ЗомбиУченый, Сирена, Гнилослиз, Вздутень, Тенеброд}},
        {"Online 15", {Пациент, ЗараженныйВоенный, Сирена, Турель, Вздутень, Минер, Падальщик}},
        {"Online 16", {ЗараженныйВоенный, Тяжелоплод, ЗомбиУченый, Сирена, Гнилослиз, Падальщик, Минер}},
        {"Online 17", {Пациент, ЗараженныйВоенный, Сирена, Турель, Вздутень, Тенеброд, Падальщик}},
        {"Online 18", {Тяжелоплод, ЗомбиУченый, Сирена, Гнилослиз, Турель, Тенеброд, Минер}},
        {"Online 19",
         {ЗараженныйВоенный, Тяжелоплод, ЗомбиУченый, Сирена, Гнилослиз, Вздутень, Тенеброд, Падальщик, Минер}},
    };
    return table;
}

// An unknown location gives nullopt, not an empty span, so a caller can tell "not in the table"
// from "no creatures". Case is ignored by the map's comparator: "online 1" finds "Online 1".
std::optional<std::span<const NpcType>> MapLocationNpcs::NpcsFor(std::string_view locationKey) {
    if (locationKey.empty()) return std::nullopt;
    const KeyTable& table = ByLocationKey();
    const auto found = table.find(locationKey);
    if (found == table.end()) return std::nullopt;
    // The span looks into the vector held by the static table. It stays valid for the caller
    // because the table is const and lives until the program ends.
    return std::span<const NpcType>(found->second);
}

const MapLocationBosses::KeyTable& MapLocationBosses::ByLocationKey() {
    // The numbers are values of NightBossKind, 16 being Раздиратель. One kind may serve two
    // locations, as 15 does for "Online 6" and "Online 10".
    static const KeyTable table{
        {"Online", {16}},   {"Online 0.5", {20}}, {"Online 1", {21}},  {"Online 2", {13}},
        {"Online 3", {18}}, {"Online 4", {19}},   {"Online 6", {15}},  {"Online 7", {14}},
        {"Online 8", {19}}, {"Online 10", {15}},  {"Online 11", {14}},
    };
    return table;
}

std::optional<std::span<const int32_t>> MapLocationBosses::BossKindsFor(std::string_view locationKey) {
    if (locationKey.empty()) return std::nullopt;
    const KeyTable& table = ByLocationKey();
    const auto found = table.find(locationKey);
    if (found == table.end()) return std::nullopt;
    return std::span<const int32_t>(found->second);
}

const MapLocationLevels::KeyTable& MapLocationLevels::ByLocationKey() {
    // A lambda fills the map because the levels of the high-level rows come from a call. What the
    // catalog answers at this first use is kept, whereas the overload that takes a MapLocation
    // calls LevelOf again each time.
    static const KeyTable table = [] {
        KeyTable built;
        for (const LocationLevel& row : kLevels) built.emplace(std::string(row.key), LevelOf(row));
        return built;
    }();
    return table;
}

// Searches the rows directly, without building the table by key. Нет has no row and gives 0.
int32_t MapLocationLevels::LevelFor(MapLocation location) {
    const auto found = std::ranges::find(kLevels, location, &LocationLevel::location);
    return found == std::end(kLevels) ? 0 : LevelOf(*found);
}

int32_t MapLocationLevels::LevelFor(std::string_view locationKey) {
    if (locationKey.empty()) return 0;
    const KeyTable& table = ByLocationKey();
    const auto found = table.find(locationKey);
    return found == table.end() ? 0 : found->second;
}

std::string MapLocationLevels::RangeText(int32_t level) {
    // Level 1 by the formula would read "1-6", so everything below 2, including 0 and negative
    // levels, gets the fixed text. From 2 on the formula holds: 5 gives "5-10" and 95 gives
    // "95-100".
    if (level < 2) return "1-5";
    return fmt::format("{}-{}", level, level + 5);
}

}  // namespace cinder
