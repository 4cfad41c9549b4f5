/*
 * Builds the camp side missions from embedded tables and answers questions about a mission by its
 * id. The tables are read once, on first use, into a static catalog that holds the definitions
 * and, beside them, the hunting scene for each id. `FromRow` fills a definition, `AddTurnInLines`
 * completes it and `ToMission` turns it into the general mission record. The turn-in look-ups go
 * through `TryGet`, which tries this catalog first and the seasonal quests next, so they work for
 * both.
 */
#include "shared/catalogs/missions/camp_side_missions.h"

#include <map>
#include <vector>

#include <fmt/format.h>

#include "embedded/camp_side_missions.table.h"
#include "embedded/scene_names.table.h"
#include "embedded/turn_in_lines.table.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/missions/mission_category.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::CampSideMissions {
namespace {

struct TurnInLines {
    std::string item;
    std::string ru;
    std::string en;
    std::string kk;
};

struct NamedScene {
    int32_t id;
    std::string name;
    std::string nameEn;
};

const std::vector<NamedScene>& NamedScenes() {
    static const auto scenes = ReadCatalog(embedded::scene_names_table, [](const CatalogRow& row) {
        return NamedScene{row.Int("scene"), row.Text("name"), row.Text("en")};
    });
    return scenes;
}

struct Catalog {
    std::vector<Def> defs;
    std::map<int32_t, int32_t> huntSceneById;
};

void AddTurnInLines(Def& def, std::span<const TurnInLines> itemLines) {
    // An upgrade has no item to look up, so its lines are made from the level: an amount of 5
    // gives "My gear is upgraded to level 5". For the other kinds the target picks the lines, and
    // a target without a row leaves all three empty.
    if (def.Type == Kind::Upgrade) {
        def.TurnInRu = fmt::format("Снаряжение доведено до {} уровня", def.Amount);
        def.TurnInEn = fmt::format("My gear is upgraded to level {}", def.Amount);
        def.TurnInKk = fmt::format("Мен жабдықты {} деңгейге жеткіздім", def.Amount);
    } else if (const auto* lines = FindRecord(itemLines, &TurnInLines::item, def.Target)) {
        def.TurnInRu = lines->ru;
        def.TurnInEn = lines->en;
        def.TurnInKk = lines->kk;
    }
}

Catalog ReadTables() {
    const auto itemLines = ReadCatalog(embedded::turn_in_lines_table, [](const CatalogRow& row) {
        return TurnInLines{row.Text("item"), row.Text("ru"), row.Text("en"), row.Text("kk")};
    });
    Catalog catalog;
    for (const auto& row : CatalogRow::ReadAll(embedded::camp_side_missions_table)) {
        // The reference is good only until the next `emplace_back`, which may move the vector's
        // storage, so the work on it ends within this pass.
        auto& def = catalog.defs.emplace_back(Def::FromRow(row));
        AddTurnInLines(def, itemLines);
        catalog.huntSceneById[def.Id] = row.Int("huntScene");
    }
    return catalog;
}

const Catalog& Tables() {
    static const auto catalog = ReadTables();
    return catalog;
}

int32_t HuntScene(int32_t missionId) {
    // A seasonal quest is hunted in its event's wild scene, whatever the table says. A mission
    // found in neither place gives 0.
    if (const auto* event = SeasonalQuests::EventFor(missionId)) return event->WildSceneId;
    const auto& scenes = Tables().huntSceneById;
    const auto found = scenes.find(missionId);
    return found == scenes.end() ? 0 : found->second;
}

}  // namespace

Def Def::FromRow(const CatalogRow& row) {
    return {
        .Id = row.Int("id"),
        .GiverKey = row.Text("giver"),
        .GiverScene = row.Int("scene"),
        .Type = row.Enum<Kind>("kind"),
        .Name = row.Text("title"),
        .NameEn = row.TextIfAny("title_en"),
        .Description = row.Text("description"),
        .DescriptionEn = row.TextIfAny("description_en"),
        .Condition = row.Text("goal"),
        .ConditionEn = row.TextIfAny("goal_en"),
        .Gold = row.Int("gold"),
        .Exp = row.Int("exp"),
        .Target = row.Text("target"),
        .Amount = row.Int("amount"),
    };
}

Mission Def::ToMission() const {
    const auto english = [](const std::string& text) {
        // No English gives an empty map rather than an "en" entry with a blank text.
        return text.empty() ? std::map<std::string, std::string>() : std::map<std::string, std::string>{{"en", text}};
    };
    return {
        .missionName = Name,
        .missionNameTranslations = english(NameEn),
        .missionId = Id,
        .description = Description,
        .descriptionTranslations = english(DescriptionEn),
        .descriptionYslovie = Condition,
        .descriptionYslovieTranslations = english(ConditionEn),
        .nickNameNpc = Type == Kind::Kill ? Target : "",
        .killNps = Type == Kind::Kill || Type == Kind::Clan ? Amount : 0,  // Clan deeds are counted as kills are.
        .missionCategory = std::string(MissionCategory::kSide),
        .nagrada = {{.mony = Gold, .experiens = Exp}},
    };
}

std::span<const Def> All() {
    return Tables().defs;
}

const Def* TryGet(int32_t missionId) {
    const auto* def = FindRecord(All(), &Def::Id, missionId);
    return def ? def : SeasonalQuests::TryGet(missionId);
}

std::optional<Item> TryGetTurnInItem(int32_t missionId) {
    const auto* def = TryGet(missionId);
    // An unknown id and a mission of another kind both give no value, so a caller cannot tell them
    // apart.
    if (!def || def->Type != Kind::Item) return std::nullopt;
    return Item{def->Target, def->Amount};
}

std::optional<int32_t> TryGetUpgradeLevel(int32_t missionId) {
    const auto* def = TryGet(missionId);
    if (!def || def->Type != Kind::Upgrade) return std::nullopt;
    return def->Amount;
}

int32_t NavigationScene(const Def* def) {
    if (!def) return 0;
    // For a visit `Amount` is a scene id, not a count: an amount of 12 leads to scene 12.
    if (def->Type == Kind::Visit) return def->Amount;
    return def->Type == Kind::Kill ? HuntScene(def->Id) : 0;
}

std::string SceneName(int32_t sceneId) {
    // Event scenes come first. The wild scene gets the battleground ending, any other scene of the
    // event the camp one.
    if (const auto* event = SeasonalEventCatalog::ForScene(sceneId)) {
        return event->DisplayName + (sceneId == event->WildSceneId ? " — боевая территория" : " — лагерь");
    }
    const auto* scene = FindRecord(NamedScenes(), &NamedScene::id, sceneId);
    return scene ? scene->name : "";
}

std::string SceneNameEn(int32_t sceneId) {
    // Does not ask the event catalog, so a caller that must show some name needs a fallback, as
    // `TierNameEn` in the location missions has.
    const auto* scene = FindRecord(NamedScenes(), &NamedScene::id, sceneId);
    return scene ? scene->nameEn : "";
}

}  // namespace cinder::CampSideMissions
