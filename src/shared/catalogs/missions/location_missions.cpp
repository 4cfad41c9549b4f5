/*
 * Generates the daily and weekly hunts for each hunting location from two embedded tables, the
 * tiers and the experience per creature. `BuildUncached` walks the tiers, lets `DailyHunts` and
 * `WeeklyHunts` choose creatures and kill counts, and has `Make` turn each choice into a mission
 * with its texts and reward. The result is kept in a static list from the first call of `Build`
 * on. The id carries the tier and the period, so `TierOf` and `IsWeeklyId` need only arithmetic
 * and must stay in step with `BuildUncached`.
 */
#include "shared/catalogs/missions/location_missions.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "base/math.h"
#include "embedded/kill_experience.table.h"
#include "embedded/location_tiers.table.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/creatures/npc_level_scaling.h"
#include "shared/catalogs/missions/camp_side_missions.h"
#include "shared/catalogs/missions/mission_category.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::LocationMissions {
namespace {

constexpr int32_t kFirstId = 100'000;
constexpr int32_t kIdsPerTier = 100;

/// Stands for a creature's name when any creature of the location counts.
constexpr std::string_view kAnyCreature = "*";
constexpr std::string_view kTurret = "Турель";

constexpr size_t kFewestDailyHunts = 4;
constexpr int32_t kDailySweepKills = 40;
constexpr int32_t kWeeklySweepKills = 400;
constexpr int32_t kDailyGreatHuntKills[] = {30, 50, 75};
constexpr int32_t kWeeklyGreatHuntKills = 300;

constexpr int32_t kUnlistedCreatureExperience = 30;
/// The reward is this part of the experience that the kills themselves give.
constexpr double kExperienceShare = 0.5;
constexpr int32_t kExperienceStep = 10;
constexpr int32_t kGoldStep = 50;
constexpr int32_t kDailyBattlePassXp = 150;

/// What differs between the daily and the weekly missions.
struct Period {
    std::string_view category;
    std::string_view adjective;
    std::string_view lead;
    std::string_view adjectiveEn;
    std::string_view leadEn;
    // Added to the tier's first id. With daily numbers from 0 and weekly ones from 50, each period
    // has room for 50 hunts per tier; more would run into the next range of ids.
    int32_t firstNumber;
    double leastExperience;
    double goldFactor;
    bool grantsBattlePassXp;
};
constexpr Period kDay{
    MissionCategory::kDaily, "Ежедневная", "Задание на день", "Daily", "A task for the day", 0, 150, 1.0, true};
constexpr Period kWeek{MissionCategory::kWeekly,
                       "Еженедельная",
                       "Задание на неделю",
                       "Weekly",
                       "A task for the week",
                       50,
                       600,
                       0.6,
                       false};

struct Hunt {
    // Points into `Tier::Mobs` or at a literal; the tiers are static, so the text outlives the
    // hunt.
    std::string_view creature;
    int32_t kills = 0;
    bool isGreat = false;
};

struct KillExperience {
    std::string creature;
    int32_t experience;
};

int32_t DailyKills(std::string_view creature) {
    if (creature == kTurret) return 6;
    return creature == "Волк" ? 20 : 15;
}

int32_t WeeklyKills(std::string_view creature) {
    return creature == kTurret ? 50 : 120;
}

std::vector<Hunt> DailyHunts(const Tier& tier) {
    std::vector<Hunt> hunts;
    for (const auto& creature : tier.Mobs) hunts.push_back({creature, DailyKills(creature)});
    if (tier.Mobs.size() > 1) hunts.push_back({kAnyCreature, kDailySweepKills});
    // Fills up a short list. One creature gives 1 hunt, so all three great hunts join and make 4.
    // Two creatures and the sweep make 3, so only the one with 30 kills joins. From three
    // creatures on there is none.
    for (const int32_t kills : kDailyGreatHuntKills) {
        if (hunts.size() < kFewestDailyHunts) {
            hunts.push_back({.creature = tier.Mobs.front(), .kills = kills, .isGreat = true});
        }
    }
    return hunts;
}

std::vector<Hunt> WeeklyHunts(const Tier& tier) {
    std::vector<Hunt> hunts;
    for (const auto& creature : tier.Mobs) hunts.push_back({creature, WeeklyKills(creature)});
    if (tier.Mobs.size() > 1) {
        hunts.push_back({kAnyCreature, kWeeklySweepKills});
    } else {
        // Needs at least one creature in the tier, as `front` may not be called on an empty list.
        hunts.push_back({.creature = tier.Mobs.front(), .kills = kWeeklyGreatHuntKills, .isGreat = true});
    }
    return hunts;
}

int32_t BaseExp(std::string_view creature) {
    static const auto table = ReadCatalog(embedded::kill_experience_table, [](const CatalogRow& row) {
        return KillExperience{row.Text("creature"), row.Int("exp")};
    });
    const auto* listed = FindRecord(table, &KillExperience::creature, creature);
    return listed ? listed->experience : kUnlistedCreatureExperience;
}

// A sweep does not tell which creatures will fall, so it pays by their plain mean: 20 and 40 give
// 30 per kill.
double AverageBaseExp(const Tier& tier) {
    double sum = 0;
    for (const auto& creature : tier.Mobs) sum += BaseExp(creature);
    return sum / static_cast<double>(tier.Mobs.size());
}

int32_t RoundTo(double value, int32_t step) {
    // At least one step, so a small reward does not become 0. With a step of 50, 123 gives 2 steps
    // or 100, and 10 still gives 50.
    return std::max(1, RoundToInt(value / step)) * step;
}

// The experience is raised to the period's least value before rounding, so a short hunt for a weak
// creature still pays 150 for a daily mission or 600 for a weekly one.
Nagrada Reward(const Tier& tier, const Period& period, const Hunt& hunt) {
    const double perKill = hunt.creature == kAnyCreature ? AverageBaseExp(tier) : BaseExp(hunt.creature);
    const double experience =
        perKill * hunt.kills * NpcLevelScaling::ExperienceMultiplier(tier.Level) * kExperienceShare;
    // At level 5 a kill is worth 30 gold. A daily hunt of 15 kills pays 450; a weekly one of 120
    // comes to 0.6 × 3600 = 2160, rounded to 2150.
    const int32_t goldPerKill = tier.Level * 2 + 20;
    return {
        .mony = RoundTo(period.goldFactor * (goldPerKill * hunt.kills), kGoldStep),
        .experiens = RoundTo(std::max(period.leastExperience, experience), kExperienceStep),
    };
}

std::string Title(const Tier& tier, const Period& period, const Hunt& hunt) {
    // Comes before the plain title, which would otherwise name a great hunt just like the ordinary
    // hunt for the same creature.
    if (hunt.isGreat) return fmt::format("Большая охота: {}", hunt.creature);
    if (hunt.creature == kAnyCreature) return fmt::format("{} зачистка: {}", period.adjective, tier.Name);
    return fmt::format("{} охота: {}", period.adjective, hunt.creature);
}

std::string GoalLine(const Tier& tier, const Hunt& hunt) {
    if (hunt.creature == kAnyCreature) {
        return fmt::format("Уничтожьте {} любых мобов на локации «{}»", hunt.kills, tier.Name);
    }
    return fmt::format("Уничтожьте: {} — {} шт. на локации «{}»", hunt.creature, hunt.kills, tier.Name);
}

std::string TierNameEn(const Tier& tier) {
    std::string name = CampSideMissions::SceneNameEn(tier.SceneId);
    return name.empty() ? tier.Name : name;
}

std::string TitleEn(const Tier& tier, const Period& period, const Hunt& hunt) {
    if (hunt.isGreat) return fmt::format("Great Hunt: {}", NpcCatalog::EnglishNameOf(hunt.creature));
    if (hunt.creature == kAnyCreature) return fmt::format("{} Sweep: {}", period.adjectiveEn, TierNameEn(tier));
    return fmt::format("{} Hunt: {}", period.adjectiveEn, NpcCatalog::EnglishNameOf(hunt.creature));
}

std::string GoalLineEn(const Tier& tier, const Hunt& hunt) {
    if (hunt.creature == kAnyCreature) {
        return fmt::format("Kill {} creatures of any kind in the location \"{}\"", hunt.kills, TierNameEn(tier));
    }
    return fmt::format("Kill: {} × {} in the location \"{}\"", NpcCatalog::EnglishNameOf(hunt.creature), hunt.kills,
                       TierNameEn(tier));
}

// A sweep puts "*" into `nickNameNpc`, and `killSceneId` carries the tier's scene. A daily mission
// gives 150 battle pass points plus the level, so 155 at level 5; a weekly one gives 0.
Mission Make(int32_t id, const Tier& tier, const Period& period, const Hunt& hunt) {
    return {
        .missionName = Title(tier, period, hunt),
        .missionNameTranslations = {{"en", TitleEn(tier, period, hunt)}},
        .missionId = id,
        .description = fmt::format("{} для локации «{}» (уровень {}). Убийства засчитываются только на этой локации.",
                                   period.lead, tier.Name, tier.Level),
        .descriptionTranslations = {{"en",
                                     fmt::format("{} in the location \"{}\" (level {}). Only kills made there count.",
                                                 period.leadEn, TierNameEn(tier), tier.Level)}},
        .descriptionYslovie = GoalLine(tier, hunt),
        .descriptionYslovieTranslations = {{"en", GoalLineEn(tier, hunt)}},
        .nickNameNpc = std::string(hunt.creature),
        .killNps = hunt.kills,
        .killSceneId = tier.SceneId,
        .battlePassXp = period.grantsBattlePassXp ? kDailyBattlePassXp + tier.Level : 0,
        .missionCategory = std::string(period.category),
        .nagrada = {Reward(tier, period, hunt)},
        .navigationTargetType = MissionNavigationTargetType::Scene,
        .navigationSceneId = tier.SceneId,
        .navigationLocationName = tier.Name,
    };
}

std::vector<Mission> BuildUncached() {
    std::vector<Mission> missions;
    int32_t tierFirstId = kFirstId;
    for (const auto& tier : Tiers()) {
        const auto append = [&](const Period& period, const std::vector<Hunt>& hunts) {
            int32_t id = tierFirstId + period.firstNumber;
            for (const auto& hunt : hunts) missions.push_back(Make(id++, tier, period, hunt));
        };
        append(kDay, DailyHunts(tier));
        append(kWeek, WeeklyHunts(tier));
        // Ids follow the position in the table, so a tier inserted in the middle moves the ids of
        // all later tiers by 100.
        tierFirstId += kIdsPerTier;
    }
    return missions;
}

}  // namespace

std::span<const Tier> Tiers() {
    // The rows are not sorted here, so the table itself has to list them by rising level.
    static const auto tiers = ReadCatalog(embedded::location_tiers_table, [](const CatalogRow& row) {
        return Tier{row.Int("scene"), row.Text("key"), row.Int("level"), row.Text("name"), row.Texts("creatures")};
    });
    return tiers;
}

std::span<const Mission> Build() {
    static const auto missions = BuildUncached();
    return missions;
}

int32_t TierIndexForLevel(int32_t playerLevel) {
    // `HighestReached` gives a reference into the static list, and its distance from the first
    // element is the index.
    return static_cast<int32_t>(&HighestReached(Tiers(), &Tier::Level, playerLevel) - Tiers().data());
}

std::vector<int32_t> TierIndicesNearLevel(int32_t playerLevel, int32_t range) {
    const int32_t level = std::max(1, playerLevel);
    const int32_t own = TierIndexForLevel(level);
    std::vector<int32_t> indices;
    for (int32_t index = 0; const auto& tier : Tiers()) {
        // The player's own tier counts even when out of range. With tiers at levels 1, 10 and 20,
        // level 17 and range 5 give indices 1 and 2: 10 is 7 away but is the player's own, and 20
        // is 3 away.
        if (index == own || std::abs(tier.Level - level) <= range) indices.push_back(index);
        ++index;
    }
    return indices;
}

std::vector<int32_t> MissionIdsForTier(int32_t tierIndex, bool weekly) {
    std::vector<int32_t> ids;
    for (const auto& mission : Build()) {
        const int32_t id = mission.missionId;
        if (TierOf(id) == tierIndex && IsWeeklyId(id) == weekly) ids.push_back(id);
    }
    return ids;
}

int32_t TierOf(int32_t missionId) {
    // Id 100251 gives 251 / 100 = 2, the third tier. A plain subtraction could overflow for an id
    // near the lowest `int32_t`, which is undefined for signed numbers.
    return WrappingSubtract(missionId, kFirstId) / kIdsPerTier;
}

bool IsWeeklyId(int32_t missionId) {
    // 100251 leaves 51 and is weekly; 100249 leaves 49 and is daily. Only the number is looked at,
    // not whether `Build` made such a mission.
    return WrappingSubtract(missionId, kFirstId) % kIdsPerTier >= kWeek.firstNumber;
}

}  // namespace cinder::LocationMissions
