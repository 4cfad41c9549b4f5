/*
 * Builds one list of populations on first use and answers both queries from it. The list joins
 * three sources: the rows of the location table, the wild locations of seasonal events and the
 * high-level hunting locations. Ordinary creatures and bosses are kept apart, so a caller who
 * wants both must ask For and BossesFor.
 */
#include "shared/catalogs/locations/location_mobs.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/math.h"
#include "embedded/high_level_mobs.table.h"
#include "embedded/location_mobs.table.h"
#include "shared/catalogs/locations/high_level_locations.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::LocationMobs {
namespace {

constexpr int32_t kSeasonalCommonAlive = 55;
constexpr int32_t kSeasonalThirdAlive = 28;

constexpr double kHighLevelThinning = 0.6;
/// The high-level locations, five levels apart, take these bosses in turn.
constexpr std::array kHighLevelBosses = {18, 19, 15, 14};
constexpr int32_t kLevelsPerLocation = 5;
constexpr int32_t kFinalLevel = 95;
constexpr int32_t kFinalBoss = 28;

struct Population {
    std::string locationKey;
    std::vector<Entry> mobs;
    std::vector<int32_t> bosses;
};

// The kinds come as text keys, and std::stoi throws on one that does not start with a number.
std::vector<Entry> ReadMobs(const CatalogRow& row) {
    std::vector<Entry> mobs;
    for (const auto& [kind, count] : row.Amounts("mobs")) mobs.push_back({std::stoi(kind), count});
    return mobs;
}

// The boss is listed under bosses only, so it has no count of its own here.
Population SeasonalPopulation(const SeasonalEventDefinition& event) {
    return {event.WildLocationKey,
            {{event.CommonKind(), kSeasonalCommonAlive}, {event.ThirdKind(), kSeasonalThirdAlive}},
            {event.BossKind()}};
}

/// `rows` ends with the highest level, which also serves a level without a row.
Population HighLevelPopulation(const HighLevelLocations::Location& location, std::span<const CatalogRow> rows) {
    const auto* row = FindRecordIf(rows, [&](const CatalogRow& each) { return each.Int("level") == location.Level; });
    // `rows` must not be empty, because the fallback reads its last element.
    auto mobs = ReadMobs(row ? *row : rows.back());
    // A table count of 10 becomes 6, and no listed kind ends below 1.
    for (auto& mob : mobs) mob.maxAlive = std::max(1, RoundToInt(mob.maxAlive * kHighLevelThinning));

    // Level 60 gives turn 12, which is 0 modulo 4 and picks boss 18; level 65 picks 19. Level 95
    // gives turn 19 and boss 14, with the final boss added to it.
    const auto turn = static_cast<size_t>(location.Level / kLevelsPerLocation);
    std::vector<int32_t> bosses = {kHighLevelBosses[turn % kHighLevelBosses.size()]};
    if (location.Level == kFinalLevel) bosses.push_back(kFinalBoss);
    return {location.Key, mobs, bosses};
}

std::vector<Population> BuildPopulations() {
    auto populations = ReadCatalog(embedded::location_mobs_table, [](const CatalogRow& row) {
        return Population{row.Text("location"), ReadMobs(row), row.Ints("bosses")};
    });
    for (const auto& event : SeasonalEventCatalog::All()) {
        // The New Year event gets no generated population, so only a row of the location table can
        // give its wild location creatures.
        if (event.Key != SeasonalEventCatalog::kNewYear) populations.push_back(SeasonalPopulation(event));
    }
    // These rows are needed only while building, since each population keeps its own key and
    // numbers.
    const auto highLevelRows = CatalogRow::ReadAll(embedded::high_level_mobs_table);
    for (const auto& location : HighLevelLocations::All()) {
        if (!location.IsCamp()) populations.push_back(HighLevelPopulation(location, highLevelRows));
    }
    return populations;
}

// Returns a reference, so the empty answer must be static too: the spans given out by For and
// BossesFor point into it or into the list.
const Population& PopulationOf(std::string_view locationKey) {
    static const auto populations = BuildPopulations();
    static const Population none;
    const auto* population = FindRecord(populations, &Population::locationKey, locationKey);
    return population ? *population : none;
}

}  // namespace

std::span<const Entry> For(std::string_view locationKey) {
    return PopulationOf(locationKey).mobs;
}

std::span<const int32_t> BossesFor(std::string_view locationKey) {
    return PopulationOf(locationKey).bosses;
}

}  // namespace cinder::LocationMobs
