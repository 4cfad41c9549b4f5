/*
 * Finds authored icon keys by rank id and rebuilds such lists from the rank catalog. The asset and
 * the scene component share both helpers, so they follow the same rules. The component also offers
 * itself to the factory as the icon source when it is created, and withdraws when it is destroyed.
 */
#include "client/progression/ranks/rank_icons.h"

#include <fmt/format.h>

#include "client/progression/ranks/rank_insignia_factory.h"
#include "engine/scene/types/type_builder.h"
#include "shared/catalogs/progression/rank_catalog.h"

namespace cinder {
namespace {

std::string Find(const std::vector<RankIconEntry>& entries, int32_t rankId) {
    for (const RankIconEntry& each : entries) {
        // An entry without an icon does not end the search, so a later entry of the same rank can
        // still supply one.
        if (each.rankId == rankId && !each.icon.empty()) return each.icon;
    }
    return {};
}

std::string AuthorsLabel(const RankDef& rank) {
    std::string label = fmt::format("{}. {} (от {} очк.", rank.id, rank.name, rank.threshold);
    // Both branches close the bracket opened above; a limit of 0 or less leaves out the number of
    // places.
    return rank.limit > 0 ? label + fmt::format(", мест {})", rank.limit) : label + ")";
}

}  // namespace

std::string RankIconsAsset::Get(int32_t rankId) const {
    return Find(icons, rankId);
}

void RankIconsAsset::SyncWithCatalog() {
    icons = SyncEntries(icons);
}

std::vector<RankIconEntry> SyncEntries(const std::vector<RankIconEntry>& old) {
    std::vector<RankIconEntry> entries;
    // Walking the catalog drops entries whose rank is not in it.
    for (const RankDef& rank : RankCatalog::All()) {
        std::string icon;
        for (const RankIconEntry& each : old) {
            if (each.rankId == rank.id) {
                icon = each.icon;
                break;
            }
        }
        entries.push_back({.rankId = rank.id, .rankName = AuthorsLabel(rank), .icon = std::move(icon)});
    }
    return entries;
}

void RankIconsBinder::Describe(TypeBuilder<RankIconsBinder>& type) {
    type.Field("icons", &RankIconsBinder::icons);
    type.Method("FillFromCatalog", &RankIconsBinder::FillFromCatalog);
}

std::string RankIconsBinder::Get(int32_t rankId) const {
    return Find(icons, rankId);
}

void RankIconsBinder::FillFromCatalog() {
    icons = SyncEntries(icons);
}

void RankIconsBinder::OnCreate() {
    RankInsigniaFactory::SetIconsSource(this);
}

void RankIconsBinder::OnDestroy() {
    RankInsigniaFactory::ClearIconsSource(this);
}

}  // namespace cinder
