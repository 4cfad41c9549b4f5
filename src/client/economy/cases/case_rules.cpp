/*
 * Pure calculations for the case screen: text formats, the order and first highlight of the
 * preview, and the reel's motion.
 */
#include "client/economy/cases/case_rules.h"

#include <algorithm>

#include "base/format.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"

namespace cinder::CaseRules {

std::string ChanceText(float chance) {
    return Format(chance >= 10 ? "{0:0.#}%" : "{0:0.##}%", chance);
}

float ReelTargetX(int32_t winIndex, float cellWidth, float spacing, float viewportWidth, float jitter) {
    // Cells of 100 with a spacing of 10 put the centre of cell 3 at 380; in a viewport of 500 the
    // reel must move to 250 - 380 = -130.
    return jitter + viewportWidth / 2 - ((cellWidth + spacing) * static_cast<float>(winIndex) + cellWidth / 2);
}

float EaseOut(double elapsed, double duration) {
    // A duration of zero or less counts as finished. Halfway, p = 0.5 gives 1 - 0.125 = 0.875.
    const double p = duration > 0 ? std::clamp(elapsed / duration, 0.0, 1.0) : 1.0;
    const double rest = 1 - p;
    return static_cast<float>(std::clamp(1 - rest * rest * rest, 0.0, 1.0));
}

std::vector<CaseItemInfo> SortedByChance(const std::vector<CaseItemInfo>& items) {
    std::vector<CaseItemInfo> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CaseItemInfo& a, const CaseItemInfo& b) { return a.chance > b.chance; });
    return sorted;
}

size_t FirstHighlight(const std::vector<CaseItemInfo>& sorted,
                      const std::function<ItemRarity(const std::string&)>& rarityOf) {
    // An empty list also yields 0, so callers must rule it out before indexing.
    size_t best = 0;
    for (size_t index = 1; index < sorted.size(); ++index) {
        const ItemRarity rarity = rarityOf(sorted[index].itemName);
        const ItemRarity bestRarity = rarityOf(sorted[best].itemName);
        if (rarity > bestRarity || (rarity == bestRarity && sorted[index].chance < sorted[best].chance)) best = index;
    }
    return best;
}

std::string DisplayNameKey(int32_t caseId) {
    if (caseId < 1 || caseId > 7) return {};
    return "store.case" + std::to_string(caseId);
}

}  // namespace cinder::CaseRules
