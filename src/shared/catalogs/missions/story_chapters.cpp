/*
 * Finds the chapter of a mission by comparing its place in the story with that of each chapter's
 * last mission. Only the ends are stored; a chapter begins where the one before it stops.
 */
#include "shared/catalogs/missions/story_chapters.h"

#include <fmt/format.h>

#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/catalogs/missions/mission_category.h"
#include "shared/catalogs/missions/mission_order.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::StoryChapters {
namespace {

// Keep the rows in story order: a mission that comes before the end of one chapter also comes
// before the ends of all later ones.
constexpr Chapter kChapters[] = {
    {1, "Прибытие", "Arrival", 6},
    {2, "Заражённый лес", "The Infected Forest", 20},
    {3, "Пирамиды", "The Pyramids", 28},
    {4, "Станиславский", "Stanislavsky", 41},
    {5, "Подземная лаборатория", "The Underground Laboratory", 59},
    {6, "Живой объект", "A Living Thing", 228},
    {7, "Субъект №47", "Subject No. 47", 320},
    {8, "Пять контейнеров", "Five Containers", 418},
    {9, "Кратер «Ноль»", "Crater \"Zero\"", 523},
};

}  // namespace

std::span<const Chapter> All() {
    return kChapters;
}

const Chapter* Of(const Mission* mission) {
    if (!mission) return nullptr;
    // An empty category counts as story, the same default that MissionListBuilder fills in.
    if (!mission->missionCategory.empty() && mission->missionCategory != MissionCategory::kStory) return nullptr;
    return FindRecordIf(kChapters, [&](const Chapter& chapter) {
        const auto* last = MissionCatalog::Get(chapter.LastMissionId);
        // Places are compared, not ids. Without orders of their own, mission 15 is at 1500, past
        // 600 for mission 6 but within 2000 for mission 20, so it falls in chapter 2. A chapter
        // whose last mission is not in the catalog is passed over.
        return last && MissionOrder::Of(mission) <= MissionOrder::Of(last);
    });
}

const Chapter* Of(int32_t missionId) {
    // An unknown id becomes a null mission, which the other overload answers with null.
    return Of(MissionCatalog::Get(missionId));
}

std::string Label(const Chapter* chapter, std::string_view language) {
    if (!chapter) return "";
    // Every language but "en" gets the Russian label.
    if (language == "en") return fmt::format("Chapter {} · {}", chapter->Number, chapter->TitleEn);
    return fmt::format("Глава {} · {}", chapter->Number, chapter->Title);
}

}  // namespace cinder::StoryChapters
