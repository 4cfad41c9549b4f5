#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

// What the world map tells of each location: its creatures, its boss and its recommended level.
namespace cinder {

/// The creatures of the map's lists, by the game's own names; a creature's kind in the catalogs is its value plus 1.
enum class NpcType : int32_t {
    Волк = 0,
    Медведь = 1,
    ЗараженныйВолк = 2,
    ЗараженныйМедведь = 3,
    Трупоед = 4,
    Рукотоп = 5,
    Зомби = 6,
    Пациент = 7,
    ЗараженныйВоенный = 8,
    Тяжелоплод = 9,
    ЗомбиУченый = 10,
    Сирена = 11,
    Турель = 22,
    Вздутень = 23,
    Мутакула = 24,
    ЖгучаяМедуза = 25,
    Гнилослиз = 26,
    Тенеброд = 28,
    Падальщик = 29,
    Минер = 30,
};

/// The bosses, whose value is their kind in the catalogs itself ("Эксперемент" is the game's spelling).
enum class NightBossKind : int32_t {
    None = 0,
    Некроссента = 13,
    Гнилоколосс = 14,
    Топот = 15,
    Раздиратель = 16,
    Стрелок = 18,
    Эксперемент = 19,
    Лапобой = 20,
    Триродокс = 21,
};

/// The locations of the world map.
enum class MapLocation : int32_t {
    Нет = 0,
    БерёзовыйЛес = 1,
    ДубовыйЛес = 2,
    ЗаражённыйЛес = 3,
    Город = 4,
    ВоеннаяБаза = 5,
    ПодземнаяЛаборатория = 6,
    Пустыня = 7,
    Бункер = 8,
    МорскойПорт = 9,
    МёртвыеЗемли = 10,
    Аэропорт = 11,
    Локация60 = 12,
    Локация65 = 13,
    Локация70 = 14,
    Локация75 = 15,
    Локация80 = 16,
    Локация85 = 17,
    Локация90 = 18,
    Локация95 = 19,
};

/// The name of a creature type as the game writes it.
std::string_view NpcTypeName(NpcType type);

namespace MapLocationNpcs {
using KeyTable = std::map<std::string, std::vector<NpcType>, IgnoreCaseLess>;
/// The creatures of every open location by its key, built on first use.
const KeyTable& ByLocationKey();
/// The creatures of a location, in the order the panel lists them; none for an empty or unknown key. Keys ignore case.
std::optional<std::span<const NpcType>> NpcsFor(std::string_view locationKey);
}  // namespace MapLocationNpcs

namespace MapLocationBosses {
using KeyTable = std::map<std::string, std::vector<int32_t>, IgnoreCaseLess>;
/// The boss kinds of every location that has a boss, one each, built on first use.
const KeyTable& ByLocationKey();
/// None for an empty or unknown key. Keys ignore case.
std::optional<std::span<const int32_t>> BossKindsFor(std::string_view locationKey);
}  // namespace MapLocationBosses

namespace MapLocationLevels {
using KeyTable = std::map<std::string, int32_t, IgnoreCaseLess>;
/// The recommended level of every location by its key, built on first use from the table of locations.
const KeyTable& ByLocationKey();
/// 0 when unknown.
int32_t LevelFor(MapLocation location);
/// 0 when unknown or empty. Keys ignore case.
int32_t LevelFor(std::string_view locationKey);
/// "10-15": the level and five more; below 2, "1-5".
std::string RangeText(int32_t level);
}  // namespace MapLocationLevels

}  // namespace cinder
