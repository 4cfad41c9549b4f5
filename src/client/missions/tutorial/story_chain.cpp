/*
 * Picks the story missions between two ends out of the definitions, sorts them, and walks their
 * ids to find the player's place. Build makes the chain that Find reads, and Find learns progress
 * only through the caller's lookup. Nothing is kept between calls.
 */
#include "client/missions/tutorial/story_chain.h"

#include <algorithm>

#include "base/text.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/catalogs/missions/mission_category.h"
#include "shared/catalogs/missions/mission_order.h"

namespace cinder::StoryChain {

Chain Build(std::span<const Mission> defs, int32_t first, int32_t last) {
    const Mission* lastDef = MissionCatalog::Get(last);
    const int32_t firstOrder = MissionOrder::Of(MissionCatalog::Get(first));
    std::vector<const Mission*> story;
    for (const Mission& def : defs) {
        if (def.missionCategory.empty() || EqualsIgnoreCase(def.missionCategory, MissionCategory::kStory)) {
            story.push_back(&def);
        }
    }
    std::ranges::stable_sort(story, [](const Mission* a, const Mission* b) { return MissionOrder::Compare(a, b) < 0; });
    Chain chain;
    for (const Mission* def : story) {
        if (MissionOrder::Compare(def, lastDef) > 0) {
            // The sort makes the first mission met past the end the nearest one; later ones leave
            // it alone.
            if (chain.afterChainId == 0) chain.afterChainId = def->missionId;
            continue;
        }
        if (MissionOrder::Of(def) < firstOrder) continue;
        chain.ids.push_back(def->missionId);
    }
    if (chain.ids.empty()) {
        // Plain ids stand in: 3 to 5 gives 3, 4, 5.
        for (int32_t id = first; id <= last; ++id) chain.ids.push_back(id);
    }
    return chain;
}

bool IsAfter(int32_t a, int32_t b) {
    const Mission* first = MissionCatalog::Get(a);
    const Mission* second = MissionCatalog::Get(b);
    if (first && second) return MissionOrder::IsAfter(first, second);
    return a > b;
}

bool IsAtOrAfter(int32_t a, int32_t b) {
    return a == b || IsAfter(a, b);
}

Position Find(const Chain& chain, int32_t last, const EndedLookup& ended) {
    // Tests for a value, not for true: a next mission listed but still open passes the story too.
    if (chain.afterChainId > 0 && ended(chain.afterChainId)) return {.missionId = 0, .passed = true};
    for (const int32_t id : chain.ids) {
        const std::optional<bool> hasEnded = ended(id);
        // With 1 ended, 2 unlisted and 3 open, the answer is 0, not 3.
        if (!hasEnded) return {};
        if (!*hasEnded) return {.missionId = id};
    }
    return {.missionId = last, .passed = true};
}

}  // namespace cinder::StoryChain
