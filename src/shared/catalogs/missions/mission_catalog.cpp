/*
 * Gathers missions from embedded tables and other catalogs into one static list and finds them by
 * id. `Build` reads each table row by row through `AddRows`, then takes the camp side missions,
 * the location hunts and the seasonal quests from their own catalogs. The readers build on each
 * other: `ReadMission` fills the common columns and `ReadListedMission` adds the texts. Item
 * rewards and scene ties are applied once everything has been added, and the list is indexed on
 * the first call of `Defs` or `Get`.
 */
#include "shared/catalogs/missions/mission_catalog.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "embedded/camp_tasks.table.h"
#include "embedded/clan_weeks.table.h"
#include "embedded/daily_hunts.table.h"
#include "embedded/side_camp_chains.table.h"
#include "embedded/side_story_chains.table.h"
#include "embedded/story_errands.table.h"
#include "embedded/story_hunts.table.h"
#include "embedded/story_main.table.h"
#include "embedded/weekly_hunts.table.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/missions/camp_side_missions.h"
#include "shared/catalogs/missions/location_missions.h"
#include "shared/catalogs/missions/mission_category.h"
#include "shared/catalogs/missions/mission_list_builder.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::MissionCatalog {
namespace {

using namespace MissionCategory;

constexpr int32_t kWeeklyModogen = 10;
constexpr int32_t kDailyModogen = 1;

/// The English of a text, from its `_en` column in the tables that have one.
std::map<std::string, std::string> TranslationsOf(const CatalogRow& row, std::string_view column) {
    std::string english = row.TextIfAny(std::string(column) + "_en");
    // An empty map, not an "en" entry without text, stands for a missing translation.
    if (english.empty()) return {};
    return {{"en", std::move(english)}};
}

/// Reads the columns that all tables of missions have.
Mission ReadMission(const CatalogRow& row, std::string_view category) {
    return {
        .missionName = row.Text("title"),
        .missionNameTranslations = TranslationsOf(row, "title"),
        .missionId = row.Int("id"),
        .nickNameNpc = row.Text("creature"),
        .killNps = row.Int("kills"),
        .missionCategory = std::string(category),
        .nagrada = {{.mony = row.Int("gold"), .experiens = row.Int("exp")}},
    };
}

/// A row with the texts that every table but the clan weeks' has.
Mission ReadListedMission(const CatalogRow& row, std::string_view category) {
    auto mission = ReadMission(row, category);
    mission.description = row.Text("description");
    mission.descriptionTranslations = TranslationsOf(row, "description");
    mission.descriptionYslovie = row.Text("goal");
    mission.descriptionYslovieTranslations = TranslationsOf(row, "goal");
    return mission;
}

void AddCompanyStoryMission(MissionListBuilder& missions, const CatalogRow& row) {
    auto mission = ReadListedMission(row, kStory);
    mission.order = row.Int("order");
    // `ReadMission` puts in exactly one reward, so `front` is there to take the items.
    for (const auto& [item, amount] : row.Amounts("items")) mission.nagrada.front().item.push_back({item, amount});
    missions.Add(std::move(mission));
}

void AddSideMission(MissionListBuilder& missions, const CatalogRow& row) {
    missions.Add(ReadListedMission(row, kSide));
}

void AddClanWeeklyMission(MissionListBuilder& missions, const CatalogRow& row) {
    auto week = ReadMission(row, kClanWeekly);
    // The texts are made from the creature and the count: 500 kills give an English goal that
    // starts with "Destroy 500 targets". They read from `week`, so it is moved into the list last.
    week.description = fmt::format(R"(Клану нужна недельная зачистка: уничтожьте {} целей типа "{}".)", week.killNps,
                                   week.nickNameNpc);
    week.descriptionYslovie = fmt::format("Уничтожьте {} целей: {}", week.killNps, week.nickNameNpc);
    const std::string creature = NpcCatalog::EnglishNameOf(week.nickNameNpc);
    week.descriptionTranslations = {
        {"en", fmt::format(R"(The clan needs a weekly sweep: destroy {} targets of the kind "{}".)", week.killNps,
                           creature)}};
    week.descriptionYslovieTranslations = {{"en", fmt::format("Destroy {} targets: {}", week.killNps, creature)}};
    missions.Add(std::move(week));
}

// `add` can be anything callable with the builder and a row: one of the functions above or a
// lambda.
void AddRows(MissionListBuilder& missions, std::string_view table, auto add) {
    for (const auto& row : CatalogRow::ReadAll(table)) add(missions, row);
}

// Not a template, so it is preferred over the one above when the third argument is a
// `std::string_view`. The lambda does not convert to one, so the inner call reaches the template
// and not this function again.
void AddRows(MissionListBuilder& missions, std::string_view table, std::string_view category) {
    AddRows(missions, table,
            [category](auto& list, const CatalogRow& row) { list.Add(ReadListedMission(row, category)); });
}

std::vector<Mission> Build() {
    MissionListBuilder missions;
    AddRows(missions, embedded::story_main_table, AddCompanyStoryMission);
    AddRows(missions, embedded::side_story_chains_table, AddSideMission);
    AddRows(missions, embedded::story_errands_table, AddCompanyStoryMission);
    AddRows(missions, embedded::side_camp_chains_table, AddSideMission);
    AddRows(missions, embedded::story_hunts_table, AddCompanyStoryMission);
    AddRows(missions, embedded::camp_tasks_table, AddSideMission);
    // `All` holds just the rows of its own table, without the seasonal quests that `TryGet` also
    // finds; those are added further down.
    for (const auto& def : CampSideMissions::All()) missions.Add(def.ToMission());
    AddRows(missions, embedded::daily_hunts_table, kDaily);
    AddRows(missions, embedded::weekly_hunts_table, kWeekly);
    AddRows(missions, embedded::clan_weeks_table, AddClanWeeklyMission);
    // These hunts stay in their own static list, which `MissionIdsForTier` reads, so they are
    // copied and not moved.
    for (const auto& mission : LocationMissions::Build()) missions.Add(mission);
    for (auto& mission : SeasonalQuests::Build()) missions.Add(std::move(mission));

    // Comes after the last `Add`, so that the generated location hunts get their item as the table
    // rows do.
    missions.ApplyCategoryItemReward(kWeekly, {"Модоген", kWeeklyModogen});
    missions.ApplyCategoryItemReward(kDaily, {"Модоген", kDailyModogen});
    missions.TieSideKillsToTheirScenes();
    // Gives up the builder, which must not be used afterwards.
    return std::move(missions).Finish();
}

const auto& Missions() {
    // Built once and constant from then on, so later calls only look things up.
    static const IndexedRecords<Mission, &Mission::missionId> missions(Build());
    return missions;
}

}  // namespace

std::span<const Mission> Defs() {
    return Missions().All();
}

const Mission* Get(int32_t id) {
    return Missions().Find(id);
}

}  // namespace cinder::MissionCatalog
