#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cinder {

/// An item given as a reward.
struct Item {
    std::string name_item;  ///< As the item definitions know it.
    int32_t amount_item = 0;

    static void Layout(auto& wire, auto& self) { wire(self.name_item, self.amount_item); }
};

/// One reward ("nagrada") of a mission.
struct Nagrada {
    int32_t mony = 0;  ///< Gold.
    int32_t experiens = 0;
    std::vector<Item> item;
};

/// What a mission's guidance points at.
enum class MissionNavigationTargetType : int32_t { None, Scene, WorldPoint, QuestNpc };

/// The definition of a mission. Client and server hold the same ones, so only ids and progress travel.
struct Mission {
    std::string missionName;
    std::map<std::string, std::string> missionNameTranslations;  ///< By language code.
    int32_t missionId = 0;
    std::string description;
    std::map<std::string, std::string> descriptionTranslations;         ///< By language code.
    std::string descriptionYslovie;                                     ///< The goal line ("uslovie": condition).
    std::map<std::string, std::string> descriptionYslovieTranslations;  ///< By language code.
    std::string nickNameNpc;  ///< The NPC kind whose kills count; empty without a kill goal.
    int32_t killNps = 0;      ///< Kills needed.
    int32_t killSceneId = 0;  ///< The scene in which kills count; 0 for any.
    int32_t battlePassXp = 0;
    std::string missionCategory;
    int32_t order = 0;  ///< Position in the story.
    bool isCompleted = false;
    std::vector<Nagrada> nagrada;
    MissionNavigationTargetType navigationTargetType = MissionNavigationTargetType::None;
    int32_t navigationSceneId = 0;
    std::string navigationQuestNpcKey;
    float navigationWorldX = 0;
    float navigationWorldY = 0;
    std::string navigationLocationName;
    bool hideNavigationWhenOnTargetScene = true;
};

}  // namespace cinder
