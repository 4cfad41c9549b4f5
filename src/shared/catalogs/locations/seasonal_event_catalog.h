#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shared/catalogs/translations.h"

namespace cinder {

/// A yearly holiday event, with a safe camp and a wild battle territory of its own.
struct SeasonalEventDefinition {
    std::string Key;
    int32_t Month = 0;
    std::string DisplayName;
    Translations DisplayNameTranslations;
    std::string SafeLocationKey;
    std::string WildLocationKey;
    int32_t SafeSceneId = 0;
    int32_t WildSceneId = 0;
    int32_t MissionIdStart = 0;
    int32_t PeacefulNpcIdStart = 0;
    int32_t HostileNpcKindStart = 0;

    int32_t CommonKind() const { return HostileNpcKindStart; }
    int32_t BossKind() const { return HostileNpcKindStart + 1; }
    int32_t ThirdKind() const { return HostileNpcKindStart + 2; }

    bool OwnsScene(int32_t sceneId) const { return sceneId == SafeSceneId || sceneId == WildSceneId; }
};

/// The twelve events. Which of them is open is the server's decision.
namespace SeasonalEventCatalog {

inline constexpr std::string_view kNewYear = "newyear";
inline constexpr std::string_view kChristmas = "christmas";
/// The snowman of the New Year quests, which lies outside every event's block of kinds.
inline constexpr int32_t kSnowmanKind = 68;

/// In month order.
std::span<const SeasonalEventDefinition> All();
/// Ignores case and surrounding spaces. Null, here and below, when there is no such event.
const SeasonalEventDefinition* TryGet(std::string_view key);
const SeasonalEventDefinition* ForScene(int32_t sceneId);
/// The event of a month, 1 to 12.
const SeasonalEventDefinition* ForMonth(int32_t month);
bool IsSeasonalNpcKind(int32_t npcKind);

}  // namespace SeasonalEventCatalog
}  // namespace cinder
