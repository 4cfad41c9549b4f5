/*
 * Chooses where a mission's guidance leads and writes that into its navigation fields.
 * DefaultTarget tries the sources in order of priority and yields one Target or nothing;
 * ApplyNavigationDefaults then turns it into a scene target or a quest NPC target, depending on
 * whether it carries an NPC key. Both embedded tables are parsed once, on first use, and kept in
 * function statics.
 */
#include "shared/catalogs/missions/mission_navigation.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/text.h"
#include "embedded/hunting_grounds.table.h"
#include "embedded/mission_targets.table.h"
#include "shared/catalogs/missions/camp_side_missions.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder {
namespace {

// The form that all sources are reduced to, so that the choice of a target stays apart from
// writing it to the mission.
struct Target {
    int32_t sceneId = 0;
    std::string locationName;
    std::string questNpcKey;  ///< Empty when the scene itself is the target.
    bool hideOnArrival = false;
};

struct HuntingGround {
    Target target;
    std::vector<std::string> creatures;
};

std::unordered_map<int32_t, Target> ReadListedTargets() {
    std::unordered_map<int32_t, Target> targets;
    for (const auto& row : CatalogRow::ReadAll(embedded::mission_targets_table)) {
        const Target target{row.Int("scene"), row.Text("location"), row.Text("npc"), row.Flag("hidden")};
        // One row can serve several missions. If an id is listed twice, the later row replaces the
        // earlier.
        for (const int32_t missionId : row.Ints("missions")) targets[missionId] = target;
    }
    return targets;
}

// Clan missions get no target here, and since DefaultTarget returns this result directly, they do
// not fall through to the hunting grounds either. For the rest, a scene of the mission's own goes
// before its giver.
std::optional<Target> CampMissionTarget(const CampSideMissions::Def& def) {
    if (def.Type == CampSideMissions::Kind::Clan) return std::nullopt;
    if (const int32_t sceneId = CampSideMissions::NavigationScene(&def); sceneId > 0) {
        return Target{sceneId, CampSideMissions::SceneName(sceneId)};
    }
    return Target{def.GiverScene, CampSideMissions::SceneName(def.GiverScene), def.GiverKey};
}

/// The usual hunting ground of a creature, by its exact name.
std::optional<Target> TryGetDefaultHuntScene(std::string_view creature) {
    static const auto grounds = ReadCatalog(embedded::hunting_grounds_table, [](const CatalogRow& row) {
        // Guidance to a hunting ground is hidden on arrival, as the creature is then to be found
        // in the scene itself.
        const Target target{.sceneId = row.Int("scene"), .locationName = row.Text("location"), .hideOnArrival = true};
        return HuntingGround{target, row.Texts("creatures")};
    });
    const auto* ground =
        FindRecordIf(grounds, [&](const auto& each) { return std::ranges::count(each.creatures, creature) > 0; });
    return ground ? std::optional(ground->target) : std::nullopt;
}

std::optional<Target> DefaultTarget(const Mission& mission) {
    static const auto listed = ReadListedTargets();
    if (const auto found = listed.find(mission.missionId); found != listed.end()) return found->second;
    if (const auto* def = CampSideMissions::TryGet(mission.missionId)) return CampMissionTarget(*def);
    // A mission that already restricts its kills to a scene gets no usual ground, which could lead
    // the player to a place where kills don't count. The name is trimmed because the ground lookup
    // compares it exactly.
    return mission.killSceneId > 0 ? std::nullopt : TryGetDefaultHuntScene(TrimView(mission.nickNameNpc));
}

void SetSceneTarget(Mission& mission, int32_t sceneId, std::string locationName, bool hide) {
    // The strings are moved in, which is fine because the Target they come from is a local copy
    // and not the cached table entry.
    mission.navigationLocationName = std::move(locationName);
    mission.navigationTargetType = MissionNavigationTargetType::Scene;
    mission.navigationSceneId = sceneId;
    mission.hideNavigationWhenOnTargetScene = hide;
}

void SetQuestNpcTarget(Mission& mission, int32_t sceneId, std::string questNpcKey, std::string locationName) {
    mission.navigationTargetType = MissionNavigationTargetType::QuestNpc;
    mission.navigationSceneId = sceneId;
    mission.navigationQuestNpcKey = std::move(questNpcKey);
    mission.navigationLocationName = std::move(locationName);
    // Reset explicitly: reaching the scene is not the goal here, the player still has to find the
    // NPC in it.
    mission.hideNavigationWhenOnTargetScene = false;
}

}  // namespace

void ApplyNavigationDefaults(Mission& mission) {
    auto target = DefaultTarget(mission);
    // Leaving early keeps every navigation field as the mission brought it.
    if (!target) return;
    if (target->questNpcKey.empty()) {
        SetSceneTarget(mission, target->sceneId, std::move(target->locationName), target->hideOnArrival);
    } else {
        SetQuestNpcTarget(mission, target->sceneId, std::move(target->questNpcKey), std::move(target->locationName));
    }
}

}  // namespace cinder
