/*
 * Builds the seasonal quests from embedded tables in three stages: stories, then quest
 * definitions, then missions. Stories joins three tables by event key, All turns each story into
 * definitions, and Build turns the definitions into missions with category, kill scene, guidance
 * and extra rewards. Stories and All cache their results in statics on first use, so the spans and
 * pointers they give out stay valid while the program runs. Broken data, such as a story without
 * an event, surfaces as an exception on that first use.
 */
#include "shared/catalogs/missions/seasonal_quests.h"

#include <stdexcept>

#include <fmt/format.h>

#include "base/enum_names.h"
#include "base/text.h"
#include "embedded/seasonal_lines.table.h"
#include "embedded/seasonal_missions.table.h"
#include "embedded/seasonal_steps.table.h"
#include "embedded/seasonal_stories.table.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/missions/mission_navigation.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::SeasonalQuests {
namespace {

using CampSideMissions::Def;
using CampSideMissions::Kind;
using SeasonalEventCatalog::kChristmas;
using SeasonalEventCatalog::kNewYear;

// This one lacks the colon of the common prefix, which is why IsSeasonalCategory has to test for
// it separately.
constexpr std::string_view kNewYearCategory = "SeasonalNewYear";
constexpr std::string_view kCategoryPrefix = "Seasonal:";

// Both ends are inclusive, so the chain holds 13110 − 13101 + 1 = 10 missions.
constexpr int32_t kFirstChristmasMission = 13101;
constexpr int32_t kLastChristmasMission = 13110;
/// The first steps of an event pay two "Модоген", the rest one.
constexpr int32_t kGenerousSteps = 3;

struct Pay {
    int32_t gold;
    int32_t experience;
};
// Indexed by step, in the order of StepsOf. Reordering the steps there moves the pay to other
// quests.
constexpr Pay kPay[kStepCount] = {{850, 600}, {1800, 1350}, {3900, 3200}, {1500, 1000}, {1500, 1000}, {1500, 1000}};
constexpr Pay kNewYearPay[kStepCount] = {{750, 500},   {1600, 1200}, {3500, 3000},
                                         {1500, 1000}, {1500, 1000}, {1500, 1000}};

// What a step needs beyond the texts of its story. For a Visit the target is empty and the amount
// holds the id of the scene to reach, not a count.
struct Step {
    Role giver;
    int32_t giverScene;
    Kind kind;
    std::string_view target;
    int32_t amount;
    std::string targetEn;
};

// Joins the stories with their lines and steps. The lines and steps are read once and scanned for
// each story, so their rows may stand in any order.
std::vector<Story> ReadStories() {
    const auto lines = CatalogRow::ReadAll(embedded::seasonal_lines_table);
    const auto steps = CatalogRow::ReadAll(embedded::seasonal_steps_table);
    return ReadCatalog(embedded::seasonal_stories_table, [&](const CatalogRow& row) {
        Story story{
            .Key = row.Text("event"),
            .Prefix = row.Text("prefix"),
            .Item = row.Text("item"),
            .ReturnItem = row.Text("returnItem"),
            .ItemEn = row.Text("item_en"),
            .ReturnItemEn = row.Text("returnItem_en"),
            .ItemCount = row.Int("count"),
            .ReturnCount = row.Int("returnCount"),
        };
        for (const auto& line : lines) {
            if (line.Text("event") != story.Key) continue;
            // The role's number is the index into the arrays, so the order of the Role values and
            // kRoleCount must change together. With at(), a role outside the array throws instead
            // of writing past it.
            const auto role = static_cast<size_t>(line.Enum<Role>("role"));
            story.Greetings.at(role) = line.Text("greeting");
            story.Lore.at(role) = line.Text("lore");
        }
        for (const auto& step : steps) {
            if (step.Text("event") != story.Key) continue;
            // Steps count from 0 in the table, so 0 to 5 are valid and 6 throws std::out_of_range.
            const auto index = static_cast<size_t>(step.Int("step"));
            story.Names.at(index) = step.Text("title");
            story.NamesEn.at(index) = step.Text("title_en");
            story.Descriptions.at(index) = step.Text("description");
            story.DescriptionsEn.at(index) = step.TextIfAny("description_en");
        }
        return story;
    });
}

// Takes both names from the NPC catalog, so that the goal line and the kill target use the same
// name.
Step Kill(Role giver, int32_t scene, int32_t kind, int32_t amount) {
    const std::string_view name = NpcCatalog::NameFor(kind);
    return {giver, scene, Kind::Kill, name, amount, NpcCatalog::EnglishNameOf(name)};
}

// The steps of every story but the Christmas one, in the order in which they get their ids, names
// and pay. Only the givers, scenes, creatures and items depend on the event.
std::array<Step, kStepCount> StepsOf(const Story& story) {
    const auto& event = story.Event();
    const int32_t camp = event.SafeSceneId;
    // New Year always uses the snowman as its third creature; other events name their own.
    const int32_t thirdKind = event.Key == kNewYear ? SeasonalEventCatalog::kSnowmanKind : event.ThirdKind();
    return {{
        {Role::Gatekeeper, kGatekeeperScene, Kind::Visit, "", camp, ""},
        Kill(Role::Chief, camp, event.CommonKind(), 12),
        Kill(Role::Chief, camp, event.BossKind(), 1),
        {Role::Trader, camp, Kind::Item, story.Item, story.ItemCount, story.ItemEn},
        Kill(Role::Conductor, camp, thirdKind, 8),
        {Role::Returner, event.WildSceneId, Kind::Item, story.ReturnItem, story.ReturnCount, story.ReturnItemEn},
    }};
}

std::string GoalLine(const Step& step, const SeasonalEventDefinition& event) {
    // A Visit must be handled before the amount is printed, since its amount is a scene id.
    if (step.kind == Kind::Visit) return "Добраться до лагеря: " + event.DisplayName;
    if (step.kind == Kind::Item) return fmt::format("Принести: {} × {}", step.target, step.amount);
    return fmt::format("Уничтожить: {} × {}. Только на боевой территории события.", step.target, step.amount);
}

std::string GoalLineEn(const Step& step, const SeasonalEventDefinition& event) {
    if (step.kind == Kind::Visit) {
        const auto english = event.DisplayNameTranslations.find("en");
        return "Reach the camp: " +
               (english == event.DisplayNameTranslations.end() ? event.DisplayName : english->second);
    }
    if (step.kind == Kind::Item) return fmt::format("Bring: {} × {}", step.targetEn, step.amount);
    return fmt::format("Kill: {} × {}. Only in the event's battle territory.", step.targetEn, step.amount);
}

// Ids run on from the event's first: with a start of 500, the six steps would get 500 to 505.
// EventFor relies on this to find the event of an id, so steps must not leave gaps or exceed the
// range that QuestCount gives.
void AppendStory(std::vector<Def>& defs, const Story& story) {
    const auto& event = story.Event();
    // A reference to an array keeps its length; both tables must have kStepCount entries for the
    // loop below.
    const auto& pay = event.Key == kNewYear ? kNewYearPay : kPay;
    const auto steps = StepsOf(story);
    for (size_t i = 0; i < kStepCount; ++i) {
        const auto& step = steps[i];
        defs.push_back({
            .Id = event.MissionIdStart + static_cast<int32_t>(i),
            .GiverKey = story.Prefix + std::string(NameOf(step.giver)),
            .GiverScene = step.giverScene,
            .Type = step.kind,
            .Name = story.Names[i],
            .NameEn = story.NamesEn[i],
            .Description = story.Descriptions[i],
            .DescriptionEn = story.DescriptionsEn[i],
            .Condition = GoalLine(step, event),
            .ConditionEn = GoalLineEn(step, event),
            .Gold = pay[i].gold,
            .Exp = pay[i].experience,
            .Target = std::string(step.target),
            .Amount = step.amount,
            .TurnInRu = "Передать припасы",
        });
    }
}

/// The Christmas chain keeps to no pattern, and is listed step by step.
void MakeChristmasStory(std::vector<Def>& defs) {
    for (const auto& row : CatalogRow::ReadAll(embedded::seasonal_missions_table)) {
        // The turn-in text comes from the row here, while the other stories share a fixed one.
        defs.emplace_back(Def::FromRow(row)).TurnInRu = row.Text("turnIn");
    }
}

std::vector<Def> MakeDefinitions() {
    std::vector<Def> defs;
    for (const auto& story : Stories()) story.Key == kChristmas ? MakeChristmasStory(defs) : AppendStory(defs, story);
    return defs;
}

// How many ids, from the event's first, belong to it. New Year has 6 + 1 = 7, so the id after its
// sixth step also counts as its own, although AppendStory makes only six definitions.
int32_t QuestCount(const SeasonalEventDefinition& event) {
    if (event.Key == kChristmas) return kLastChristmasMission - kFirstChristmasMission + 1;
    return event.Key == kNewYear ? kStepCount + 1 : kStepCount;
}

// Adds to the definition's own mission what depends on the event.
Mission MakeMission(const Def& def, const SeasonalEventDefinition& event) {
    auto mission = def.ToMission();
    mission.missionCategory =
        event.Key == kNewYear ? std::string(kNewYearCategory) : std::string(kCategoryPrefix) + event.Key;
    // Set before the guidance is applied, which looks at the kill scene and then skips the
    // creature's usual hunting ground.
    if (def.Type == Kind::Kill) mission.killSceneId = event.WildSceneId;
    ApplyNavigationDefaults(mission);

    // Relies on ToMission giving at least one reward entry; front() of an empty list is undefined.
    auto& items = mission.nagrada.front().item;
    // Offsets 0, 1 and 2 from the event's first id pay two, and from 3 on one.
    items.push_back({"Модоген", def.Id - event.MissionIdStart < kGenerousSteps ? 2 : 1});
    if (def.Id == kLastChristmasMission) items.push_back({"Снежок — голова снеговика", 1});
    return mission;
}

}  // namespace

// Looks the event up on each call. An unknown key is an error in the tables, so it throws and
// spares the callers a null check.
const SeasonalEventDefinition& Story::Event() const {
    if (const auto* event = SeasonalEventCatalog::TryGet(Key)) return *event;
    throw std::logic_error("A seasonal story names no event: " + Key);
}

std::span<const Story> Stories() {
    static const auto stories = ReadStories();
    return stories;
}

// The first call also fills Stories, from which the definitions are made. If reading throws, the
// static stays unset and the next call tries again.
std::span<const Def> All() {
    static const auto defs = MakeDefinitions();
    return defs;
}

const Def* TryGet(int32_t missionId) {
    return FindRecord(All(), &Def::Id, missionId);
}

const SeasonalEventDefinition* EventFor(int32_t missionId) {
    return FindRecordIf(SeasonalEventCatalog::All(), [&](const SeasonalEventDefinition& event) {
        // The upper end is exclusive: a start of 500 with 6 quests covers 500 to 505.
        return missionId >= event.MissionIdStart && missionId < event.MissionIdStart + QuestCount(event);
    });
}

bool IsChristmasStoryMission(int32_t missionId) {
    return missionId >= kFirstChristmasMission && missionId <= kLastChristmasMission;
}

bool IsSeasonalCategory(std::string_view category) {
    // The New Year category must match exactly, while the prefix of the others ignores case.
    return category == kNewYearCategory || StartsWithIgnoreCase(category, kCategoryPrefix);
}

std::vector<Mission> Build() {
    std::vector<Mission> missions;
    for (const auto& def : All()) {
        const auto* event = EventFor(def.Id);
        // Happens when a definition's id lies outside every event's range, for instance when a
        // story grows but QuestCount does not.
        if (!event) throw std::logic_error(fmt::format("Seasonal quest {} belongs to no event", def.Id));
        missions.push_back(MakeMission(def, *event));
    }
    return missions;
}

}  // namespace cinder::SeasonalQuests
