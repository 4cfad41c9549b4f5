/*
 * Collects missions one at a time, then changes the collected list in passes over it. Add rejects
 * bad ids and settles category, order and guidance as each mission arrives. The two later passes
 * see only what has been added so far, so they belong after the last Add and before Finish moves
 * the list out. Tying kills to scenes also relies on the navigation fields that Add has filled in.
 */
#include "shared/catalogs/missions/mission_list_builder.h"

#include <stdexcept>

#include <fmt/format.h>

#include "base/text.h"
#include "shared/catalogs/missions/camp_side_missions.h"
#include "shared/catalogs/missions/mission_category.h"
#include "shared/catalogs/missions/mission_navigation.h"
#include "shared/catalogs/missions/mission_order.h"

namespace cinder {
namespace {

void SetItemReward(Mission& mission, const Item& reward) {
    // Only the first reward entry is touched, so a mission without one gets an empty entry to hold
    // the item.
    if (mission.nagrada.empty()) mission.nagrada.emplace_back();
    auto& items = mission.nagrada.front().item;
    bool isListed = false;
    for (auto& item : items) {
        if (!EqualsIgnoreCase(item.name_item, reward.name_item)) continue;
        // The amount replaces the old one and is not added to it: 3 listed and 5 asked for gives
        // 5. The loop runs on, so duplicates of the item change too.
        item.amount_item = reward.amount_item;
        isListed = true;
    }
    if (!isListed) items.push_back(reward);
}

bool IsSideHuntGuidedToScene(const Mission& mission) {
    const bool isHunt = mission.killNps > 0 && !IsBlank(mission.nickNameNpc);
    const bool leadsToScene =
        mission.navigationTargetType == MissionNavigationTargetType::Scene && mission.navigationSceneId > 0;
    return mission.missionCategory == MissionCategory::kSide && isHunt && leadsToScene;
}

}  // namespace

void MissionListBuilder::Add(Mission mission) {
    if (mission.missionId < 1) throw std::invalid_argument("MissionId must be > 0");
    if (!_ids.insert(mission.missionId).second) {
        throw std::invalid_argument(fmt::format("Duplicate missionId: {}", mission.missionId));
    }
    // Done before the mission is stored, so the later passes can compare categories without a case
    // for blank ones.
    if (IsBlank(mission.missionCategory)) mission.missionCategory = MissionCategory::kStory;
    mission.order = MissionOrder::Of(&mission);
    ApplyNavigationDefaults(mission);
    _missions.push_back(std::move(mission));
}

void MissionListBuilder::ApplyCategoryItemReward(std::string_view category, const Item& reward) {
    for (auto& mission : _missions) {
        if (EqualsIgnoreCase(mission.missionCategory, category)) SetItemReward(mission, reward);
    }
}

void MissionListBuilder::TieSideKillsToTheirScenes() {
    for (auto& mission : _missions) {
        // A kill scene that is already set wins. This also makes a second run harmless, since the
        // first one sets the scene and the suffix is not appended twice.
        if (mission.killSceneId > 0 || !IsSideHuntGuidedToScene(mission)) continue;
        mission.killSceneId = mission.navigationSceneId;
        if (!IsBlank(mission.navigationLocationName) && !Contains(mission.descriptionYslovie, "Локация:")) {
            mission.descriptionYslovie += fmt::format(" (локация: {})", mission.navigationLocationName);
            const auto english = mission.descriptionYslovieTranslations.find("en");
            const std::string scene = CampSideMissions::SceneNameEn(mission.navigationSceneId);
            // The English goal line is extended only together with the Russian one, and only if
            // both a translation and an English scene name exist.
            if (english != mission.descriptionYslovieTranslations.end() && !scene.empty()) {
                english->second += fmt::format(" (location: {})", scene);
            }
        }
    }
}

}  // namespace cinder
