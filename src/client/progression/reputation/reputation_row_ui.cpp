/*
 * Fills one row of the reputation window for a region. Bind derives the tier and the one after it
 * from the player's points, then pushes the texts, the bar's fraction and the marker into the
 * widgets. The row stores neither points nor region, so Bind has to run again whenever the points
 * or the language change.
 */
#include "client/progression/reputation/reputation_row_ui.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "client/progression/reputation/reputation_client.h"
#include "client/shell/kit/widgets/progress_bar.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// The kills of a day that count for reputation.
constexpr int32_t kKillsCountedPerDay = 400;

// Only perks above zero are listed, in this fixed order: a discount of 5, a loot bonus of 0 and a
// regeneration of 10 give two parts with one dot between them.
std::string PerksLine(const ReputationCatalog::Tier& tier) {
    if (!tier.HasPerks()) return L::T("reputation.perks_none");
    std::vector<std::string> parts;
    if (tier.BuyDiscountPercent > 0) parts.push_back(L::T("reputation.perk_discount", tier.BuyDiscountPercent));
    if (tier.LootSellBonusPercent > 0) parts.push_back(L::T("reputation.perk_loot", tier.LootSellBonusPercent));
    if (tier.CampRegenPercent > 0) parts.push_back(L::T("reputation.perk_regen", tier.CampRegenPercent));
    return Join(parts, " · ");
}

// A label that is not set is skipped without a word, so a row may lack some of its labels.
void Write(const Ref<Label>& label, std::string_view text) {
    if (Label* shown = label.Get()) shown->SetText(text);
}

}  // namespace

void ReputationRowUI::Describe(TypeBuilder<ReputationRowUI>& type) {
    type.Field("regionName", &ReputationRowUI::regionName);
    type.Field("tierName", &ReputationRowUI::tierName);
    type.Field("progress", &ReputationRowUI::progress);
    type.Field("kills", &ReputationRowUI::kills);
    type.Field("perks", &ReputationRowUI::perks);
    type.Field("fill", &ReputationRowUI::fill);
    type.Field("hereMarker", &ReputationRowUI::hereMarker);
}

void ReputationRowUI::Bind(const ReputationCatalog::Region& region, bool here) {
    const int32_t points = ReputationClient::Points(region.Id);
    const ReputationCatalog::Tier& tier = ReputationCatalog::TierFor(points);
    const ReputationCatalog::Tier* next = ReputationCatalog::NextTier(&tier);
    Write(regionName, ReputationClient::RegionName(&region));
    Write(tierName, ReputationClient::TierName(&tier));
    if (Object* marker = hereMarker.Get()) marker->SetActive(here);
    if (ProgressBar* bar = fill.Get()) bar->SetFraction(ReputationClient::ProgressToNext(points));
    // Without a next tier only the points are shown, and next is not read.
    Write(progress, next ? L::T("reputation.progress", points, next->Threshold, ReputationClient::TierName(next))
                         : L::T("reputation.progress_max", points));
    Write(kills, L::T("reputation.kills_today", ReputationClient::KillToday(region.Id), kKillsCountedPerDay));
    Write(perks, PerksLine(tier));
}

}  // namespace cinder
