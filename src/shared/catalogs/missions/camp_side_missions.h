#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "shared/records/mission.h"

namespace cinder {

class CatalogRow;

/// The side missions that camp NPCs hand out. The look-ups also find the seasonal quests, which have the same form.
namespace CampSideMissions {

enum class Kind : int32_t {
    Kill,     ///< Kill `Amount` of the creature `Target`.
    Item,     ///< Bring `Amount` of the item `Target`.
    Upgrade,  ///< Upgrade equipment to level `Amount`.
    Visit,    ///< Reach the scene `Amount`.
    Clan,     ///< Do `Amount` of the ClanAction that `Target` names.
};

enum class ClanAction : int32_t { Donate, CapturePoint, Teleport, ClanWeeklyKill };

struct Def {
    int32_t Id = 0;
    std::string GiverKey;  ///< The name of a CharacterID.
    int32_t GiverScene = 0;
    Kind Type = Kind::Kill;
    std::string Name;
    std::string NameEn;  ///< Empty where the table has no English.
    std::string Description;
    std::string DescriptionEn;  ///< Empty where the table has no English.
    std::string Condition;      ///< The goal line.
    std::string ConditionEn;    ///< Empty where the table has no English.
    int32_t Gold = 0;
    int32_t Exp = 0;
    std::string Target;
    int32_t Amount = 0;
    // What the player says when handing the mission in.
    std::string TurnInRu;
    std::string TurnInEn;
    std::string TurnInKk;

    /// Reads all but the hand-in lines.
    static Def FromRow(const CatalogRow& row);
    /// As a side mission, without guidance.
    Mission ToMission() const;
};

std::span<const Def> All();
/// Null for an unknown id.
const Def* TryGet(int32_t missionId);
std::optional<Item> TryGetTurnInItem(int32_t missionId);
std::optional<int32_t> TryGetUpgradeLevel(int32_t missionId);

/// The scene to hunt in or to reach; 0 for the other kinds and for null.
int32_t NavigationScene(const Def* def);
/// Empty for a scene that no mission leads to.
std::string SceneName(int32_t sceneId);
/// The same in English; empty also for the scenes of the seasonal events.
std::string SceneNameEn(int32_t sceneId);

}  // namespace CampSideMissions
}  // namespace cinder
