/*
 * Reads the rank table once, on first use, and answers from that shared list. Ranks are found by
 * id or by points, and the order of the rows matters: the first row is the fallback and the last
 * is the top. Decay is worked out from the points alone.
 */
#include "shared/catalogs/progression/rank_catalog.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/math.h"
#include "embedded/ranks.table.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::RankCatalog {
namespace {

RankDef ReadRank(const CatalogRow& row) {
    const RankInsignia insignia{
        .narrowStripes = row.Int("narrowStripes"),
        .wideStripe = row.Flag("wideStripe"),
        .longStripe = row.Flag("longStripe"),
        .gaps = row.Int("gaps"),
        .stars = row.Int("stars"),
        .starSize = row.Int("starSize"),
        .zigzag = row.Flag("zigzag"),
    };
    return {
        .id = row.Int("id"),
        .name = row.Text("name"),
        .nameTranslations = {{"en", row.Text("en")}},
        .threshold = row.Int("threshold"),
        .limit = row.Int("limit"),
        .insignia = insignia,
    };
}

}  // namespace

std::span<const RankDef> All() {
    static const auto ranks = ReadCatalog(embedded::ranks_table, ReadRank);
    return ranks;
}

int32_t MaxRankId() {
    // Holds only while the table's last row has the largest id.
    return All().back().id;
}

const RankDef& Get(int32_t rankId) {
    const auto* rank = FindRecord(All(), &RankDef::id, rankId);
    return rank ? *rank : All().front();
}

int32_t GetRankIdByPoints(int64_t points) {
    return HighestReached(All(), &RankDef::threshold, points).id;
}

int32_t NextThreshold(int32_t rankId) {
    // `Get` returns a reference into the list itself, so its address can be compared with the last
    // row's and stepped to the next one.
    const auto* rank = &Get(rankId);
    return rank == &All().back() ? 0 : std::next(rank)->threshold;
}

int64_t ApplyDecay(int64_t points, int32_t days) {
    if (points <= 0) return 0;
    if (days <= 0) return points;
    // Rounding down lets small balances reach zero: 10 points become 9 after a day, and 1 point
    // becomes 0.
    return FloorToInt<int64_t>(std::pow(DecayFactorPerDay, days) * static_cast<double>(points));
}

int32_t DecayPointsFor(int64_t points) {
    // A negative balance decays to 0, which would make the loss negative; the clamp turns that
    // into 0.
    return static_cast<int32_t>(Clamp(points - ApplyDecay(points, 1), 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace cinder::RankCatalog
